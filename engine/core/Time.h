#pragma once

#include <cstdint>

namespace engine {

// Frame time. Application advances it once at the start of every frame from
// the installed TimeSource's real-time counter:
//   unscaledDeltaTime = real time since the previous frame began (time spent
//                       paused excluded), capped at maximumDeltaTime;
//   deltaTime         = unscaledDeltaTime * timeScale;
//   time              = sum of deltaTime over all frames so far.
// time, deltaTime, unscaled* and frameCount hold still within a frame;
// realtimeSinceStartup is read live and keeps counting while paused.
class Time {
public:
    static double time();
    static double deltaTime();
    static double unscaledTime();
    static double unscaledDeltaTime();
    static double realtimeSinceStartup();
    // Frames begun so far: 0 before the first frame, 1 during it.
    static std::int64_t frameCount();

    static double timeScale();
    // Negative scales are taken as 0.
    static void SetTimeScale(double scale);

    static double maximumDeltaTime();
    static void SetMaximumDeltaTime(double seconds);

    // Called by Application only.
    static void BeginFrame();
    static void OnResumed();

    static void ResetStaticParams();
};

}  // namespace engine
