// The co-op task progress a locally answered request makes, in the shape of
// the server's "coop_events", so the task panel moves before the server
// answers; the wait marks let the event compare the two when it does.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/net/local/LocalServer.h"

namespace {

// Splits at each slash and keeps empty pieces, so "Animals/collect/7" gives three and a trailing
// slash adds an empty last one; the result has at least one piece. The pieces are views into the
// caller's text, which must outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> pieces;
    while (true) {
        const auto cut = path.find('/');
        pieces.push_back(path.substr(0, cut));
        if (cut == std::string_view::npos) {
            return pieces;
        }
        path.remove_prefix(cut + 1);
    }
}

}  // namespace

// Lets the running task answer only if the player is on the main scene, in a co-op, in an active
// event and has a task. None means the request makes no local progress.
std::optional<engine::JSONNode> CoopEventBehaviour::GenerateRegattaTaskResponse(
    const std::map<std::string, std::string>& pairs, const std::map<std::string, int>& changedItems) {
    if (!MainManager::IsOnMainScene() || !CoopHouseBehaviour::data || !CoopHouseBehaviour::data->HasCoop() || !data ||
        data->state() != EventState::Active || !data->currentUserTask()) {
        return std::nullopt;
    }
    const std::shared_ptr<EventTask> task = data->currentUserTask();
    // A task with a time limit is over from the very second of endTime, not one later.
    if (!task->isUnlimitedTime && !(TimeManager::currentTime() < task->endTime)) {
        return std::nullopt;
    }
    return task->GenerateResponseForLocalServer(pairs, changedItems);
}

std::optional<engine::JSONNode> CoopEventBehaviour::EventTask::GenerateResponseForLocalServer(
    const std::map<std::string, std::string>& requestParams, const std::map<std::string, int>& changedItems) {
    const auto path = requestParams.find("url_path");
    if (path == requestParams.end() || path->second.empty()) {
        return std::nullopt;
    }
    const std::string& urlPath = path->second;
    const std::vector<std::string_view> segments = Segments(urlPath);
    // The third piece of the path names the map object, as "7" does in "Animals/collect/7";
    // shorter paths leave the key empty and skip the map lookup below.
    const std::string key = segments.size() >= 3 ? std::string(segments[2]) : std::string();

    std::map<std::string, int> gains;
    const auto copyChanged = [&] {
        for (const auto& [name, count] : changedItems) {
            gains[name] = count;
        }
    };
    if (urlPath == "Crafting/collect" || urlPath == "Crafting/speedup_recipe" || urlPath == "Treebatch/work" ||
        urlPath == "Agrobatch/work") {
        copyChanged();
    } else if (urlPath == "Orderdesk/complete" || urlPath == "Orderdesk/buy_and_complete") {
        // An order or a neighbour's offer counts as one deed under a fixed name, whatever goods
        // the request changed.
        gains["boardorder_complete"] = 1;
    } else if (urlPath == "Neighbors/accept_offer" || urlPath == "Neighbors/buy_and_accept") {
        gains["visitor_neighbors"] = 1;
    }
    // Searched for within the path rather than compared whole, because these requests carry the
    // object's key after the action. Besides the goods collected, the animal itself counts once
    // under its sname, so a task may ask for either.
    for (const char* animals : {"Animals/collect", "Animals/exchange"}) {
        if (urlPath.find(animals) == std::string::npos) {
            continue;
        }
        copyChanged();
        if (!key.empty() && LocalServer::map) {
            if (const LocalPlayerMapItem* item = LocalServer::map->main.Find(key)) {
                gains[item->sname] = 1;
            }
        }
    }
    // Goods taken (a feed, an ingredient) are no progress: only what the
    // request brought in counts.
    const auto gainOf = [&gains](const EventSubTask& subtask) {
        const auto found = gains.find(subtask.attachedTo);
        return found == gains.end() || found->second <= 0 ? std::optional<int>() : std::optional<int>(found->second);
    };

    // Decided before the answer is built and over all subtasks, also those this request didn't
    // touch, because every element of the answer carries the same flag. A subtask at 3 of 5
    // without a gain keeps the task open even if another one has just been filled.
    bool completed = true;
    for (const EventSubTask& subtask : subtaskList) {
        if (subtask.progress + gainOf(subtask).value_or(0) < subtask.count) {
            completed = false;
        }
    }
    std::optional<engine::JSONNode> answer;
    for (EventSubTask& subtask : subtaskList) {
        const std::optional<int> gain = gainOf(subtask);
        if (!gain) {
            continue;
        }
        // Capped at the goal: progress 8 with a gain of 5 towards 10 gives 10. The subtask's own
        // progress isn't changed here; only progressFromLocal moves, and the max keeps it from
        // falling back when a later request computes a lower figure.
        const int progressNow = std::min(subtask.count, subtask.progress + *gain);
        subtask.progressFromLocal = std::max(subtask.progressFromLocal, progressNow);
        engine::JSONNode result = engine::JSONNode::Object();
        result.Add("sname" + subtask.paramSuffix, subtask.attachedTo);
        result.Add("progress" + subtask.paramSuffix, progressNow);
        result.Add("completed", completed);
        engine::JSONNode element = engine::JSONNode::Object();
        element.Add("result", result);
        // The array is made at the first gain, so a request that helps no subtask returns none and
        // leaves the wait marks alone.
        if (!answer) {
            answer = engine::JSONNode::Array();
        }
        answer->Add(element);
        CoopEventBehaviour::waitTaskId = id;
        if (completed && CoopEventBehaviour::data) {
            CoopEventBehaviour::isWaitCompleteTaskData = true;
            CoopEventBehaviour::waitCompleteTaskId = id;
            CoopEventBehaviour::StartWaitCompletedTaskResponse();
        }
    }
    if (answer) {
        // Raised once per request, however many subtasks gained, which is why it stands outside
        // the loop.
        ++CoopEventBehaviour::waitTaskDataRequestCount;
        CoopEventBehaviour::StartWaitTaskResponse();
    }
    return answer;
}
