#include "src/events/competitions/EventTemplateFields.h"

#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/data/JSONNode.h"

std::optional<Tween::Easing> EventTemplateFields::ReadEasing(const engine::JSONNode& value) {
    if (!value.IsString()) {
        return std::nullopt;
    }
    const std::string name = value.Value();
    if (name == "linear") {
        return Tween::Easing{};
    }
    if (name == "easeInOut") {
        return Tween::Easing{engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)};
    }
    return std::nullopt;
}

void EventTemplateFields::Read(const engine::JSONNode& block, engine::ObjectTemplateBuilder::Problems& problems) const {
    for (const auto& [key, value] : block.Children()) {
        for (const auto& [name, number] : numbers) {
            if (key == name) {
                value.IsNumber() ? void(*number = value.AsFloat()) : problems.Add(key, "is no number");
            }
        }
        for (const auto& [name, place] : places) {
            if (key == name) {
                if (const std::optional<engine::Vector3> read = engine::ObjectTemplateBuilder::ReadPlace(value)) {
                    *place = *read;
                } else {
                    problems.Add(key, "is no place");
                }
            }
        }
        for (const auto& [name, easing] : easings) {
            if (key == name) {
                if (std::optional<Tween::Easing> read = ReadEasing(value)) {
                    *easing = std::move(*read);
                } else {
                    problems.Add(key, "is no easing (linear, easeInOut)");
                }
            }
        }
    }
}
