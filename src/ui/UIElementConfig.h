#pragma once

#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

// Element configs: small records that read one JSON object of the game
// settings or of a text asset when a feature loads its configuration, and
// later apply it to one interface element each time the feature's window is
// filled. A missing or malformed key gives its default; nothing is reported.
//
// A record built from an absent node (the feature's JSON lacks the element)
// is not one built from an empty object: it moves the element to (0, 0) and
// hides it, where `{}` moves it and shows it.
namespace ConfigData {

// Any rectangle: size, position, anchors, pivot, scale, rotation, shown.
class UIElementConfig {
public:
    explicit UIElementConfig(const engine::JSONNode& jsonNode);
    virtual ~UIElementConfig() = default;
    UIElementConfig(const UIElementConfig&) = default;
    UIElementConfig& operator=(const UIElementConfig&) = default;

    // Reads the keys into the record; a null node leaves it as it is.
    virtual void UpdateParams(const engine::JSONNode& jsonNode);
    // Nothing for a null transform.
    void Apply(engine::RectTransform* rectTransform) const;

    engine::Vector2 size{};
    engine::Vector2 pos{};
    bool isScale = false;
    engine::Vector2 scale{1.0f, 1.0f};
    bool isRotate = false;
    engine::Vector3 rotation{};
    bool haveAnchors = false;
    engine::Vector2 anchorMin{};
    engine::Vector2 anchorMax{};
    bool changePivot = false;
    engine::Vector2 pivot{0.5f, 0.5f};
    bool isActive = false;

protected:
    // For the derived kinds: the absent-node record, read by their own
    // UpdateParams afterwards.
    UIElementConfig() = default;
    static bool IsAbsent(const engine::JSONNode& jsonNode);
};

}  // namespace ConfigData
