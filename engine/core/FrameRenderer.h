#pragma once

namespace engine {

// What draws a frame once the frame's objects are settled: the last stage of
// Application::RunFrame, after LateUpdate, end-of-frame routines and the
// flush of destroyed objects, so a destroyed object is never drawn. The
// headless client has none; a front end installs itself with
// Application::SetRenderer and takes itself out when it goes away.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void RenderFrame() = 0;

protected:
    FrameRenderer() = default;
    FrameRenderer(const FrameRenderer&) = default;
    FrameRenderer& operator=(const FrameRenderer&) = default;
};

}  // namespace engine
