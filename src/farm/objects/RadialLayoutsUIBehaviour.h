#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/objects/RadialLayoutUIEntity.h"

// Several candidate arcs for one set of child elements: the elements go on
// the first arc that has room for all of them, so a menu with few actions
// sits on a tight arc and one with many on a wider one.
class RadialLayoutsUIBehaviour : public engine::Component {
public:
    struct Layout {
        int maxElements = 3;
        engine::Vector2 radius{100.0f, 100.0f};
        float scale = 1.0f;
        // Degrees.
        float maxAngle = 150.0f;
    };

    std::vector<Layout> layouts{Layout{}};
    // Element width and height swap for the gap between elements.
    bool rotated = false;
    // Count only the active elements (else every element counts).
    bool expand = false;
    // Slots run from the right end of the arc leftwards.
    bool invert = false;
    // Scaled by the scale of the arc that carries the elements.
    engine::Ref<engine::Transform> background;
    // An arc used alone when the count equals its maxElements; -1 = none.
    int exceptionIndex = -1;

    // Takes the children's rectangles, in child order, and builds one arc per
    // layout from the first element's size.
    void Initialize();
    // Places the elements on the first arc that holds them all.
    void UpdateElements();
    // Fills the arcs one after the other with the active children.
    void AlignElements();
    bool IsActive(int index) const;

    const std::vector<engine::Ref<engine::RectTransform>>& rectTransforms() const { return m_RectTransforms; }
    const std::vector<RadialLayoutUIEntity>& radialLayoutUIs() const { return m_RadialLayoutUIs; }

private:
    // The layouts used for n elements: the exception alone when it fits
    // exactly, else all of them in order.
    std::vector<int> UsedLayouts(int n) const;
    static RadialLayoutUIEntity MakeArc(const Layout& layout, bool rotated, const engine::RectTransform* element);
    void ScaleBackground(float scale);

    std::vector<engine::Ref<engine::RectTransform>> m_RectTransforms;
    std::vector<RadialLayoutUIEntity> m_RadialLayoutUIs;
};
