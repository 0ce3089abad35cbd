#pragma once

class BaseUIBehaviour;
class OrderBoardUIBehaviour;

// The order board window's built-in body, what the scene's author gives the
// window when its references are not set: the rows of the board's slots in
// three rows of three, like the papers on the board, and beside them the
// selected order's panel (the hero, the goods needed, the deliver, cancel and
// video buttons) with its note for when nothing is selected.
class OrderBoardWindowLook {
public:
    static constexpr int kRows = 9;
    static constexpr int kItemLines = 4;

    static void Build(OrderBoardUIBehaviour& owner, BaseUIBehaviour& window);
};
