#pragma once

// The producing map objects by the names their templates give them (fields,
// plants, trees, animals and their houses, buildings, products, the chef), and
// the HUD's build-progress bubble. Registered once when the client starts
// (ClientComponentTypes); again is harmless.
class ProductionComponentTypes {
public:
    static void Register();
};
