/*
 * Keeps the task event's record, its chests and its current task pack, in step with the server's
 * answers. A full answer enters through UpdateData, which hands the profile section on to
 * UpdateDataFromProfile; there the chests and the pack are updated, and a rise in ready task
 * rewards shows a toast and refreshes the HUD icon. RefreshTasks asks the server for a new pack,
 * and its two handlers only bring the window up to date.
 */
#include "src/events/competitions/BalloonSellerCompetitionData.h"

#include "src/events/competitions/BalloonSellerTaskEventUIBehaviour.h"
#include "src/events/competitions/CompetitionMilestoneList.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"

using Data = BalloonSellerBehaviour::BalloonSellerCompetitionData;
using Milestones = CompetitionMilestoneList;

namespace {

void ShowTaskRewardReady() {
    UIManager* ui = UIManager::Singleton();
    // Stays null when either the UI manager or its notification manager is absent; the toast is
    // then skipped, not queued.
    if (HudNotificationManager* toasts = ui != nullptr ? ui->hudNotificationManager.Get() : nullptr) {
        toasts->AddNotification(MainManagerSprites::LoadSpriteIcon("outmap_balloon_seller", true),
                                LocalizationManager::GetText("BALLOON_SELLER_NOTIFICATION_TASK_REWARD_READY_TEXT"),
                                nullptr);
    }
}

}  // namespace

Data::BalloonSellerCompetitionData() : CompetitionData(CompetitionType::MariusTaskEvent) {}

Data::BalloonSellerCompetitionData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType)
    : BalloonSellerCompetitionData() {
    UpdateData(jsonNodeEvent, competitionType);
}

void Data::UpdateData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType) {
    // An answer without an event, or with no event in its config, leaves the record as it was.
    if (IsNoEvent(jsonNodeEvent) || IsNoEvent(jsonNodeEvent["config"])) {
        return;
    }
    CompetitionData::UpdateData(jsonNodeEvent, competitionType);
    const engine::JSONNode section = jsonNodeEvent["profile"][PARAM_MARIUS_TASK_EVENT];
    if (!section.IsNull()) {
        UpdateDataFromProfile(section);
    }
}

void Data::InitMilestones(const engine::JSONNode& jsonNodeEventConfig, const engine::JSONNode& jsonNodeProfileEvent) {
    mariusMilestoneRewardList = ReadMilestones<CompetitionChestMilestoneData>(jsonNodeEventConfig, jsonNodeProfileEvent);
}

void Data::UpdateDataFromProfile(const engine::JSONNode& jsonNodeProfileEvent) {
    const auto readyRewards = [this] {
        return BalloonSellerBehaviour::IsActiveCompetition() ? CanTakeTaskRewardCount() : 0;
    };
    // Must be counted before the base class and the pack change below, since the toast depends on
    // the difference. An inactive event counts as 0.
    const int before = readyRewards();
    CompetitionData::UpdateDataFromProfile(jsonNodeProfileEvent);
    if (!jsonNodeProfileEvent.IsObject()) {
        return;
    }
    // The chests and the tasks follow every section, whichever event id it names.
    Milestones::ApplyProfile(mariusMilestoneRewardList, jsonNodeProfileEvent, *this);
    const int ts = jsonNodeProfileEvent[BalloonSellerEventTaskPack::PARAM_TASK_TIME].AsInt();
    // The start time tells packs apart. With a pack from 1000 held, a section with 2000 replaces
    // it, one with 1000 updates the same object in place, and one with 900 is ignored, so a late
    // answer cannot bring an old pack back.
    if (!taskPack || taskPack->startTime < ts) {
        taskPack = std::make_shared<BalloonSellerEventTaskPack>(jsonNodeProfileEvent);
    } else if (taskPack->startTime == ts) {
        taskPack->UpdateParams(jsonNodeProfileEvent);
    }
    const int after = readyRewards();
    // Only a rise is announced, with one toast however many tasks became ready: 0 to 2 shows one,
    // while 2 to 1, after a reward was taken, shows none.
    if (before < after && BalloonSellerBehaviour::IsActiveCompetition()) {
        ShowTaskRewardReady();
        BalloonSellerBehaviour::CheckIconState();
    }
}

bool Data::IsActiveAndMilestoneNotCollected() const {
    return Milestones::IsActiveAndMilestoneNotCollected(mariusMilestoneRewardList, *this, PlayerLevel(), Now());
}

bool Data::IsParticipatedMinimal() const {
    return Milestones::IsParticipatedMinimal(mariusMilestoneRewardList, GetPointsCountFromProfile());
}

bool Data::IsParticipated() const {
    return Milestones::IsParticipated(mariusMilestoneRewardList, GetPointsCountFromProfile());
}

bool Data::IsFirstMilestoneCollected() const { return Milestones::IsFirstMilestoneCollected(mariusMilestoneRewardList); }

int Data::CanTakeTaskRewardCount() const {
    const double now = Now();
    // Both ends are exclusive and are tested against the same reading of the clock. With the pack
    // ending at 4000 and the event at 5000, the result at 4000 is already 0, though ReadyTaskCount
    // may still be 3.
    if (!taskPack || endTime <= now || now >= taskPack->endTime) {
        return 0;
    }
    return ReadyTaskCount();
}

// Ignores the end times, so it also counts the ready tasks of an ended pack; use
// CanTakeTaskRewardCount where time matters.
int Data::ReadyTaskCount() const {
    if (!taskPack) {
        return 0;
    }
    int ready = 0;
    for (const BalloonSellerEventTask& task : taskPack->taskList) {
        ready += task.CanBeRewarded() ? 1 : 0;
    }
    return ready;
}

std::shared_ptr<CompetitionChestMilestoneData> Data::GetCurrentBSMilestone() const {
    return CurrentOf(mariusMilestoneRewardList);
}

void Data::CollectPoints() {
    wasResortedInThisWindow = false;
    // The player may have no leaderboard entry, and then no time is noted.
    if (const UserEntry own = GetLeaderboardUserData(PlayerId())) {
        own->pointsGetTime = Now();
    }
}

void Data::RefreshTasks() {
    // The answer may come after the record was dropped, for instance by ResetStaticParams. A weak
    // pointer lets the record go, and the handler is then skipped; lock() keeps it alive while a
    // handler runs. The record must be owned by a shared_ptr, or the weak pointer is empty and
    // both answers are ignored.
    const std::weak_ptr<CompetitionData> weak = weak_from_this();
    const auto reach = [weak](void (Data::*handler)(const engine::JSONNode&)) {
        return [weak, handler](const engine::JSONNode& answer) {
            if (const auto record = std::dynamic_pointer_cast<Data>(weak.lock())) {
                ((*record).*handler)(answer);
            }
        };
    };
    WWWManager::Singleton().BalloonSellerTaskEvent_RefreshTasks(reach(&Data::OnGetResponseNewTaskList),
                                                               reach(&Data::OnFailedResponseNewTaskList), *this);
}

void Data::OnGetResponseNewTaskList(const engine::JSONNode& /*answer*/) {
    // The common handler has applied the answer's section (the new pack) already.
    if (BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current()) {
        // The window can exist without its main body, in which case there is no list to redraw.
        if (BalloonSellerTaskEventWindowMainPrefabUIBehaviour* body = shell->mainPrefabWindow.Get()) {
            body->TaskListUpdated();
        }
    }
}

// Changes nothing in the record: the pack held before the request stays.
void Data::OnFailedResponseNewTaskList(const engine::JSONNode& /*answer*/) {
    BalloonSellerTaskEventUIBehaviour* shell = BalloonSellerTaskEventUIBehaviour::Current();
    if (shell == nullptr) {
        return;
    }
    // The window waits for the new pack: it stops waiting, and an open window
    // closes rather than show a pack the server would not renew.
    if (BalloonSellerTaskEventWindowMainPrefabUIBehaviour* body = shell->mainPrefabWindow.Get()) {
        body->TaskListRefused();
    }
    // Closes only a window that is showing; the shell may exist while its window is inactive.
    if (const BaseUIBehaviour* window = shell->baseUI.Get(); window != nullptr && window->isActive()) {
        shell->CloseWindow();
    }
}
