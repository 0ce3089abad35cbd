#include "src/outmap/mine/OutmapMineBehaviour.h"

#include "src/outmap/OutmapKindContent.h"

#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"

std::optional<UnlockUIBehaviour::Info> OutmapMineBehaviour::UnlockRequirement() { return state.info.unlock; }

void OutmapMineBehaviour::SetUnlock(const engine::JSONNode& section) {
    const engine::JSONNode unlock = section["unlock"];
    if (!unlock.IsObject()) {
        state.info.unlock.reset();
        return;
    }
    UnlockUIBehaviour::Info requirement;
    requirement.UpdateFromJson(unlock);
    state.info.unlock = requirement;
}

void OutmapMineBehaviour::ResetMapObjectState() { NotInClient::Reached("OutmapMineBehaviour::ResetMapObjectState"); }

void OutmapMineBehaviour::StartMine(const MainManager::Item& item) {
    // The tool is spent at once; the answer's drops come with the mine.
    ProfileManager::TakeItems(std::vector<MainManager::Item>{item});
    lastMineTime = static_cast<int>(TimeManager::currentTime()) + info.interval;
    WWWManager::Singleton().Start_Mine(item.name_id, {});
}

void OutmapMineBehaviour::SpeedupMineTimer() {
    lastMineTime = static_cast<int>(TimeManager::currentTime());
    WWWManager::Singleton().Speedup_Mine();
}

engine::Task<> OutmapMineBehaviour::InitializeContent() { return OutmapKindContent::Initialize(baseMapObjectBehaviour); }
