// bundletool pack <folder> <out.bundle> --name N --version V [--prefix P]
// bundletool list <file.bundle>
//
// pack writes every asset file under the folder (with its side files) into a
// bundle and prints the CRC-32 of the written file: the "crc" the bundle list
// carries for it. The output is reproducible, so unchanged content keeps its CRC.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Crc32.h"
#include "engine/core/Log.h"

namespace {

// Returns the process exit code: 0 once the bundle is written, 1 on failure. The summary goes to
// standard output and problems to standard error, so a script can read the CRC without filtering.
int Pack(const std::string& folder, const std::string& out, const std::string& name, std::uint32_t version,
         const std::string& prefix) {
    auto packed = engine::BundleWriter::PackFolder(folder, name, version, prefix);
    // Reported before the result is checked, so the skipped files are named even when packing
    // fails.
    for (const std::string& skipped : packed.skipped) {
        std::cerr << "skipped (not an asset): " << skipped << "\n";
    }
    // A null writer is the sign of failure. It must be tested before the writer is used below.
    if (!packed.writer) {
        std::cerr << "bundletool: " << packed.error << "\n";
        return 1;
    }
    const auto written = packed.writer->WriteToFile(out);
    if (!written.ok) {
        std::cerr << "bundletool: " << written.error << "\n";
        return 1;
    }
    const auto& manifest = packed.writer->Manifest();
    std::cout << out << ": name " << manifest.name << ", version " << manifest.version << ", "
              << manifest.assets.size() << " assets, " << manifest.scenes.size() << " scenes, crc " << written.crc
              << "\n";
    return 0;
}

// The load result is tested first, because the bundle is read through it afterwards. A file that
// cannot be loaded gives the error's name and detail and exit code 1.
int List(const std::string& file) {
    const auto loaded = engine::AssetBundle::LoadFromFile(file);
    if (!loaded) {
        std::cerr << "bundletool: " << file << ": " << engine::BundleErrorName(loaded.error) << " " << loaded.detail
                  << "\n";
        return 1;
    }
    std::cout << "name " << loaded.bundle->Name() << ", version " << loaded.bundle->Version() << "\n";
    for (const std::string& name : loaded.bundle->GetAllAssetNames()) {
        std::cout << "asset " << name << "\n";
    }
    for (const std::string& scene : loaded.bundle->GetAllScenePaths()) {
        std::cout << "scene " << scene << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before any bundle work, so that the engine's informational messages do not mix with the
    // output.
    engine::Log::SetLevel(engine::LogLevel::Warning);
    CLI::App app{"Packs and lists asset bundles."};
    // Exactly one subcommand must be given. The last line of main relies on this: if pack was not
    // parsed, list was.
    app.require_subcommand(1);

    std::string folder;
    std::string out;
    std::string name;
    std::uint32_t version = 1;
    std::string prefix;
    CLI::App* pack = app.add_subcommand("pack", "Pack a folder into a bundle.");
    pack->add_option("folder", folder, "Folder to pack")->required()->check(CLI::ExistingDirectory);
    pack->add_option("out", out, "Bundle file to write")->required();
    pack->add_option("--name", name, "Bundle name stored in the manifest")->required();
    // The range refuses version 0 on the command line. Without the option the version stays at 1.
    pack->add_option("--version", version, "Content version stored in the manifest")->check(CLI::Range(1u, 0xffffffffu));
    pack->add_option("--prefix", prefix, "Path prefix of every asset, e.g. assets/assetsbundleparts/start/");

    std::string file;
    CLI::App* list = app.add_subcommand("list", "List the content of a bundle.");
    list->add_option("file", file, "Bundle file")->required()->check(CLI::ExistingFile);

    // The macro returns from main by itself on a bad command line or a help request, so the code
    // below runs with checked values.
    CLI11_PARSE(app, argc, argv);
    if (pack->parsed()) {
        return Pack(folder, out, name, version, prefix);
    }
    return List(file);
}
