#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/features/quests/AchievementEntity.h"
#include "src/features/quests/PlayerStatElementUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class AchievementTabUIBehaviour;
class ScrollRectUIBehaviour;
class TargetUIBehaviour;

// The achievements window the achievements building opens: the
// achievements in four tabs by category with their collect buttons, the
// ranking among the neighbours and the trophies won. Each opening reloads
// the achievements, but the player waits at most a moment for the answer:
// past it the window opens with the last answer and refreshes in place when
// the new one comes.
class AchievementsUIBehaviour : public engine::Component,
                                public BaseUIBehaviour::IPreInitialize,
                                public BaseUIBehaviour::IInitialize {
public:
    enum class SelectedTab { None = 0, Achievement = 1, Fishing = 2, Activity = 3, Island = 4, Rank = 5, Trophies = 6 };

    // The longest the opening waits for the reload's answer.
    static constexpr double kReloadWait = 0.3;
    // The virtual neighbour every player has; it takes no place in the ranking.
    static constexpr const char* VIRTUAL_NEIGHBOUR = "Vov";

    // The window's component, or null.
    static AchievementsUIBehaviour* Current();
    // The map's tap on the achievements building.
    static void Show();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // Applies an "Achievement/get" answer: opens the window when a reload
    // waited for it, else refreshes the open list where it stands.
    void ShowHandler(const engine::JSONNode& answer);
    SelectedTab selectedTab() const { return m_SelectedTab; }
    void selectedTab(SelectedTab value);
    void CheckAchievementsIndicators();
    // The rows' orders: ready first, then in progress by what is left, then
    // untouched by their sort; trophies by level.
    static bool AchievementsCompare(const std::string& a, const std::string& b);
    static bool TrophiesCompare(const std::string& a, const std::string& b);
    // An achievement of the recipes names a product the catalogue knows; the
    // others always do.
    static bool IsListed(const std::string& name_id);
    static bool IsListed(const AchievementEntity& e);
    // AchievementsCompare's order on the records themselves.
    static bool CompareAchievements(const AchievementEntity& a, const AchievementEntity& b);
    // TrophiesCompare on the records themselves: the trophies tab sorts by it.
    static bool TrophiesCompare(const AchievementEntity& a, const AchievementEntity& b);
    bool isRequestLoading() const { return m_IsRequestLoading; }

    engine::Ref<engine::Text> title;
    engine::Ref<AchievementTabUIBehaviour> achievementButton, fishingButton, activityButton, islandButton, rankButton,
        trophiesButton;
    engine::Ref<ScrollRectUIBehaviour> achievementsScrollRect;
    engine::Ref<ScrollRectUIBehaviour> rankScrollRect;
    engine::Ref<ScrollRectUIBehaviour> trophiesScrollRect;
    engine::Ref<BaseUIBehaviour> baseUI;
    std::vector<std::string> mainScrollRectNameIds;
    std::vector<PlayerStatElementUIBehaviour::Data> mainScrollRectPlayersStat;
    engine::JSONNode previousData;

    ScrollRectUIBehaviour* selectedScrollRect() const { return m_SelectedScrollRectUI.Get(); }

private:
    void BuildLook(BaseUIBehaviour& window);
    void StartShow();
    static engine::Routine ReloadRoutine(engine::Ref<AchievementsUIBehaviour> self);
    AchievementTabUIBehaviour* TabButton(SelectedTab tab) const;
    std::vector<std::string> BuildRows(SelectedTab tab) const;

    SelectedTab m_SelectedTab = SelectedTab::None;
    engine::Ref<ScrollRectUIBehaviour> m_SelectedScrollRectUI;
    engine::Ref<TargetUIBehaviour> m_SelectedTabTargetUI;
    bool m_IsRequestLoading = false;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
