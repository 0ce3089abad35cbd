#pragma once

#include <string_view>
#include "engine/data/JSONNode.h"

#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Bounds.h"

class SanctuaryMapObjectManager;

// The sanctuary island's manager. The wallet reads and writes its pinecones
// and credits animal cards to its collections; the island, its orders and its
// windows come with the sanctuary subsystem.
class SanctuaryManager : public engine::Component {
public:
    // The picture type folder of the sanctuary's pictures.
    static constexpr const char* sanctuaryIconSpriteDir = "Sanctuary";

    // Reached before the subsystem is built; neutral answers until then.
    static void Initialize(const engine::JSONNode& config, const engine::JSONNode& profile);
    static void InitByStaticParams();
    // Loads the sanctuary's data and sets up its HUD and orders once the
    // sanctuary ship is unlocked.
    static void InitializeAfterUnlockLevel();
    static bool HasCard(std::string_view cardId);
    static bool IsCardCollected(std::string_view cardId);
    static bool CanCollectCard(std::string_view cardId);

    class Collection {
    public:
        int cardsCollectedCount = 0;
        void UpdateCardsCollectedCount(int count) { cardsCollectedCount = count; }
        // The cards the animal costs, and whether it has been unlocked.
        int cardsCount = 0;
        bool isCollected = false;
        bool canCollect() const { return !isCollected && cardsCollectedCount >= cardsCount; }
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        int pineconeCount = 0;
        bool isAllPineconeTerritoriesUnlocked = false;
    };
    static State state;

public:
    static inline int& pineconeCount = state.pineconeCount;
    // Every territory bought with pinecones is open: the counter has no use.
    static inline bool& isAllPineconeTerritoriesUnlocked = state.isAllPineconeTerritoriesUnlocked;

    // The scene's sanctuary manager, or null.
    static SanctuaryManager* Singleton() { return engine::SceneManager::FindObjectOfType<SanctuaryManager>(); }

    // The island's map objects (its ship among them); may be missing.
    engine::Ref<SanctuaryMapObjectManager> mapObjectManager;
    // Collection entries by card name id.
    std::map<std::string, Collection, std::less<>> collections;
    // The sanctuary has been set up for the player's level.
    bool isInitedByLevel = false;
    // The island's border box in world units (the collider's size around the
    // sanctuary's position plus its offset): the camera stays inside it there.
    std::optional<engine::Bounds> borders;

    // Reads "profile"."pinecone" and "profile"."wildsanctuary".
    void UpdateDataFromProfile(const engine::JSONNode& answer);
    // Reloads the sanctuary's data.
    void GetSanctuaryData();
    // Asks for an animal's new order.
    void GetOrderForAnimal(const std::string& animal);

    // The scene's collections by card id; empty without a sanctuary.
    static std::map<std::string, Collection, std::less<>>& collectionDict();
    // The cards gathered over all animals.
    static int GetCollectedCardsCount();
    // The own farm has land zones bought with pinecones and none of them is open.
    static bool CheckPineconeTerritoriesForTutorial();
    // The first animal's unlock is shown once: at the end of an arrival on the
    // island (no animal named: any of the collection) and after a keeper
    // order that brought a card of `animal`. True when it was handed in.
    static bool TryStartAnimalUnlockTutorial(const std::string* animal);

    // The island's grid goes with the sanctuary's own state.
    static void ResetStaticParams();
};
inline SanctuaryManager::State SanctuaryManager::state;
