/*
 * Times three picture lookups against an asset bundle held in memory: a sprite inside an atlas, a
 * picture of its own, and an icon name that does not exist. Each benchmark first calls Install,
 * which leaves the bundle in the client's static start list and points the resources at an empty
 * temporary folder, and each resets both afterwards so the next one starts afresh. The argument is
 * the number of atlases, so the rows for 5 and 20 show how a lookup's cost changes with the size
 * of the catalogue.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Resources.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/services/Bundle.h"
#include "tests/engine/assets/AssetTestFiles.h"
#include "tests/support/TempFolder.h"

namespace {

// A catalogue-sized icon set: `atlases` atlas pictures of `perAtlas` sprites
// in the icon atlas folder of one start bundle, plus one single picture per
// atlas; the resources folder is empty, so every picture comes from the bundle.
void Install(const testsupport::TempFolder& resources, int atlases, int perAtlas) {
    // The reset comes first so that it cannot undo the resources root and the bundle list set
    // below.
    ClientReset::ResetAll();
    engine::Resources::SetRoot(resources.Path());
    engine::BundleWriter writer("assetsbundlestart", 1);
    // The atlas benchmark asks for "images/icons/atlases/", the tail of this path, so the two must
    // change together.
    const std::string folder = "assets/assetsbundleparts/start/images/icons/";
    for (int a = 0; a < atlases; ++a) {
        // The sprites lie in one row of 8 by 8 squares. With 100 per atlas the picture is 800
        // wide, and icon_2_3 has the rect [24,0,8,8].
        std::string json = "{\"width\":" + std::to_string(8 * perAtlas) + ",\"height\":8,\"sprites\":[";
        for (int s = 0; s < perAtlas; ++s) {
            json += (s ? "," : "") + std::string("{\"name\":\"icon_") + std::to_string(a) + "_" + std::to_string(s) +
                    "\",\"rect\":[" + std::to_string(8 * s) + ",0,8,8]}";
        }
        json += "]}";
        const std::string name = "pack" + std::to_string(a);
        // The picture is given the same size as the JSON states, and the JSON travels with it as a
        // companion file.
        writer.AddAsset(folder + "atlases/" + name + ".png", engine::AssetKind::Picture, assettest::PngHeader(8 * perAtlas, 8),
                        engine::AssetFile{name + ".atlas.json", std::vector<std::uint8_t>(json.begin(), json.end())});
        writer.AddAsset(folder + "single_" + std::to_string(a) + ".png", engine::AssetKind::Picture, assettest::PngHeader(8, 8));
    }
    engine::JSONNode entry = engine::JSONNode::Object();
    entry["sname"] = "start";
    auto record = MainManager::Bundle::GetBundleFromJSON(entry);
    // The bundle is written to bytes and loaded straight back, then attached to the record by
    // hand, so no bundle file is needed on disk.
    record->bundle = engine::AssetBundle::LoadFromMemory(writer.WriteToMemory().bytes).bundle;
    MainManager::m_StaticAssetBundleStartList = {record};
}

void BM_AtlasIndexLookup(benchmark::State& state) {
    const int atlases = static_cast<int>(state.range(0));
    const testsupport::TempFolder resources("sprite-bench-resources");
    Install(resources, atlases, 100);
    // A reference into the static list, good only until the reset at the end.
    auto& record = *MainManager::m_StaticAssetBundleStartList[0];
    int i = 0;
    for (auto _ : state) {
        // Both indexes advance together, so i = 107 with 5 atlases asks for icon_2_7. Either
        // argument cycles through just 100 distinct names, and building the name is part of the
        // measured time.
        const std::string name = "icon_" + std::to_string(i % atlases) + "_" + std::to_string(i % 100);
        benchmark::DoNotOptimize(record.GetSpriteFromAtlas("images/icons/atlases/", name));
        ++i;
    }
    ClientReset::ResetAll();
    engine::Resources::ResetStaticParams();
}
BENCHMARK(BM_AtlasIndexLookup)->Arg(5)->Arg(20);

void BM_SpriteBaseLookup(benchmark::State& state) {
    const int atlases = static_cast<int>(state.range(0));
    const testsupport::TempFolder resources("sprite-bench-resources");
    Install(resources, atlases, 100);
    int i = 0;
    for (auto _ : state) {
        // There is one such picture per atlas, so the argument also sets how many names the loop
        // cycles through.
        benchmark::DoNotOptimize(MainManager::LoadSpriteBase("single_" + std::to_string(i % atlases), "Icons", true));
        ++i;
    }
    ClientReset::ResetAll();
    engine::Resources::ResetStaticParams();
}
BENCHMARK(BM_SpriteBaseLookup)->Arg(5)->Arg(20);

// Install creates no picture of this name, so every iteration repeats the same miss, and the
// argument changes only how much is installed around it.
void BM_MissingIconFallsBackToPlaceholder(benchmark::State& state) {
    const testsupport::TempFolder resources("sprite-bench-resources");
    Install(resources, static_cast<int>(state.range(0)), 100);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MainManager::LoadSpriteIcon("no_such_icon", false));
    }
    ClientReset::ResetAll();
    engine::Resources::ResetStaticParams();
}
BENCHMARK(BM_MissingIconFallsBackToPlaceholder)->Arg(5)->Arg(20);

}  // namespace
