#include "app/lib/FrameTimes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/lib/ClientApp.h"
#include "engine/core/GameObject.h"
#include "tests/support/ClientRunFixture.h"
#include "tests/support/TestEnv.h"
#include "tools/testserver/lib/TestServer.h"

namespace {

std::vector<float> OneTo(int n) {
    std::vector<float> v;
    for (int i = n; i >= 1; --i) {
        v.push_back(static_cast<float>(i));
    }
    return v;
}

// Nearest rank over frames given in any order.
TEST(FrameTimesSummary, IsTheNearestRankOfEachShare) {
    struct Case {
        const char* name;
        std::vector<float> ms;
        FrameTimes::Summary expected;
    };
    std::vector<float> oneSlow(19, 1.0f);
    oneSlow.push_back(100.0f);
    const Case cases[] = {
        {"none", {}, {0, 0, 0, 0, 0}},
        {"one", {7.0f}, {1, 7, 7, 7, 7}},
        {"a hundred", OneTo(100), {100, 50, 95, 99, 100}},
        {"two hundred", OneTo(200), {200, 100, 190, 198, 200}},
        {"one slow in twenty", oneSlow, {20, 1, 1, 100, 100}},
        {"three", {3.0f, 1.0f, 2.0f}, {3, 2, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        const FrameTimes::Summary s = FrameTimes::Of(c.ms);
        EXPECT_EQ(s.frames, c.expected.frames) << c.name;
        EXPECT_EQ(s.p50, c.expected.p50) << c.name;
        EXPECT_EQ(s.p95, c.expected.p95) << c.name;
        EXPECT_EQ(s.p99, c.expected.p99) << c.name;
        EXPECT_EQ(s.max, c.expected.max) << c.name;
    }
}

// A stretch is real time, the waits between frames in it: frames of 10 to
// 50 ms, one every 30 ms or so.
TEST(FrameTimesSummary, StretchesEndOnceTheirRealSecondsHavePassed) {
    FrameTimes times(0.1);
    EXPECT_FALSE(times.Add(0.01, 1.01)) << "the stretch began at 1.00";
    EXPECT_FALSE(times.Add(0.05, 1.06));
    EXPECT_FALSE(times.Add(0.02, 1.09)) << "0.08 s work in 0.09 s";
    EXPECT_TRUE(times.Add(0.01, 1.12)) << "0.12 s have passed, though frames took 0.09 s of it";
    EXPECT_EQ(times.Stretch().frames, 4);
    EXPECT_NEAR(times.Stretch().max, 50.0, 1e-3);
    EXPECT_FALSE(times.Add(0.01, 1.15)) << "a new stretch began at 1.12";
    EXPECT_TRUE(times.Add(0.01, 1.30));
    EXPECT_EQ(times.Stretch().frames, 2);
    EXPECT_EQ(times.Run().frames, 6) << "the run keeps every frame";
    EXPECT_NEAR(times.Run().p50, 10.0, 1e-3);
    FrameTimes once;
    EXPECT_FALSE(once.Add(5.0, 5.0)) << "no period, no stretches";
}

class FrameTimesRun : public testsupport::ClientRunFixture<> {
protected:
    FrameTimesRun() : ClientRunFixture("frame-times", 0) {}
};

// Reads "<frames> frames, p50 <a> ms, p95 <b> ms, p99 <c> ms, max <d> ms"
// after `prefix` in each line of the run's output.
std::vector<FrameTimes::Summary> Printed(const std::string& out, const std::string& prefix) {
    std::vector<FrameTimes::Summary> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // A stretch may end while the loading bar is on the line.
        const std::size_t at = line.find(prefix);
        if (at == std::string::npos) {
            continue;
        }
        FrameTimes::Summary s;
        long long frames = 0;
        if (std::sscanf(line.c_str() + at + prefix.size(), "%lld frames, p50 %lf ms, p95 %lf ms, p99 %lf ms, max %lf ms",
                        &frames, &s.p50, &s.p95, &s.p99, &s.max) == 5) {
            s.frames = frames;
            found.push_back(s);
        }
    }
    return found;
}

// Asked for, the client prints the frame times of every stretch on the way
// and of the whole run at its end, each from the frames it ran.
TEST_F(FrameTimesRun, TheClientPrintsItsFrameTimesWhenAsked) {
    testserver::TestServer server(testsupport::SourceDir() / "tools/testserver/worlds/default");
    ASSERT_TRUE(server.Start());
    ClientOptions options;
    options.serverUrls = {server.BaseUrl() + "/"};
    options.dataFolder = folder_.Path() / "data";
    options.maxFrames = 5000000;
    options.stopAfterChain = true;
    options.frameTimes = true;
    options.frameTimesPeriodSeconds = 0.001;

    ClientApp app(options);
    std::ostringstream out;
    ASSERT_EQ(app.Run(out), 0) << out.str();

    const std::vector<FrameTimes::Summary> run = Printed(out.str(), "frame times: ");
    ASSERT_EQ(run.size(), 1u) << out.str();
    EXPECT_EQ(run[0].frames, app.report().frames) << "every frame the run ran is timed";
    EXPECT_EQ(app.report().frameTimes.frames, app.report().frames);
    const std::vector<FrameTimes::Summary> stretches = Printed(out.str(), "frame times, last 0.001 s: ");
    ASSERT_FALSE(stretches.empty()) << out.str();
    std::int64_t inStretches = 0;
    for (const FrameTimes::Summary& s : stretches) {
        inStretches += s.frames;
        EXPECT_GT(s.frames, 0);
    }
    EXPECT_LE(inStretches, run[0].frames);
    for (const FrameTimes::Summary& s : run) {
        EXPECT_LE(0.0, s.p50);
        EXPECT_LE(s.p50, s.p95);
        EXPECT_LE(s.p95, s.p99);
        EXPECT_LE(s.p99, s.max);
        EXPECT_GT(s.max, 0.0);
    }
}

}  // namespace
