/*
 * Reads typed values out of parsed JSON so that a missing, null or misshapen member gives the
 * caller's fallback. A keyed getter first narrows the node to a present member, then checks its
 * shape or reads it as a number, and finally converts the result into the target type's range.
 * Scalar numbers pass one shared test that chooses between value and fallback, while array
 * elements are read leniently and count as 0 when unreadable. Several keyed vector and rectangle
 * getters hand over to their unkeyed forms, which the list getters also use per element.
 */
#include "src/services/JSONUtilities.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Hex.h"

namespace {

using engine::JSONKind;
using engine::JSONNode;

// The member under `key`, when the node is an object and the member is
// neither missing nor JSON null.
std::optional<JSONNode> Present(const JSONNode& node, std::string_view key) {
    // A missing key, a null member and a node that is no object all end as nullopt, so the getters
    // need a single test for falling back.
    if (!node.IsObject() || !node.HasKey(key)) {
        return std::nullopt;
    }
    JSONNode value = node[key];
    if (value.IsNull()) {
        return std::nullopt;
    }
    return value;
}

// A JSON number, or a string whose reading in the getter's own type is not 0
// or whose text is exactly "0". The integer getters truncate before that test,
// so the text "0.4" is no integer although it is a float.
std::optional<double> Numeric(const JSONNode& value, bool integral) {
    if (value.IsNumber()) {
        return value.AsDouble();
    }
    if (value.IsString()) {
        const double reading = JSONUtilities::NumberReading(value);
        // The truncated value only decides whether the text counts; the untruncated reading is
        // returned and the caller converts it. For an integer getter "2.9" is tested as 2 and
        // comes back as 2.9.
        const double typed = integral ? std::trunc(reading) : reading;
        if (typed != 0.0 || value.Value() == "0") {
            return reading;
        }
    }
    return std::nullopt;
}

// Truncation toward zero into the int range; NaN reads as 0.
int TruncateToInt(double value) {
    // NaN has to be caught first: it fails both range comparisons below and would reach the cast,
    // which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    const double t = std::trunc(value);
    // Clamping before the cast keeps it defined, as a double outside the int range may not be
    // cast. 3e9 gives 2147483647, -3e9 gives -2147483648 and -2.7 gives -2.
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(t);
}

// Clamps to the largest finite float, so 1e300 becomes about 3.4e38 and not infinity. NaN is
// handled before that, because clamping would not remove it.
float NarrowToFloat(double value) {
    if (std::isnan(value)) {
        return 0.f;
    }
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kMax, kMax));
}

// Surplus elements are accepted and ignored, so [1, 2, 3] also serves where two elements are asked
// for.
bool IsArrayOfAtLeast(const JSONNode& node, std::size_t count) { return node.IsArray() && node.Count() >= count; }

// An element that is no number becomes 0 and does not trigger the fallback: [5, "abc"] reads as 5
// and 0. Callers check the array's length before they index it.
float ElementFloat(const JSONNode& array, int i) { return NarrowToFloat(JSONUtilities::NumberReading(array[i])); }
int ElementInt(const JSONNode& array, int i) { return TruncateToInt(JSONUtilities::NumberReading(array[i])); }


struct NamedColor {
    std::string_view name;
    engine::Color color;
};

// Names must be in lower case, because TryParseHtmlColor lowers the text before it compares.
// "grey" and "gray" are the same colour, as are "fuchsia" and "magenta".
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", {1.f, 0.f, 0.f, 1.f}},
    {"cyan", {0.f, 1.f, 1.f, 1.f}},
    {"blue", {0.f, 0.f, 1.f, 1.f}},
    {"darkblue", {0.f, 0.f, 160.f / 255.f, 1.f}},
    {"lightblue", {173.f / 255.f, 216.f / 255.f, 230.f / 255.f, 1.f}},
    {"purple", {128.f / 255.f, 0.f, 128.f / 255.f, 1.f}},
    {"yellow", {1.f, 1.f, 0.f, 1.f}},
    {"lime", {0.f, 1.f, 0.f, 1.f}},
    {"fuchsia", {1.f, 0.f, 1.f, 1.f}},
    {"white", {1.f, 1.f, 1.f, 1.f}},
    {"silver", {192.f / 255.f, 192.f / 255.f, 192.f / 255.f, 1.f}},
    {"grey", {128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1.f}},
    {"gray", {128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1.f}},
    {"black", {0.f, 0.f, 0.f, 1.f}},
    {"orange", {1.f, 165.f / 255.f, 0.f, 1.f}},
    {"brown", {165.f / 255.f, 42.f / 255.f, 42.f / 255.f, 1.f}},
    {"maroon", {128.f / 255.f, 0.f, 0.f, 1.f}},
    {"green", {0.f, 128.f / 255.f, 0.f, 1.f}},
    {"olive", {128.f / 255.f, 128.f / 255.f, 0.f, 1.f}},
    {"navy", {0.f, 0.f, 128.f / 255.f, 1.f}},
    {"teal", {0.f, 128.f / 255.f, 128.f / 255.f, 1.f}},
    {"magenta", {1.f, 0.f, 1.f, 1.f}},
}};

}  // namespace

// An unreadable text gives the same 0 as a real zero. Code that must tell the two apart goes
// through Numeric.
double JSONUtilities::NumberReading(const JSONNode& value) {
    if (value.IsNumber()) {
        return value.AsDouble();
    }
    if (value.IsString()) {
        return JSONNode::NumberFromText(value.Value()).value_or(0.0);
    }
    return 0.0;
}

int JSONUtilities::IntReading(const JSONNode& value, int fallback) {
    const auto number = Numeric(value, true);
    return number ? TruncateToInt(*number) : fallback;
}

// The integral flag makes the text "0.5" fall back, while the JSON number 0.5 is accepted and
// truncated to 0.
int JSONUtilities::GetIntFromJson(const JSONNode& node, std::string_view key, int fallback) {
    const auto value = Present(node, key);
    const auto number = value ? Numeric(*value, true) : std::nullopt;
    return number ? TruncateToInt(*number) : fallback;
}

// Without the integral flag the text "0.5" counts as a number here. A reading beyond the float
// range is clamped, and NaN becomes 0.
float JSONUtilities::GetFloatFromJson(const JSONNode& node, std::string_view key, float fallback) {
    const auto value = Present(node, key);
    const auto number = value ? Numeric(*value, false) : std::nullopt;
    return number ? NarrowToFloat(*number) : fallback;
}

// The reading is returned as it is, with no clamping and no replacement of NaN, unlike in the
// float getter.
double JSONUtilities::GetDoubleFromJson(const JSONNode& node, std::string_view key, double fallback) {
    const auto value = Present(node, key);
    const auto number = value ? Numeric(*value, false) : std::nullopt;
    return number ? *number : fallback;
}

unsigned int JSONUtilities::GetUIntFromJson(const JSONNode& node, std::string_view key, unsigned int fallback) {
    const auto value = Present(node, key);
    const auto number = value ? Numeric(*value, true) : std::nullopt;
    // Two cases share this branch: no number at all gives the fallback, whereas a NaN gives 0.
    if (!number || std::isnan(*number)) {
        return number ? 0u : fallback;
    }
    const double t = std::trunc(*number);
    constexpr double kMaxUInt = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    // Large values stop at the top and do not wrap: 5e9 gives 4294967295.
    if (t >= kMaxUInt) {
        return std::numeric_limits<std::uint32_t>::max();
    }
    // A small negative such as -0.5 also lands here, since it truncates to -0.0, which compares
    // equal to 0.
    if (t >= 0) {
        return static_cast<unsigned int>(t);
    }
    // Negative values wrap as 32-bit two's complement (-1 reads 4294967295).
    constexpr double kMinLong = static_cast<double>(std::numeric_limits<std::int64_t>::min());
    // The detour through 64 bits is needed because casting a negative double straight to an
    // unsigned type is undefined. The lower limit is tested first so that this cast stays in range
    // too. For -2 the low 32 bits give 4294967294.
    const std::int64_t wide = t <= kMinLong ? std::numeric_limits<std::int64_t>::min() : static_cast<std::int64_t>(t);
    return static_cast<unsigned int>(static_cast<std::uint64_t>(wide) & 0xFFFFFFFFu);
}

bool JSONUtilities::GetBoolFromJson(const JSONNode& node, std::string_view key, bool fallback) {
    const auto value = Present(node, key);
    if (!value) {
        return fallback;
    }
    if (value->IsBool()) {
        return value->AsBool();
    }
    if (value->IsNumber()) {
        // The number is truncated before the test, so 0.5 reads as false while 1.5 and -1 read as
        // true.
        return TruncateToInt(value->AsDouble()) != 0;
    }
    return fallback;
}

std::string JSONUtilities::GetStringFromJson(const JSONNode& node, std::string_view key, std::string_view fallback) {
    const auto value = Present(node, key);
    // There is no test of the member's kind: whatever is present and not null answers with its
    // Value() text.
    return value ? value->Value() : std::string(fallback);
}

engine::Vector2Int JSONUtilities::GetVector2IntFromJson(const JSONNode& node, std::string_view key,
                                                        engine::Vector2Int fallback) {
    const auto value = Present(node, key);
    if (!value || !IsArrayOfAtLeast(*value, 2)) {
        return fallback;
    }
    // Elements are truncated toward zero, so [1.9, -1.9] gives (1, -1).
    return {ElementInt(*value, 0), ElementInt(*value, 1)};
}

engine::Vector2 JSONUtilities::GetVector2FromJson(const JSONNode& node, std::string_view key,
                                                  engine::Vector2 fallback) {
    const auto value = Present(node, key);
    return value ? GetVector2FromJson(*value, fallback) : fallback;
}

engine::Vector2 JSONUtilities::GetVector2FromJson(const JSONNode& node, engine::Vector2 fallback) {
    if (!IsArrayOfAtLeast(node, 2)) {
        return fallback;
    }
    return {ElementFloat(node, 0), ElementFloat(node, 1)};
}

engine::Vector3 JSONUtilities::GetVector3FromJson(const JSONNode& node, std::string_view key,
                                                  engine::Vector3 fallback) {
    const auto value = Present(node, key);
    return value ? GetVector3FromJson(*value, fallback) : fallback;
}

engine::Vector3 JSONUtilities::GetVector3FromJson(const JSONNode& node, engine::Vector3 fallback) {
    if (!IsArrayOfAtLeast(node, 3)) {
        return fallback;
    }
    return {ElementFloat(node, 0), ElementFloat(node, 1), ElementFloat(node, 2)};
}

// Differs from GetVector3FromJson in the length it asks for and in ignoring a third element: [1,
// 2, 3] gives (1, 2, 0). When the shape does not fit, the fallback is returned whole, its own z
// included.
engine::Vector3 JSONUtilities::GetVector3FromJson2(const JSONNode& node, std::string_view key,
                                                   engine::Vector3 fallback) {
    const auto value = Present(node, key);
    if (!value || !IsArrayOfAtLeast(*value, 2)) {
        return fallback;
    }
    return {ElementFloat(*value, 0), ElementFloat(*value, 1), 0.f};
}

engine::RectInt JSONUtilities::GetRectIntFromJson(const JSONNode& node, std::string_view key,
                                                  engine::RectInt fallback) {
    const auto value = Present(node, key);
    return value ? GetRectIntFromJson(*value, fallback) : fallback;
}

engine::RectInt JSONUtilities::GetRectIntFromJson(const JSONNode& node, engine::RectInt fallback) {
    // The fallback is used as a whole: an array of three elements never yields a partly filled
    // rectangle.
    if (!IsArrayOfAtLeast(node, 4)) {
        return fallback;
    }
    return {ElementInt(node, 0), ElementInt(node, 1), ElementInt(node, 2), ElementInt(node, 3)};
}

// Appends to the caller's list without clearing it and returns that same list. A misshapen element
// adds the fallback and is not skipped, so the new entries keep the order and count of the JSON
// array. A missing member or one that is no array leaves the list unchanged.
std::vector<engine::Vector2>& JSONUtilities::GetListVector2FromJson(const JSONNode& node, std::string_view key,
                                                                    std::vector<engine::Vector2>& list,
                                                                    engine::Vector2 fallback) {
    const auto value = Present(node, key);
    if (value && value->IsArray()) {
        for (const auto& [unused, element] : value->Children()) {
            list.push_back(GetVector2FromJson(element, fallback));
        }
    }
    return list;
}

// Appends like the Vector2 form, but an element needs three entries: [[1, 2, 3], [4, 5]] adds (1,
// 2, 3) and then the fallback.
std::vector<engine::Vector3>& JSONUtilities::GetListVector3FromJson(const JSONNode& node, std::string_view key,
                                                                    std::vector<engine::Vector3>& list,
                                                                    engine::Vector3 fallback) {
    const auto value = Present(node, key);
    if (value && value->IsArray()) {
        for (const auto& [unused, element] : value->Children()) {
            list.push_back(GetVector3FromJson(element, fallback));
        }
    }
    return list;
}

engine::Color JSONUtilities::GetColorFromJson(const JSONNode& node, std::string_view key, engine::Color fallback) {
    const auto value = Present(node, key);
    engine::Color color;
    if (value && TryParseHtmlColor(value->Value(), color)) {
        return color;
    }
    return fallback;
}

// Writes the colour only on success, so after a false result the caller's variable still holds its
// old value.
bool JSONUtilities::TryParseHtmlColor(std::string_view text, engine::Color& color) {
    if (text.empty()) {
        return false;
    }
    // Without a leading "#" the text can only be a name, so "FF0000" is refused. The cast to
    // unsigned char is needed because tolower is undefined for negative char values.
    if (text.front() != '#') {
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const auto& named : kNamedColors) {
            if (named.name == lower) {
                color = named.color;
                return true;
            }
        }
        return false;
    }
    const std::string_view hex = text.substr(1);
    // This length check also guards the indexing below, where the long forms read two digits per
    // channel.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) {
        return false;
    }
    // Alpha starts at 255, so the forms without an alpha part come out opaque.
    std::array<int, 4> channels{0, 0, 0, 255};
    const bool shortForm = hex.size() <= 4;
    const std::size_t count = shortForm ? hex.size() : hex.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        int value = 0;
        if (shortForm) {
            const int d = engine::HexDigitValue(hex[i]);
            if (d < 0) {
                return false;
            }
            value = d * 17;  // "#F00" is "#FF0000"
        } else {
            const int hi = engine::HexDigitValue(hex[2 * i]);
            const int lo = engine::HexDigitValue(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                return false;
            }
            // Two digits make one channel: "80" gives 8 * 16 + 0 = 128.
            value = hi * 16 + lo;
        }
        channels[i] = value;
    }
    color = {channels[0] / 255.f, channels[1] / 255.f, channels[2] / 255.f, channels[3] / 255.f};
    return true;
}
