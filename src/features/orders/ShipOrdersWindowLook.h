#pragma once

class BaseUIBehaviour;
class ShipOrderPopupUIBehaviour;
class ShipOrdersArrivedUIBehaviour;
class ShipOrdersAwayUIBehaviour;

// The ship windows' built-in bodies, what the scene's author gives them when
// their references are not set: the arrived window's two sets of twelve
// order places (own farm, visited farm) beside the bonus panel with the send
// button, the order popup with its arrows, and the away window with its
// time, three preview cells and the speed-up button.
class ShipOrdersWindowLook {
public:
    static constexpr int kPlaces = 12;
    static constexpr int kPreviewCells = 3;

    static void BuildArrived(ShipOrdersArrivedUIBehaviour& owner, BaseUIBehaviour& window);
    static void BuildAway(ShipOrdersAwayUIBehaviour& owner, BaseUIBehaviour& window);
    static void BuildPopup(ShipOrderPopupUIBehaviour& owner);
};
