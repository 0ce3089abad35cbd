/*
 * Draws a texture region as one quad, marking the mesh dirty only when the texture pointer or
 * region really changes.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<const Texture> texture) {
    if (texture != texture_) {
        texture_ = std::move(texture);
        SetVerticesDirty();
    }
}

void RawImage::SetUvRect(Rect uv) {
    if (uv != uvRect_) {
        uvRect_ = uv;
        SetVerticesDirty();
    }
}

// One event shared by all raw images, created on first use.
Event<const RawImage&>& RawImage::DrawnWithoutTexture() {
    static Event<const RawImage&> drawn;
    return drawn;
}

void RawImage::OnPopulateMesh(std::vector<UIVertex>& triangles) {
    AddQuad(triangles, rectTransform().rect(), uvRect_, color());
}

}  // namespace engine
