/*
 * Answers a tap on the club building by testing the level, then the co-op house, then whether
 * prices are known. A failed lock test shows a message; missing prices start a routine that sends
 * the request and waits. The flag m_IsCaptainsClubDataUpdating ties the parts together: the
 * routine raises it, and the answer, the time limit or a level-up window lowers it.
 */
#include "src/outmap/club/OutmapCaptainsClubBehaviour.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventInfo.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/farm/map/UnlockInfoUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/OutmapKindContent.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/outmap/club/CaptainsClubUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"

engine::Task<> OutmapCaptainsClubBehaviour::InitializeContent() {
    return OutmapKindContent::Initialize(baseMapObjectBehaviour);
}

void OutmapCaptainsClubBehaviour::HandleClick() {
    std::string message;
    const auto& info = CoopEventBehaviour::info();
    // Without event info or an unlock rule the level test is passed over. With an unlock level of
    // 10, a player at 9 gets the message and one at 10 goes on.
    if (info && info->unlock && ProfileManager::level() < info->unlock->lvl) {
        message = LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", info->unlock->lvl);
    } else if (CoopHouseBehaviour::m_IsUnlocked()) {
        if (CaptainsClubManager::isInitedDataFromServer) {
            CaptainsClubUIBehaviour::Show();
            return;
        }
        if (m_IsCaptainsClubDataUpdating) {
            // A tap while the prices are asked for opens the window once, with the answer.
            return;
        }
        engine::RoutineScheduler::Stop(m_UpdateRoutine);
        m_UpdateRoutine =
            StartRoutine(UpdateCaptainsClubDataCoroutine([] { CaptainsClubUIBehaviour::Show(); }));
        return;
    } else {
        message = LocalizationManager::GetText("MAP_OBJECT_FLYUP_COOP_EVENT_WITHOUT_COOP");
    }
    UnlockInfoUIBehaviour::ShowLocked(kNameId, message, gameObject());
}

engine::Routine OutmapCaptainsClubBehaviour::UpdateCaptainsClubDataCoroutine(std::function<void()> callback) {
    m_IsCaptainsClubDataUpdating = true;
    float timer = 0.f;
    // The answer may arrive after the building is gone. The reference then reads null, and the
    // answer still fills the class-wide model.
    const engine::Ref<OutmapCaptainsClubBehaviour> self(this);
    WWWManager::Singleton().CaptainsClub_Get([self](const engine::JSONNode& answer) {
        if (OutmapCaptainsClubBehaviour* club = self.Get()) {
            club->UpdateCaptainsClubDataHandler(answer);
        } else {
            CaptainsClubManager::InitConfigFromServer(answer);
        }
    });
    // Ends on the answer or on time: with frames of 0.25 s the timer reaches 1.5 after six of
    // them.
    while (m_IsCaptainsClubDataUpdating && timer < kDataWait) {
        timer += engine::Time::deltaTime();
        // Leaves without the callback, so the club window does not open over a level-up; the
        // lowered flag lets a later tap ask again.
        if (UIManager::IsCurrentWindowLevelUp()) {
            m_IsCaptainsClubDataUpdating = false;
            co_return;
        }
        co_await engine::Wait::EndOfFrame();
    }
    // The answer may still come; it updates the model then, and a later tap
    // asks again only once this wait is over.
    m_IsCaptainsClubDataUpdating = false;
    // Tested again because a level-up window may have opened during the last wait. The callback
    // also runs after a timeout, so the window can open before prices are known.
    if (!UIManager::IsCurrentWindowLevelUp() && callback) {
        callback();
    }
}

void OutmapCaptainsClubBehaviour::UpdateCaptainsClubDataHandler(const engine::JSONNode& jsonNode) {
    // The model is filled before the flag drops, so the window opened by the waiting routine reads
    // the new prices.
    CaptainsClubManager::InitConfigFromServer(jsonNode);
    m_IsCaptainsClubDataUpdating = false;
}
