#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/event/CoopEventBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class CoopEventLeaderboardElementUIBehaviour;
class ScrollRectUIBehaviour;

// The co-op event window's world leaderboard of the top league: the
// leaderboard's co-ops in place order, the player's own co-op pinned in a
// row that scrolls the list to it, and the way to the co-op's weekly
// results. A leaderboard of another event than the one on display shows a
// loading text until the right one arrives.
class CoopEventLeaderboardPanelUIBehaviour : public engine::Component {
public:
    using ItemPtr = CoopEventBehaviour::CoopLeaderboardItem::Ptr;

    // The leaderboard tab of the registry's event window, or null.
    static CoopEventLeaderboardPanelUIBehaviour* Current();

    // Once, when the window initialises.
    void Initialize();
    // Each time the panel is selected or refilled.
    void Set();
    // The own row's tap: the list scrolls to show the co-op under two rows,
    // jumping first so that no scroll spans more than 20 rows.
    void ScrollToMyCoop();
    // The stats button: the co-op's weekly results.
    void ShowStats();

    engine::Ref<ScrollRectUIBehaviour> coopScrollRect;
    engine::Ref<engine::Text> noCoopsInLeaderboardText, loadingText;
    engine::Ref<CoopEventLeaderboardElementUIBehaviour> myCoopElement;
    engine::Ref<engine::GameObject> myCoopPointsPanel, scrollListPanel, loadingPanel;
    engine::Ref<engine::Button> leaderboardStatsButton;
    std::vector<ItemPtr> mainScrollRectList;
    ItemPtr myCoopData;
    bool dontReset = false;

protected:
    // While names asked for are on their way, the rows shown take them as they come.
    void Update() override;

private:
    // Asks for the co-ops of the list the client does not know yet.
    void LoadMissingCoops();
    int CountOfNamedCoops() const;

    bool m_Wired = false;
    // The named co-ops counted last, and frames left to wait for the rest.
    int m_NamedCoops = 0;
    int m_NameWaitFrames = 0;
    std::vector<engine::Subscription> m_Subscriptions;
};
