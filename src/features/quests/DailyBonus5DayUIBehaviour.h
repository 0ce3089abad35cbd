#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class DailyBonus5DayElementUIBehaviour;

// The five-day daily bonus: at the first start of a day the window shows the
// five days of the cycle, the ones already taken, and today's reward; taking
// it (or closing the window) credits the reward and tells the server. A day
// missed starts the cycle again at the first day. The class-level
// `isDailyBonusInited` tells the rest of the game the start-up has dealt
// with the bonus.
class DailyBonus5DayUIBehaviour : public engine::Component,
                                  public BaseUIBehaviour::IPreInitialize,
                                  public BaseUIBehaviour::IInitialize {
public:
    static constexpr int kDays = 5;

    // The configuration's "daily_bonus".
    class Info {
    public:
        Info() = default;
        explicit Info(const engine::JSONNode& node);
        // Each day's reward, in order; days without a name are skipped.
        std::vector<MainManager::Item> items;
        // The first player level the window is offered at.
        int level_start = 100;
    };

    // The streak as the start-up's player data tells it.
    class Data {
    public:
        Data(const engine::JSONNode& dailyBonus, const engine::JSONNode& profile);
        // The day (0 to 4) to take now; -1 without a streak.
        int taken_number = -1;
        // 00:00 (no time zone) of the last day taken; 0 when unknown.
        double taken_ts = 0;
        int calendar_taken_number = 0;
        double calendar_taken_ts = 0;
        double calendar_start_ts = 0;

        // Seconds from 1970-01-01 to 00:00 of a "yyyy-MM-dd" date; none for
        // any other text.
        static std::optional<double> DateTimestamp(const std::string& text);
    };

    static void SetInfo(const engine::JSONNode& dailyBonus);
    static const Info& info() { return state.info; }
    static void SetDailyBonusInited(bool inited);
    // The start-up's player data: builds the streak, marks the bonus dealt
    // with, and offers the window when it is due.
    static void OnLoadDailyBonus(const engine::JSONNode& dailyBonus, const engine::JSONNode& profile);
    static void ResetStaticParams();
    static bool isDailyBonusInited() { return state.isDailyBonusInited; }
    // A reward was taken since the game started and the random offer has
    // not reacted to it yet.
    static bool isDailyBonusCollected() { return state.isDailyBonusCollected; }
    static void SetDailyBonusCollected(bool value) { state.isDailyBonusCollected = value; }
    // The window's component, when the window system has the window.
    static DailyBonus5DayUIBehaviour* Current();

    // Offers the window when the streak says today's reward is due.
    void CheckShowDailyBonus();
    void ShowUI();
    // Takes today's reward, at most once per window: the take button and the
    // close button both do.
    void TakeClick();
    const std::optional<Data>& data() const { return m_Data; }
    const std::vector<engine::Ref<DailyBonus5DayElementUIBehaviour>>& elements() const { return m_Elements; }

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    engine::Ref<engine::Text> titleText, descText, todayRewardText;
    engine::Ref<engine::Button> takeButton;
    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::GameObject> rewardsDaysPanel;
    engine::Ref<DailyBonus5DayElementUIBehaviour> todayReward;
    bool inProgress = false;

private:
    void BuildLook(BaseUIBehaviour& window);

    std::optional<Data> m_Data;
    std::vector<engine::Ref<DailyBonus5DayElementUIBehaviour>> m_Elements;
    bool m_Wired = false;
    engine::Subscription m_ShowAfterTutorials;
    std::vector<engine::Subscription> m_Subscriptions;

    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        Info info;
        bool isDailyBonusInited = false;
        bool isDailyBonusCollected = false;
    };
    static State state;
};
inline DailyBonus5DayUIBehaviour::State DailyBonus5DayUIBehaviour::state;
