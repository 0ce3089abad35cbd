// Task results from answers, and the checks that the server confirmed the
// task progress a local answer already showed: when it falls behind, the
// error window resynchronises the event's progress.
#include <algorithm>
#include <array>
#include <string>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/services/JSONUtilities.h"
#include "src/ui/UIManager.h"

namespace {

constexpr const char* kCompletedUrl = "CheckCompletedTaskResponse";
constexpr const char* kTaskUrl = "CheckTaskResponse";
constexpr const char* kNoResponse = "no response";
constexpr std::array<const char*, 4> kProgressKeys{"progress", "progress_1", "progress_2", "progress_3"};

// Raises the error window with the event's re-synchronisation, unless one
// already runs.
void RaiseProgressError(const char* url, const std::string& responseText) {
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr || ui->IsSyncActive()) {
        return;
    }
    ui->ShowErroUI(UIManager::ErrorCode::Internet, std::string(url), responseText, std::nullopt,
                   UIManager::SyncType::Regatta_Progress);
}

// The figures of one side's results: whether any says completed, and the
// largest value of each progress key (missing keys count 0).
struct Figures {
    bool completed = false;
    // A result not completed that carried no progress at all: the server
    // answered the step without counting it.
    bool answeredWithoutProgress = false;
    std::array<int, 4> progress{};
};

Figures Read(const engine::JSONNode& results) {
    Figures figures;
    if (!results.IsArray()) {
        return figures;
    }
    for (std::size_t i = 0; i < results.Count(); ++i) {
        const engine::JSONNode result = results[i]["result"];
        if (!result.IsObject()) {
            continue;
        }
        const bool completed = JSONUtilities::GetBoolFromJson(result, "completed", false);
        figures.completed = figures.completed || completed;
        bool anyProgress = false;
        for (std::size_t k = 0; k < kProgressKeys.size(); ++k) {
            anyProgress = anyProgress || result.HasKey(kProgressKeys[k]);
            figures.progress[k] = std::max(figures.progress[k], JSONUtilities::GetIntFromJson(result, kProgressKeys[k], 0));
        }
        if (!completed && !anyProgress) {
            figures.answeredWithoutProgress = true;
        }
    }
    return figures;
}

}  // namespace

void CoopEventBehaviour::UpdateProfileData(const engine::JSONNode& answer, bool force, bool fromLocal) {
    if (!answer.Exists() || !answer["profile"].Exists()) {
        return;
    }
    const engine::JSONNode section = answer["profile"]["coop"];
    if (section.Exists()) {
        const engine::JSONNode sails = section["eid"];
        if (const DataPtr record = RecordFor(sails.Exists() ? sails.Value() : std::string())) {
            record->UpdateFromProfile(section, force);
        }
    }
    const engine::JSONNode results = answer["coop_events"];
    // Task results are about the running task, which only the current event holds.
    const DataPtr live = RecordFor({});
    if (!live || !live->currentUserTask() || !results.Exists()) {
        return;
    }
    const bool local = fromLocal || answer.HasKey("coop_events_local");
    for (std::size_t i = 0; i < results.Count(); ++i) {
        const engine::JSONNode result = results[i]["result"];
        if (result.Exists()) {
            live->OnGetTaskProgressNew(result, local);
        }
    }
}

void CoopEventBehaviour::OnGetGeneratedRegattaTaskResponse(const engine::JSONNode& response) {
    if (!data || !data->currentUserTask() || !response.Exists()) {
        return;
    }
    for (std::size_t i = 0; i < response.Count(); ++i) {
        const engine::JSONNode result = response[i]["result"];
        if (result.Exists()) {
            data->OnGetTaskProgressNew(result, true);
        }
    }
}

void CoopEventBehaviour::CheckTaskResponse(const engine::JSONNode& jsonServer, const engine::JSONNode& jsonLocal,
                                           bool isLocalDataInRoot) {
    if (waitTaskDataRequestCount < 1 || !data || waitTaskId.empty()) {
        return;
    }
    // What the running task requires: the single goal's count, and the
    // suffixed goals' counts by their place in the list.
    std::array<int, 4> required{};
    if (const TaskPtr task = data->currentUserTask()) {
        for (std::size_t i = 0; i < task->subtaskList.size(); ++i) {
            const EventSubTask& subtask = task->subtaskList[i];
            if (subtask.paramSuffix.empty()) {
                required[0] = subtask.count;
            } else if (i < 3) {
                required[i + 1] = subtask.count;
            }
        }
    }
    Figures local;
    if (jsonLocal.Exists()) {
        local = Read(isLocalDataInRoot ? jsonLocal : jsonLocal["coop_events"]);
    }
    const Figures server = Read(jsonServer.Exists() ? jsonServer["coop_events"] : engine::JSONNode());
    if (server.completed || server.answeredWithoutProgress) {
        if (local.completed) {
            isWaitCompleteTaskData = false;
        }
        return;
    }
    bool behind = local.completed;
    for (std::size_t k = 0; k < required.size() && !behind; ++k) {
        behind = local.progress[k] > server.progress[k] && server.progress[k] < required[k];
    }
    if (behind) {
        RaiseProgressError(kCompletedUrl, jsonServer.ToString());
    }
}

bool CoopEventBehaviour::CheckWaitCompletedTask() {
    if (!isWaitCompleteTaskData || waitCompleteTaskId.empty() || !data) {
        return false;
    }
    const TaskPtr task = data->GetTaskById(waitCompleteTaskId);
    if (!task || !(task->completedTime > 1)) {
        return false;
    }
    const auto& completed = data->completedTaskList;
    if (std::find(completed.begin(), completed.end(), task) == completed.end()) {
        return false;
    }
    RaiseProgressError(kCompletedUrl, kNoResponse);
    return true;
}

bool CoopEventBehaviour::CheckWaitTask() {
    if (waitTaskDataRequestCount < 1 || waitTaskId.empty() || !data) {
        return false;
    }
    const TaskPtr task = data->GetTaskById(waitTaskId);
    if (!task || task->completedTime >= 1) {
        return false;
    }
    for (const EventSubTask& subtask : task->subtaskList) {
        if (subtask.progressFromRemote < subtask.progressFromLocal) {
            RaiseProgressError(kTaskUrl, kNoResponse);
            return true;
        }
    }
    return false;
}
