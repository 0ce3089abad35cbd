#pragma once

namespace Adventures {

// An adventure window (adventure UI); answers neutrally until that subsystem is built.
class AdventureUIBaseWindow {
public:
    static void BindUICanvas();
};

}  // namespace Adventures
