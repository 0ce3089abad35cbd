/*
 * Asks every candidate host at once and then polls the requests each frame until one succeeds or
 * all are done. Requests and URLs share an index, so probes_[i] answers for serverUrls_[i]. Either
 * ending disposes every request, slow ones included, and sets finished_, which turns later updates
 * into a bare frame count.
 */
#include "app/lib/FarmSceneProbe.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

FarmSceneProbe::FarmSceneProbe(std::vector<std::string> serverUrls, double timeoutSeconds)
    : serverUrls_(std::move(serverUrls)), timeoutSeconds_(timeoutSeconds) {}

void FarmSceneProbe::Start() {
    for (const auto& url : serverUrls_) {
        engine::HttpRequestOptions options;
        options.timeoutSeconds = timeoutSeconds_;
        probes_.push_back(engine::HttpClient::Get(url, options));
    }
    if (probes_.empty()) {
        engine::Log::Error("no game host to ask");
        finished_ = true;
        engine::Application::Quit();
    }
}

void FarmSceneProbe::Update() {
    ++frames_;
    if (finished_) {
        return;
    }
    // The first host to answer wins, whatever its place in the list.
    for (std::size_t i = 0; i < probes_.size(); ++i) {
        // When two hosts succeed within the same frame, the one earlier in the list is kept, since
        // chosen_ is no longer empty for the second.
        if (probes_[i]->IsDone() && probes_[i]->Succeeded() && chosen_.empty()) {
            chosen_ = serverUrls_[i];
            status_ = probes_[i]->StatusCode();
        }
    }
    // Ends the run when every host has failed; chosen_ then stays empty and status_ 0.
    const bool allDone =
        std::all_of(probes_.begin(), probes_.end(), [](const auto& probe) { return probe->IsDone(); });
    if (!chosen_.empty() || allDone) {
        for (auto& probe : probes_) {
            probe->Dispose();
        }
        finished_ = true;
        engine::Application::Quit();
    }
}
