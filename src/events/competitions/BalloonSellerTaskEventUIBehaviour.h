#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"

class BaseUIBehaviour;

// The balloon seller task event window's shell beside the window component
// (UIManager::balloonSellerTaskEventUI); the shells come with the event
// windows, neutral until then.
class BalloonSellerTaskEventUIBehaviour : public engine::Component {
public:
    // The registry's shell, or null.
    static BalloonSellerTaskEventUIBehaviour* Current();
    void CloseWindow();

    engine::Ref<BalloonSellerTaskEventWindowMainPrefabUIBehaviour> mainPrefabWindow;
    engine::Ref<BaseUIBehaviour> baseUI;
};
