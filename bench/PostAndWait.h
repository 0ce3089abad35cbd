#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/net/HttpClient.h"

namespace benchsupport {

// The stand-in's answer to one post, waited for: set-up steps that must have
// landed before the timed part starts.
inline std::string PostAndWait(const std::string& url, const engine::HttpForm& form) {
    engine::HttpRequestOptions options;
    options.timeoutSeconds = 10.0;
    const auto request = engine::HttpClient::Post(url, form, options);
    while (!request->IsDone()) {
        engine::HttpClient::Wait(1);
        engine::HttpClient::Poll();
    }
    return std::string(request->Text());
}

inline std::string PostAndWait(const std::string& url,
                               std::initializer_list<std::pair<std::string, std::string>> fields) {
    engine::HttpForm form;
    for (const auto& [name, value] : fields) {
        form.AddField(name, value);
    }
    return PostAndWait(url, form);
}

// The player of the stand-in's default world, for whom the rows post. It and
// Accepted live here once because the bench is compiled several files to a
// unit, where each row's own copy would clash with the next one's.
inline constexpr const char* kUid = "100001";

// Whether the stand-in accepted a post.
inline bool Accepted(const std::string& answer) {
    return answer.find(R"("status":true)") != std::string::npos;
}

}  // namespace benchsupport
