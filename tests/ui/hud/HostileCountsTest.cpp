// Counts the server sends that no farm should have: the largest count, a
// number far past it, a negative one and a word, in the storages, the wallet
// and the level, each answered by the stand-in as the farm opens. Nothing
// wraps, the holdings read as the largest count or nothing, and the HUD shows
// every number whole in the room its counter has; a level the farm cannot
// start with ends in the error window.
#include <algorithm>
#include <array>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lib/ClientApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/HttpClient.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/ServerCount.h"
#include "src/services/MainManagerAssets.h"
#include "src/farm/storage/CapacityIndicatorUIBehaviour.h"
#include "src/farm/storage/CapacityUIBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/Readability.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

std::filesystem::path World() { return testsupport::SourceDir() / "tools/testserver/worlds/default"; }

nlohmann::json WorldFile(const char* file) {
    std::ifstream in(World() / file);
    return nlohmann::json::parse(in);
}

enum class Where { Storage, Wallet, Level, PetTokens, Experience };

struct Hostile {
    const char* name;
    Where where;
    nlohmann::json value;
    int expected;  // what the client holds
};

// The text of a counter is whole on one line in its rectangle.
void ExpectWholeNumber(const engine::Text* text, const std::string& number) {
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), number);
    const engine::TextLayoutResult& layout = text->cachedTextGenerator();
    EXPECT_TRUE(layout.fits) << number;
    EXPECT_EQ(layout.lines.size(), 1u) << number;
    EXPECT_EQ(layout.visibleCharacterCount, layout.characterCount) << number;
}

class HostileCounts : public testing::TestWithParam<Hostile> {
protected:
    void SetUp() override {
        testsupport::FrameHarness::ResetEngine();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        unsetenv("DISPLAY");
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        engine::Screen::SetSize(testsupport::OffscreenFrame::kWidth, testsupport::OffscreenFrame::kHeight);
    }

    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
        server.Stop();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::SetDataFolder({});
        engine::Log::ResetStaticParams();
        testsupport::FrameHarness::ResetEngine();
    }

    // Opens the farm; false when the start ended at the error window.
    bool Open() {
        if (!server.Start()) {
            ADD_FAILURE() << "stand-in";
            return false;
        }
        MainManager::SetBuiltInServerList({server.BaseUrl() + "/"});
        engine::SceneManager::RegisterScene(ClientApp::kFarmSceneName,
                                            [](engine::Scene& scene) { ClientApp::BuildFarmScene(scene); });
        if (engine::SceneManager::LoadScene(ClientApp::kFarmSceneName) != engine::SceneResult::Ok) {
            ADD_FAILURE() << "farm scene";
            return false;
        }
        const auto open = [] {
            const MainManager* root = MainManager::Singleton();
            return root != nullptr && root->isInited;
        };
        const auto asksForRestart = [] {
            const UIManager* ui = UIManager::Singleton();
            return ui != nullptr && ui->isErrorReloadGame;
        };
        for (int frame = 0; frame < 60000 && !open() && !asksForRestart(); ++frame) {
            engine::HttpClient::Wait(1);
            harness->Step();
        }
        harness->Step(3);
        // A first run's terms window would dim the counters under test.
        if (open() && MainManager::farmInitOutcome == MainManager::FarmInitOutcome::FirstRun &&
            !testsupport::AcceptTerms(*harness)) {
            return false;
        }
        return open();
    }

    testsupport::TempFolder folder{"hostile-counts"};
    testserver::TestServer server{World()};
    std::unique_ptr<testsupport::FrameHarness> harness;
};

TEST_P(HostileCounts, NothingWrapsAndTheCountersShowThemWhole) {
    const Hostile& c = GetParam();
    nlohmann::json data = WorldFile("flags/data.json");
    nlohmann::json inventory = WorldFile("commands/Sklad/get_sklad.json");
    switch (c.where) {
        case Where::Storage: inventory["items"]["material_wheat"] = c.value; break;
        case Where::Wallet:
            data["profile"]["coins"] = c.value;
            data["profile"]["ruby"] = c.value;
            break;
        case Where::Level: data["profile"]["level"] = c.value; break;
        case Where::PetTokens: data["profile"]["pet_token"] = c.value; break;
        case Where::Experience: data["profile"]["exp"] = c.value; break;
    }
    if (c.where == Where::Storage) {
        // A returning player: no tutorial holds the storage's fill display back.
        nlohmann::json settings = nlohmann::json::parse(data["profile"]["settings"].get<std::string>());
        settings["main_tutorial"] = true;
        settings["accept_terms"] = true;
        data["profile"]["settings"] = settings.dump();
    }
    server.SetAnswer("flag:data", data.dump());
    server.SetAnswer("Sklad/get_sklad", inventory.dump());
    // The fortune wheel's fetch at the start would answer with the stand-in's
    // own profile over the counts under test.
    server.SetAnswer("Fortune/get", R"({"status":true})");

    // A farm cannot start below level 1: its own check of the data sends the
    // player to the error window, as for any data it cannot use.
    const bool opens = c.where != Where::Level || c.expected >= 1;
    ASSERT_EQ(Open(), opens);
    if (!opens) {
        EXPECT_TRUE(UIManager::Singleton()->isErrorReloadGame);
        EXPECT_TRUE(UIManager::Singleton()->errorUI->activeInHierarchy());
        return;
    }
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    switch (c.where) {
        case Where::Storage: {
            const std::shared_ptr<StorageEntity> silo = StoragesManager::GetStorage("material_wheat");
            ASSERT_NE(silo, nullptr);
            EXPECT_EQ(silo->ItemCount("material_wheat"), c.expected);
            // The fill is the sum of the holdings, held at the largest count.
            EXPECT_GE(silo->count, c.expected);
            EXPECT_LE(silo->count, ServerCount::kMax);
            EXPECT_GE(silo->count, 0);
            // A holding below 1 is never listed.
            const std::vector<std::string>& listed = silo->sortedNameIds();
            EXPECT_EQ(std::find(listed.begin(), listed.end(), "material_wheat") != listed.end(), c.expected >= 1);
            // The fill display above the counters shows the fill, never below 0.
            CapacityUIBehaviour::Show("material_wheat");
            harness->Step(30);
            const CapacityIndicatorUIBehaviour* indicator = hud->capacityUI->capacityIndicatorUIBehaviour.Get();
            ASSERT_NE(indicator, nullptr);
            ASSERT_TRUE(indicator->valueText);
            const std::string shown = indicator->valueText->text();
            EXPECT_EQ(shown.rfind(std::to_string(silo->count), 0), 0u) << shown;
            EXPECT_EQ(shown.find('-'), std::string::npos) << shown;
            // Adding to a full count keeps it there; to one below 0 it adds.
            const int before = silo->count;
            silo->AddItem("material_wheat", 10);
            EXPECT_EQ(silo->ItemCount("material_wheat"),
                      static_cast<int>(std::min<long long>(ServerCount::kMax, c.expected + 10LL)));
            EXPECT_EQ(silo->count, static_cast<int>(std::min<long long>(ServerCount::kMax, before + 10LL)));
            break;
        }
        case Where::PetTokens:
            EXPECT_EQ(ProfileManager::petTokens, c.expected);
            ExpectWholeNumber(hud->tokenCountUI->text.Get(), std::to_string(c.expected));
            ProfileManager::AddItem(std::string(MainManager::NAME_ID_TOKEN_PET), INT_MAX);
            EXPECT_GE(ProfileManager::petTokens, c.expected);
            EXPECT_LE(ProfileManager::petTokens, ServerCount::kMax);
            break;
        case Where::Experience:
            EXPECT_EQ(ProfileManager::xp(), c.expected);
            EXPECT_GE(hud->xpCountUI->value(), 0);
            EXPECT_LE(hud->xpCountUI->value(), ServerCount::kMax);
            ProfileManager::AddItem(std::string(MainManager::NAME_ID_XP), INT_MAX);
            EXPECT_GE(ProfileManager::xp(), c.expected);
            EXPECT_LE(ProfileManager::xp(), ServerCount::kMax);
            break;
        case Where::Wallet: {
            EXPECT_EQ(ProfileManager::coins(), c.expected);
            EXPECT_EQ(ProfileManager::rubies(), c.expected);
            ExpectWholeNumber(hud->coinsCountUI->text.Get(), std::to_string(c.expected));
            ExpectWholeNumber(hud->rubiesCountUI->text.Get(), std::to_string(c.expected));
            ProfileManager::AddItem(std::string(MainManager::NAME_ID_COIN), INT_MAX);
            EXPECT_GE(ProfileManager::coins(), c.expected);
            EXPECT_LE(ProfileManager::coins(), ServerCount::kMax);
            break;
        }
        case Where::Level:
            EXPECT_EQ(ProfileManager::level(), c.expected);
            ExpectWholeNumber(hud->levelText.Get(), std::to_string(c.expected));
            break;
    }
}

const Hostile kCases[] = {
    {"StorageLargest", Where::Storage, INT_MAX, INT_MAX},
    {"StorageFarPast", Where::Storage, 1e300, INT_MAX},
    // A holding below 0 is kept as the answer has it (it fills nothing).
    {"StorageNegative", Where::Storage, -1, -1},
    {"StorageWord", Where::Storage, "lots", 0},
    {"WalletLargest", Where::Wallet, INT_MAX, INT_MAX},
    {"WalletFarPast", Where::Wallet, 1e300, INT_MAX},
    {"WalletNegative", Where::Wallet, -1, 0},
    {"WalletWord", Where::Wallet, "lots", 0},
    {"WalletTenMillion", Where::Wallet, 10'000'000, 10'000'000},
    {"LevelLargest", Where::Level, INT_MAX, ServerCount::kMaxLevel},
    {"LevelFarPast", Where::Level, 1e300, ServerCount::kMaxLevel},
    {"LevelHundredThousand", Where::Level, 100'000, 100'000},
    {"LevelNegative", Where::Level, -1, 0},
    {"LevelWord", Where::Level, "lots", 0},
    {"PetTokensLargest", Where::PetTokens, INT_MAX, INT_MAX},
    {"PetTokensFarPast", Where::PetTokens, 1e300, INT_MAX},
    {"PetTokensNegative", Where::PetTokens, -1, 0},
    {"PetTokensWord", Where::PetTokens, "lots", 0},
    {"ExperienceLargest", Where::Experience, INT_MAX, INT_MAX},
    {"ExperienceFarPast", Where::Experience, 1e300, INT_MAX},
    {"ExperienceNegative", Where::Experience, -1, 0},
    {"ExperienceWord", Where::Experience, "lots", 0},
};

INSTANTIATE_TEST_SUITE_P(Table, HostileCounts, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

// The HUD at ten million coins, the largest count of rubies and level
// 100,000, drawn: every digit shows inside its counter.
TEST_F(HostileCounts, BigNumbersAreDrawnWholeInTheirCounters) {
    nlohmann::json data = WorldFile("flags/data.json");
    data["profile"]["coins"] = 10'000'000;
    data["profile"]["ruby"] = INT_MAX;
    data["profile"]["level"] = 100'000;
    server.SetAnswer("flag:data", data.dump());
    ASSERT_TRUE(Open());
    testsupport::OffscreenFrame frames;
    // The counters' icons are the world's pictures once its bundles are in.
    for (int frame = 0; frame < 4000 && !MainManagerAssets::IsAllBundlesLoaded(); ++frame) {
        engine::HttpClient::Wait(1);
        harness->Step();
    }
    ASSERT_TRUE(MainManagerAssets::IsAllBundlesLoaded());
    harness->Step(5);
    const std::vector<std::uint8_t> frame = frames.Capture(*harness);
    testsupport::Readability::ExpectReadable(frames, "hud-big-numbers.png");
    ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / "hud-big-numbers.png", testsupport::OffscreenFrame::kWidth,
                                             testsupport::OffscreenFrame::kHeight, frame));
    if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
        engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / "hud-big-numbers.png",
                                     testsupport::OffscreenFrame::kWidth, testsupport::OffscreenFrame::kHeight, frame);
    }
    HudUIBehaviour* hud = UIManager::Singleton()->hudUI.Get();
    ExpectWholeNumber(hud->coinsCountUI->text.Get(), "10000000");
    ExpectWholeNumber(hud->rubiesCountUI->text.Get(), std::to_string(INT_MAX));
    ExpectWholeNumber(hud->levelText.Get(), "100000");
    // The letters are drawn: white pixels inside each text's rectangle, and
    // none of them spills past its ends.
    for (const engine::Text* text : {hud->coinsCountUI->text.Get(), hud->rubiesCountUI->text.Get()}) {
        const auto corners = text->rectTransform().GetWorldCorners();
        const int top = testsupport::OffscreenFrame::kHeight - static_cast<int>(corners[2].y);
        const int bottom = testsupport::OffscreenFrame::kHeight - static_cast<int>(corners[0].y);
        // The counter's own icon and buy button stand beside the text; their
        // light pixels are not letters.
        std::vector<std::array<engine::Vector3, 4>> beside;
        if (const engine::GameObject* counter = text->gameObject().parent()) {
            for (const engine::GameObject* child : counter->children()) {
                if (child != &text->gameObject()) {
                    beside.push_back(engine::RectTransform::Of(*const_cast<engine::GameObject*>(child))->GetWorldCorners());
                }
            }
        }
        const auto besideText = [&beside](int x, int screenY) {
            for (const auto& c : beside) {
                const float y = static_cast<float>(testsupport::OffscreenFrame::kHeight - screenY);
                if (x >= c[0].x && x <= c[2].x && y >= c[0].y && y <= c[2].y) {
                    return true;
                }
            }
            return false;
        };
        int left = INT_MAX;
        int right = -1;
        for (int y = std::max(0, top); y < std::min(bottom, testsupport::OffscreenFrame::kHeight); ++y) {
            for (int x = std::max(0, static_cast<int>(corners[0].x) - 30);
                 x < std::min(static_cast<int>(corners[2].x) + 30, testsupport::OffscreenFrame::kWidth); ++x) {
                if (besideText(x, y)) {
                    continue;
                }
                const testsupport::Rgb p = testsupport::OffscreenFrame::At(frame, x, y);
                if (p.r > 200 && p.g > 200 && p.b > 200) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ASSERT_GE(right, 0) << text->text();
        EXPECT_GE(left, static_cast<int>(corners[0].x) - 1) << text->text();
        EXPECT_LE(right, static_cast<int>(corners[2].x) + 1) << text->text();
        // The number takes most of its room: shrunk to fit, not cut short.
        EXPECT_GT(right - left, static_cast<int>((corners[2].x - corners[0].x) * 0.5f)) << text->text();
    }
}

}  // namespace
