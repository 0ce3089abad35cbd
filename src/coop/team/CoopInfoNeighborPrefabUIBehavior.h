#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopInfoCard.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"

namespace engine {
class Button;
}  // namespace engine

// The body of the visited neighbour's co-op window, made from the template
// "CoopInfoNeighborPrefabUI": the co-op's card with a close button. It never
// offers to join, and it never marks a past event's part.
class CoopInfoNeighborPrefabUIBehavior : public BaseWindowPrefabUIBehaviour {
public:
    void Initialize(const InitData& data) override;
    void AfterInitialize() override;
    void OnStartHide() override { CoopInfoCard::CloseMemberPopupAtOnce(); }

    void Set(const CoopHouseBehaviour::CoopDataPtr& coopData);
    void SetBase(const CoopHouseBehaviour::CoopDataPtr& coopData);
    void BackgroundClick() { CoopInfoCard::CloseMemberPopupAtOnce(); }
    void OnPointerDown() { CoopInfoCard::CloseMemberPopupAtOnce(); }

    // The player's own co-op record, or null.
    static CoopHouseBehaviour::UserPtr m_CoopUser();

    CoopInfoCard card;
    // Always hidden: a visitor joins from his own farm's co-op window.
    engine::Ref<engine::Button> joinButton;
};
