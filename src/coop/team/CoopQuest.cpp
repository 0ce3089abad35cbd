/*
 * Keeps the co-op quest: its definition, the progress of its tasks, its completion and the map
 * object the help guidance points at. Progress is held twice, in the player's record and in the
 * quest's task entities; SetProgress writes both, and UpdateProfileData copies the record into the
 * tasks after a profile arrives. InitStaticData must have made the quest first, since without it
 * the task steps, CheckCompleted and GetMapObject do nothing. Moving progress does not complete
 * the quest by itself; CheckCompleted is a separate call.
 */
#include "src/coop/team/CoopQuest.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/RareAnimalBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"

namespace {

MainManager::UserInfo* Record() { return MainManager::myUserInfo.get(); }

bool InCoop() {
    const auto& membership = CoopHouseBehaviour::data;
    return membership != nullptr && membership->HasCoop();
}

// Accepts null, so a search can pass on a reference that may be empty.
engine::Transform* TransformOf(engine::Component* component) {
    return component != nullptr ? engine::Transform::Of(component->gameObject()) : nullptr;
}

}  // namespace

// --- the configuration -------------------------------------------------------------------

void CoopHouseBehaviour::CoopQuest::InitStaticData(const engine::JSONNode& section) {
    const engine::JSONNode definition = section["quest"];
    // A section without a "quest" object changes nothing: the quest, level and order read earlier
    // stay in force.
    if (!definition.IsObject()) {
        return;
    }
    QuestEntity::Info info(definition, false, false);
    // The configuration's title is a localisation key, so it is replaced by its text before the
    // entity is made.
    info.title = LocalizationManager::GetText(definition["title"].Value());
    quest = std::make_shared<QuestEntity>(std::move(info));
    // The offer level and the help order stand beside the quest's own keys;
    // a configuration that puts them next to "quest" is read the same way.
    const auto keyOf = [&](const char* key) { return definition.HasKey(key) ? definition[key] : section[key]; };
    // The quest's own "level" wins over the one beside it; with neither, the level is 11.
    level = JSONUtilities::GetIntFromJson(definition.HasKey("level") ? definition : section, "level", 11);
    if (const engine::JSONNode order = keyOf("order"); order.IsArray()) {
        // Collected apart and moved in at the end, so the new list replaces the old one instead of
        // adding to it. When "order" is not an array the old list stays.
        std::vector<std::string> categories;
        for (const auto& [key, element] : order.Children()) {
            categories.push_back(element.Value());
        }
        mapObjectOrder = std::move(categories);
    }
}

void CoopHouseBehaviour::CoopQuest::UpdateProfileData(const engine::JSONNode& /*profile*/) {
    if (!quest) {
        return;
    }
    // A join answer's profile comes before the join's own quest step, which
    // then finds the task done: remember the move, so that step still saves.
    if (CheckTaskJoinCoop()) {
        joinUnsaved = true;
    }
    // Read after the join step above, so a join recorded there is part of what is copied into the
    // tasks.
    const std::vector<int> saved = GetSavedProgress();
    // Bounded by all three sizes: a quest configured with two tasks takes two values even though
    // three are saved.
    const std::size_t read = std::min({quest->tasks.size(), saved.size(), static_cast<std::size_t>(kTaskCount)});
    for (std::size_t i = 0; i < read; ++i) {
        quest->tasks[i].info().progress = saved[i];
    }
}

// --- progress ----------------------------------------------------------------------------

std::vector<int> CoopHouseBehaviour::CoopQuest::GetSavedProgress() {
    MainManager::UserInfo* record = Record();
    if (record == nullptr) {
        return std::vector<int>(kTaskCount, 0);
    }
    // Only the three tasks' entries are read: a short array is dropped
    // whole rather than read past its end.
    if (record->coop_quest_progress.size() < static_cast<std::size_t>(kTaskCount)) {
        record->coop_quest_progress.assign(kTaskCount, 0);
    }
    return record->coop_quest_progress;
}

// Sets a task's progress and answers whether the task was still short of its goal before the call.
// For a goal of 1 the first call with 1 finds 0 saved and answers true; the next finds 1 and
// answers false. Callers can thus tell a step that counted from a repeated one.
bool CoopHouseBehaviour::CoopQuest::SetProgress(int taskNumber, int taskProgress) {
    if (taskNumber < 0 || taskNumber >= kTaskCount) {
        return false;
    }
    // Called for its effect on the record: it makes sure the array has kTaskCount entries before
    // it is indexed below.
    GetSavedProgress();
    MainManager::UserInfo* record = Record();
    if (record == nullptr) {
        return false;
    }
    int& saved = record->coop_quest_progress[static_cast<std::size_t>(taskNumber)];
    const int old = saved;
    // The saved value can only rise here; a smaller number leaves the record as it is.
    if (taskProgress > old) {
        saved = taskProgress;
    }
    // The record is already updated at this point, so progress is kept even when the quest is
    // missing or has fewer tasks. The answer is false because there is no goal to compare with.
    if (!quest || taskNumber >= static_cast<int>(quest->tasks.size())) {
        return false;
    }
    TaskEntity::Info& task = quest->tasks[static_cast<std::size_t>(taskNumber)].info();
    task.progress = taskProgress;
    return old < task.int_value;
}

// Adds to the saved progress, where SetProgress takes the new total. With 3 saved and 2 more it
// sets 5, and for a goal of 5 the answer is true, since 3 was below it.
bool CoopHouseBehaviour::CoopQuest::UpdateProgress(int taskNumber, int taskProgress) {
    if (taskNumber < 0 || taskNumber >= kTaskCount) {
        return false;
    }
    const std::vector<int> saved = GetSavedProgress();
    return SetProgress(taskNumber, saved[static_cast<std::size_t>(taskNumber)] + taskProgress);
}

// Can be repeated freely: the progress is set to 1 and not increased, and a player without a co-op
// leaves it untouched.
bool CoopHouseBehaviour::CoopQuest::CheckTaskJoinCoop() {
    return quest && InCoop() && SetProgress(kJoinTask, 1);
}

bool CoopHouseBehaviour::CoopQuest::SetTaskVisitCoop() {
    return quest && InCoop() && SetProgress(kVisitTask, 1);
}

// Counts up by `count`, unlike the join and visit steps, so each call must report only help that
// was not reported before.
bool CoopHouseBehaviour::CoopQuest::UpdateTaskHelpCoopMember(int count) {
    return quest && InCoop() && UpdateProgress(kHelpTask, count);
}

// Answers true once for a player's record: the flag set below makes later calls return false, so
// what a caller does on completion is not repeated.
bool CoopHouseBehaviour::CoopQuest::CheckCompleted() {
    MainManager::UserInfo* record = Record();
    if (!quest || record == nullptr || record->coop_quest_completed) {
        return false;
    }
    // isCompleted is read only after this call, so that it reflects the progress set since the
    // last check.
    quest->UpdateCompletion();
    if (!quest->isCompleted) {
        return false;
    }
    record->coop_quest_completed = true;
    QuestsManager::QuestRemove(quest);
    return true;
}

// --- the help guidance's target --------------------------------------------------------------

engine::Transform* CoopHouseBehaviour::CoopQuest::GetMapObject() const {
    // Without a configured quest there is no help task to guide.
    if (!quest) {
        return nullptr;
    }
    // Without a configured order every kind is looked at, fields first.
    static const std::vector<std::string> kAllKinds = {"agro", "tree", "animal", "rareanimal"};
    // The first kind with a ready object wins. With the order "animal", "agro" a field is offered
    // only when no animal can be fed; a name not handled here finds nothing and is passed over.
    for (const std::string& category : mapObjectOrder.empty() ? kAllKinds : mapObjectOrder) {
        engine::Transform* found = nullptr;
        if (category == "agro") {
            found = GetField();
        } else if (category == "tree") {
            found = GetTree();
        } else if (category == "animal") {
            found = GetAnimal();
        } else if (category == "rareanimal") {
            found = GetRareAnimal();
        }
        if (found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

engine::Transform* CoopHouseBehaviour::CoopQuest::GetField() const {
    const MapObjectsManager* map = MapObjectsManager::Singleton();
    if (map == nullptr) {
        return nullptr;
    }
    for (FieldBehaviour* field : map->GetMapObjects<FieldBehaviour>("field")) {
        if (field != nullptr && field->canHarvest()) {
            // The target is the plant standing on the field, not the field object.
            return TransformOf(field->plant.Get());
        }
    }
    return nullptr;
}

engine::Transform* CoopHouseBehaviour::CoopQuest::GetTree() const {
    const MapObjectsManager* map = MapObjectsManager::Singleton();
    if (map == nullptr) {
        return nullptr;
    }
    for (TreeBehaviour* tree : map->GetMapObjects<TreeBehaviour>("")) {
        // A withered tree is passed over even if it reports that it can be harvested.
        if (tree != nullptr && tree->canHarvest() && !tree->isWithered()) {
            return TransformOf(tree);
        }
    }
    return nullptr;
}

// Finds the first animal that can be fed and is not stone. Both tests are made on its base
// behaviour, so an animal without one is skipped, while the target is the animal's own transform.
engine::Transform* CoopHouseBehaviour::CoopQuest::GetAnimal() const {
    const MapObjectsManager* map = MapObjectsManager::Singleton();
    if (map == nullptr) {
        return nullptr;
    }
    for (AnimalBehaviour* animal : map->GetMapObjects<AnimalBehaviour>("")) {
        BaseAnimalBehaviour* base = animal != nullptr ? animal->baseAnimalBehaviour.Get() : nullptr;
        if (base != nullptr && base->canFeed() && !base->isStone()) {
            return TransformOf(animal);
        }
    }
    return nullptr;
}

// Applies the same tests as GetAnimal to the rare animals, a separate class that hands out its
// base behaviour through a method.
engine::Transform* CoopHouseBehaviour::CoopQuest::GetRareAnimal() const {
    const MapObjectsManager* map = MapObjectsManager::Singleton();
    if (map == nullptr) {
        return nullptr;
    }
    for (RareAnimalBehaviour* animal : map->GetMapObjects<RareAnimalBehaviour>("")) {
        BaseAnimalBehaviour* base = animal != nullptr ? animal->baseAnimalBehaviour() : nullptr;
        if (base != nullptr && base->canFeed() && !base->isStone()) {
            return TransformOf(animal);
        }
    }
    return nullptr;
}
