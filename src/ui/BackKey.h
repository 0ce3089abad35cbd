#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

// The device's back key closes one thing per press: the topmost of what is
// open. Every window, and every popup or page that opens over one inside it,
// is a layer; a press goes to the topmost active layer that has a back
// control, and to nothing else that frame, whoever asks first. What nobody
// took (no window open) is the HUD's: its map panels and the close-game
// dialog.
//
// Without this each window answered the key on its own, so one press closed
// a window and its popup together, or a window and then, seeing no window
// left, offered to leave the farm.
class BackKey {
public:
    // Offered the press while the layer's object is active in the hierarchy.
    // False: no back control here (the press goes on to what lies under it);
    // true: the press is this layer's, also when it cannot close right now
    // (mid-transition), so nothing under it acts either.
    using Press = std::function<bool()>;

    // One layer, registered for as long as it lives.
    class Layer {
    public:
        Layer() = default;
        Layer(engine::GameObject& object, Press press);
        ~Layer();
        Layer(const Layer&) = delete;
        Layer& operator=(const Layer&) = delete;
        Layer(Layer&& other) noexcept;
        Layer& operator=(Layer&& other) noexcept;

    private:
        friend class BackKey;
        void Unregister();
        std::uint64_t id_ = 0;
    };

    // Whether a layer took this frame's back-key release. The first call in a
    // frame with the key released hands the press to the topmost layer; later
    // calls in the same frame only report what became of it.
    static bool Take();
    // How many presses layers have taken so far.
    static std::uint64_t takenCount();

    static void ResetStaticParams();
};
