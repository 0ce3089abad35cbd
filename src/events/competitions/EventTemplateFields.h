#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/math/Vector.h"
#include "src/services/Tween.h"

namespace engine {
class JSONNode;
}

// The values an event window's template may set on one component, each kind
// by its keys: a key of no kind is passed over, a value of the wrong kind is
// reported and the field keeps what it had.
class EventTemplateFields {
public:
    std::vector<std::pair<std::string_view, float*>> numbers;
    std::vector<std::pair<std::string_view, engine::Vector3*>> places;
    std::vector<std::pair<std::string_view, Tween::Easing*>> easings;

    void Read(const engine::JSONNode& block, engine::ObjectTemplateBuilder::Problems& problems) const;

    // An easing by name: "linear" (none), "easeInOut", or their falling
    // forms "linearDown" and "easeInOutDown" for fades out; or a curve's
    // keys as [[time, value], ...] with straight runs between them.
    static std::optional<Tween::Easing> ReadEasing(const engine::JSONNode& value);
};
