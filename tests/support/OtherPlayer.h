#pragma once

#include <cmath>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/net/Url.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "tools/testserver/lib/TestServer.h"

// Requests as another player's client sends them, straight to the stand-in:
// his uid, the command's query. Tests play the other members and buyers so.
namespace testsupport {

// The answer read as JSON; null when none came.
inline nlohmann::json AsPlayer(httplib::Client& client, const std::string& uid, const std::string& query) {
    auto result = client.Get(("/201/over_http.php?uid=" + uid + "&" + query).c_str());
    return result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
}

// Whether the stand-in carried the request out.
inline bool Accepted(const nlohmann::json& answer) {
    return answer.is_object() && answer.value("status", false) == true;
}

// A line to the player's co-op chat as his client posts it: the text escaped
// once more, a command that goes as a system line with its flag.
inline nlohmann::json PostChatLine(httplib::Client& client, const std::string& uid, const std::string& message) {
    return AsPlayer(client, uid,
                    "url_path=Coop/chat_send&message=" + engine::Url::Encode(engine::Url::Encode(message)) +
                        (CoopHouseBehaviour::IsSystemLine(message) ? "&system=1" : ""));
}

// A co-op mate's hand on the event's task board, as his client plays it: the
// request, then, once the stand-in carried it out, the one system line his
// client posts so that the other members' boards follow. Each returns the
// request's answer (a refused one posts nothing).
enum class MateBoardAction { Take, Cancel, Speedup, Remove };

// The task line a mate's client posts: "task_take" and the rest, his uid,
// the task and the line's time.
inline nlohmann::json PostTaskLine(httplib::Client& client, const std::string& uid, const std::string& command,
                                   const std::string& taskId, long long ts) {
    return PostChatLine(client, uid, CoopHouseBehaviour::CommandLine(command, {uid, taskId, std::to_string(ts)}));
}

inline nlohmann::json MateOnBoard(httplib::Client& client, const std::string& uid, const std::string& eid,
                                  MateBoardAction action, const std::string& taskId) {
    struct Row {
        const char* request;
        const char* command;
    };
    static constexpr Row kRows[] = {{"task_get", "task_take"},
                                    {"task_cancel", "task_cancel"},
                                    {"task_speedup", "task_speedup"},
                                    {"task_remove", "task_remove"}};
    const Row& row = kRows[static_cast<int>(action)];
    const nlohmann::json answer = AsPlayer(client, uid,
                                           std::string("url_path=Regatta/") + row.request +
                                               "&check_repeat=0&eid=" + eid + "&task_id=" + taskId);
    if (!Accepted(answer)) {
        return answer;
    }
    const long long now = static_cast<long long>(std::floor(answer.value("current_ts", 0.0)));
    // A take tells the task's end, the others the time of the answer.
    const long long ts =
        action == MateBoardAction::Take ? answer["tasks"][taskId].value("expire_ts", now) : now;
    PostTaskLine(client, uid, row.command, taskId, ts);
    return answer;
}

// The mate's running task done, as his farm work would finish it on the
// server (its points to the co-op's race, pushed to the group), then his
// client's completion line with the time and the points. False when he ran
// no such task.
inline bool MateCompletesTask(testserver::TestServer& server, httplib::Client& client, const std::string& uid,
                              const std::string& taskId) {
    const nlohmann::json board = AsPlayer(client, uid, "url_path=Regatta/get_tasks_only&check_repeat=0");
    const nlohmann::json& task = board["tasks"][taskId];
    if (!task.is_object() || task.value("uid", std::string()) != uid || !server.CompleteCoopEventTask(uid)) {
        return false;
    }
    return Accepted(PostChatLine(client, uid,
                                 CoopHouseBehaviour::CommandLine("task_complete", {uid, taskId,
                                                                                  std::to_string(server.Now()),
                                                                                  std::to_string(task.value(
                                                                                      "points", 0LL))})));
}

}  // namespace testsupport
