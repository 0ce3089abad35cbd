#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testserver {

// One adventure island as the world configures it: rules.json's
// "adventure_islands" names it with the controller that serves it and the
// level it opens at; "adventure_maps" holds its map and "adventure_story"
// the configuration root's other parts ("quests", "dialogues", "actions",
// "drop_pool", "scenario"), each under the island's id or "default". The
// configuration answer and the save's judge read the island through here
// alone, so what the save is paid by is what the client was handed.
class AdventureIsland {
public:
    AdventureIsland(const nlohmann::json& worldRules, std::string id);

    const std::string& Id() const { return id_; }
    // The world names the island.
    bool Known() const { return entry_->is_object(); }
    std::string Controller() const;
    long long Level() const;
    // Served by "AdventuresCompetitions": its saves keep their random choice.
    bool IsCompetition() const { return Controller() == "AdventuresCompetitions"; }

    // The configuration answer's "data", without the player's progress.
    nlohmann::json Config() const;
    // The island's map ("adventure_maps"), as the configuration carries it.
    const nlohmann::json& Map() const;

    // What the progress a save reports pays in the farm's holdings ("coins",
    // "exp", "ruby"): the rewards of every state its objects have left (the
    // chain from a template's first state up to an object's saved state, or
    // up to and through the state that removed it, or through the whole
    // chain of an object a blast cleared) and of every quest it
    // names completed or rewarded, and the rewards of every workshop product
    // it reports collected (a recipe's start count less its runs still
    // queued). A last state pays nothing, since nothing
    // leaves it. What the progress names and the island does not know is
    // listed, to be logged, and pays nothing. The items those rewards give
    // (by "sname", anything but the holdings) are counted beside them.
    struct Pay {
        std::map<std::string, long long> amounts;
        std::map<std::string, long long> items;
        std::vector<std::string> unknown;
        long long Of(const std::string& holding) const;
        long long ItemOf(const std::string& sname) const;
    };
    Pay PaidBy(const nlohmann::json& progress) const;

    // The farm holding a reward's "sname" pays into; empty for the rest.
    static std::string HoldingOfReward(const std::string& sname);

private:
    const nlohmann::json& Story() const;
    // The states an object of the template goes through, in order: from its
    // first state along "next", ending after a state that removes the object,
    // at a state without a next one, or where the chain names no state or
    // turns back on itself.
    std::vector<std::string> Chain(const nlohmann::json& templateNode) const;
    void AddStateRewards(const nlohmann::json& state, Pay& pay) const;

    const nlohmann::json& rules_;
    std::string id_;
    const nlohmann::json* entry_;
};

}  // namespace testserver
