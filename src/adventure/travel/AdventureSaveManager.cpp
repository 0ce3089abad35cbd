#include "src/adventure/travel/AdventureSaveManager.h"

#include "src/adventure/objects/AdventureObject.h"
#include "src/core/NotInClient.h"

namespace Adventures {

AdventureSaveManager::SaveObjectDelta::SaveObjectDelta(const AdventureObject& object)
    : id(object.Id), state(object.currentStateID) {}

AdventureSaveManager::SaveObjectDelta::SaveObjectDelta(std::string id, std::string state, std::int32_t energy,
                                                       std::int32_t startTime)
    : id(std::move(id)), state(std::move(state)), energy(energy), startTime(startTime) {}

AdventureSaveManager::SaveObjectDelta AdventureSaveManager::SaveObjectDelta::FromJSON(
    const engine::JSONNode& record) {
    return SaveObjectDelta(record["id"].Value(), record["state"].Value(), -1, 0);
}

void AdventureSaveManager::SaveObjectDelta::ReadProgress(const engine::JSONNode& /*record*/) {}

engine::JSONNode AdventureSaveManager::SaveObjectDelta::ToJSON() const { return engine::JSONNode::Object(); }

void AdventureSaveManager::ReadObjectData(const engine::JSONNode& /*progress*/, bool /*fromStart*/) {
    NotInClient::Reached("Adventures::AdventureSaveManager::ReadObjectData");
}

engine::Task<> AdventureSaveManager::Initialize(engine::JSONNode /*progress*/) {
    NotInClient::Reached("Adventures::AdventureSaveManager::Initialize");
    co_return;
}

engine::Task<> AdventureSaveManager::LoadSave(engine::JSONNode /*save*/) { co_return; }

bool AdventureSaveManager::IsObjectRemoved(const std::string& /*id*/) const { return false; }

bool AdventureSaveManager::IsObjectActive(const std::string& /*id*/) const { return false; }

void AdventureSaveManager::SaveRandomActive(const std::string& /*id*/) {}
void AdventureSaveManager::SaveDelta(AdventureObject& /*object*/) {}
void AdventureSaveManager::SaveRemoval(const std::string& /*id*/) {}
void AdventureSaveManager::SaveRemoval(AdventureObject& object) { SaveRemoval(object.Id); }

std::pair<std::string, std::string> AdventureSaveManager::SplitIdToTemplate(const std::string& id) {
    const auto at = id.rfind('_');
    if (at == std::string::npos) {
        return {id, id};
    }
    return {id.substr(0, at), id.substr(at + 1)};
}

void AdventureSaveManager::TrySave(bool /*force*/) {}
engine::JSONNode AdventureSaveManager::CreateJSONSave() const { return engine::JSONNode::Object(); }
std::int32_t AdventureSaveManager::GetCurrentTimestamp() { return 0; }

void AdventureSaveManager::SaveLockAdd(AdventureObject& /*object*/) {}
void AdventureSaveManager::SaveLockRemove(AdventureObject& /*object*/) {}
bool AdventureSaveManager::SaveLockCheck() { return state.locks == 0; }

void AdventureSaveManager::MainInventoryUpdate(const std::string& /*id*/, int /*count*/) {}
void AdventureSaveManager::MainResourceUpdate(const std::string& /*key*/, int /*amount*/, RubyExpenseType /*type*/) {}
void AdventureSaveManager::MainResourceSpend(const std::string& /*key*/, int /*amount*/) {}
std::optional<engine::JSONNode> AdventureSaveManager::GetMainInventoryUpdateJSON() { return std::nullopt; }
std::optional<engine::JSONNode> AdventureSaveManager::GetMainResourceUpdateJSON() { return std::nullopt; }
std::optional<engine::JSONNode> AdventureSaveManager::GetMainResourceSpendJSON() { return std::nullopt; }

void AdventureSaveManager::ResetStaticParams() {
    State fresh;
    fresh.spendResourceDict = std::move(state.spendResourceDict);
    state = std::move(fresh);
}

void AdventureSaveManager::OnDestroy() { hubHooks.clear(); }

engine::Routine AdventureSaveManager::SendRoutine(float /*delay*/) { co_return; }
void AdventureSaveManager::Send() {}
void AdventureSaveManager::Subscribe() {}

}  // namespace Adventures
