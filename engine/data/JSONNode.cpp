#include "engine/data/JSONNode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <ostream>
#include <unordered_map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

using Ptr = std::shared_ptr<JSONNode::Impl>;

struct NoneTag {};

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Objects keep their members in insertion order. Large objects also keep a
// key index, built on the first lookup and dropped when a member is removed,
// so reading every member of a big answer stays linear.
struct ObjectData {
    static constexpr std::size_t kIndexFrom = 16;
    std::vector<std::pair<std::string, Ptr>> members;
    mutable std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> index;

    ObjectData() = default;
    ObjectData(const ObjectData&) = delete;
    ObjectData& operator=(const ObjectData&) = delete;
    ObjectData(ObjectData&&) = default;
    ObjectData& operator=(ObjectData&&) = default;

    std::size_t Find(std::string_view key) const {
        if (members.size() < kIndexFrom) {
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (members[i].first == key) {
                    return i;
                }
            }
            return members.size();
        }
        if (index.size() != members.size()) {
            index.clear();
            index.reserve(members.size());
            for (std::size_t i = 0; i < members.size(); ++i) {
                index.emplace(members[i].first, i);
            }
        }
        auto it = index.find(key);
        return it == index.end() ? members.size() : it->second;
    }

    // Returns the slot of `key`, appending an empty one when absent.
    Ptr& Slot(std::string_view key) {
        const std::size_t at = Find(key);
        if (at < members.size()) {
            return members[at].second;
        }
        members.emplace_back(std::string(key), nullptr);
        if (!index.empty()) {
            index.emplace(members.back().first, members.size() - 1);
        }
        return members.back().second;
    }

    void Erase(std::size_t at) {
        members.erase(members.begin() + static_cast<std::ptrdiff_t>(at));
        index.clear();
    }
};

using ArrayData = std::vector<Ptr>;

}  // namespace

struct JSONNode::Impl {
    // Alternative order matters: Kind() maps the index.
    std::variant<NoneTag, std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, ArrayData, ObjectData>
        value;
};

namespace {

using Impl = JSONNode::Impl;

constexpr std::size_t kMaxParseDepth = 512;

JSONKind KindOf(const Impl& impl) {
    switch (impl.value.index()) {
        case 0: return JSONKind::None;
        case 1: return JSONKind::Null;
        case 2: return JSONKind::Bool;
        case 3:
        case 4:
        case 5: return JSONKind::Number;
        case 6: return JSONKind::String;
        case 7: return JSONKind::Array;
        default: return JSONKind::Object;
    }
}

Ptr MakeNull() {
    auto p = std::make_shared<Impl>();
    p->value = nullptr;
    return p;
}

template <typename T>
Ptr Make(T&& value) {
    auto p = std::make_shared<Impl>();
    p->value = std::forward<T>(value);
    return p;
}

Ptr DeepCopy(const Impl& src);

void CopyContent(Impl& dst, const Impl& src) {
    if (const auto* arr = std::get_if<ArrayData>(&src.value)) {
        ArrayData copy;
        copy.reserve(arr->size());
        for (const auto& item : *arr) {
            copy.push_back(DeepCopy(*item));
        }
        dst.value = std::move(copy);
    } else if (const auto* obj = std::get_if<ObjectData>(&src.value)) {
        ObjectData copy;
        copy.members.reserve(obj->members.size());
        for (const auto& [key, item] : obj->members) {
            copy.members.emplace_back(key, DeepCopy(*item));
        }
        dst.value = std::move(copy);
    } else {
        std::visit(
            [&dst](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (!std::is_same_v<V, ArrayData> && !std::is_same_v<V, ObjectData>) {
                    dst.value = v;
                }
            },
            src.value);
    }
    if (std::holds_alternative<NoneTag>(dst.value)) {
        dst.value = nullptr;  // a document never holds "no node"
    }
}

Ptr DeepCopy(const Impl& src) {
    auto p = std::make_shared<Impl>();
    CopyContent(*p, src);
    return p;
}

bool Reaches(const Impl& from, const Impl* target) {
    if (&from == target) {
        return true;
    }
    if (const auto* arr = std::get_if<ArrayData>(&from.value)) {
        return std::any_of(arr->begin(), arr->end(), [target](const Ptr& p) { return Reaches(*p, target); });
    }
    if (const auto* obj = std::get_if<ObjectData>(&from.value)) {
        return std::any_of(obj->members.begin(), obj->members.end(),
                           [target](const auto& m) { return Reaches(*m.second, target); });
    }
    return false;
}

// The node to place into `container`: shared, unless that would make the
// container part of itself.
Ptr ForStoring(const Ptr& value, const Impl& container) {
    if (!value || std::holds_alternative<NoneTag>(value->value)) {
        return MakeNull();
    }
    const bool isContainer =
        std::holds_alternative<ArrayData>(value->value) || std::holds_alternative<ObjectData>(value->value);
    if (isContainer && Reaches(*value, &container)) {
        return DeepCopy(*value);
    }
    return value;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "+12" is accepted like "12"; from_chars itself refuses the plus sign.
std::string_view StripPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

template <typename T>
std::optional<T> IntegerFromText(std::string_view text) {
    text = StripPlus(Trim(text));
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::int64_t SaturateToLong(double d) {
    if (std::isnan(d)) {
        return 0;
    }
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (d >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (d <= -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(d);
}

std::uint64_t SaturateToULong(double d) {
    if (std::isnan(d) || d <= 0) {
        return 0;
    }
    constexpr double kLimit = 18446744073709551616.0;  // 2^64
    if (d >= kLimit) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return static_cast<std::uint64_t>(d);
}

std::string DoubleText(double d) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), d);
    return ec == std::errc{} ? std::string(buf, end) : std::string();
}

double NarrowFloatSafe(float f) {
    // The double nearest to the float's shortest text, unless that would not
    // read back as the same float.
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), f);
    if (ec != std::errc{} || !std::isfinite(f)) {
        return static_cast<double>(f);
    }
    double d = 0;
    const auto [pend, pec] = std::from_chars(buf, end, d);
    if (pec != std::errc{} || pend != end || static_cast<float>(d) != f) {
        return static_cast<double>(f);
    }
    return d;
}

nlohmann::ordered_json ToLibrary(const Impl& impl) {
    using J = nlohmann::ordered_json;
    return std::visit(
        [](const auto& v) -> J {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, NoneTag> || std::is_same_v<V, std::nullptr_t>) {
                return J(nullptr);
            } else if constexpr (std::is_same_v<V, ArrayData>) {
                J arr = J::array();
                auto& out = arr.template get_ref<J::array_t&>();
                out.reserve(v.size());
                for (const auto& item : v) {
                    out.push_back(ToLibrary(*item));
                }
                return arr;
            } else if constexpr (std::is_same_v<V, ObjectData>) {
                J obj = J::object();
                // Keys are already unique: append straight to the ordered
                // storage instead of paying for its duplicate search.
                auto& out = static_cast<J::object_t::Container&>(obj.template get_ref<J::object_t&>());
                out.reserve(v.members.size());
                for (const auto& [key, item] : v.members) {
                    out.emplace_back(key, ToLibrary(*item));
                }
                return obj;
            } else {
                return J(v);
            }
        },
        impl.value);
}

// Builds nodes straight from the library's reader events.
class TreeBuilder {
public:
    using J = nlohmann::json;

    bool null() { return Put(MakeNull()); }
    bool boolean(bool v) { return Put(Make(v)); }
    bool number_integer(J::number_integer_t v) { return Put(Make(static_cast<std::int64_t>(v))); }
    bool number_unsigned(J::number_unsigned_t v) { return Put(Make(static_cast<std::uint64_t>(v))); }
    bool number_float(J::number_float_t v, const J::string_t&) { return Put(Make(static_cast<double>(v))); }
    bool string(J::string_t& v) { return Put(Make(std::move(v))); }
    bool binary(J::binary_t&) {
        error_ = "binary values are not JSON";
        return false;
    }
    bool start_object(std::size_t) { return Open(Make(ObjectData{})); }
    bool key(J::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Open(Make(ArrayData{})); }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const std::exception& ex) {
        error_ = ex.what();
        return false;
    }

    Ptr Root() const { return root_; }
    const std::string& Error() const { return error_; }
    void SetError(std::string e) { error_ = std::move(e); }

private:
    bool Open(Ptr container) {
        if (stack_.size() >= kMaxParseDepth) {
            error_ = "JSON nested deeper than " + std::to_string(kMaxParseDepth) + " levels";
            return false;
        }
        Impl* raw = container.get();
        if (!Put(std::move(container))) {
            return false;
        }
        stack_.push_back(raw);
        return true;
    }

    bool Put(Ptr node) {
        if (stack_.empty()) {
            root_ = std::move(node);
            return true;
        }
        Impl* top = stack_.back();
        if (auto* arr = std::get_if<ArrayData>(&top->value)) {
            arr->push_back(std::move(node));
        } else {
            // A repeated key keeps its first place and takes the last value.
            std::get<ObjectData>(top->value).Slot(key_) = std::move(node);
        }
        return true;
    }

    Ptr root_;
    // Raw pointers into nodes owned by root_, alive for the parse only.
    std::vector<Impl*> stack_;
    std::string key_;
    std::string error_;
};

bool NumbersEqual(const Impl& a, const Impl& b) {
    const auto* ai = std::get_if<std::int64_t>(&a.value);
    const auto* au = std::get_if<std::uint64_t>(&a.value);
    const auto* bi = std::get_if<std::int64_t>(&b.value);
    const auto* bu = std::get_if<std::uint64_t>(&b.value);
    if (ai && bi) return *ai == *bi;
    if (au && bu) return *au == *bu;
    if (ai && bu) return *ai >= 0 && static_cast<std::uint64_t>(*ai) == *bu;
    if (au && bi) return *bi >= 0 && static_cast<std::uint64_t>(*bi) == *au;
    auto asDouble = [](const Impl& n) {
        if (const auto* i = std::get_if<std::int64_t>(&n.value)) return static_cast<double>(*i);
        if (const auto* u = std::get_if<std::uint64_t>(&n.value)) return static_cast<double>(*u);
        return std::get<double>(n.value);
    };
    return asDouble(a) == asDouble(b);
}

bool DeepEquals(const Impl& a, const Impl& b) {
    if (&a == &b) {
        return true;
    }
    const JSONKind ka = KindOf(a);
    const JSONKind kb = KindOf(b);
    const bool aNull = ka == JSONKind::None || ka == JSONKind::Null;
    const bool bNull = kb == JSONKind::None || kb == JSONKind::Null;
    if (aNull || bNull) {
        return aNull && bNull;
    }
    if (ka != kb) {
        return false;
    }
    switch (ka) {
        case JSONKind::Number: return NumbersEqual(a, b);
        case JSONKind::Bool: return std::get<bool>(a.value) == std::get<bool>(b.value);
        case JSONKind::String: return std::get<std::string>(a.value) == std::get<std::string>(b.value);
        case JSONKind::Array: {
            const auto& x = std::get<ArrayData>(a.value);
            const auto& y = std::get<ArrayData>(b.value);
            if (x.size() != y.size()) return false;
            for (std::size_t i = 0; i < x.size(); ++i) {
                if (!DeepEquals(*x[i], *y[i])) return false;
            }
            return true;
        }
        case JSONKind::Object: {
            const auto& x = std::get<ObjectData>(a.value);
            const auto& y = std::get<ObjectData>(b.value);
            if (x.members.size() != y.members.size()) return false;
            for (const auto& [key, item] : x.members) {
                const std::size_t at = y.Find(key);
                if (at >= y.members.size() || !DeepEquals(*item, *y.members[at].second)) return false;
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace

const char* JSONKindName(JSONKind kind) {
    switch (kind) {
        case JSONKind::None: return "none";
        case JSONKind::Null: return "null";
        case JSONKind::Object: return "object";
        case JSONKind::Array: return "array";
        case JSONKind::String: return "string";
        case JSONKind::Number: return "number";
        case JSONKind::Bool: return "bool";
    }
    return "unknown";
}

// --- construction -------------------------------------------------------------

JSONNode::JSONNode() : node_(std::make_shared<Impl>()) {}
JSONNode::JSONNode(std::nullptr_t) : node_(MakeNull()) {}
JSONNode::JSONNode(bool value) : node_(Make(value)) {}
JSONNode::JSONNode(const char* text) : node_(Make(std::string(text ? text : ""))) {}
JSONNode::JSONNode(std::string_view text) : node_(Make(std::string(text))) {}
JSONNode::JSONNode(std::string text) : node_(Make(std::move(text))) {}
JSONNode::JSONNode(float value) : node_(Make(NarrowFloatSafe(value))) {}
JSONNode::JSONNode(double value) : node_(Make(value)) {}

JSONNode JSONNode::FromSigned(std::int64_t value) { return JSONNode(Make(value)); }
JSONNode JSONNode::FromUnsigned(std::uint64_t value) { return JSONNode(Make(value)); }

JSONNode JSONNode::Object() { return JSONNode(Make(ObjectData{})); }
JSONNode JSONNode::Array() { return JSONNode(Make(ArrayData{})); }

// --- parsing ------------------------------------------------------------------

JSONNode JSONNode::Parse(std::string_view text, std::string* error) {
    if (error) {
        error->clear();
    }
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty()) {
        return JSONNode(std::string());
    }
    TreeBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(trimmed.begin(), trimmed.end(), &builder);
    } catch (const std::exception& ex) {
        ok = false;
        builder.SetError(ex.what());
    }
    if (ok && builder.Root()) {
        return JSONNode(builder.Root());
    }
    // Servers answer some calls with a bare word; only text that looks like
    // broken JSON is an error.
    if (trimmed.find_first_of("{}[]:,\"") == std::string_view::npos) {
        return JSONNode(std::string(trimmed));
    }
    if (error) {
        *error = builder.Error().empty() ? std::string("not JSON") : builder.Error();
    }
    return JSONNode();
}

std::optional<double> JSONNode::NumberFromText(std::string_view text) {
    text = StripPlus(Trim(text));
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// --- navigation ---------------------------------------------------------------

JSONNode JSONNode::MissingChild() const {
    JSONNode child{Missing{}};
    if (node_) {
        child.parent_ = node_;
    } else {
        child.pendingParent_ = std::make_shared<JSONNode>(*this);
    }
    return child;
}

JSONNode JSONNode::operator[](std::string_view key) const {
    JSONNode child = MissingChild();
    child.key_ = std::string(key);
    if (node_) {
        if (auto* obj = std::get_if<ObjectData>(&node_->value)) {
            const std::size_t at = obj->Find(key);
            if (at < obj->members.size()) {
                child.node_ = obj->members[at].second;
            }
        }
    }
    return child;
}

JSONNode JSONNode::ElementAt(std::size_t index) const {
    JSONNode child = MissingChild();
    child.index_ = index;
    if (node_ && index != kNoIndex) {
        if (auto* arr = std::get_if<ArrayData>(&node_->value)) {
            if (index < arr->size()) {
                child.node_ = (*arr)[index];
            }
        }
    }
    return child;
}

bool JSONNode::HasKey(std::string_view key) const {
    if (!node_) {
        return false;
    }
    auto* obj = std::get_if<ObjectData>(&node_->value);
    return obj && obj->Find(key) < obj->members.size();
}

std::size_t JSONNode::Count() const {
    if (!node_) {
        return 0;
    }
    if (const auto* arr = std::get_if<ArrayData>(&node_->value)) {
        return arr->size();
    }
    if (const auto* obj = std::get_if<ObjectData>(&node_->value)) {
        return obj->members.size();
    }
    return 0;
}

std::vector<std::string> JSONNode::Keys() const {
    std::vector<std::string> keys;
    if (node_) {
        if (const auto* obj = std::get_if<ObjectData>(&node_->value)) {
            keys.reserve(obj->members.size());
            for (const auto& member : obj->members) {
                keys.push_back(member.first);
            }
        }
    }
    return keys;
}

std::vector<std::pair<std::string, JSONNode>> JSONNode::Children() const {
    std::vector<std::pair<std::string, JSONNode>> out;
    if (!node_) {
        return out;
    }
    if (const auto* arr = std::get_if<ArrayData>(&node_->value)) {
        out.reserve(arr->size());
        for (std::size_t i = 0; i < arr->size(); ++i) {
            JSONNode child{(*arr)[i]};
            child.parent_ = node_;
            child.index_ = i;
            out.emplace_back(std::string(), std::move(child));
        }
    } else if (const auto* obj = std::get_if<ObjectData>(&node_->value)) {
        out.reserve(obj->members.size());
        for (const auto& [key, item] : obj->members) {
            JSONNode child{item};
            child.parent_ = node_;
            child.key_ = key;
            out.emplace_back(key, std::move(child));
        }
    }
    return out;
}

// --- kinds --------------------------------------------------------------------

JSONKind JSONNode::Kind() const { return node_ ? KindOf(*node_) : JSONKind::None; }

bool JSONNode::IsNull() const {
    const JSONKind kind = Kind();
    return kind == JSONKind::None || kind == JSONKind::Null;
}

bool JSONNode::SameNode(const JSONNode& other) const { return node_ && node_ == other.node_; }

// --- conversions --------------------------------------------------------------

std::int64_t JSONNode::AsLong() const {
    if (!node_) {
        return 0;
    }
    return std::visit(
        [](const auto& v) -> std::int64_t {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                return v ? 1 : 0;
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                return v;
            } else if constexpr (std::is_same_v<V, std::uint64_t>) {
                return v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                           ? std::numeric_limits<std::int64_t>::max()
                           : static_cast<std::int64_t>(v);
            } else if constexpr (std::is_same_v<V, double>) {
                return SaturateToLong(v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                if (auto exact = IntegerFromText<std::int64_t>(v)) {
                    return *exact;
                }
                return SaturateToLong(NumberFromText(v).value_or(0.0));
            } else {
                return 0;
            }
        },
        node_->value);
}

int JSONNode::AsInt() const {
    const std::int64_t v = AsLong();
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::uint64_t JSONNode::AsULong() const {
    if (!node_) {
        return 0;
    }
    return std::visit(
        [](const auto& v) -> std::uint64_t {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                return v ? 1 : 0;
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                return v < 0 ? 0 : static_cast<std::uint64_t>(v);
            } else if constexpr (std::is_same_v<V, std::uint64_t>) {
                return v;
            } else if constexpr (std::is_same_v<V, double>) {
                return SaturateToULong(v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                if (auto exact = IntegerFromText<std::uint64_t>(v)) {
                    return *exact;
                }
                return SaturateToULong(NumberFromText(v).value_or(0.0));
            } else {
                return 0;
            }
        },
        node_->value);
}

double JSONNode::AsDouble() const {
    if (!node_) {
        return 0;
    }
    return std::visit(
        [](const auto& v) -> double {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                return v ? 1.0 : 0.0;
            } else if constexpr (std::is_same_v<V, std::int64_t> || std::is_same_v<V, std::uint64_t> ||
                                 std::is_same_v<V, double>) {
                return static_cast<double>(v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                return NumberFromText(v).value_or(0.0);
            } else {
                return 0.0;
            }
        },
        node_->value);
}

float JSONNode::AsFloat() const {
    const double d = AsDouble();
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isfinite(d) && std::fabs(d) > kMax) {
        return d > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    }
    return static_cast<float>(d);
}

bool JSONNode::AsBool() const {
    if (!node_) {
        return false;
    }
    return std::visit(
        [](const auto& v) -> bool {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                return v;
            } else if constexpr (std::is_same_v<V, std::int64_t> || std::is_same_v<V, std::uint64_t>) {
                return v != 0;
            } else if constexpr (std::is_same_v<V, double>) {
                return v != 0.0;  // NaN counts as set, like any other non-zero
            } else if constexpr (std::is_same_v<V, std::string>) {
                const std::string_view t = Trim(v);
                if (EqualsIgnoreCase(t, "true")) return true;
                if (EqualsIgnoreCase(t, "false")) return false;
                return NumberFromText(t).value_or(0.0) != 0.0;
            } else {
                return false;
            }
        },
        node_->value);
}

std::string JSONNode::Value() const {
    if (!node_) {
        return std::string();
    }
    return std::visit(
        [this](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, std::int64_t> || std::is_same_v<V, std::uint64_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<V, double>) {
                return DoubleText(v);
            } else if constexpr (std::is_same_v<V, ArrayData> || std::is_same_v<V, ObjectData>) {
                return ToString();
            } else {
                return std::string();
            }
        },
        node_->value);
}

// --- changes ------------------------------------------------------------------

JSONNode::Impl* JSONNode::ResolveParent() {
    if (!parent_ && pendingParent_) {
        if (!pendingParent_->Materialize()) {
            return nullptr;
        }
        // Later writes need not walk the chain again.
        parent_ = pendingParent_->node_;
        pendingParent_.reset();
    }
    if (!parent_) {
        return nullptr;
    }
    auto& value = parent_->value;
    const bool empty = std::holds_alternative<NoneTag>(value) || std::holds_alternative<std::nullptr_t>(value);
    if (index_ != kNoIndex) {
        if (empty) {
            value = ArrayData{};
        }
        if (!std::holds_alternative<ArrayData>(value)) {
            Log::Warning("JSONNode: cannot set element ", index_, " of a ", JSONKindName(KindOf(*parent_)));
            return nullptr;
        }
        return parent_.get();
    }
    if (empty) {
        value = ObjectData{};
    }
    if (!std::holds_alternative<ObjectData>(value)) {
        Log::Warning("JSONNode: cannot set member \"", key_, "\" of a ", JSONKindName(KindOf(*parent_)));
        return nullptr;
    }
    return parent_.get();
}

std::shared_ptr<JSONNode::Impl>& JSONNode::SlotIn(Impl& parent) const {
    if (auto* arr = std::get_if<ArrayData>(&parent.value)) {
        while (arr->size() < index_) {
            arr->push_back(MakeNull());
        }
        if (arr->size() == index_) {
            arr->push_back(MakeNull());
        }
        return (*arr)[index_];
    }
    return std::get<ObjectData>(parent.value).Slot(key_);
}

JSONNode::Impl* JSONNode::Materialize() {
    if (node_) {
        return node_.get();
    }
    if (!HasLink()) {
        node_ = std::make_shared<Impl>();
        return node_.get();
    }
    Impl* parent = ResolveParent();
    if (!parent) {
        return nullptr;
    }
    Ptr& slot = SlotIn(*parent);
    if (!slot) {
        slot = MakeNull();
    }
    node_ = slot;
    return node_.get();
}

void JSONNode::WriteValue(const JSONNode& value) {
    Impl* target = Materialize();
    if (!target || !value.node_ || target == value.node_.get()) {
        return;
    }
    CopyContent(*target, *value.node_);
}

void JSONNode::StoreNode(const JSONNode& value) {
    if (!HasLink()) {
        WriteValue(value);
        return;
    }
    Impl* parent = ResolveParent();
    if (!parent) {
        return;
    }
    // Decided before the slot exists, so a copy of the parent never holds it.
    Ptr stored = ForStoring(value.node_, *parent);
    SlotIn(*parent) = stored;
    node_ = std::move(stored);
}

JSONNode& JSONNode::operator=(const JSONNode& value) && {
    StoreNode(value);
    return *this;
}

void JSONNode::Assign(const JSONNode& value) { StoreNode(value); }

JSONNode JSONNode::Add(const JSONNode& value) {
    Impl* self = Materialize();
    if (!self) {
        return JSONNode(Missing{});
    }
    if (std::holds_alternative<NoneTag>(self->value) || std::holds_alternative<std::nullptr_t>(self->value)) {
        self->value = ArrayData{};
    }
    auto* arr = std::get_if<ArrayData>(&self->value);
    if (!arr) {
        Log::Warning("JSONNode: cannot append to a ", JSONKindName(KindOf(*self)));
        return JSONNode(Missing{});
    }
    Ptr stored = ForStoring(value.node_, *self);
    arr->push_back(stored);
    JSONNode child{std::move(stored)};
    child.parent_ = node_;
    child.index_ = arr->size() - 1;
    return child;
}

JSONNode JSONNode::Add(std::string_view key, const JSONNode& value) {
    Impl* self = Materialize();
    if (!self) {
        return JSONNode(Missing{});
    }
    if (std::holds_alternative<NoneTag>(self->value) || std::holds_alternative<std::nullptr_t>(self->value)) {
        self->value = ObjectData{};
    }
    auto* obj = std::get_if<ObjectData>(&self->value);
    if (!obj) {
        Log::Warning("JSONNode: cannot add member \"", key, "\" to a ", JSONKindName(KindOf(*self)));
        return JSONNode(Missing{});
    }
    Ptr stored = ForStoring(value.node_, *self);
    obj->Slot(key) = stored;
    JSONNode child{std::move(stored)};
    child.parent_ = node_;
    child.key_ = std::string(key);
    return child;
}

JSONNode JSONNode::Remove(std::string_view key) {
    if (node_) {
        if (auto* obj = std::get_if<ObjectData>(&node_->value)) {
            const std::size_t at = obj->Find(key);
            if (at < obj->members.size()) {
                JSONNode removed{obj->members[at].second};
                obj->Erase(at);
                return removed;
            }
        }
    }
    return JSONNode(Missing{});
}

JSONNode JSONNode::RemoveAt(std::size_t index) {
    if (node_ && index != kNoIndex) {
        if (auto* arr = std::get_if<ArrayData>(&node_->value)) {
            if (index < arr->size()) {
                JSONNode removed{(*arr)[index]};
                arr->erase(arr->begin() + static_cast<std::ptrdiff_t>(index));
                return removed;
            }
        }
    }
    return JSONNode(Missing{});
}

JSONNode JSONNode::Clone() const {
    if (!node_ || std::holds_alternative<NoneTag>(node_->value)) {
        return JSONNode();
    }
    return JSONNode(DeepCopy(*node_));
}

// --- text ---------------------------------------------------------------------

std::string JSONNode::ToString() const { return ToString(-1); }

std::string JSONNode::ToString(int indent) const {
    if (!node_ || std::holds_alternative<NoneTag>(node_->value)) {
        return std::string();
    }
    // Invalid UTF-8 from a bare word or the game itself is replaced rather
    // than allowed to fail the whole document.
    return ToLibrary(*node_).dump(indent < 0 ? -1 : indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool JSONNode::Equals(const JSONNode& other) const {
    if (!node_ || !other.node_) {
        return IsNull() && other.IsNull();
    }
    return DeepEquals(*node_, *other.node_);
}

std::ostream& operator<<(std::ostream& os, const JSONNode& node) {
    if (!node.Exists()) {
        return os << "<none>";
    }
    return os << node.ToString();
}

}  // namespace engine
