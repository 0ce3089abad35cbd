#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/objects/RadialBackgroundUIBehaviour.h"
#include "src/farm/objects/RadialLayoutUIEntity.h"

// One arc for its child elements, slot 0 at the left end.
class RadialLayoutUIBehaviour : public engine::Component {
public:
    // Slots in use.
    int elements = 1;
    int maxElements = 1;
    bool rotated = false;
    engine::Vector2 radius{100.0f, 100.0f};
    // Degrees.
    float maxAngle = 150.0f;
    engine::Ref<RadialBackgroundUIBehaviour> radialBackgroundUI;

    // Takes the first rectangle of each child, inactive ones included, and
    // builds the arc from the first one's size.
    void Initialize();
    // The active elements take slots 0, 1, ... in order.
    void UpdateElements();
    // A fresh arc; each active child goes to the slot of its child index, so
    // an inactive child leaves its slot empty.
    void AlignElements();
    bool IsActive(int index) const;

    const std::vector<engine::Ref<engine::RectTransform>>& rectTransforms() const { return m_RectTransforms; }
    const std::optional<RadialLayoutUIEntity>& radialLayoutUI() const { return m_RadialLayoutUI; }

private:
    RadialLayoutUIEntity MakeArc(const engine::RectTransform* element) const;

    std::vector<engine::Ref<engine::RectTransform>> m_RectTransforms;
    std::optional<RadialLayoutUIEntity> m_RadialLayoutUI;
};
