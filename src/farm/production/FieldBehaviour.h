#pragma once

#include <cstdint>
#include <string>

// A field on the farm (production and farming); answers neutrally until built.
class FieldBehaviour {
public:
    // The field with that map id takes the drops the server rolled for its
    // plant; false without such a field.
    static bool SetPlantDrops(std::uint64_t map_id, const std::string& rm, const std::string& tdrop);
};
