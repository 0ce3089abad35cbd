#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopInfoCard.h"
#include "src/ui/BaseUIBehaviour.h"

// The window with any co-op's public card and member list
// (UIManager::coopInfoUI). The co-op event window opens it from its race and
// its leaderboard and hands it the way back; the card stays hidden until
// the co-op's members have arrived.
class CoopInfoUIBehaviour : public engine::Component,
                            public CoopInfoCard,
                            public BaseUIBehaviour::IPreInitialize,
                            public BaseUIBehaviour::IInitialize {
public:
    // The registry's window, or null before the farm's interface is built.
    static CoopInfoUIBehaviour* Current();

    // Opens the window for `coopData`: at once with `skipCheck`, else once
    // the co-op's members are loaded. The rows also mark the previous or
    // finished event's part with `needShowParticipanceInEvent`; `backCallback`
    // runs when the player leaves by the back button. Answers whether the
    // window was asked to show.
    static bool Set(const CoopHouseBehaviour::CoopDataPtr& coopData, bool needShowParticipanceInEvent,
                    std::function<void()> backCallback, bool skipCheck);
    void SetBase(const CoopHouseBehaviour::CoopDataPtr& coopData);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    void BackgroundClick() { CloseMemberPopupAtOnce(); }
    void OnPointerDown() { CloseMemberPopupAtOnce(); }

    // The player's own co-op record, or null.
    static CoopHouseBehaviour::UserPtr m_CoopUser();

    engine::Ref<BaseUIBehaviour> baseUI;
    std::function<void()> backCallback;

private:
    void Open(const CoopHouseBehaviour::CoopDataPtr& coopData, bool needShowParticipanceInEvent,
              std::function<void()> back, bool skipCheck);
    void BuildLook(BaseUIBehaviour& window);

    // The co-op asked for last: a load that ends after another co-op was
    // asked for does not fill the card.
    CoopHouseBehaviour::CoopDataPtr m_Requested;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
