#include "src/sanctuary/SanctuaryManager.h"

#include <algorithm>

#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/sanctuary/SanctuaryTerrainManager.h"

void SanctuaryManager::UpdateDataFromProfile(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("SanctuaryManager::UpdateDataFromProfile");
}

void SanctuaryManager::GetSanctuaryData() { NotInClient::Reached("SanctuaryManager::GetSanctuaryData"); }

void SanctuaryManager::GetOrderForAnimal(const std::string& /*animal*/) {
    NotInClient::Reached("SanctuaryManager::GetOrderForAnimal");
}

void SanctuaryManager::Initialize(const engine::JSONNode& /*config*/, const engine::JSONNode& /*profile*/) {
    NotInClient::Reached("SanctuaryManager::Initialize");
}

void SanctuaryManager::InitByStaticParams() {
    NotInClient::Reached("SanctuaryManager::InitByStaticParams");
}

bool SanctuaryManager::HasCard(std::string_view /*cardId*/) {
    NotInClient::Reached("SanctuaryManager::HasCard");
    return false;
}

bool SanctuaryManager::IsCardCollected(std::string_view /*cardId*/) {
    NotInClient::Reached("SanctuaryManager::IsCardCollected");
    return false;
}

bool SanctuaryManager::CanCollectCard(std::string_view /*cardId*/) {
    NotInClient::Reached("SanctuaryManager::CanCollectCard");
    return false;
}

void SanctuaryManager::InitializeAfterUnlockLevel() { NotInClient::Reached("SanctuaryManager::InitializeAfterUnlockLevel"); }

std::map<std::string, SanctuaryManager::Collection, std::less<>>& SanctuaryManager::collectionDict() {
    if (SanctuaryManager* sanctuary = Singleton()) {
        return sanctuary->collections;
    }
    // Without a sanctuary there is nothing to read; what is written here is
    // dropped at once.
    static std::map<std::string, Collection, std::less<>> none;
    none.clear();
    return none;
}

int SanctuaryManager::GetCollectedCardsCount() {
    int count = 0;
    for (const auto& [id, collection] : collectionDict()) {
        count += collection.cardsCollectedCount;
    }
    return count;
}

bool SanctuaryManager::CheckPineconeTerritoriesForTutorial() {
    const MainManager* main = MainManager::Singleton();
    if (main != nullptr && main->visitingSomebody()) {
        return false;
    }
    bool any = false;
    for (const auto& [number, land] : MainManager::lands_info) {
        if (!land.unlock) {
            continue;
        }
        const auto& items = land.unlock->items;
        if (std::none_of(items.begin(), items.end(),
                         [](const MainManager::Item& item) { return item.name_id == "pinecone"; })) {
            continue;
        }
        if (MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_GRASS + static_cast<MapObjectsManager::MapId>(number))) {
            return false;
        }
        any = true;
    }
    return any;
}

bool SanctuaryManager::TryStartAnimalUnlockTutorial(const std::string* animal) {
    const MainManager::UserInfo* user = MainManager::myUserInfo.get();
    if (user == nullptr || user->wild_sanctuary_animal_unlock_tutorial ||
        SanctuaryOrdersManager::isWaitStartTutorialAnimalUnlock) {
        return false;
    }
    const auto& collections = collectionDict();
    bool ready = false;
    if (animal != nullptr) {
        const auto found = collections.find(*animal);
        ready = found != collections.end() && found->second.canCollect();
    } else {
        ready = std::any_of(collections.begin(), collections.end(),
                            [](const auto& entry) { return entry.second.canCollect(); });
    }
    if (!ready) {
        return false;
    }
    TutorialRoutine routine = TutorialManager::WildSanctuaryAnimalUnlockTutorial();
    if (!routine) {
        return false;
    }
    SanctuaryOrdersManager::isWaitStartTutorialAnimalUnlock = true;
    TutorialManager::StartTutorial(std::move(routine), TutorialManager::TutorialType::NoType);
    return true;
}

void SanctuaryManager::ResetStaticParams() {
    state = State{};
    SanctuaryTerrainManager::ResetStaticParams();
}
