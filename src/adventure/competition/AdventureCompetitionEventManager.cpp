/*
 * Carries the competition's settings, token count and trophy places from JSON into shared state
 * and passes the perk data on to PerkManager. InitConfigFromSettings takes the settings together
 * with a profile, and UpdateDataFromProfile takes the profile inside an answer. Both send the
 * profile's competition node through UpdateStaticDataFromJsonProfile, which also has the trophy
 * stand on the main scene refreshed. Travel goes through a function bound from outside. The
 * remaining event operations only report to NotInClient, and their getters answer 0.
 */
#include "src/adventure/competition/AdventureCompetitionEventManager.h"

#include <algorithm>

#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/quests/PerkManager.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStand.h"
#include "src/services/JSONUtilities.h"

namespace Adventures {

void AdventureCompetitionEventManager::EventData::CalculateMapObjects(const engine::JSONNode& /*jsonMap*/,
                                                                      const engine::JSONNode& /*jsonSave*/) {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::EventData::CalculateMapObjects");
}

int AdventureCompetitionEventManager::EventData::GetCollectedPoints() const {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::EventData::GetCollectedPoints");
    return 0;
}

void AdventureCompetitionEventManager::EventData::SetCollectedPoints(int /*points*/) {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::EventData::SetCollectedPoints");
}

std::int32_t AdventureCompetitionEventManager::EventData::GetCollectedTime() const {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::EventData::GetCollectedTime");
    return 0;
}

void AdventureCompetitionEventManager::EventData::SetCollectedTime(std::int32_t /*seconds*/) {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::EventData::SetCollectedTime");
}

int AdventureCompetitionEventManager::EventData::GetCollectedTokens() const {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::EventData::GetCollectedTokens");
    return 0;
}

void AdventureCompetitionEventManager::EventData::SetCollectedTokens(int /*tokens*/) {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::EventData::SetCollectedTokens");
}

void AdventureCompetitionEventManager::EventData::CheckMaxPoints() {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::EventData::CheckMaxPoints");
}

// The current value goes in as the fallback of each number, so a section that holds only "level"
// changes minLevel and leaves both alphas as they were.
void AdventureCompetitionEventManager::Info::UpdateConfig(const engine::JSONNode& node) {
    minLevel = JSONUtilities::GetIntFromJson(node, "level", minLevel);
    alpha2 = JSONUtilities::GetFloatFromJson(node, "fog_alpha_2", alpha2);
    alpha3 = JSONUtilities::GetFloatFromJson(node, "fog_alpha_3", alpha3);
    // An array replaces the whole list, even when it is empty; a missing or differently typed
    // member leaves the list alone. Clearing first keeps repeated updates from piling up
    // duplicates, and entries that are not strings are passed over.
    if (const engine::JSONNode list = node["old_fence_island_templates"]; list.IsArray()) {
        oldFence.clear();
        for (const auto& [key, island] : list.Children()) {
            if (island.IsString()) {
                oldFence.push_back(island.Value());
            }
        }
    }
}

// An island is new when it is not listed as old: with oldFence holding only "a", island "b" gives
// true and "a" gives false. An adventure without event data or an island id gives false, so an
// unidentified island does not count as new. With an empty list, every identified island is new.
bool AdventureCompetitionEventManager::Info::IsNewFence(const AdventureInfo* advInfo) const {
    if (advInfo == nullptr || advInfo->eventData == nullptr || advInfo->eventData->islandId.empty()) {
        return false;
    }
    return std::find(oldFence.begin(), oldFence.end(), advInfo->eventData->islandId) == oldFence.end();
}

// Each count falls back to itself, so {"place1": 3} changes placeCount1 and keeps the other two.
void AdventureCompetitionEventManager::CompetitionTrophy::Set(const engine::JSONNode& place) {
    placeCount1 = JSONUtilities::GetIntFromJson(place, "place1", placeCount1);
    placeCount2 = JSONUtilities::GetIntFromJson(place, "place2", placeCount2);
    placeCount3 = JSONUtilities::GetIntFromJson(place, "place3", placeCount3);
}

void AdventureCompetitionEventManager::UpdateStaticDataFromJsonProfile(const engine::JSONNode& node) {
    if (const engine::JSONNode tokens = node["competition_token"]; tokens.Exists()) {
        // A member that is present but not a number puts the current count back, so it does not
        // reset the tokens to 0.
        tokensCount.Set(tokens.IsNumber() ? tokens.AsInt() : tokensCount.Get());
    }
    const engine::JSONNode place = node["place"];
    // Without places there is nothing new for the stand to show. The tokens are handled above, so
    // this return does not lose them.
    if (!place.Exists()) {
        return;
    }
    // Stored before the stand is called, so that its check cannot run ahead of the new counts.
    // Away from the main scene, or without a map or stand, storing them is all that happens.
    userTrophy.Set(place);
    if (MainManager::IsOnMainScene()) {
        if (MapObjectsManager* map = MapObjectsManager::Singleton()) {
            if (OutmapAdventureCompetitionTrophyStand* stand = map->adventureCompetitionTrophyStand.Get()) {
                stand->CheckActiveTrophies();
            }
        }
    }
}

void AdventureCompetitionEventManager::UpdateDataFromProfile(const engine::JSONNode& answer) {
    const engine::JSONNode profile = answer["profile"];
    if (const engine::JSONNode node = profile["adventure_competition"]; node.IsObject()) {
        UpdateStaticDataFromJsonProfile(node);
    }
    // Gets the whole profile and runs even when the competition node is absent, because the perks
    // are not read from that node here.
    PerkManager::UpdateDataFromProfile(profile);
    // The events' own share of the node comes with the competition's event list.
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::UpdateDataFromProfile");
}

void AdventureCompetitionEventManager::InitConfigFromSettings(const engine::JSONNode& config,
                                                              const engine::JSONNode& profile) {
    // The perks' definitions live in the competition's section, the running
    // perks in the start-up profile. Settings without the section leave no
    // configuration: the competition's buildings then ignore taps.
    if (const engine::JSONNode section = config["adventure_competition_event"]; section.Exists()) {
        // An existing Info is updated in place, so holders of the shared pointer see the new
        // values, and members the section leaves out keep their earlier ones.
        if (!info) {
            info = std::make_shared<Info>();
        }
        // The definitions go in before the running perks are read from the profile further down.
        PerkManager::InitParams(section);
        info->UpdateConfig(section);
    } else {
        // Gives up only this reference; a copy of the pointer held elsewhere keeps the old
        // settings alive. A section that appears later starts again from a fresh Info.
        info.reset();
    }
    PerkManager::UpdateDataFromProfile(profile);
    // The start-up profile's places, for the stand the farm is about to
    // place: the event list that would bring them again is not loaded yet.
    if (const engine::JSONNode node = profile["adventure_competition"]; node.IsObject()) {
        UpdateStaticDataFromJsonProfile(node);
    }
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::InitConfigFromSettings");
}

void AdventureCompetitionEventManager::ReInitStaticParams() {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::ReInitStaticParams");
}

void AdventureCompetitionEventManager::CheckShowHUDIcon() {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::CheckShowHUDIcon");
}

void AdventureCompetitionEventManager::LoadEventsFromServer() {
    NotInClient::Reached("Adventures::AdventureCompetitionEventManager::LoadEventsFromServer");
}

// Takes a plain function pointer, so a lambda with captures cannot be bound. A second call
// replaces the first, and nullptr removes the binding.
void AdventureCompetitionEventManager::BindTryTravelAdventure(bool (*travel)(std::string_view)) {
    state.tryTravelAdventure = travel;
}

bool AdventureCompetitionEventManager::TryTravelAdventure(std::string_view id) {
    // The null test comes first, so a call before the binding answers false, just as a refused
    // travel does.
    return state.tryTravelAdventure != nullptr && state.tryTravelAdventure(id);
}

}  // namespace Adventures
