#pragma once

class BaseUIBehaviour;
class DirigibleOrdersUIBehaviour;
class DirigibleStarCountUIBehaviour;

// The airship windows' built-in bodies, what the scene's author gives them
// when their references are not set: the orders window with a row per slot
// in two rows of three, like the papers on the airship's board, beside the
// selected order's goods and its deliver and cancel buttons; the star count
// window with one cell per flag.
class DirigibleWindowLook {
public:
    static constexpr int kRows = 6;
    static constexpr int kItemLines = 4;
    static constexpr int kFlagCells = 3;

    static void BuildOrders(DirigibleOrdersUIBehaviour& owner, BaseUIBehaviour& window);
    static void BuildStarCount(DirigibleStarCountUIBehaviour& owner, BaseUIBehaviour& window);
};
