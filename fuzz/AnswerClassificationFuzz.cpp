// Fuzz target over the classification of a finished text answer: any body
// the server (or something in front of it) may send is sorted into one
// class without a crash, and the parsed answer handed on matches the class.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "src/net/WWWRequest.h"
#include "src/net/WWWRequestManager.h"

namespace {

using Result = WWWRequestManager::ResponseResult;

// Aborts instead of returning a failure, because the fuzzer records an input when the process dies
// on it. Unlike assert, this still works in a build with NDEBUG.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "answer classification fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace

// libFuzzer calls this once before the first input. The empty sink drops the engine's log lines;
// Check writes straight to stderr and stays visible.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Starts as a real document so that leftovers show: if an unreadable class came back with json
    // untouched, {"stale":1} would still exist and the first check below would fail.
    engine::JSONNode json = engine::JSONNode::Parse("{\"stale\":1}");
    const Result result = WWWRequestManager::WWWRequest::ClassifyAnswerText(text, json);
    switch (result) {
        case Result::Maintenance:
        case Result::Response2:
        case Result::ResponseJsonError:
            Check(!json.Exists(), "an unreadable answer handed on a document");
            break;
        case Result::ResponseStatusFalse:
            Check(json.Exists() && json.HasKey("status"), "status false without a status");
            Check(WWWRequestManager::WWWRequest::StatusReadsFalse(json["status"]), "status reads true");
            break;
        case Result::ResponseHasError:
            Check(json.Exists() && !json["error"].IsNull(), "an error answer without an error");
            break;
        case Result::Success:
            Check(json.Exists() && !json.IsNull(), "a success without a document");
            // The status is optional in a success; it is judged only when the key is there.
            Check(!json.HasKey("status") || !WWWRequestManager::WWWRequest::StatusReadsFalse(json["status"]),
                  "a success whose status reads false");
            // Counterpart of the ResponseHasError check: an answer whose error member is not null
            // cannot pass as a success.
            Check(json["error"].IsNull(), "a success with an error");
            break;
        // A class newly added to the enum also fails here until it gets a case of its own.
        default: Check(false, "a text answer got a transfer class"); break;
    }
    (void)WWWRequestManager::ResponseResultName(result);
    (void)json.ToString();
    return 0;
}
