#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class IslandMarketElementUIBehaviour;
class TargetUIBehaviour;

// The market of the island being visited: its trader's slots, each giving
// one product and island reputation for a stack of goods, then resting for a
// while (rubies end the rest), some closed until the island's reputation is
// high enough. While the island still collects reputation a bar shows how
// far it has come; the trade that reaches the goal hands over to the window
// that announces the opened slots.
class IslandMarketUIBehaviour : public engine::Component,
                                public BaseUIBehaviour::IPreInitialize,
                                public BaseUIBehaviour::IInitialize {
public:
    // Fills the registry's market window for the island (none: nothing); the
    // caller shows it. The filling ends once the island's background is in.
    static void Set(TreasureIslandBehaviour::Data* data);
    // The component on the registry's market window, or null.
    static IslandMarketUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // Fills this window for the island.
    void Fill(TreasureIslandBehaviour::Data& data);
    // The bar and every row again; the call after a trade (not the one of
    // the filling) that reaches the goal opens the slot unlocked window.
    void UpdateReputationProgress(bool isFromStart);
    void Hide();

    TreasureIslandBehaviour::Data* currentIslandData = nullptr;
    bool isNeedCollectReputation = true;
    std::vector<engine::Ref<IslandMarketElementUIBehaviour>> m_Elements;

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::Text> titleText, descriptionText, characterNameText;
    engine::Ref<engine::Text> reputationTitleText, reputationProgressText;
    engine::Ref<engine::Image> backgroundImage, reputationImage, reputationBackgroundImage, reputationProgress;
    engine::Ref<TargetUIBehaviour> reputationTargetUI;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    static engine::Routine Filling(engine::Ref<IslandMarketUIBehaviour> self, TreasureIslandBehaviour::Data* data);
    void Bind(TreasureIslandBehaviour::Data& data);

    bool m_Bound = false;
    engine::RoutineHandle m_Filling;
    std::vector<engine::Subscription> m_Subscriptions;
};
