/*
 * Turns an animation clip's JSON text into curves that can be played. SetJson parses the text
 * without exceptions, looks up the property each entry drives through PropertyNamed, reads the key
 * numbers through CurveNumber and appends the usable curves to the clip. Faults stay local: a bad
 * key costs that key, a bad entry costs that curve, and the rest of the list is still read.
 */
#include "engine/assets/AnimationClip.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Reads an optional number: a key that is absent, not a number or NaN gives the fallback, so the
// caller picks what a missing value means.
float CurveNumber(const nlohmann::json& object, const char* key, float fallback) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) {
        return fallback;
    }
    const double value = it->get<double>();
    // An infinite tangent is a step; any other impossible value is none.
    return std::isnan(value) ? fallback : static_cast<float>(value);
}

}  // namespace

AnimationClip::AnimationClip() : Asset(kType) {}

AnimationClip::AnimationClip(std::string assetName) : Asset(kType, std::move(assetName)) {}

std::optional<AnimationClip::Property> AnimationClip::PropertyNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, Property> kNames[] = {
        {"localPosition.x", Property::LocalPositionX}, {"localPosition.y", Property::LocalPositionY},
        {"localScale.x", Property::LocalScaleX},       {"localScale.y", Property::LocalScaleY},
        {"localEulerAngles.z", Property::RotationZ},   {"color.a", Property::ColorAlpha},
        {"active", Property::Active},                  {"color.r", Property::ColorRed},
        {"color.g", Property::ColorGreen},             {"color.b", Property::ColorBlue},
    };
    // The match is exact and case-sensitive: "color.a" is found, "Color.a" is not.
    for (const auto& [known, property] : kNames) {
        if (known == name) {
            return property;
        }
    }
    return std::nullopt;
}

void AnimationClip::SetJson(std::string text) {
    json = std::move(text);
    // Emptied before parsing, so a text that is refused cannot leave the previous text's curves
    // behind.
    curves.clear();
    // With exceptions off, broken text gives a discarded value, which fails the is_object test
    // below.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) {
        return;
    }
    const auto list = doc.find("curves");
    if (list == doc.end() || !list->is_array()) {
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_object()) {
            Log::Warning("animation clip ", name, ": curve ", i, " is not an object; left out");
            continue;
        }
        const auto path = entry.find("path");
        const auto property = entry.find("property");
        const auto keys = entry.find("keys");
        const std::optional<Property> driven =
            property != entry.end() && property->is_string() ? PropertyNamed(property->get<std::string>()) : std::nullopt;
        if (!driven) {
            Log::Warning("animation clip ", name, ": curve ", i, " drives no known property; left out");
            continue;
        }
        Curve curve;
        curve.path = path != entry.end() && path->is_string() ? path->get<std::string>() : std::string();
        curve.property = *driven;
        if (keys != entry.end() && keys->is_array()) {
            for (const nlohmann::json& key : *keys) {
                if (key.is_object() && key.contains("time") && key.contains("value")) {
                    // NAN as the fallback makes a time or value that is not a number fail the
                    // finite test, so the key is skipped without a warning. Tangents fall back to
                    // 0 instead.
                    const float time = CurveNumber(key, "time", NAN);
                    const float value = CurveNumber(key, "value", NAN);
                    if (std::isfinite(time) && std::isfinite(value)) {
                        curve.curve.AddKey(Keyframe{time, value, CurveNumber(key, "in", 0.0f), CurveNumber(key, "out", 0.0f)});
                    }
                }
            }
        }
        // Counts the keys that were kept, so a list whose keys were all skipped ends here too.
        if (curve.curve.length() == 0) {
            Log::Warning("animation clip ", name, ": curve ", i, " has no keys; left out");
            continue;
        }
        curves.push_back(std::move(curve));
    }
}

}  // namespace engine
