#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/AnimationCurve.h"

namespace engine {

// A clip for the animator and the clip player: its length in seconds,
// whether it loops ("loop" in its JSON, false when absent), its JSON and the
// curves read from that JSON's "curves" list. Each curve drives one property
// of the object playing the clip or of a child reached by a path of names
// separated by '/' ("" is the object itself):
//   {"path": "Sprite", "property": "localPosition.x",
//    "keys": [{"time": 0, "value": 0, "in": 0, "out": 0}, ...]}
// Properties: localPosition.x/.y, localScale.x/.y, localEulerAngles.z,
// color.a (a sprite renderer's or a graphic's alpha), color.r/.g/.b (a sprite
// renderer's colour channels, its alpha untouched: a pulse of tint while a fade
// owns the alpha) and active (the object's switch, stepped: on while the value
// is above one half).
class AnimationClip : public Asset {
public:
    static constexpr AssetType kType = AssetType::AnimationClip;

    enum class Property {
        LocalPositionX,
        LocalPositionY,
        LocalScaleX,
        LocalScaleY,
        RotationZ,
        ColorAlpha,
        Active,
        ColorRed,
        ColorGreen,
        ColorBlue,
    };

    struct Curve {
        std::string path;
        Property property = Property::LocalPositionX;
        AnimationCurve curve;
    };

    AnimationClip();
    explicit AnimationClip(std::string assetName);

    // The property a name in a clip's JSON stands for; none for a name no
    // curve can drive.
    static std::optional<Property> PropertyNamed(std::string_view name);

    // Reads the curves from `json` (kept as the clip's text). An entry that
    // names no property a curve can drive or has no keys is left out and
    // reported once, here, with the clip's name; a text that is not JSON
    // leaves the clip without curves.
    void SetJson(std::string text);

    bool hasCurves() const { return !curves.empty(); }

    float length = 0.0f;
    bool isLooping = false;
    std::string json;
    std::vector<Curve> curves;
};

}  // namespace engine
