/*
 * Turns the JSON blocks of a template node into setter calls on components the node already has.
 * Register ties each block name to one reader. A reader finds its component, goes through the
 * block's members and passes the values through small typed parsers, which return either a checked
 * value or nothing with a problem noted. A bad member is dropped while the rest of its block still
 * applies. Keys a reader does not know are skipped without a report.
 */
#include "engine/ui/UITemplateProperties.h"

#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

namespace {

using Problems = ObjectTemplateBuilder::Problems;

// Sizes beyond these are a fault in the data, not a look.
constexpr double kMaxExtent = 100000.0;
// ReadSize's message spells this limit out as 512, so the two have to change together.
constexpr int kMaxFontSize = 512;

// Takes exactly two numbers, each finite and no further from zero than kMaxExtent: [-100000, 5]
// passes, [100001, 5] and [1, 2, 3] do not. The limits are tested on the doubles, before the
// narrowing to float.
std::optional<Vector2> ReadVector2(const JSONNode& value, std::string_view key, Problems& problems) {
    if (value.IsArray() && value.Count() == 2 && value[0].IsNumber() && value[1].IsNumber()) {
        const double x = value[0].AsDouble();
        const double y = value[1].AsDouble();
        if (std::isfinite(x) && std::isfinite(y) && std::abs(x) <= kMaxExtent && std::abs(y) <= kMaxExtent) {
            return Vector2{static_cast<float>(x), static_cast<float>(y)};
        }
    }
    // A number out of range ends here too, under the same message as a wrong shape.
    problems.Add(key, "wants two numbers");
    return std::nullopt;
}

// Three parts leave alpha at its preset 1, so [1, 0, 0] is an opaque red and [1, 0, 0, 0.5] a
// half-transparent one. Nothing is clamped: one part that is no number or lies outside 0 to 1
// rejects the whole colour, so [255, 0, 0] is reported and not read as red.
std::optional<Color> ReadColor(const JSONNode& value, std::string_view key, Problems& problems) {
    if (value.IsArray() && (value.Count() == 3 || value.Count() == 4)) {
        std::array<float, 4> parts{0.0f, 0.0f, 0.0f, 1.0f};
        bool good = true;
        // The count tested above is 3 or 4, which keeps i inside the four slots; the first bad
        // part ends the loop.
        for (std::size_t i = 0; i < value.Count() && good; ++i) {
            const JSONNode part = value[static_cast<int>(i)];
            // A NaN fails both comparisons, so it needs no test of its own.
            good = part.IsNumber() && part.AsDouble() >= 0.0 && part.AsDouble() <= 1.0;
            if (good) {
                parts[i] = part.AsFloat();
            }
        }
        if (good) {
            return Color{parts[0], parts[1], parts[2], parts[3]};
        }
    }
    problems.Add(key, "wants three or four numbers from 0 to 1");
    return std::nullopt;
}

// The kind is tested before the conversion, so a value of another kind is reported and not
// converted to a flag.
std::optional<bool> ReadBool(const JSONNode& value, std::string_view key, Problems& problems) {
    if (value.IsBool()) {
        return value.AsBool();
    }
    problems.Add(key, "wants true or false");
    return std::nullopt;
}

std::optional<int> ReadSize(const JSONNode& value, std::string_view key, Problems& problems) {
    if (value.IsNumber()) {
        const double size = value.AsDouble();
        // 24 and 24.0 pass, 24.5 fails the floor comparison, and 0 and 513 fail the range. With
        // the range tested first, the cast to int below cannot overflow.
        if (size >= 1.0 && size <= kMaxFontSize && std::floor(size) == size) {
            return static_cast<int>(size);
        }
    }
    problems.Add(key, "wants a whole number from 1 to 512");
    return std::nullopt;
}

// The position of a name is taken as the enum's numeric value: "MiddleCenter" stands at index 4 of
// kAnchors, so the result is the TextAnchor whose value is 4. The enum must therefore count up
// from 0 without gaps, and a new enumerator needs its name at the matching index. The comparison
// is exact, letter case included. N follows from the array passed in.
template <typename Enum, std::size_t N>
std::optional<Enum> ReadName(const JSONNode& value, std::string_view key,
                             const std::array<const char*, N>& names, Problems& problems) {
    if (value.IsString()) {
        const std::string name = value.Value();
        for (std::size_t i = 0; i < N; ++i) {
            if (name == names[i]) {
                return static_cast<Enum>(i);
            }
        }
    }
    problems.Add(key, "names no known value");
    return std::nullopt;
}

// In the enums' order.
constexpr std::array<const char*, 9> kAnchors{"UpperLeft",  "UpperCenter",  "UpperRight",
                                              "MiddleLeft", "MiddleCenter", "MiddleRight",
                                              "LowerLeft",  "LowerCenter",  "LowerRight"};
// This array and kVerticalModes have the same type, so the compiler does not notice if they are
// swapped in a ReadName call. Both hold "Overflow" at index 1, and only index 0 differs.
constexpr std::array<const char*, 2> kHorizontalModes{"Wrap", "Overflow"};
constexpr std::array<const char*, 2> kVerticalModes{"Truncate", "Overflow"};

// Chooses a setter for each key as a member pointer, so the five keys whose setters take a Vector2
// share one parse and one call at the bottom of the loop. A missing component is reported under an
// empty key, because the problem concerns the block as a whole.
void ReadRect(GameObject& object, const JSONNode& block, Problems& problems) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        problems.Add("", "has no RectTransform to set");
        return;
    }
    for (const auto& [key, value] : block.Children()) {
        // Each branch below either sets this or leaves the iteration, so it is not null when the
        // shared call is reached.
        void (RectTransform::*set)(Vector2) = nullptr;
        if (key == "anchorMin") {
            set = &RectTransform::SetAnchorMin;
        } else if (key == "anchorMax") {
            set = &RectTransform::SetAnchorMax;
        } else if (key == "pivot") {
            set = &RectTransform::SetPivot;
        } else if (key == "sizeDelta") {
            set = &RectTransform::SetSizeDelta;
        } else if (key == "anchoredPosition") {
            set = &RectTransform::SetAnchoredPosition;
        } else if (key == "localScale") {
            // A part drawn at another size than its own units (a figure made
            // for a larger frame): x and y, depth kept.
            if (const auto v = ReadVector2(value, key, problems)) {
                rect->SetLocalScale(Vector3{v->x, v->y, rect->localScale().z});
            }
            // The scale's setter takes a Vector3 and has already been called, so this key must not
            // go on to the shared call.
            continue;
        } else {
            continue;
        }
        if (const auto v = ReadVector2(value, key, problems)) {
            (rect->*set)(*v);
        }
    }
}

// Without an Image the read ends before a member is looked at, so the block gives one problem and
// not one for each member.
void ReadImage(GameObject& object, const JSONNode& block, Problems& problems) {
    Image* image = object.GetComponent<Image>();
    if (image == nullptr) {
        problems.Add("", "has no Image to set");
        return;
    }
    for (const auto& [key, value] : block.Children()) {
        if (key == "color") {
            if (const auto color = ReadColor(value, key, problems)) {
                image->SetColor(*color);
            }
        } else if (key == "raycastTarget") {
            if (const auto on = ReadBool(value, key, problems)) {
                image->SetRaycastTarget(*on);
            }
        } else if (key == "preserveAspect") {
            if (const auto on = ReadBool(value, key, problems)) {
                image->SetPreserveAspect(*on);
            }
        }
    }
}

// Sizes, flags, colours and names go through the shared parsers. Only the text itself is checked
// in place, as it has no range to keep. Members are applied one by one in the order the block
// gives them, each independent of whether the one before it was good.
void ReadText(GameObject& object, const JSONNode& block, Problems& problems) {
    Text* text = object.GetComponent<Text>();
    if (text == nullptr) {
        problems.Add("", "has no Text to set");
        return;
    }
    for (const auto& [key, value] : block.Children()) {
        if (key == "text") {
            if (value.IsString()) {
                text->SetText(value.Value());
            } else {
                // A number or flag is reported here and not turned into its text.
                problems.Add(key, "wants a string");
            }
        } else if (key == "fontSize") {
            if (const auto size = ReadSize(value, key, problems)) {
                text->SetFontSize(*size);
            }
        } else if (key == "resizeTextMaxSize") {
            if (const auto size = ReadSize(value, key, problems)) {
                text->SetResizeTextMaxSize(*size);
            }
        } else if (key == "resizeTextMinSize") {
            if (const auto size = ReadSize(value, key, problems)) {
                text->SetResizeTextMinSize(*size);
            }
        } else if (key == "resizeTextForBestFit") {
            if (const auto on = ReadBool(value, key, problems)) {
                text->SetResizeTextForBestFit(*on);
            }
        } else if (key == "color") {
            if (const auto color = ReadColor(value, key, problems)) {
                text->SetColor(*color);
            }
        } else if (key == "alignment") {
            // The array and the enum must belong together: "LowerRight" is index 8 and becomes the
            // TextAnchor of value 8.
            if (const auto anchor = ReadName<TextAnchor>(value, key, kAnchors, problems)) {
                text->SetAlignment(*anchor);
            }
        } else if (key == "horizontalOverflow") {
            if (const auto mode = ReadName<HorizontalWrapMode>(value, key, kHorizontalModes, problems)) {
                text->SetHorizontalOverflow(*mode);
            }
        } else if (key == "verticalOverflow") {
            if (const auto mode = ReadName<VerticalWrapMode>(value, key, kVerticalModes, problems)) {
                text->SetVerticalOverflow(*mode);
            }
        } else if (key == "raycastTarget") {
            if (const auto on = ReadBool(value, key, problems)) {
                text->SetRaycastTarget(*on);
            }
        }
    }
}

void ReadButton(GameObject& object, const JSONNode& block, Problems& problems) {
    Button* button = object.GetComponent<Button>();
    if (button == nullptr) {
        problems.Add("", "has no Button to set");
        return;
    }
    for (const auto& [key, value] : block.Children()) {
        if (key == "interactable") {
            if (const auto on = ReadBool(value, key, problems)) {
                button->SetInteractable(*on);
            }
        }
    }
}

// A number within [low, high].
std::optional<float> ReadNumber(const JSONNode& value, std::string_view key, double low, double high,
                                Problems& problems) {
    // Both ends belong to the range, so a speedJitter of exactly 1 passes. The range is tested on
    // the double, and only a value that passed is narrowed to float.
    if (value.IsNumber() && std::isfinite(value.AsDouble()) && value.AsDouble() >= low && value.AsDouble() <= high) {
        return value.AsFloat();
    }
    // The message is built only on failure and from the caller's limits, so it cannot drift from
    // them: for rate it reads "wants a number from 0 to 10000". The stream's default six
    // significant digits still write kMaxExtent out as 100000; a limit of a million would appear
    // as 1e+06.
    std::ostringstream range;
    range << "wants a number from " << low << " to " << high;
    problems.Add(key, range.str());
    return std::nullopt;
}

// Sends most settings to the system as they are read. Sizes and colours are set in pairs, start
// and end by one call, so they are gathered in locals and written after the loop.
void ReadCanvasParticles(GameObject& object, const JSONNode& block, Problems& problems) {
    CanvasParticleSystem* system = object.GetComponent<CanvasParticleSystem>();
    if (system == nullptr) {
        problems.Add("", "has no CanvasParticleSystem to set");
        return;
    }
    // The locals start from the system's current values so that half a pair can be given: with a
    // start size of 10, a block holding only an endSize of 5 ends in SetSizes(10, 5).
    Color startColor = system->startColor();
    Color endColor = system->endColor();
    float startSize = system->startSize();
    float endSize = system->endSize();
    for (const auto& [key, value] : block.Children()) {
        if (key == "rate") {
            if (const auto v = ReadNumber(value, key, 0.0, 10000.0, problems)) system->SetEmissionRate(*v);
        } else if (key == "duration") {
            if (const auto v = ReadNumber(value, key, 0.0, 3600.0, problems)) system->SetDuration(*v);
        } else if (key == "lifetime") {
            if (const auto v = ReadNumber(value, key, 0.0, 3600.0, problems)) system->SetStartLifetime(*v);
        } else if (key == "loop") {
            if (const auto on = ReadBool(value, key, problems)) system->SetLoop(*on);
        } else if (key == "playOnAwake") {
            if (const auto on = ReadBool(value, key, problems)) system->SetPlayOnAwake(*on);
        } else if (key == "maxParticles") {
            if (const auto v = ReadNumber(value, key, 0.0, 10000.0, problems)) {
                // The cast cuts toward zero, so 99.9 gives 99 and 0.5 gives 0. The limit of 10000
                // keeps the value well inside int.
                system->SetMaxParticles(static_cast<int>(*v));
            }
        } else if (key == "velocity") {
            if (const auto v = ReadVector2(value, key, problems)) system->SetStartVelocity(*v);
        } else if (key == "spread") {
            if (const auto v = ReadNumber(value, key, 0.0, 360.0, problems)) system->SetSpread(*v);
        } else if (key == "speedJitter") {
            if (const auto v = ReadNumber(value, key, 0.0, 1.0, problems)) system->SetSpeedJitter(*v);
        } else if (key == "startSize") {
            if (const auto v = ReadNumber(value, key, 0.0, kMaxExtent, problems)) startSize = *v;
        } else if (key == "endSize") {
            if (const auto v = ReadNumber(value, key, 0.0, kMaxExtent, problems)) endSize = *v;
        } else if (key == "startColor") {
            if (const auto c = ReadColor(value, key, problems)) startColor = *c;
        } else if (key == "endColor") {
            if (const auto c = ReadColor(value, key, problems)) endColor = *c;
        }
    }
    // This call and the next run for every block that finds a system. If the block named no size
    // or colour, they write back the values read before the loop.
    system->SetSizes(startSize, endSize);
    system->SetColors(startColor, endColor);
}

// Does not go through the block's members as the other readers do. It asks for "position" directly
// and leaves the judging of its shape to ObjectTemplateBuilder::ReadPlace, whose empty result is
// reported here.
void ReadPlace(GameObject& object, const JSONNode& block, ObjectTemplateBuilder::Problems& problems) {
    const std::optional<Vector3> place = ObjectTemplateBuilder::ReadPlace(block["position"]);
    if (!place) {
        problems.Add("position", "is no place");
        return;
    }
    Transform::Of(object)->SetLocalPosition(*place);
}

}  // namespace

// Each string is the key of a block in a template and picks the function that receives that block.
// The readers have internal linkage, so code outside reaches them through the pointers handed over
// here.
void UITemplateProperties::Register() {
    ObjectTemplateBuilder::RegisterProperties("canvasParticles", &ReadCanvasParticles);
    ObjectTemplateBuilder::RegisterProperties("rect", &ReadRect);
    ObjectTemplateBuilder::RegisterProperties("image", &ReadImage);
    ObjectTemplateBuilder::RegisterProperties("text", &ReadText);
    ObjectTemplateBuilder::RegisterProperties("button", &ReadButton);
    ObjectTemplateBuilder::RegisterProperties("place", &ReadPlace);
}

}  // namespace engine
