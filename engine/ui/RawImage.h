#pragma once

#include <memory>

#include "engine/assets/Texture.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture (a downloaded picture, say) in a rect, showing the uvRect part of it.
class RawImage : public Graphic {
public:
    RawImage() = default;

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture> texture);
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect uv);

    // Raised by the drawer each time it draws a visible raw image that has
    // no texture: a rect meant for a picture showing a plain quad instead,
    // which no lookup of a missing picture would have noticed. The
    // listeners are the client's, so an engine reset leaves them.
    static Event<const RawImage&>& DrawnWithoutTexture();

protected:
    void OnPopulateMesh(std::vector<UIVertex>& triangles) override;

private:
    std::shared_ptr<const Texture> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
