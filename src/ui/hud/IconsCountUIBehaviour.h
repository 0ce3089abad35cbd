#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// A row of icons that shows a count by dimming: the first `count` pictures
// keep their own look, the rest take `alpha` (and, with `saturation`, the
// window manager's grey material). The window showing the row calls
// Initialize once, then sets the count.
class IconsCountUIBehaviour : public engine::Component {
public:
    // The alpha of an icon beyond the count.
    float alpha = 0.5f;
    // Icons beyond the count also turn grey.
    bool saturation = false;

    // Collects every picture of the row, inactive ones included, in
    // hierarchy order, with its own alpha and material; then the count is 0.
    void Initialize();

    int count() const { return m_Count; }
    // Applied at once, not faded.
    void count(int value);

private:
    std::vector<engine::Ref<engine::Image>> m_Sprites;
    std::vector<float> m_Alphas;
    // The picture's own material, null where it used the default one.
    std::vector<std::shared_ptr<const engine::Material>> m_Materials;
    int m_Count = 0;
};
