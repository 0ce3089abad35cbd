#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "tests/support/PlacedMapObject.h"

namespace benchsupport {

// A flat picture of `w` by `h` pixels in one colour.
inline std::shared_ptr<const engine::Sprite> FlatPicture(const std::string& name, int w, int h, std::uint8_t shade) {
    auto texture = std::make_shared<engine::Texture>(name, w, h);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4), 255);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = shade;
    }
    texture->pixels = std::move(pixels);
    auto sprite = std::make_shared<engine::Sprite>(name, texture, engine::Rect{0, 0, static_cast<float>(w),
                                                                                static_cast<float>(h)});
    sprite->pixelsPerUnit = 32.f;
    return sprite;
}

// `count` decorations of 1 x 1 to 3 x 3 tiles showing `picture`, placed as a
// map load places them (registered while loading, sorted once at its end) on
// random spots of a square about the map's middle that grows with the count.
inline void ScatterDecorations(MapObjectsManager& manager, MainManager& main, int count,
                               const std::shared_ptr<const engine::Sprite>& picture) {
    engine::Random::InitState(7);
    main.isLoading = true;
    const int side = std::max(2, static_cast<int>(std::sqrt(static_cast<double>(count)) * 2.0));
    for (int i = 0; i < count; ++i) {
        PlacedMapObject placed =
            PlacedMapObject::Make("decoration_" + std::to_string(i % 50), manager.player_objects.Get());
        auto* sprite = placed.root->CreateChild("Sprite")->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(picture);
        placed.base->spriteRenderer = sprite;
        manager.RegisterMapObjectBehaviour(placed.mapObject, 0);
        const int edge = engine::Random::Range(1, 4);
        placed.mapObject->size(engine::Vector2Int{edge, edge});
        placed.mapObject->bottomIndexes(engine::Vector2Int{engine::Random::Range(-side / 2, side / 2),
                                                           engine::Random::Range(-side / 2, side / 2)});
    }
    main.isLoading = false;
    MapObjectsManager::Sort();
}

}  // namespace benchsupport
