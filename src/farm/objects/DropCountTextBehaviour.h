#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class GameObject;
class Text;
}  // namespace engine

// The count text of a drop icon on the map ("+3" flying in, "-2" leaving):
// a canvas of its own under the icon, drawn over the map and under the
// interface, whose text stands over the icon's point of the screen frame by
// frame. The icon decides what it says and whether it shows.
class DropCountTextBehaviour : public engine::Component {
public:
    // Canvases of drop counts sort below the interface's, whose order is 0.
    static constexpr int kBelowInterface = -100;
    static constexpr int kFontSize = 34;

    // The text, whether it shows, and the icon's draw order.
    void Set(const std::string& text, bool visible, int sortingOrder);
    void SetAlpha(float alpha);
    const engine::Text* text() const { return m_Text.Get(); }
    bool visible() const { return m_Visible; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build();

    engine::Ref<engine::GameObject> m_Holder;
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::Text> m_Text;
    bool m_Visible = false;
};
