#pragma once

// Fixed-shape records: plain structs read from and written to JSON objects by
// field name. A struct declares its fields once:
//
//     struct Reward { std::string name_id; int count = 1; };
//     ENGINE_RECORD(Reward, name_id, count)          // in Reward's namespace
//
//     struct Shop {
//         std::vector<Reward> rewards;
//         ENGINE_RECORD_INSIDE(Shop, rewards)        // inside the struct (private fields, nested types)
//     };
//
//     Reward r = engine::RecordFrom<Reward>(node);   // or engine::ReadRecord(node, r)
//     engine::JSONNode out = engine::WriteRecord(r); // every field, in declared order
//
// Reading never throws and never fails a field on its own account:
// - a missing field, or one holding JSON null, keeps the value it had (its
//   default when the record was default-made); unknown members are ignored;
// - scalars are read with JSONNode's lenient conversions (a "12" string fills
//   an int, 1 fills a bool, a number fills a string with its text);
// - a container or nested record given the wrong kind keeps its value; a
//   nested record given an object reads its own fields the same way.
// Field types: bool, any integer (saturating), float, double, enums (by their
// number), std::string, JSONNode (a deep copy of the member), std::optional,
// std::vector and std::map<std::string, ...> of any of these, and records.
// Up to a few hundred fields per record.

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/JSONNode.h"

namespace engine {

namespace record_detail {

// Lookup anchors so the hook names are always function calls found by ADL.
void EngineRecordRead() = delete;
void EngineRecordWrite() = delete;

template <typename T>
concept Record = requires(const JSONNode& node, T& value, const T& constValue) {
    EngineRecordRead(node, value);
    { EngineRecordWrite(constValue) } -> std::same_as<JSONNode>;
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsStringMap : std::false_type {};
template <typename T, typename C, typename A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
inline constexpr bool kAlwaysFalse = false;

template <typename T>
T SaturateFromNode(const JSONNode& node) {
    if constexpr (std::is_signed_v<T>) {
        const std::int64_t v = node.AsLong();
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
        if (v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
        return static_cast<T>(v);
    } else {
        const std::uint64_t v = node.AsULong();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
        return static_cast<T>(v);
    }
}

// Reads a present, non-null node into `out`.
template <typename T>
void ReadValue(const JSONNode& node, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = node.AsBool();
    } else if constexpr (std::is_same_v<T, float>) {
        out = node.AsFloat();
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(node.AsDouble());
    } else if constexpr (json_detail::Integer<T>) {
        out = SaturateFromNode<T>(node);
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(SaturateFromNode<std::underlying_type_t<T>>(node));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = node.Value();
    } else if constexpr (std::is_same_v<T, JSONNode>) {
        out = node.Clone();
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type value = out.has_value() ? *out : typename T::value_type{};
        ReadValue(node, value);
        out = std::move(value);
    } else if constexpr (IsVector<T>::value) {
        if (!node.IsArray()) {
            return;
        }
        T items;
        items.reserve(node.Count());
        for (const auto& [unused, element] : node.Children()) {
            typename T::value_type item{};
            if (!element.IsNull()) {
                ReadValue(element, item);
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsStringMap<T>::value) {
        if (!node.IsObject()) {
            return;
        }
        T items;
        for (const auto& [key, member] : node.Children()) {
            typename T::mapped_type item{};
            if (!member.IsNull()) {
                ReadValue(member, item);
            }
            items.insert_or_assign(key, std::move(item));
        }
        out = std::move(items);
    } else if constexpr (Record<T>) {
        if (node.IsObject()) {
            EngineRecordRead(node, out);
        }
    } else {
        static_assert(kAlwaysFalse<T>, "this type cannot be a field of a fixed-shape record");
    }
}

template <typename T>
JSONNode WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T>) {
        static_assert(!json_detail::CharLike<T>, "character fields are not supported; use std::string or an integer");
        return JSONNode(value);
    } else if constexpr (std::is_enum_v<T>) {
        return JSONNode(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return JSONNode(value);
    } else if constexpr (std::is_same_v<T, JSONNode>) {
        return value.Exists() ? value.Clone() : JSONNode(nullptr);
    } else if constexpr (IsOptional<T>::value) {
        return value.has_value() ? WriteValue(*value) : JSONNode(nullptr);
    } else if constexpr (IsVector<T>::value) {
        JSONNode array = JSONNode::Array();
        for (const auto& item : value) {
            array.Add(WriteValue(static_cast<const typename T::value_type&>(item)));
        }
        return array;
    } else if constexpr (IsStringMap<T>::value) {
        JSONNode object = JSONNode::Object();
        for (const auto& [key, item] : value) {
            object.Add(key, WriteValue(item));
        }
        return object;
    } else if constexpr (Record<T>) {
        return EngineRecordWrite(value);
    } else {
        static_assert(kAlwaysFalse<T>, "this type cannot be a field of a fixed-shape record");
    }
}

template <typename T>
void ReadField(const JSONNode& object, const char* name, T& field) {
    const JSONNode member = object[name];
    if (!member.IsNull()) {
        ReadValue(member, field);
    }
}

template <typename T>
void WriteField(JSONNode& object, const char* name, const T& field) {
    object.Add(name, WriteValue(field));
}

}  // namespace record_detail

// Fills `out` from an object node; returns false (and changes nothing) when
// the node is not an object.
template <record_detail::Record T>
bool ReadRecord(const JSONNode& node, T& out) {
    if (!node.IsObject()) {
        return false;
    }
    EngineRecordRead(node, out);
    return true;
}

// A default-made record filled from the node.
template <record_detail::Record T>
T RecordFrom(const JSONNode& node) {
    T value{};
    ReadRecord(node, value);
    return value;
}

template <record_detail::Record T>
JSONNode WriteRecord(const T& value) {
    return EngineRecordWrite(value);
}

}  // namespace engine

// Applies `macro` to every further argument (C++20 __VA_OPT__ recursion,
// enough rescans for several hundred arguments).
#define ENGINE_RECORD_PARENS ()
#define ENGINE_RECORD_EXPAND(...) ENGINE_RECORD_EXPAND4(ENGINE_RECORD_EXPAND4(ENGINE_RECORD_EXPAND4(ENGINE_RECORD_EXPAND4(__VA_ARGS__))))
#define ENGINE_RECORD_EXPAND4(...) ENGINE_RECORD_EXPAND3(ENGINE_RECORD_EXPAND3(ENGINE_RECORD_EXPAND3(ENGINE_RECORD_EXPAND3(__VA_ARGS__))))
#define ENGINE_RECORD_EXPAND3(...) ENGINE_RECORD_EXPAND2(ENGINE_RECORD_EXPAND2(ENGINE_RECORD_EXPAND2(ENGINE_RECORD_EXPAND2(__VA_ARGS__))))
#define ENGINE_RECORD_EXPAND2(...) ENGINE_RECORD_EXPAND1(ENGINE_RECORD_EXPAND1(ENGINE_RECORD_EXPAND1(ENGINE_RECORD_EXPAND1(__VA_ARGS__))))
#define ENGINE_RECORD_EXPAND1(...) __VA_ARGS__
#define ENGINE_RECORD_FOR_EACH(macro, ...) __VA_OPT__(ENGINE_RECORD_EXPAND(ENGINE_RECORD_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_RECORD_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(ENGINE_RECORD_FOR_EACH_AGAIN ENGINE_RECORD_PARENS(macro, __VA_ARGS__))
#define ENGINE_RECORD_FOR_EACH_AGAIN() ENGINE_RECORD_FOR_EACH_STEP

#define ENGINE_RECORD_READ_FIELD(field) ::engine::record_detail::ReadField(engineRecordNode, #field, engineRecordValue.field);
#define ENGINE_RECORD_WRITE_FIELD(field) ::engine::record_detail::WriteField(engineRecordNode, #field, engineRecordValue.field);

#define ENGINE_RECORD_FUNCTIONS(prefix, Type, ...)                                                         \
    prefix void EngineRecordRead(const ::engine::JSONNode& engineRecordNode, Type& engineRecordValue) {    \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_READ_FIELD, __VA_ARGS__)                                      \
    }                                                                                                      \
    prefix ::engine::JSONNode EngineRecordWrite(const Type& engineRecordValue) {                           \
        ::engine::JSONNode engineRecordNode = ::engine::JSONNode::Object();                                \
        ENGINE_RECORD_FOR_EACH(ENGINE_RECORD_WRITE_FIELD, __VA_ARGS__)                                     \
        return engineRecordNode;                                                                           \
    }

// At namespace scope, in the namespace that holds Type (or its enclosing class's namespace).
#define ENGINE_RECORD(Type, ...) ENGINE_RECORD_FUNCTIONS(inline, Type, __VA_ARGS__)
// Inside the struct's body; reaches private fields too.
#define ENGINE_RECORD_INSIDE(Type, ...) ENGINE_RECORD_FUNCTIONS(friend, Type, __VA_ARGS__)
