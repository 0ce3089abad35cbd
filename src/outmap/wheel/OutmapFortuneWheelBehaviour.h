#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include <memory>
#include <optional>

#include "engine/data/JSONNode.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The fortune wheel on the outer map (outer map); answers neutrally until built.
class QuestEntity;
class BaseMapObjectBehaviour;

class OutmapFortuneWheelBehaviour : public engine::Component {
public:
    struct Info {
        // The wheel's quest while the wheel offers one; none until the wheel is built.
        static std::shared_ptr<QuestEntity> GetQuest();
    };

    // The map object's answer to a tap (its window or its lock message).
    void HandleClick();
    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // The building's look, through its visual component.
    engine::Task<> InitializeContent();

public:
    static void UpdateProfileData(const engine::JSONNode& answer);

    struct Data {
        static void InitOnGameStart(const engine::JSONNode& profile);
        static void CheckInited();
        static void InitByStaticParams();
    };
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    // Shows the placed wheel active or idle.
    static void UpdateStage();
};
