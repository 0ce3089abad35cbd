#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

// Typed getters that read one member of a JSON object with a default. A reader
// that passes its current field value as the default keeps that value whenever
// the key is missing, null or of a shape the getter does not accept, which is
// how every configuration reader falls back to built-in values.
//
// "Numbers" are JSON numbers, or JSON strings that read as a number in the
// invariant form (blanks, sign, decimal point, exponent). A string only counts
// as a number when it reads as non-zero or is exactly "0", so "abc", "" and
// "0.0" fall back to the default.
class JSONUtilities {
public:
    static int GetIntFromJson(const engine::JSONNode& node, std::string_view key, int fallback);
    static float GetFloatFromJson(const engine::JSONNode& node, std::string_view key, float fallback);
    static double GetDoubleFromJson(const engine::JSONNode& node, std::string_view key, double fallback);
    static unsigned int GetUIntFromJson(const engine::JSONNode& node, std::string_view key, unsigned int fallback);
    // Booleans, and numbers (non-zero is true); never strings.
    static bool GetBoolFromJson(const engine::JSONNode& node, std::string_view key, bool fallback);
    static std::string GetStringFromJson(const engine::JSONNode& node, std::string_view key, std::string_view fallback);

    static engine::Vector2Int GetVector2IntFromJson(const engine::JSONNode& node, std::string_view key,
                                                    engine::Vector2Int fallback);
    static engine::Vector2 GetVector2FromJson(const engine::JSONNode& node, std::string_view key,
                                              engine::Vector2 fallback);
    static engine::Vector2 GetVector2FromJson(const engine::JSONNode& node, engine::Vector2 fallback);
    static engine::Vector3 GetVector3FromJson(const engine::JSONNode& node, std::string_view key,
                                              engine::Vector3 fallback);
    static engine::Vector3 GetVector3FromJson(const engine::JSONNode& node, engine::Vector3 fallback);
    // Two elements are enough; z is always 0.
    static engine::Vector3 GetVector3FromJson2(const engine::JSONNode& node, std::string_view key,
                                               engine::Vector3 fallback);
    static engine::RectInt GetRectIntFromJson(const engine::JSONNode& node, std::string_view key,
                                              engine::RectInt fallback);
    // The node itself as [x, y, width, height].
    static engine::RectInt GetRectIntFromJson(const engine::JSONNode& node, engine::RectInt fallback);

    static std::vector<engine::Vector2>& GetListVector2FromJson(const engine::JSONNode& node, std::string_view key,
                                                                std::vector<engine::Vector2>& list,
                                                                engine::Vector2 fallback);
    static std::vector<engine::Vector3>& GetListVector3FromJson(const engine::JSONNode& node, std::string_view key,
                                                                std::vector<engine::Vector3>& list,
                                                                engine::Vector3 fallback);

    static engine::Color GetColorFromJson(const engine::JSONNode& node, std::string_view key, engine::Color fallback);

    // An HTML colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name.
    static bool TryParseHtmlColor(std::string_view text, engine::Color& color);

    // The number reading of one value: numbers as they are, strings parsed,
    // everything else 0.
    static double NumberReading(const engine::JSONNode& value);

    // One value read as GetIntFromJson reads a member: a number or a text that
    // reads as an integer, truncated into the int range; anything else gives
    // the fallback.
    static int IntReading(const engine::JSONNode& value, int fallback);
};
