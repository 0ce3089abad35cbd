#pragma once

#include "engine/data/JSONNode.h"

#include "src/net/local/LocalDictionary.h"

// The local copy's shop products: each catalogue entry as the server sent
// it, by name id; refilled from every catalogue answer.
class LocalShop {
public:
    LocalShop() = default;

    // Replaces the products by the catalogue's "ShopProducts" array; the
    // first entry of a name wins.
    void updateData(const engine::JSONNode& shopItems);

    LocalDictionary<engine::JSONNode> items;
};
