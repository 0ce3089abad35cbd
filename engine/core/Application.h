#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Event.h"

namespace engine {

enum class FrameStage {
    Idle,   // between frames
    Input,  // BeforeUpdate handlers
    Start,  // Start of components due to start
    Update,
    Routines,         // routines waiting on frames, seconds, predicates
    MainThreadPosts,  // work posted from other threads
    LateUpdate,
    EndOfFrame,  // routines waiting on EndOfFrame
    Flush,       // deferred destroys, scene loads and unloads
    Render,      // the installed FrameRenderer draws the settled frame, then AfterRender
};

class FrameRenderer;

// The frame loop. One frame runs these stages in order:
//   1. Time advances (Time::BeginFrame).
//   2. Input: BeforeUpdate is raised; platform services poll here (the
//      HTTP client checks its transfers once per frame, a window pumps its
//      events), then Input::BeginFrame makes this frame's touches and keys.
//   3. Start for every component due to start, then the components whose
//      due time came rejoin the update list (DueTimeQueue::WakeDue), then
//      Update for every started one, in the order components were added.
//      Components added during these passes wait for the next frame.
//   4. Routines whose wait is over (see Wait).
//   5. MainThread::Drain: work posted from other threads.
//   6. LateUpdate.
//   7. Routines waiting on EndOfFrame.
//   8. Flush: timed destroys whose moment came are marked, destroyed
//      objects are freed (OnDisable/OnDestroy), then a
//      LoadScene requested during the frame, then unloads that are due.
//   9. Render: the installed FrameRenderer, if any, draws the frame; then
//      AfterRender is raised, with or without a FrameRenderer, so what a
//      camera sees is known to a headless client too.
// While paused no frame runs: a paused device runs no game code.
class Application {
public:
    // One frame, as fast as it goes: the stepping entry point for tests and
    // tools. False (and nothing runs) while paused or when called from inside
    // a frame.
    static bool RunFrame();
    // The real-time runner of the executable: frames until Quit() (or until
    // maxFrames have run), sleeping between frames to hold targetFrameRate.
    // Returns the number of frames run.
    static std::int64_t RunFor(std::optional<std::int64_t> maxFrames = std::nullopt);

    // Raised at the start of every frame, before any Update.
    static Event<>& BeforeUpdate();
    // Raised at the end of every frame's Render stage, after the drawing:
    // the scene's renderers note there whether a camera saw them.
    static Event<>& AfterRender();

    // Raises OnApplicationPause(paused) on every awake component on an active
    // object. Asking for the state already in force does nothing.
    static void Pause(bool paused);
    static bool isPaused();

    // Frames per second the runner aims for; 0 or less runs uncapped.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Called by the real-time runner after each frame it ran with the
    // seconds that frame took (its stages, drawing and presenting; not the
    // wait for the next frame's turn). Empty (the default): nothing is timed.
    static void SetFrameTimeObserver(std::function<void(double seconds)> observer);

    // Asks the runner to stop after the current frame.
    static void Quit();
    static bool isQuitting();

    // The frame's last stage; null (the default) draws nothing. The
    // renderer must call ClearRenderer (or install another) before it dies.
    static void SetRenderer(FrameRenderer* renderer);
    static FrameRenderer* renderer();
    // Takes `renderer` out only when it is the one installed.
    static void ClearRenderer(const FrameRenderer* renderer);

    static bool IsInFrame();
    static FrameStage CurrentStage();

    static void ResetStaticParams();
};

}  // namespace engine
