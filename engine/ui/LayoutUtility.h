#pragma once

namespace engine {

class GameObject;
class RectTransform;

// Reads the sizes layout uses from the ILayoutElement components of an
// object: the highest priority with an opinion wins, equals give the
// largest; no opinion reads 0. Preferred is never below min.
// Axis 0 is horizontal, 1 vertical.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    // True for an object a layout group skips: inactive, or a LayoutElement
    // that ignores layout.
    static bool IgnoresLayout(const GameObject& object);
};

}  // namespace engine
