#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "src/core/ClientReset.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace benchsupport {

// The farm the client opens against the stand-in's default world on
// 127.0.0.1, in a data folder of its own and quiet in the log. A benchmark's
// farm derives from it and goes on only when `ok` (else `failedStep` says
// what failed). `beforeOpen` gets the started stand-in before the client asks
// it for the farm (to give the player's farm what the benchmark needs) and
// answers what it could not do, empty when all went well. `onceOpen`, when
// given, gets the stand-in with the client's farm open (to shape the player's
// farm from what the client built of it, as the free land) and answers the
// same way; the client is then cold-started again on the farm so shaped.
struct BenchFarm {
    using Step = std::function<std::string(testserver::TestServer&)>;
    explicit BenchFarm(const char* folderName,
                       double frameSeconds = testsupport::FrameHarness::kDefaultFrameSeconds,
                       const Step& beforeOpen = {}, const Step& onceOpen = {})
        : folder(folderName) {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        harness = std::make_unique<testsupport::FrameHarness>(frameSeconds);
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        if (!server.Start()) {
            failedStep = "the stand-in did not start";
            return;
        }
        if (beforeOpen) {
            failedStep = beforeOpen(server);
            if (!failedStep.empty()) {
                return;
            }
        }
        ok = testsupport::OpenFarm(*harness, server);
        if (!ok) {
            failedStep = "the farm did not open against the stand-in";
            return;
        }
        if (onceOpen) {
            // No client frame runs from here to the next cold start: the
            // stand-in's clock follows the machine again (what `onceOpen`
            // sets of it stands), until the new client's frames take it over.
            server.FollowClock({});
            failedStep = onceOpen(server);
            if (!failedStep.empty()) {
                ok = false;
                return;
            }
            // A cold start of a fresh process on a fresh device: the old
            // client goes whole with what it kept of the farm.
            harness.reset();
            ClientReset::ResetAll();
            engine::StoredSettings::ResetStaticParams();
            const std::filesystem::path again = folder.Path() / "again";
            std::filesystem::create_directories(again);
            engine::Paths::SetDataFolder(again);
            engine::StoredSettings::Open(again / "settings.json");
            harness = std::make_unique<testsupport::FrameHarness>(frameSeconds);
            ok = testsupport::OpenFarm(*harness, server);
            if (!ok) {
                failedStep = "the farm did not open again against the stand-in";
            }
        }
    }
    ~BenchFarm() {
        harness.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::SetDataFolder({});
        engine::Log::SetSink({});
    }
    BenchFarm(const BenchFarm&) = delete;
    BenchFarm& operator=(const BenchFarm&) = delete;

    // Closes the windows over the farm as a player closes them, one after
    // the other, until none is shown and none waits to come up; when
    // `settleFrames` is given the farm must still be clear that many frames
    // later (what closing them starts comes up meanwhile). False when it is
    // not clear within `maxFrames` frames.
    bool CloseWindows(int maxFrames, int settleFrames = 0) {
        UIManager* ui = UIManager::Singleton();
        for (int i = 0; i < maxFrames; ++i) {
            if (const std::optional<std::string> shown = ui->currentShowingBaseUIName()) {
                if (BaseUIBehaviour* window = ui->GetBaseUI(*shown); window != nullptr && !window->isHiding()) {
                    window->Hide();
                }
            } else if (ui->emptyAndNotShowing()) {
                if (settleFrames == 0) {
                    return true;
                }
                harness->Step(settleFrames);
                if (!ui->currentShowingBaseUIName() && ui->emptyAndNotShowing()) {
                    return true;
                }
            }
            harness->Step();
        }
        return false;
    }

    testsupport::TempFolder folder;
    testserver::TestServer server{testsupport::SourceDir() / "tools/testserver/worlds/default"};
    std::unique_ptr<testsupport::FrameHarness> harness;
    bool ok = false;
    std::string failedStep;
};

}  // namespace benchsupport
