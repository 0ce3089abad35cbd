#pragma once

#include <memory>

#include "engine/assets/Texture.h"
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

protected:
    void OnPopulateMesh(std::vector<UIVertex>& triangles) override;

private:
    std::shared_ptr<const Texture> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
