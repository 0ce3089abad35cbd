#pragma once

namespace engine {
class GameObject;
}
namespace Adventures {
class AdventureUIBaseWindow;
}
class BaseUIBehaviour;
class MaintenanceUIBehaviour;
class NoInternetUIBehaviour;

// The farm scene's layout of the two full-screen windows of the server link.
// The window's own object (`holder`) is stretched over the canvas and holds
// the background picture first and the window base (`window`) after it; the
// window base's body gets the texts and the try-again button. The window
// component goes on the holder with every reference it needs.
//
// Neither window can be closed by the player: the back button and the back
// key would only leave the bare background while the re-check runs on, so
// the window base keeps no back button and try-again is the only control.
class ConnectivityWindowLayout {
public:
    static NoInternetUIBehaviour& LayOutNoInternet(engine::GameObject& holder, BaseUIBehaviour& window);
    static MaintenanceUIBehaviour& LayOutMaintenance(engine::GameObject& holder, BaseUIBehaviour& window);

    // Both windows have a body on each scene: the farm's window base or the
    // adventure's window. These act on the one of the scene the client is on;
    // nothing when that one is not set.
    static void InitializeBody(BaseUIBehaviour* farm, Adventures::AdventureUIBaseWindow* adventure);
    // Shows the body, or only lets it take input again when it is up already.
    static void ShowBody(BaseUIBehaviour* farm, Adventures::AdventureUIBaseWindow* adventure);
    // Takes the body away while try-again runs.
    static void CloseBody(BaseUIBehaviour* farm, Adventures::AdventureUIBaseWindow* adventure);
};
