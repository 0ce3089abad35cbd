#pragma once

#include <string>

#include "engine/assets/Asset.h"

namespace engine {

// A serialised data record of the game's own type, stored as a JSON object
// in a ".asset" file: {"data_type": "<record type>", ...fields}. The engine
// keeps the text and the type name; the game reads the fields of the types
// it knows and skips the rest. Nothing in it is ever run.
class DataAsset : public Asset {
public:
    static constexpr AssetType kType = AssetType::DataAsset;

    DataAsset();
    explicit DataAsset(std::string assetName);

    // The record type the file names in "data_type".
    std::string dataType;
    // The whole JSON object as stored.
    std::string json;
};

}  // namespace engine
