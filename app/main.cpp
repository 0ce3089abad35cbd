/*
 * Turns the command line into ClientOptions, seeds the random numbers and runs the client, whose
 * result becomes the exit code. Most options are written straight into the struct by the parser.
 * The folder, screenshot, size and frame limit go through local variables and are carried over
 * after the parse, where it also matters whether an option was given at all.
 */
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "app/lib/ClientApp.h"
#include "engine/core/Random.h"

int main(int argc, char** argv) {
    CLI::App cli{"Farm client"};
    ClientOptions options;
    std::string dataFolder;
    cli.add_option("--server", options.serverUrls, "Candidate base URLs of the game host (each ending in /)")
        ->required();
    cli.add_option("--store", options.storeUrl,
                   "Base URL of the stand-in store the bank buys through (ending in /); none: no store");
    cli.add_option("--hash-prefix", options.hashPrefix, "Signing prefix of the game requests (default: the built-in one)");
    cli.add_option("--data-dir", dataFolder, "Per-user data folder");
    // Both names write the same field: the exclamation mark makes --window store false in it.
    cli.add_flag("--headless,!--window", options.headless, "Run without a window (the default); --window opens one");
    std::string size;
    cli.add_option("--size", size, "Window and frame size WxH (default 1280x720)")
        ->check([](const std::string& value) -> std::string {
            int w = 0;
            int h = 0;
            char x = 0;
            std::istringstream in(value);
            // Reads a number, one character and a number. "1280x720" gives 1280, 'x' and 720,
            // while "1280 720" fails because the character read is '7'.
            if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || w < 16 || h < 16 || w > 8192 || h > 8192) {
                return "expected WxH, each side 16 to 8192";
            }
            return {};
        });
    std::string screenshot;
    cli.add_option("--screenshot", screenshot, "Write the run's last frame to this PNG file (no display needed)");
    // Holds the headless default only until the parse; whether it reaches the options is decided
    // below by the option's count.
    std::int64_t maxFrames = ClientOptions::kHeadlessFrameBudget;
    CLI::Option* maxFramesOption =
        cli.add_option("--max-frames", maxFrames,
                       "Frames to run at most (default: " + std::to_string(ClientOptions::kHeadlessFrameBudget) +
                           " headless; none with a window, which runs until it is closed)")
            ->check(CLI::NonNegativeNumber);
    cli.add_option("--stall-timeout", options.stallSeconds,
                   "Real seconds without progress before an unfinished cold start ends as failed (0: never)")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--open-links", options.openLinks,
                 "With a window, hand the web pages the game opens (store, terms) to the desktop's browser");
    cli.add_flag("--stand-in-ad", options.standInAd,
                 "Rewarded videos play the client's stand-in ad, which pays, instead of finding no ad service");
    cli.add_flag("--stop-after-chain", options.stopAfterChain,
                 "End once the loading chain hands over to the farm build");
    cli.add_flag("--frame-times", options.frameTimes,
                 "Time every frame; print p50, p95 and p99 of the frame times at the end of the run");
    // The pointer is kept to ask after the parse whether the option was given.
    CLI::Option* frameTimesEvery =
        cli.add_option("--frame-times-every", options.frameTimesPeriodSeconds,
                       "Also print them for every stretch of this many real seconds (implies --frame-times)")
            ->check(CLI::PositiveNumber);
    const std::map<std::string, engine::LogLevel> levels = {{"none", engine::LogLevel::None},
                                                             {"error", engine::LogLevel::Error},
                                                             {"warning", engine::LogLevel::Warning},
                                                             {"info", engine::LogLevel::Info},
                                                             {"debug", engine::LogLevel::Debug}};
    // The transformer swaps the name for its LogLevel before it is stored, in any letter case, so
    // "Warning" works as well; a name outside the map fails the parse.
    cli.add_option("--log-level", options.logLevel, "Log output during the run (none, error, warning, info, debug)")
        ->transform(CLI::CheckedTransformer(levels, CLI::ignore_case));
    // This macro returns from main on a parse error and also after printing the help, so
    // everything below runs only with options that passed their checks.
    CLI11_PARSE(cli, argc, argv);
    options.dataFolder = dataFolder;
    options.screenshot = screenshot;
    // A period alone is enough to turn the timing on, without the plain flag.
    if (frameTimesEvery->count() > 0) {
        options.frameTimes = true;
    }
    // Copied only when given, so that otherwise options.maxFrames keeps its own default and a
    // windowed run is not cut off at the headless budget. An explicit 0 counts as given and is
    // passed on.
    if (maxFramesOption->count() > 0) {
        options.maxFrames = maxFrames;
    }
    // The text has already passed the check above, so it is read again without tests; x only
    // swallows the separator. With no size given, width and height keep the defaults of
    // ClientOptions.
    if (!size.empty()) {
        char x = 0;
        std::istringstream(size) >> options.width >> x >> options.height;
    }

    // Each run draws anew (where gift balloons land, where visitors stroll);
    // tests keep the engine's fixed start so their draws repeat.
    engine::Random::InitState(static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    // Built after the seeding, so that draws made while the app is set up also differ from run to
    // run.
    ClientApp app(options);
    return app.Run(std::cout);
}
