/*
 * Reads numbers, places and easings from a template block into fields that a component has listed
 * by key. Read compares the block's keys with the three lists and writes through the stored
 * pointers, which must stay valid until it returns. ReadEasing turns a name or a list of points
 * into an easing, and gives nothing for a value it cannot use, which Read then reports.
 */
#include "src/events/competitions/EventTemplateFields.h"

#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/data/JSONNode.h"

std::optional<Tween::Easing> EventTemplateFields::ReadEasing(const engine::JSONNode& value) {
    if (value.IsString()) {
        const std::string name = value.Value();
        if (name == "linear") {
            return Tween::Easing{};
        }
        if (name == "easeInOut") {
            return Tween::Easing{engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)};
        }
        if (name == "linearDown") {
            return Tween::Easing{engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f)};
        }
        if (name == "easeInOutDown") {
            return Tween::Easing{engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f)};
        }
        return std::nullopt;
    }
    if (!value.IsArray() || value.Count() < 2) {
        return std::nullopt;
    }
    std::vector<engine::Keyframe> keys;
    for (const auto& [index, key] : value.Children()) {
        (void)index;
        if (!key.IsArray() || key.Count() != 2 || !key[0].IsNumber() || !key[1].IsNumber()) {
            return std::nullopt;
        }
        const float time = key[0].AsFloat();
        // Times must strictly rise, because the slopes below divide by the gap between neighbours
        // and an equal time would divide by zero. Written as a negated test, it turns away a time
        // that is not a number too.
        if (!keys.empty() && !(time > keys.back().time)) {
            return std::nullopt;
        }
        keys.push_back(engine::Keyframe{time, key[1].AsFloat()});
    }
    engine::AnimationCurve curve;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        engine::Keyframe frame = keys[i];
        // At the two ends the missing neighbour is replaced by the key itself, which keeps the
        // index in range; the tangent on that side is then 0.
        const std::size_t before = i == 0 ? i : i - 1;
        const std::size_t after = i + 1 < keys.size() ? i + 1 : i;
        // Straight runs: each side's tangent is the slope towards its neighbour.
        frame.inTangent = i == 0 ? 0.0f : (keys[i].value - keys[before].value) / (keys[i].time - keys[before].time);
        // For [[0, 0], [0.5, 1], [1, 0]] the middle key gets an inTangent of (1 - 0) / (0.5 - 0) =
        // 2 and an outTangent of (0 - 1) / (1 - 0.5) = -2.
        frame.outTangent =
            after == i ? 0.0f : (keys[after].value - keys[i].value) / (keys[after].time - keys[i].time);
        curve.AddKey(frame);
    }
    return Tween::Easing{std::move(curve)};
}

void EventTemplateFields::Read(const engine::JSONNode& block, engine::ObjectTemplateBuilder::Problems& problems) const {
    for (const auto& [key, value] : block.Children()) {
        // The search goes on after a match, so a key listed twice, or in two lists, is tried for
        // both fields.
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
                    problems.Add(key, "is no easing (a name or [[time, value], ...])");
                }
            }
        }
    }
}
