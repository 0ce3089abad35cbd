#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"

namespace engine {
class Sprite;
}

// A league of the configuration; index 1 is the top league.
class CoopHouseBehaviour::CoopLeague {
public:
    using Ptr = std::shared_ptr<CoopLeague>;

    CoopLeague() = default;
    explicit CoopLeague(const engine::JSONNode& record) { UpdateParams(record); }

    // Reads the configuration's "leagues" (array or object of league
    // objects): a known index is updated in place, a new one appended.
    static void Initialize(const engine::JSONNode& leagues);
    // (Re)reads one league; "down" and "up" fall to 0 when missing.
    void UpdateParams(const engine::JSONNode& record);

    // The league at a list position; null outside the list.
    static Ptr AtPosition(int position);
    // The league of an index; null for an unknown one.
    static Ptr GetByIndex(int index);
    // The league's position in the list; -1 when it is not there.
    static int PositionOf(const CoopLeague* league);
    // Opens the league-change window when the co-op's league changed since
    // the player last saw it; true when it opened.
    static bool CheckShowChangeLeagueWindow();
    // Opens the league-change window for the race of `data` when the co-op
    // raced in another league than the one it holds now and the player was
    // not told of that race yet; true when it opened.
    // The event record's class is declared after the league's, so the
    // record's type is a parameter; CoopEventBehaviour::Data is the one
    // instantiated.
    template <typename EventData>
    static bool CheckStartChangeLeagueGreetings(const std::shared_ptr<EventData>& data, const CoopDataPtr& coop);

    int index = 0;
    std::string localeTitle;
    std::string title;
    int countToLowerLeague = 0;
    int countToUpperLeague = 0;

private:
    struct State {
        std::vector<Ptr> leagueList;
        std::map<int, Ptr> leagueDictionary;
    };
    static State state;

public:
    // In configuration order; the trophy records index by these positions.
    static inline std::vector<Ptr>& leagueList = state.leagueList;
    static inline std::map<int, Ptr>& leagueDictionary = state.leagueDictionary;
    static void ResetStaticParams() { state = State{}; }
};

// One cup kind (place 0, 1 or 2) and how many of it.
class CoopHouseBehaviour::CoopTrophyItem {
public:
    CoopTrophyItem(int index, int trophiesCount);
    void UpdateParams(int count) { trophiesCount = count; }
    std::shared_ptr<const engine::Sprite> sprite() const;

    int index = 0;
    // "ui_coop_event_cup_<place + 1>"; empty for another index.
    std::string trophyImageName;
    int trophiesCount = 0;
};

// A co-op's cups per league position and in total.
class CoopHouseBehaviour::CoopTrophy {
public:
    // Three zero items per league of the list as it is now, then the value.
    explicit CoopTrophy(const engine::JSONNode& value);
    // A flat array of 3 per league (four or more numbers) or an object
    // keyed by list position + 1 of objects keyed by place + 1.
    void UpdateParams(const engine::JSONNode& value);
    int GetTrophiesCount() const;

    std::vector<std::vector<CoopTrophyItem>> itemByLeagueList;
    std::vector<CoopTrophyItem> itemTotalList;
};
