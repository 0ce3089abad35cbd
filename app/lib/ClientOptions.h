#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

// How the client executable was asked to run.
struct ClientOptions {
    // Candidate base URLs of the game host, each ending in "/".
    std::vector<std::string> serverUrls;
    // Base URL of the stand-in store ("Store/catalogue", "Store/purchase"),
    // ending in "/"; empty: the device has no store (nothing priced, no purchase).
    std::string storeUrl;
    // Signing prefix of the game requests; empty means the built-in one. A
    // prefix in the stored settings takes precedence, as a stored host list does.
    std::string hashPrefix;
    // Per-user data folder; empty means the platform default.
    std::filesystem::path dataFolder;
    bool headless = true;
    // With a window: web pages the game asks for (the store page, the terms)
    // go to the desktop's browser. Off by default, so that runs and tests
    // only record what they asked for and open nothing.
    bool openLinks = false;
    // Rewarded videos play the client's own stand-in ad (a short full-screen
    // video that pays) instead of a device without an ad service.
    bool standInAd = false;
    // Size of the window, and of the frame a screenshot is taken of.
    int width = 1280;
    int height = 720;
    // Where the last frame of the run is written as a PNG; empty for none.
    std::filesystem::path screenshot;
    // Frames to run at most before the client gives up. None: a headless run
    // has kHeadlessFrameBudget, a played run (a window) has no cap and runs
    // until the player leaves.
    std::optional<std::int64_t> maxFrames;
    static constexpr std::int64_t kHeadlessFrameBudget = 20000;
    // Seconds the host selection waits for a candidate before it gives up.
    double probeTimeoutSeconds = 10;
    // Real seconds without progress of the cold start before it ends as
    // stalled (0 or less: never).
    double stallSeconds = 60;
    // End the run once the loading chain has handed over to the farm build.
    bool stopAfterChain = false;
    // Time every frame and write the median, 95th and 99th percentiles (and
    // the frame count) at the end of the run; with a period above 0, also
    // for each stretch of that many real seconds as it ends.
    bool frameTimes = false;
    double frameTimesPeriodSeconds = 0.0;
    // Log output once the cold start has begun (the product keeps it off).
    engine::LogLevel logLevel = engine::LogLevel::None;
};
