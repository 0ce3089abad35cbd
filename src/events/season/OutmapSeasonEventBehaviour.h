#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/map/MapObjectBehaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class BaseEventIconUIBehaviour;

// What the two season exchange buildings share: the event record's common
// part, the state machine that decides whether the building shows, takes taps
// and what its HUD icon shows, the shadow, the one-second count-down and the
// answer to a tap. OutmapSeasonEventKind below adds a type's class-wide
// state; the kind components (types 1 and 2) add only their record's own
// fields and pictures. Everything else that differs is the type table's data
// (OutmapSeasonEventBehaviour.cpp).
class OutmapSeasonEventBehaviour : public engine::Component {
public:
    // The template block that sets the stand's shadow and ground.
    static constexpr const char* kTemplateBlock = "seasonStand";

    enum class State { None = 0, WaitStart = 1, WaitTutorial = 2, Active = 3, AllRewardsCollected = 4, Completed = 5 };

    // The event record both types share, built from the season answer.
    class EventData {
    public:
        virtual ~EventData() = default;
        std::string eid;
        // At load time: level reached, start_ts <= answer time < end_ts and not
        // every prize collected.
        bool active = false;
        // An entry of the type was found in the answer.
        bool isInited = false;
        double end_ts = 0;
        double start_ts = 0;
        int level = 0;

        virtual std::size_t RewardCount() const = 0;
        virtual const SeasonEventManager::EventRewardItem& RewardAt(std::size_t index) const = 0;
        // At least one prize, and every prize collected.
        bool isAllCollected() const;
        // The player's level reaches the event's, the server clock is inside
        // its span and not every prize is collected.
        bool activeAndNotCollected() const;
        // The first prize not collected yet, or null.
        const SeasonEventManager::EventRewardItem* CurrentReward() const;
        // The type's own fields of the event entry; `running` tells whether
        // the event ran for the player at the answer's time.
        virtual void ReadOwn(const engine::JSONNode& entry, bool running) {
            (void)entry;
            (void)running;
        }
    };
    template <class Reward>
    class EventDataOf : public EventData {
    public:
        // The prizes in key order, places named "-" left out.
        std::vector<Reward> rewards;
        std::size_t RewardCount() const override { return rewards.size(); }
        const SeasonEventManager::EventRewardItem& RewardAt(std::size_t index) const override {
            return rewards[index];
        }
    };

    // The type's row: 1 or 2.
    int eventType() const { return m_Type; }
    State state() const { return m_State; }
    // The HUD badge's value: Active with the next prize takeable now.
    bool isReadyToExchange() const { return m_Badge > 0; }
    // The building's grid component.
    MapObjectBehaviour* mapObjectBehaviour() const;

    // First initialisation once the record is known.
    void Initialize();
    // Recomputes the state and what depends on it: shown, tappable, the tick,
    // the HUD icon's badge.
    void CheckIsActive();
    // A tap on the building or on its HUD icon.
    void HandleClick();
    // The map registry's start-up content hook: nothing to do.
    void InitializeContent() {}
    // Whether the building follows the one-second tick.
    bool followsTick() const { return m_Tick.IsConnected(); }

    void OnDestroy() override;

    // The building's own shadow: template and placement.
    engine::JSONNode shadowPrefab;
    MapObjectBehaviour::MapObjectShadowParam shadowParam;
    engine::Ref<engine::GameObject> shadowObject;
    // The time text of the type's HUD icon, taken at initialisation.
    engine::Ref<engine::Text> m_EventIconText;

    // Aligns both types' show times so that both show from the earlier start.
    static void AlignShowTimes(const EventData* record, double& showTs, double& otherShowTs);
    // Whether the progress object marks prize `number` of event `eid` collected.
    static bool IsCollected(const engine::JSONNode& progress, const std::string& eid, int number);

    // The questions the farm asks of a type, answered from its record and
    // its standing building.
    // A record exists, it has prizes and it is active and not all collected.
    static bool IsEventActiveAndNotCollected(const EventData* record);
    // The player holds the price of the first prize not collected yet.
    static bool CanTakeGoal(const EventData* record);
    // The type's building while it shows with its record; null otherwise.
    static MapObjectBehaviour* ActiveMapObject(int type);
    // The type's building on the map, when it stands.
    static OutmapSeasonEventBehaviour* Standing(int type);
    // The type's show time (class-wide).
    static double& ShowTsOf(int type);
    static std::string DefaultTutorialCharacter(int type);

    // Builds the type's record from the season answer: null when the answer
    // has no event of the type. Reads the common fields and the prizes
    // (places named "-" dropped, their numbers used up; reading stops at the
    // first missing key), then the type's own fields.
    template <class Data>
    static std::shared_ptr<Data> ReadRecord(const engine::JSONNode& answer, int type);

protected:
    explicit OutmapSeasonEventBehaviour(int type) : m_Type(type) {}

    // The answer's first event of the type ("season_type1", "season_type2"), or none.
    static engine::JSONNode FindEvent(const engine::JSONNode& answer, int type);
    // The player's progress of the type in the answer's profile.
    static engine::JSONNode ProgressOf(const engine::JSONNode& answer, int type);
    // Whether the event ran for the player at the answer's time.
    static bool RunsAtAnswer(const EventData& record, const engine::JSONNode& answer);

    // The type's class-wide record, or null.
    virtual const EventData* record() const = 0;
    // The type's class-wide show time and time left.
    virtual double& showTsField() const = 0;
    virtual double& leftTimeField() const = 0;
    virtual const std::string& iconSpriteNameField() const = 0;
    // The other exchange building, when it stands.
    OutmapSeasonEventBehaviour* other() const { return Standing(m_Type == 1 ? 2 : 1); }
    // Type 1 adds its ground picture to the content, and removes it.
    virtual void CreateExtraContent() {}
    virtual void RemoveExtraContent() {}
    // The count-down reached 0 (before the re-check).
    virtual void OnTimeOver() {}
    // After the re-check of a count-down that reached 0.
    virtual void AfterTimeOver() {}

    // Builds a shadow-like picture from a template under the building.
    engine::GameObject* BuildPicture(const engine::JSONNode& prefab,
                                     const MapObjectBehaviour::MapObjectShadowParam& param, bool outmapSprite);

    State m_State = State::None;
    int m_Badge = 0;

private:
    void FollowTick();
    void LeaveTick();
    void OnPerSecondUpdate();
    // Notes the time left and writes it on the icon; returns it.
    double CountDown();
    void ShowContent();
    void HideContent();
    BaseEventIconUIBehaviour* hudIcon() const;
    // Whether the type's tutorial mark differs from the record's id.
    bool TutorialPending() const;
    bool OtherTutorialFirst() const;

    int m_Type;
    engine::Subscription m_Tick;
};


// One prize of a type's event: its number, what it gives and its price. Only
// the reading of the price differs between the types (each type's unit).
template <int Type>
struct OutmapSeasonEventReward : SeasonEventManager::EventRewardItem {
    OutmapSeasonEventReward() = default;
    // A prize known by its number alone.
    OutmapSeasonEventReward(int number) { rewardNumber = number; }  // NOLINT(google-explicit-constructor)
    OutmapSeasonEventReward(int number, const std::string& eid, const engine::JSONNode& prize,
                            const engine::JSONNode& progress);
    static std::vector<MainManager::Item> ReadPrice(const engine::JSONNode& prize);
};
template <>
std::vector<MainManager::Item> OutmapSeasonEventReward<1>::ReadPrice(const engine::JSONNode& prize);
template <>
std::vector<MainManager::Item> OutmapSeasonEventReward<2>::ReadPrice(const engine::JSONNode& prize);
extern template struct OutmapSeasonEventReward<1>;
extern template struct OutmapSeasonEventReward<2>;

// The class-wide half of a type: its record and settings, and the questions
// the rest of the farm asks of it. `Own` holds class-wide settings only the
// type has.
template <int Type, class KindData, class Own = std::monostate>
class OutmapSeasonEventKind : public OutmapSeasonEventBehaviour {
public:
    using Data = KindData;
    using RewardItem = OutmapSeasonEventReward<Type>;

protected:
    OutmapSeasonEventKind() : OutmapSeasonEventBehaviour(Type) {}

    struct ClassState {
        std::shared_ptr<Data> m_Data;
        std::string tutorialCharacterSname = DefaultTutorialCharacter(Type);
        std::string iconSpriteName;
        double showTs = 0;
        double m_LeftTime = 0;
        Own own;
    };
    static inline ClassState s;

public:
    // The event's record, or null when the answer has none of the type.
    static inline std::shared_ptr<Data>& m_Data = s.m_Data;
    static const std::shared_ptr<Data>& data() { return s.m_Data; }
    // Stores the record and aligns both buildings' show times to the earlier start.
    static void data(std::shared_ptr<Data> record) {
        s.m_Data = std::move(record);
        AlignShowTimes(s.m_Data.get(), s.showTs, ShowTsOf(Type == 1 ? 2 : 1));
    }
    static inline std::string& tutorialCharacterSname = s.tutorialCharacterSname;
    // Sprite of the type's HUD icon; empty keeps the icon's own.
    static inline std::string& iconSpriteName = s.iconSpriteName;
    // From when the building shows at all.
    static inline double& showTs = s.showTs;
    // Time left until the event's end, while counting.
    static inline double& m_LeftTime = s.m_LeftTime;
    static double leftTime() { return s.m_LeftTime; }

    static void ResetStaticParams() { s = ClassState{}; }

    // What the farm asks before it adds event materials or event fields to anything.
    static bool IsEventActiveAndNotCollected() { return OutmapSeasonEventBehaviour::IsEventActiveAndNotCollected(s.m_Data.get()); }
    // The player holds the price of the first prize not collected yet.
    static bool canTakeGoal() { return CanTakeGoal(s.m_Data.get()); }
    // The building's map object while it shows with its record; null otherwise.
    static MapObjectBehaviour* ActiveMapObject() { return OutmapSeasonEventBehaviour::ActiveMapObject(Type); }

    // Builds the record from the season answer (none without an entry of the
    // type). The record is the class's own, made whether or not a building
    // stands yet.
    static void InitData(const engine::JSONNode& answer) {
        std::shared_ptr<Data> record = ReadRecord<Data>(answer, Type);
        if (!record) {
            s.showTs = 0;
        }
        data(std::move(record));
    }

protected:
    const EventData* record() const override { return s.m_Data.get(); }
    double& showTsField() const override { return s.showTs; }
    double& leftTimeField() const override { return s.m_LeftTime; }
    const std::string& iconSpriteNameField() const override { return s.iconSpriteName; }
};

template <class Data>
std::shared_ptr<Data> OutmapSeasonEventBehaviour::ReadRecord(const engine::JSONNode& answer, int type) {
    const engine::JSONNode entry = FindEvent(answer, type);
    if (!entry.Exists()) {
        return nullptr;
    }
    auto data = std::make_shared<Data>();
    const engine::JSONNode progress = ProgressOf(answer, type);
    data->eid = entry["eid"].Value();
    data->level = entry["level"].AsInt();
    data->start_ts = entry["start_ts"].AsDouble();
    data->end_ts = entry["end_ts"].AsDouble();
    const engine::JSONNode prizes = entry["prizes"];
    for (int n = 1; prizes.IsObject() && prizes.HasKey(std::to_string(n)); ++n) {
        const engine::JSONNode prize = prizes[std::to_string(n)];
        if (prize["name"].Value() != "-") {
            data->rewards.emplace_back(n, data->eid, prize, progress);
        }
    }
    data->isInited = true;
    const bool running = RunsAtAnswer(*data, answer);
    // No prize at all counts as all collected here.
    data->active = running && data->CurrentReward() != nullptr;
    data->ReadOwn(entry, running);
    return data;
}
