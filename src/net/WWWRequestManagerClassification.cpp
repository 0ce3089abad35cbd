// The classification of finished answers, kept apart from the sending's
// routines so the fuzz build can instrument it on its own (clang 14 cannot
// assemble coroutines under the sanitizers and coverage).
#include <cctype>
#include <string>
#include <string_view>

#include "engine/data/JSONNode.h"
#include "engine/net/HttpRequest.h"
#include "src/net/WWWRequest.h"
#include "src/net/WWWRequestManager.h"

namespace {

using ResponseResult = WWWRequestManager::ResponseResult;

}  // namespace

const char* WWWRequestManager::ResponseResultName(ResponseResult result) {
    switch (result) {
        case ResponseResult::WaitResponse: return "WaitResponse";
        case ResponseResult::StartWaitResponse: return "StartWaitResponse";
        case ResponseResult::Success: return "Success";
        case ResponseResult::NoServerConnection: return "NoServerConnection";
        case ResponseResult::ConnectionTimeout: return "ConnectionTimeout";
        case ResponseResult::HttpError404: return "HttpError404";
        case ResponseResult::HttpError403: return "HttpError403";
        case ResponseResult::OtherHttpError: return "OtherHttpError";
        case ResponseResult::ResponseStatusFalse: return "ResponseStatusFalse";
        case ResponseResult::ResponseHasError: return "ResponseHasError";
        case ResponseResult::ResponseJsonError: return "ResponseJsonError";
        case ResponseResult::Response2: return "Response2";
        case ResponseResult::ResponseRepeat: return "ResponseRepeat";
        case ResponseResult::Maintenance: return "Maintenance";
    }
    return "?";
}

// "status" read as a boolean the way the server's answers mean it: a text is
// false only when empty or "false" ("success" and "failure" both pass, and
// the status document's reader looks at the text itself).
bool WWWRequestManager::WWWRequest::StatusReadsFalse(const engine::JSONNode& status) {
    switch (status.Kind()) {
        case engine::JSONKind::Bool:
            return !status.AsBool();
        case engine::JSONKind::Number:
            return status.AsDouble() == 0.0;
        case engine::JSONKind::String: {
            std::string text = status.Value();
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text.empty() || text == "false";
        }
        case engine::JSONKind::None:
        case engine::JSONKind::Null:
            return false;
        default:
            return true;
    }
}

WWWRequestManager::ResponseResult WWWRequestManager::WWWRequest::ClassifyAnswerText(const std::string& text,
                                                                                   engine::JSONNode& json) {
    json = engine::JSONNode();
    if (text == "maintenance") {
        return ResponseResult::Maintenance;
    }
    // A notice printed in front of the JSON is skipped; one that says the
    // server module is missing leaves nothing to read.
    std::string_view chosen = text;
    const std::size_t brace = text.find('{');
    if (brace != std::string::npos && brace >= 2) {
        chosen = text.find("NO MODULE") == std::string::npos ? std::string_view(text).substr(brace)
                                                             : std::string_view();
    }
    if (text.size() >= 2 && text[0] == '\n' && text[1] == '2') {
        return ResponseResult::Response2;
    }
    engine::JSONNode parsed = engine::JSONNode::Parse(chosen);
    // The reader takes an empty body, a bare word or a number as a value: the
    // server answers some commands that way, and such an answer has neither
    // "status" nor "error", so it passes. Only "null" and rejected text are
    // unreadable.
    if (parsed.IsNull()) {
        return ResponseResult::ResponseJsonError;
    }
    json = parsed;
    if (parsed.HasKey("status")) {
        if (StatusReadsFalse(parsed["status"])) {
            return ResponseResult::ResponseStatusFalse;
        }
    }
    if (parsed.HasKey("error") && !parsed["error"].IsNull()) {
        return ResponseResult::ResponseHasError;
    }
    return ResponseResult::Success;
}

WWWRequestManager::ResponseResult WWWRequestManager::WWWRequest::ClassifyTransfer(const engine::HttpRequest& transfer,
                                                                                bool isNotText,
                                                                                engine::JSONNode& json) {
    json = engine::JSONNode();
    switch (transfer.Result()) {
        case engine::HttpResult::Success:
            if (isNotText) {
                return ResponseResult::Success;
            }
            return ClassifyAnswerText(transfer.Text(), json);
        case engine::HttpResult::HttpError:
            if (transfer.StatusCode() == 404) {
                return ResponseResult::HttpError404;
            }
            if (transfer.StatusCode() == 403) {
                return ResponseResult::HttpError403;
            }
            return ResponseResult::OtherHttpError;
        default:
            if (transfer.HostNotResolved() || transfer.Error() == WWW_ERROR_NO_CONNECTION_TO_SERVER) {
                return ResponseResult::NoServerConnection;
            }
            return ResponseResult::OtherHttpError;
    }
}
