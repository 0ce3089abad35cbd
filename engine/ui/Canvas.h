#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform;

// The root of a UI tree, drawn over the screen. Its RectTransform is kept at
// the screen: centred on it, sized screen / scaleFactor and scaled by
// scaleFactor, so world units of everything below are screen pixels from the
// bottom-left corner and the canvas rect height is the height a layout sees.
// Canvases with a higher sortingOrder are drawn, and hit, over lower ones.
// A canvas inside another is part of it (drawn in its place in the parent's
// hierarchy) unless it overrides sorting: then it is drawn, and hit, by its
// own sortingOrder among the root canvases, with what is under it.
class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    // Every live canvas in the order made (holes for gone ones read as null),
    // so a drawer finds the canvases without walking every component.
    static const ComponentList& allCanvases();

    // The nearest Canvas at or above the object.
    static Canvas* Of(const GameObject& object);

    // A canvas inside another takes the screen and the scale of the
    // outermost one, as what is under it lies in that one's units.
    Vector2 screenSize() const { return rootCanvas().screenSize_; }
    // Both sides must be positive.
    bool SetScreenSize(Vector2 size);
    float scaleFactor() const { return rootCanvas().scaleFactor_; }
    // Must be positive.
    bool SetScaleFactor(float factor);
    // Scales so a layout made for `reference` fits the screen: the factor is
    // the geometric blend of width and height ratios, match 0 = by width,
    // 1 = by height.
    bool ScaleWithScreenSize(Vector2 reference, float match);
    // The canvas scaler: keeps ScaleWithScreenSize(reference, match) in force
    // across screen-size changes (a window resized, a device turned).
    bool SetReferenceResolution(Vector2 reference, float match);
    bool hasReferenceResolution() const { return hasReference_; }
    Vector2 referenceResolution() const { return reference_; }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    // Whether this canvas sorts by its own order: a root canvas, or a nested
    // one that overrides sorting.
    bool isSortingRoot() const;
    // The canvas whose sortingOrder places the object: the nearest active
    // canvas at or above it that is a sorting root. Null outside any canvas.
    static Canvas* SortingCanvasOf(const GameObject& object);

    RectTransform& rectTransform() const;
    // The outermost canvas at or above this one; itself at the root.
    const Canvas& rootCanvas() const;
    // Height of the canvas rect: screen height / scaleFactor.
    float rectHeight() const;

private:
    void Apply();

    std::size_t canvasSlot_ = ComponentList::kNoSlot;
    Vector2 screenSize_{1280.0f, 720.0f};
    float scaleFactor_ = 1.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    bool hasReference_ = false;
    Vector2 reference_{};
    float match_ = 0.0f;
};

}  // namespace engine
