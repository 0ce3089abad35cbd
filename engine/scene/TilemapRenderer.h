#pragma once

#include "engine/scene/Bounds.h"
#include "engine/scene/Renderer.h"

namespace engine {

class Tilemap;

// Draws the Tilemap on its own object: every painted cell's sprite with its
// pivot at the cell's centre, tinted by the tile's colour and the renderer's,
// back to front as Tilemap::CollectInView orders them. One renderer sorts as
// one picture among the scene's others (its layer and order).
class TilemapRenderer : public Renderer {
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    // The world box of every painted cell's diamond (a point at its position
    // while the layer is empty).
    Bounds bounds() const override;

    // The layer it draws (the Tilemap on its object), or null.
    const Tilemap* tilemap() const;

    // The tile map tells it when its cells changed, so the visibility pass
    // asks its box again.
    void OnTilesChanged() { MarkVisibilityStale(); }

protected:
    bool HasContent() const override;
    bool TellsChanges() const override { return true; }

private:
    Color color_ = kWhite;
};

}  // namespace engine
