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

}  // namespace benchsupport
