#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

// One place's trophy on the stand: the trophy (its animated object, child
// "Trophy") and its count, written in the map's digit pictures
// ("outmap_trophy_digit_0".."9") on the child "Count", one digit beside the
// next and centred there.
class OutmapAdventureCompetitionTrophyPrefab : public engine::Component {
public:
    static constexpr const char* kTrophyName = "Trophy";
    static constexpr const char* kCountName = "Count";

    engine::Ref<engine::GameObject> trophy;
    engine::Ref<engine::GameObject> countObject;

    void Awake() override;

    // The count in decimal from 1 on, else empty; the trophy stands when
    // animate is asked or the place was won.
    void Set(int placeCount, bool animate);
    // What the count shows ("" for none).
    const std::string& text() const { return text_; }

private:
    void FindParts();
    void WriteDigits();
    bool partsFound_ = false;
    std::string text_;
};
