/*
 * Answers taps on the competition building and looks after its notice shield. A tap passes a fixed
 * chain of checks: configuration and building, the player's level, then the tutorial state; the
 * first one that decides ends it with a lock message, the window or nothing. The level message and
 * the window opening are static, so the trophy stand gives the same answers. The shield calls pass
 * this component's template, place and object fields on to OutmapNoticeShield.
 */
#include "src/outmap/adventure/OutmapAdventureCompetition.h"

#include "engine/core/GameObject.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/competition/AdventureCompetitionEventUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FarmObjectHelpers.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/OutmapKindContent.h"
#include "src/outmap/OutmapNoticeShield.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using AdvCompetition = Adventures::AdventureCompetitionEventManager;

constexpr const char* kAdvCompBlockByLevel = "MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL";
constexpr const char* kAdvCompBlockText = "ADVENTURE_COMPETITION_BLOCK_TEXT";

}  // namespace

void OutmapAdventureCompetition::ShowLevelBlock(BaseMapObjectBehaviour& building, int level) {
    UnlockInfoUIBehaviour::ShowLocked(building.name_id(), LocalizationManager::GetText(kAdvCompBlockByLevel, level),
                                      building.gameObject());
}

bool OutmapAdventureCompetition::OpenCompetitionWindow(bool showLeaderboard) {
    UIManager* ui = UIManager::Singleton();
    // The event is handed over only when the window can take it; before that nothing is set and
    // the caller gets false.
    if (ui == nullptr || !ui->isInitialized() || !ui->adventureCompetitionEventUI) {
        return false;
    }
    AdventureCompetitionEventUIBehaviour::Set(AdvCompetition::GetCurrentEvent(), showLeaderboard);
    return true;
}

void OutmapAdventureCompetition::HandleClick() {
    // The copied shared_ptr keeps this configuration alive for the whole tap.
    const std::shared_ptr<AdvCompetition::Info> config = AdvCompetition::info;
    BaseMapObjectBehaviour* building = baseMapObjectBehaviour.Get();
    if (!config || building == nullptr) {
        return;
    }
    // Reaching the minimum is enough: with minLevel 12, level 11 gets the message and level 12
    // goes on.
    if (ProfileManager::level() < config->minLevel) {
        ShowLevelBlock(*building, config->minLevel);
        return;
    }
    // During the reach tutorial the window opens on its leaderboard, even while the user's own
    // tutorial flag is unset.
    const bool showLeaderboard =
        TutorialManager::m_IsTutorial() &&
        TutorialManager::currentTutorialType() == TutorialManager::TutorialType::AdventureCompetitionReachTutorial;
    // A missing user record counts as an unset flag, so the tap falls through to the event check.
    const MainManager::UserInfo* user = MainManager::myUserInfo.get();
    if (showLeaderboard || (user != nullptr && user->adventure_competition_tutorial)) {
        OpenCompetitionWindow(showLeaderboard);
        return;
    }
    if (AdvCompetition::GetActiveEvent()) {
        // The running event's own tutorial shows the player in.
        return;
    }
    // Reached only with the level met, the flag unset and no active event.
    MapObjectsManager::InstateFlyingWithOffset(LocalizationManager::GetText(kAdvCompBlockText), building->gameObject(),
                                               FarmObjectHelpers::kFlyingFontSize, {});
}

engine::Task<> OutmapAdventureCompetition::InitializeContent() { return OutmapKindContent::Initialize(baseMapObjectBehaviour); }

void OutmapAdventureCompetition::SetShield(bool active) {
    if (active) {
        CreateShield();
    } else {
        RemoveShield();
    }
}

void OutmapAdventureCompetition::CreateShield() {
    OutmapNoticeShield::Create(baseMapObjectBehaviour.Get(), shieldPrefab, shieldPosition, shieldObject,
                               "adventure competition building");
}

void OutmapAdventureCompetition::RemoveShield() { OutmapNoticeShield::Remove(shieldObject); }

void OutmapAdventureCompetition::UpdateShieldPosition(engine::Vector3 position) {
    OutmapNoticeShield::Move(shieldObject, shieldPosition, position);
}
