#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/HttpRequest.h"

// The farm scene's root for now: on its first frame it asks every candidate
// game host at once (a plain GET of the base URL) and notes the first to
// answer, then asks the application to quit.
class FarmSceneProbe : public engine::Component {
public:
    FarmSceneProbe(std::vector<std::string> serverUrls, double timeoutSeconds);

    bool finished() const { return finished_; }
    bool reached() const { return !chosen_.empty(); }
    const std::string& chosen() const { return chosen_; }
    int status() const { return status_; }
    std::int64_t framesRun() const { return frames_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<std::string> serverUrls_;
    double timeoutSeconds_;
    std::vector<std::shared_ptr<engine::HttpRequest>> probes_;
    std::string chosen_;
    int status_ = 0;
    std::int64_t frames_ = 0;
    bool finished_ = false;
};
