/*
 * Runs the client through a cold start against a local test server, then decodes the PNG it wrote
 * and checks single pixels. The fixture resets the engine and the client's static state on both
 * sides of the run, because that state outlives the ClientApp object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "app/lib/ClientApp.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/render/ImageDecoder.h"
#include "src/core/ClientReset.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

class ClientScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::FrameHarness::ResetEngine();
        engine::Application::SetTargetFrameRate(0);
        unsetenv("DISPLAY");  // the screenshot needs no display
    }
    void TearDown() override {
        ClientReset::ResetAll();
        engine::StoredSettings::ResetStaticParams();
        engine::Paths::ResetStaticParams();
        testsupport::FrameHarness::ResetEngine();
    }
    // GoogleTest builds a new fixture for each test, so the client starts with no saved data and
    // takes the first-run path expected below.
    testsupport::TempFolder folder_{"client-screenshot"};
};

TEST_F(ClientScreenshotTest, WritesTheLastFrameOfTheColdStartWithoutADisplay) {
    testserver::TestServer server(testsupport::SourceDir() / "tools/testserver/worlds/default");
    ASSERT_TRUE(server.Start());
    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = folder_.Path() / "data";
    // Only a bound: a run that used it up would report a different end and fail the check on the
    // end text.
    options.maxFrames = 5000000;
    options.width = 640;
    options.height = 360;
    options.screenshot = folder_.Path() / "frame.png";

    ClientApp app(options);
    std::ostringstream out;
    app.Run(out);
    EXPECT_EQ(app.report().end, "farm initialised (first run: terms window shown)") << out.str();
    ASSERT_TRUE(std::filesystem::exists(options.screenshot)) << out.str();
    std::ifstream in(options.screenshot, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const engine::ImageDecodeResult png = engine::ImageDecoder::Decode(bytes);
    ASSERT_TRUE(png) << engine::ImageErrorName(png.error);
    // The offsets below assume this size, with four bytes per pixel and no row padding.
    EXPECT_EQ(png.image->width, 640);
    EXPECT_EQ(png.image->height, 360);
    // The terms window's parchment fills the middle of the frame.
    const std::size_t centre = (180u * 640u + 320u) * 4u;
    // Row 180, column 320 gives byte 462080 for red; green follows it.
    EXPECT_GT(png.image->rgba[centre], 220);
    EXPECT_GT(png.image->rgba[centre + 1], 200);
    // The farm's own ground, seen through the window's curtain along the
    // frame's left edge (the preloader made way for the window), where the
    // start view shows only the grid's border (70, 130, 180).
    const auto through = [](float ground) { return static_cast<int>(std::lround(ground * 0.4f)); };
    // Samples column 2 in twelve rows, 60 to 280. At 0.4 of its brightness the border colour
    // becomes about (28, 52, 72), with 3 levels of tolerance per channel.
    for (std::size_t y = 60; y < 300; y += 20) {
        const std::size_t at = (y * 640u + 2u) * 4u;
        EXPECT_NEAR(png.image->rgba[at], through(70.f), 3) << y;
        EXPECT_NEAR(png.image->rgba[at + 1], through(130.f), 3) << y;
        EXPECT_NEAR(png.image->rgba[at + 2], through(180.f), 3) << y;
    }
}

}  // namespace
