#pragma once

#include "engine/math/Vector.h"

class BaseUIBehaviour;
class NewspaperUIBehaviour;

// The newspaper's built-in body, what the scene's author gives the window
// when its references are not set: the offers' list in two columns on the
// left, the next refresh's time and the buttons for an early one on the
// right, the waiting picture over the list and the video's loading cover.
class NewspaperWindowLook {
public:
    static constexpr engine::Vector2 kPanelSize{1640.f, 850.f};
    static constexpr engine::Vector2 kListView{1120.f, 700.f};
    static constexpr int kColumns = 2;

    static void Build(NewspaperUIBehaviour& owner, BaseUIBehaviour& window);
};
