#pragma once

#include <memory>
#include <string>

// The third season event's quests (season events): the current quest and its
// window. The quests come with the season events; until then the current
// quest is what was set.
class SeasonEventQuestManager {
public:
    struct Quest {
        std::string id;
    };
    // The current season quest, or null.
    static std::shared_ptr<Quest> GetCurrentQuest() { return state.currentQuest; }
    static void SetCurrentQuest(std::shared_ptr<Quest> quest) { state.currentQuest = std::move(quest); }
    // Opens the current quest's window; reached before it is built.
    static void ShowQuest();
    static void ResetStaticParams() { state = State{}; }

private:
    struct State {
        std::shared_ptr<Quest> currentQuest;
    };
    static State state;
};
inline SeasonEventQuestManager::State SeasonEventQuestManager::state;
