#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/OffscreenTarget.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/PlayerRecord.h"
#include "tests/support/TestEnv.h"

// What more than one of the client's tests starts from or compares with.
// The folder's tests are compiled together in batches, so each is kept once
// here rather than in every test's anonymous namespace.
namespace AppTestShared {

// The stand-in's default world.
inline std::filesystem::path World() { return testsupport::SourceDir() / "tools/testserver/worlds/default"; }

// The default world's player.
inline constexpr const char* kUid = "100001";

// The server clock of the screenshots: noon (UTC) of 31 December 2026.
inline constexpr long long kNoon = 1798675200 + 43200;

// The size of an off-screen frame.
inline constexpr int kWidth = testsupport::OffscreenFrame::kWidth;
inline constexpr int kHeight = testsupport::OffscreenFrame::kHeight;

// The stand-in world's ground pictures: flat land (the farm's and the road
// outside it) and flat border.
inline constexpr testsupport::Rgb kLand{96, 168, 64};
inline constexpr testsupport::Rgb kBorder{70, 130, 180};

// The world's player data as a player who finished the main tutorial and
// accepted the terms has it: the farm itself opens, with nothing in front.
inline std::string ReturningPlayerData() {
    return testsupport::WorldPlayerDataWith({{"main_tutorial", true}, {"accept_terms", true}});
}

}  // namespace AppTestShared
