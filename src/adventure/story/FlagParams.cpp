/*
 * Builds a flag's logo parameters in two stages: a constructor takes the id and picture, and
 * UpdateParams later lays the configured offset and size over them.
 */
#include "src/adventure/story/FlagParams.h"

#include "src/services/JSONUtilities.h"

namespace Adventures {

FlagParams::FlagParams(std::string id_, std::shared_ptr<const engine::Sprite> sprite_)
    : id(std::move(id_)), sprite(std::move(sprite_)) {}

FlagParams::FlagParams(std::string id_, std::shared_ptr<const engine::Sprite> sprite_, engine::Vector2 offset_,
                       float size_)
    : id(std::move(id_)), sprite(std::move(sprite_)), offset(offset_), size(size_) {}

// The current values serve as the fallbacks, so a node that holds only "size" leaves the offset
// untouched.
void FlagParams::UpdateParams(const engine::JSONNode& json) {
    offset = JSONUtilities::GetVector2FromJson(json, "offset", offset);
    size = JSONUtilities::GetFloatFromJson(json, "size", size);
}

}  // namespace Adventures
