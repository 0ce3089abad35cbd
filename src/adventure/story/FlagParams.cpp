#include "src/adventure/story/FlagParams.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace Adventures {

namespace {

// A finite number from a number or a text that reads wholly as one.
bool AdvFlagNumber(const engine::JSONNode& node, float& out) {
    if (node.IsNumber()) {
        const double value = node.AsDouble();
        if (!std::isfinite(value)) {
            return false;
        }
        out = static_cast<float>(value);
        return true;
    }
    if (!node.IsString()) {
        return false;
    }
    const std::string text = node.Value();
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

}  // namespace

FlagParams::FlagParams(std::string id_, std::shared_ptr<const engine::Sprite> sprite_)
    : id(std::move(id_)), sprite(std::move(sprite_)) {}

FlagParams::FlagParams(std::string id_, std::shared_ptr<const engine::Sprite> sprite_, engine::Vector2 offset_,
                       float size_)
    : id(std::move(id_)), sprite(std::move(sprite_)), offset(offset_), size(size_) {}

void FlagParams::UpdateParams(const engine::JSONNode& json) {
    if (const engine::JSONNode shift = json["offset"]; shift.IsArray() && shift.Count() >= 2) {
        float x = offset.x;
        float y = offset.y;
        if (AdvFlagNumber(shift[0], x) && AdvFlagNumber(shift[1], y)) {
            offset = engine::Vector2{x, y};
        }
    }
    float scale = size;
    if (AdvFlagNumber(json["size"], scale)) {
        size = scale;
    }
}

}  // namespace Adventures
