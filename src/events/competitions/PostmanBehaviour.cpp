#include "src/events/competitions/PostmanBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"

std::optional<PostmanBehaviour::EventTaskItem> PostmanBehaviour::PostmanCompetitionData::GetCurrentItem() const {
    NotInClient::Reached("PostmanBehaviour::PostmanCompetitionData::GetCurrentItem");
    return std::nullopt;
}

void PostmanBehaviour::InitConfig(const engine::JSONNode& /*settings*/) {
    NotInClient::Reached("PostmanBehaviour::InitConfig");
}

std::optional<int> PostmanBehaviour::level() {
    NotInClient::Reached("PostmanBehaviour::level");
    return std::nullopt;
}

void PostmanBehaviour::InitData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("PostmanBehaviour::InitData");
}

void PostmanBehaviour::InitByStaticParams() {
    NotInClient::Reached("PostmanBehaviour::InitByStaticParams");
}

bool PostmanBehaviour::IsActiveCompetition() {
    NotInClient::Reached("PostmanBehaviour::IsActiveCompetition");
    return false;
}

int PostmanBehaviour::canTakeRewardCount() {
    NotInClient::Reached("PostmanBehaviour::canTakeRewardCount");
    return 0;
}

void PostmanBehaviour::CheckIconState() { NotInClient::Reached("PostmanBehaviour::CheckIconState"); }

void PostmanBehaviour::UpdateProfileData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("PostmanBehaviour::UpdateProfileData");
}

void PostmanBehaviour::InitConfigFromBundle() { NotInClient::Reached("PostmanBehaviour::InitConfigFromBundle"); }

void PostmanBehaviour::CheckIsShow() { NotInClient::Reached("PostmanBehaviour::CheckIsShow"); }

MapObjectBehaviour* PostmanBehaviour::ActiveMapObject() {
    NotInClient::Reached("PostmanBehaviour::ActiveMapObject");
    return nullptr;
}

void PostmanBehaviour::HandleClick() { NotInClient::Reached("PostmanBehaviour::HandleClick"); }

void PostmanBehaviour::CheckTutorial() { NotInClient::Reached("PostmanBehaviour::CheckTutorial"); }

void PostmanBehaviour::NoteHarvest(int rewardsBefore) {
    if (!IsActiveCompetition() || canTakeRewardCount() == rewardsBefore) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    if (HudNotificationManager* toasts = ui != nullptr ? ui->hudNotificationManager.Get() : nullptr) {
        toasts->AddNotification(MainManagerSprites::LoadSpriteIcon("outmap_postman", true),
                                LocalizationManager::GetText("NOTIFICATION_POSTMAN_READY_TO_SPIN_TEXT"), nullptr);
    }
    CheckIconState();
}

void PostmanBehaviour::CheckVisible() { NotInClient::Reached("PostmanBehaviour::CheckVisible"); }
