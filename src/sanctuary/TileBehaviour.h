#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "src/sanctuary/SanctuaryTileEntity.h"

// A marker for one island tile in the scene, for looking at the grid while
// building the island's map: its label, its picture and the tile it shows.
// The client itself makes none.
class TileBehaviour : public engine::Component {
public:
    engine::Ref<engine::Text> textMesh;
    engine::Ref<engine::SpriteRenderer> sprite;
    // A copy of the tile as it was when the marker was made.
    SanctuaryTileEntity tileEntity;
    int x = 0;
    int y = 0;
};
