#pragma once

namespace Adventures {

// An adventure window (adventure UI); answers neutrally until that subsystem is built.
class AdventureUIBaseWindow {
public:
    // What a window is shown with: empty here; every window's own record
    // derives from it, so the farm's windows and the adventure's share one type.
    struct WindowData {
        virtual ~WindowData() = default;
    };

    static void BindUICanvas();
};

}  // namespace Adventures
