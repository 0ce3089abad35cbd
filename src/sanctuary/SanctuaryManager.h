#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

// The sanctuary island's manager. The wallet reads and writes its pinecones
// and credits animal cards to its collections; the island, its orders and its
// windows come with the sanctuary subsystem.
class SanctuaryManager : public engine::Component {
public:
    class Collection {
    public:
        int cardsCollectedCount = 0;
        void UpdateCardsCollectedCount(int count) { cardsCollectedCount = count; }
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        int pineconeCount = 0;
    };
    static State state;

public:
    static inline int& pineconeCount = state.pineconeCount;

    // The scene's sanctuary manager, or null.
    static SanctuaryManager* Singleton() { return engine::SceneManager::FindObjectOfType<SanctuaryManager>(); }

    // Collection entries by card name id.
    std::map<std::string, Collection, std::less<>> collections;

    static void ResetStaticParams() { state = State{}; }
};
inline SanctuaryManager::State SanctuaryManager::state;
