// A lookup in the assets shipped with the client (the resources folder), as
// a shop card binding its icon makes them: a picture found by path, a path
// that names nothing, and a whole folder. The floor, in the same run, is the
// same sprite found through a start bundle's atlas index.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/services/Bundle.h"
#include "tests/engine/assets/AssetTestFiles.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kFolderIcons = 400;

// kFolderIcons pictures in one folder of the resources, and the same names in the
// atlas of a start bundle.
struct IconSet {
    IconSet() {
        ClientReset::ResetAll();
        const auto icons = folder.Path() / "Images" / "Icons";
        std::filesystem::create_directories(icons);
        const auto png = assettest::PngHeader(8, 8);
        for (int i = 0; i < kFolderIcons; ++i) {
            std::ofstream(icons / ("icon_" + std::to_string(i) + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        engine::Resources::SetRoot(folder.Path());

        engine::BundleWriter writer("assetsbundlestart", 1);
        std::string json = "{\"width\":" + std::to_string(8 * kFolderIcons) + ",\"height\":8,\"sprites\":[";
        for (int s = 0; s < kFolderIcons; ++s) {
            json += (s ? "," : "") + std::string("{\"name\":\"icon_") + std::to_string(s) + "\",\"rect\":[" +
                    std::to_string(8 * s) + ",0,8,8]}";
        }
        json += "]}";
        writer.AddAsset("assets/assetsbundleparts/start/images/icons/atlases/pack.png", engine::AssetKind::Picture,
                        assettest::PngHeader(8 * kFolderIcons, 8),
                        engine::AssetFile{"pack.atlas.json", std::vector<std::uint8_t>(json.begin(), json.end())});
        engine::JSONNode entry = engine::JSONNode::Object();
        entry["sname"] = "start";
        record = MainManager::Bundle::GetBundleFromJSON(entry);
        record->bundle = engine::AssetBundle::LoadFromMemory(writer.WriteToMemory().bytes).bundle;
    }
    ~IconSet() {
        ClientReset::ResetAll();
        // The root and its listings would outlive the folder for the benches after.
        engine::Resources::ResetStaticParams();
    }

    testsupport::TempFolder folder{"resources-bench"};
    std::shared_ptr<MainManager::Bundle> record;
};

// Names made outside the measured loop: the lookup is what is timed.
std::vector<std::string> Names(const std::string& prefix) {
    std::vector<std::string> names;
    for (int i = 0; i < kFolderIcons; ++i) {
        names.push_back(prefix + std::to_string(i));
    }
    return names;
}

void BM_ResourcesLoadSprite(benchmark::State& state) {
    IconSet set;
    const auto paths = Names("Images/Icons/icon_");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Resources::Load<engine::Sprite>(paths[i++ % paths.size()]));
    }
}
BENCHMARK(BM_ResourcesLoadSprite)->Unit(benchmark::kMicrosecond);

void BM_ResourcesLoadMissingSprite(benchmark::State& state) {
    IconSet set;
    const auto paths = Names("Images/Icons/absent_");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Resources::Load<engine::Sprite>(paths[i++ % paths.size()]));
    }
}
BENCHMARK(BM_ResourcesLoadMissingSprite)->Unit(benchmark::kMicrosecond);

void BM_ResourcesLoadAllOfAFolder(benchmark::State& state) {
    IconSet set;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Resources::LoadAll<engine::Sprite>("Images/Icons"));
    }
}
BENCHMARK(BM_ResourcesLoadAllOfAFolder)->Unit(benchmark::kMicrosecond);

// The floor: the same names through the start bundle's atlas index.
void BM_ResourcesFloorAtlasIndex(benchmark::State& state) {
    IconSet set;
    const auto names = Names("icon_");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(set.record->GetSpriteFromAtlas("images/icons/atlases/", names[i++ % names.size()]));
    }
}
BENCHMARK(BM_ResourcesFloorAtlasIndex)->Unit(benchmark::kMicrosecond);

}  // namespace
