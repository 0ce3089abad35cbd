#include <CLI/CLI.hpp>

#include <iostream>

#include "app/lib/ClientApp.h"

int main(int argc, char** argv) {
    CLI::App cli{"Farm client"};
    ClientOptions options;
    std::string dataFolder;
    cli.add_option("--server", options.serverUrls, "Candidate base URLs of the game host (each ending in /)")
        ->required();
    cli.add_option("--data-dir", dataFolder, "Per-user data folder");
    cli.add_flag("--headless,!--window", options.headless, "Run without a window (the default)");
    cli.add_option("--max-frames", options.maxFrames, "Frames to run at most");
    CLI11_PARSE(cli, argc, argv);
    options.dataFolder = dataFolder;

    ClientApp app(options);
    return app.Run(std::cout);
}
