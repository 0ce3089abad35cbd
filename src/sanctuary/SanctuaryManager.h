#pragma once

#include <string_view>
#include "engine/data/JSONNode.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Vector.h"
#include "engine/scene/Bounds.h"

class SanctuaryMapObjectManager;
class SanctuaryTerrainManager;

// The sanctuary island's root. Its collections, pinecones and icons are
// class-wide: they outlive a trip to an adventure and are re-applied to the
// new scene's objects; the scene component holds the per-scene guards.
class SanctuaryManager : public engine::Component {
public:
    static constexpr const char* NAME_ID_WILD_SANCTUARY_PINECONE = "pinecone";
    // The picture type folder of the sanctuary's pictures.
    static constexpr const char* sanctuaryIconSpriteDir = "Sanctuary";

    // A HUD or window icon from the configuration.
    struct HUDIconData {
        std::string spriteName;
        std::string spriteFolder;
        engine::Vector2 size{0, 0};
        engine::Vector2 position{0, 0};
        HUDIconData() = default;
        explicit HUDIconData(const engine::JSONNode& node);
    };

    // One collectable wild animal.
    class Collection {
    public:
        std::string animalSname;
        std::string cardSname;
        std::string cardIconName;
        std::string animalInBookImageName;
        std::string animalInBookImageNameHide;
        std::string animalOrderImageName;
        int cardsToBuy = 0;
        int cardsCollected = 0;
        bool isCollected = false;
        int bonusConeCount = 0;

        Collection() = default;
        Collection(const std::string& field, const engine::JSONNode& node) { UpdateParams(field, node, true); }
        void UpdateParams(const std::string& field, const engine::JSONNode& node, bool force);
        // From a profile's "wildsanctuary" node; missing keys keep their values.
        void UpdateFromProfile(const engine::JSONNode& wildsanctuary);
        // The wallet's credit of this animal's cards; the badge follows.
        void UpdateCardsCollectedCount(int count);
        void OnGetAnimalOrder(const engine::JSONNode& answer);
        void OnCollectAnimal(const engine::JSONNode& /*answer*/) {}
        bool canCollect() const { return !isCollected && cardsCollected >= cardsToBuy; }
        static int CompareItems(const Collection& a, const Collection& b) {
            return a.cardsToBuy < b.cardsToBuy ? -1 : (a.cardsToBuy > b.cardsToBuy ? 1 : 0);
        }
    };

    using CollectionMap = std::map<std::string, Collection, std::less<>>;

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        HUDIconData hudOrdersIconData;
        HUDIconData hudCollectionsIconData;
        HUDIconData travelToSanctuaryWindowShipIconData;
        // Owns the records; the list and the animal map point into it
        // (records are only dropped all at once, by the reset).
        CollectionMap collectionDict;
        std::vector<Collection*> collectionList;
        std::map<std::string, Collection*, std::less<>> animalToCollectionDict;
        std::vector<std::string> collectionSnameList;
        std::vector<int> pineconeZoneList;
        int pineconeCount = 0;
        bool isDataInited = false;
        bool isAllPineconeTerritoriesUnlocked = false;
    };
    static State state;

public:
    static inline HUDIconData& hudOrdersIconData = state.hudOrdersIconData;
    static inline HUDIconData& hudCollectionsIconData = state.hudCollectionsIconData;
    static inline HUDIconData& travelToSanctuaryWindowShipIconData = state.travelToSanctuaryWindowShipIconData;
    // By card name.
    static inline CollectionMap& collectionDict = state.collectionDict;
    // Fewest cards to buy first; equal counts in the order the server listed them.
    static inline std::vector<Collection*>& collectionList = state.collectionList;
    // By the animal's name id ("wildanimal_" + card name).
    static inline std::map<std::string, Collection*, std::less<>>& animalToCollectionDict = state.animalToCollectionDict;
    static inline std::vector<std::string>& collectionSnameList = state.collectionSnameList;
    // Land zone numbers (key + 1) bought with pinecones, configuration order.
    static inline std::vector<int>& pineconeZoneList = state.pineconeZoneList;
    static inline int& pineconeCount = state.pineconeCount;
    // A "WildSanctuary/get" answer has been applied.
    static inline bool& isDataInited = state.isDataInited;
    // Every territory bought with pinecones is open: the counter has no use.
    static inline bool& isAllPineconeTerritoriesUnlocked = state.isAllPineconeTerritoriesUnlocked;

    // The scene's sanctuary manager, or null.
    static SanctuaryManager* Singleton() { return engine::SceneManager::FindObjectOfType<SanctuaryManager>(); }

    // The island's map objects (its ship among them); may be missing.
    engine::Ref<SanctuaryMapObjectManager> mapObjectManager;
    // The island's border box in world units (the collider's size around the
    // sanctuary's position plus its offset): the camera stays inside it there.
    // Unset, the island's map bounds the camera.
    std::optional<engine::Bounds> borders;
    // The count last written on the collection button's badge.
    int lastReadyToCollectAnimalsCount = 0;
    // The unlock and first-visit set-ups have run on this scene's instance.
    bool isInitedByLevel = false;
    bool isInitedAfterVisit = false;

    // Reads "sanctuary_data" of the game settings; nothing without it.
    static void Initialize(const engine::JSONNode& config, const engine::JSONNode& profile);
    // Re-applies the class-wide state to the scene once the ship's level is reached.
    static void InitByStaticParams();
    // Loads the sanctuary's data (once in the process) and sets up its HUD
    // and orders once the sanctuary ship is unlocked; once per scene.
    static void InitializeAfterUnlockLevel();
    // Before the island is first shown in this scene: starts its grid.
    void InitializeAfterFirstVisit();
    void InitWindows();

    static bool HasCard(std::string_view cardId);
    static bool IsCardCollected(std::string_view cardId);
    static bool CanCollectCard(std::string_view cardId);

    // Reads "profile"."pinecone" and "profile"."wildsanctuary".
    void UpdateDataFromProfile(const engine::JSONNode& answer);
    static void UpdateDataFromJsonProfile(const engine::JSONNode& profile);
    // Sends "WildSanctuary/get"; also the resynchronisation after a refused keeper order.
    void GetSanctuaryData();
    static void OnLoadSanctuaryData(const engine::JSONNode& answer);
    // Asks for an animal's new order (`animal`: its card name).
    void GetOrderForAnimal(const std::string& animal);
    // Recounts the animals ready to collect for the HUD's badge. While a
    // keeper order's card is in flight the badge waits unless `ignoreOrderWindow`.
    static void CheckReadyToCollectAnimalsCount(bool ignoreOrderWindow);

    // The cards gathered over all animals.
    static int GetCollectedCardsCount();
    // At every visit: no locked land zone asks for pinecones any more.
    static void CheckPineconeTerritoriesUnlocked();
    // The listed pinecone zones exist and all are still locked.
    static bool CheckPineconeTerritoriesForTutorial();
    // The first animal's unlock is shown once: at the end of an arrival on the
    // island (no animal named: any of the collection) and after a keeper
    // order that brought a card of `animal`. True when it was handed in.
    static bool TryStartAnimalUnlockTutorial(const std::string* animal);

    static void ResetStaticParams();

private:
    // Whether the ship's unlock level is reached.
    static bool ReachedUnlockLevel();
    std::vector<engine::Subscription> inventoryHandlers;
};
inline SanctuaryManager::State SanctuaryManager::state;
