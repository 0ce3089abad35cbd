#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/Camera.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace engine

// The count text of a drop icon on the map ("+3" flying in, "-2" leaving):
// a world label's canvas of its own under the icon (WorldLabelCanvas),
// drawn over the map and under the interface, whose text stands over the
// icon's point of the screen frame by frame. The icon decides what it says and whether it shows. The text is
// placed again only in a frame where the icon or the camera moved (or the
// text was moved from outside): the icons a harvest stroke leaves on the map
// wait there still for its answer.
class DropCountTextBehaviour : public engine::Component {
public:
    static constexpr int kFontSize = 34;

    // The text, whether it shows, and the icon's draw order.
    void Set(const std::string& text, bool visible, int sortingOrder);
    void SetAlpha(float alpha);
    const engine::Text* text() const { return m_Text.Get(); }
    bool visible() const { return m_Visible; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;
    void OnTransformChanged() override { m_IconMoved = true; }

private:
    void Build();

    engine::Ref<engine::GameObject> m_Holder;
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::RectTransform> m_Rect;
    engine::Ref<engine::SpriteRenderer> m_Icon;
    bool m_Visible = false;
    // What the text was last placed by, and where it went.
    bool m_IconMoved = true;
    std::uint64_t m_PlacedBy = 0;
    engine::Camera::ScreenMap m_PlacedMap;
    engine::Vector3 m_PlacedAt{};
};
