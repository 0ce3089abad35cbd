#pragma once

#include <iosfwd>
#include <string>

#include "app/lib/ClientOptions.h"

// The client executable's main job: opens the device's stored settings,
// loads the farm scene and runs frames on the real-time runner until the
// scene reports that it is done (or the frame budget runs out).
class ClientApp {
public:
    struct Report {
        std::int64_t frames = 0;
        bool farmSceneRan = false;
        bool reachedServer = false;
        std::string server;  // the base URL that answered
        int status = 0;
    };

    explicit ClientApp(ClientOptions options);

    // Runs to the end; the summary goes to `out`. 0 when the farm scene ran
    // and a game host answered.
    int Run(std::ostream& out);
    const Report& report() const { return report_; }

    static constexpr const char* kFarmSceneName = "MainScene";

private:
    ClientOptions options_;
    Report report_;
};
