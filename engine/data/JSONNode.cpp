/*
 * Implements JSON values as handles: each points at a counted node, and one returned by a lookup
 * also remembers its parent and the key or index it was asked for. Reads convert leniently and
 * fall back to zero, false or empty text. Writes through a linked handle use the remembered parent
 * to create missing containers on the way, then put the value in its slot. Values stored in a
 * container are shared with the caller's handle unless that would make the container part of
 * itself. Lookups may merge repeated keys of a parsed object, so even const methods can rearrange
 * a node.
 */
#include "engine/data/JSONNode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/data/JSONDocument.h"

namespace engine {

namespace {

using json_detail::DeepCopy;
using json_detail::kNotFound;
using json_detail::Member;
using json_detail::NewNode;
using json_detail::Node;
using json_detail::NodeKind;
using json_detail::NodeRef;

// Folds the three numeric storage kinds into Number, so callers do not see whether a value is held
// as signed, unsigned or double.
JSONKind KindOf(const Node& node) {
    switch (node.kind) {
        case NodeKind::None: return JSONKind::None;
        case NodeKind::Null: return JSONKind::Null;
        case NodeKind::Bool: return JSONKind::Bool;
        case NodeKind::Int:
        case NodeKind::UInt:
        case NodeKind::Double: return JSONKind::Number;
        case NodeKind::String: return JSONKind::String;
        case NodeKind::Array: return JSONKind::Array;
        case NodeKind::Object: return JSONKind::Object;
    }
    return JSONKind::None;
}

bool IsEmpty(const Node& node) { return node.kind == NodeKind::None || node.kind == NodeKind::Null; }
bool IsContainer(const Node& node) { return node.kind == NodeKind::Array || node.kind == NodeKind::Object; }

// NewNode returns a node without holders; the NodeRef becomes the first one, so the node is
// released if a later step throws.
NodeRef Make(NodeKind kind) { return NodeRef(NewNode(kind)); }

NodeRef MakeText(std::string_view text) {
    NodeRef node = Make(NodeKind::None);
    json_detail::SetText(*node.Get(), text);
    return node;
}

// Gives `dst` a deep copy of what `src` holds; none is written as null.
void CopyContent(Node& dst, const Node& src) {
    // Scalars are written straight into dst, so every handle on dst sees the new value. Containers
    // are copied whole and then moved in.
    switch (src.kind) {
        case NodeKind::None:
        case NodeKind::Null: json_detail::SetNull(dst); return;
        case NodeKind::Bool: json_detail::SetBool(dst, src.boolean); return;
        case NodeKind::Int: json_detail::SetInt(dst, src.integer); return;
        case NodeKind::UInt: json_detail::SetUInt(dst, src.unsignedInteger); return;
        case NodeKind::Double: json_detail::SetDouble(dst, src.number); return;
        case NodeKind::String: json_detail::SetText(dst, json_detail::TextOf(src)); return;
        case NodeKind::Array:
        case NodeKind::Object: {
            NodeRef copy(DeepCopy(src));  // first: src may sit inside dst
            json_detail::MoveContent(dst, *copy.Get());
            return;
        }
    }
}

// Depth-first search for target in the tree under from, comparing addresses and not content. A
// node reaches itself, which is what catches storing a container directly in itself. It takes a
// non-const node because counting an object's children may merge its repeated keys.
bool Reaches(Node& from, const Node* target) {
    if (&from == target) {
        return true;
    }
    if (from.kind == NodeKind::Array) {
        for (std::uint32_t i = 0; i < from.header.size; ++i) {
            if (Reaches(*from.items[i], target)) return true;
        }
    } else if (from.kind == NodeKind::Object) {
        // ChildCount settles the object, so the count and the member table fetched next belong
        // together.
        const std::size_t n = json_detail::ChildCount(from);
        const Member* m = json_detail::MembersOf(from);
        for (std::size_t i = 0; i < n; ++i) {
            if (Reaches(*m[i].value, target)) return true;
        }
    }
    return false;
}

// The node to place into `container`: shared, unless that would make the
// container part of itself.
NodeRef ForStoring(const NodeRef& value, const Node& container) {
    // A missing or none value is stored as a fresh null, because containers hold null but not
    // none.
    if (!value || value->kind == NodeKind::None) {
        return Make(NodeKind::Null);
    }
    // Counted nodes in a cycle would keep each other alive, and walks such as Reaches or
    // DeepEquals would not end. With a = {"k": 1}, storing a under a["x"] therefore stores a copy,
    // giving {"k": 1, "x": {"k": 1}}. Scalars have no children, so they skip the search.
    if (IsContainer(*value.Get()) && Reaches(*value.Get(), &container)) {
        return NodeRef(DeepCopy(*value.Get()));
    }
    return value;
}

// A fixed set, independent of the locale. Form feed and vertical tab are included although JSON
// itself does not count them as whitespace.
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
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter too: tolower is undefined for negative char values, which bytes above 127 can
    // be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "+12" is accepted like "12"; from_chars itself refuses the plus sign.
std::string_view StripPlus(std::string_view text) {
    // The plus stays when it stands alone or before another sign, so from_chars refuses "+", "+-5"
    // and "++5" instead of reading a number out of them.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

// Succeeds only when the whole trimmed text is one integer that fits T. " +12 " gives 12, while
// "12.5", "12px" and an overflowing number give nullopt, which the callers take as a cue to try a
// double.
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

// Converts with truncation towards zero, so -2.9 gives -2. The limits are tested first because
// casting a NaN or an out-of-range double to an integer is undefined.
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

// Anything negative becomes 0 rather than wrapping round; a fraction is cut, so 0.9 also gives 0.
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

// Without a format or precision, to_chars writes the shortest text that reads back as the same
// double: 0.1 gives "0.1" and 5.0 gives "5".
std::string DoubleText(double d) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), d);
    return ec == std::errc{} ? std::string(buf, end) : std::string();
}

double NarrowFloatSafe(float f) {
    // The double nearest to the float's shortest text, unless that would not
    // read back as the same float.
    char buf[32];
    // A plain cast of 0.1f gives 0.10000000149011612, which would then show up in written JSON.
    // Going through the float's shortest text, "0.1", gives the double 0.1 instead. Infinities and
    // NaN skip this and are cast directly.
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


bool NumbersEqual(const Node& a, const Node& b) {
    const bool ai = a.kind == NodeKind::Int, au = a.kind == NodeKind::UInt;
    const bool bi = b.kind == NodeKind::Int, bu = b.kind == NodeKind::UInt;
    if (ai && bi) return a.integer == b.integer;
    if (au && bu) return a.unsignedInteger == b.unsignedInteger;
    // The sign is tested before the cast, because -1 cast to unsigned is 18446744073709551615 and
    // would match that value.
    if (ai && bu) return a.integer >= 0 && static_cast<std::uint64_t>(a.integer) == b.unsignedInteger;
    if (au && bi) return b.integer >= 0 && static_cast<std::uint64_t>(b.integer) == a.unsignedInteger;
    // Reached when at least one side is a double. Integers beyond 2^53 are rounded here, so
    // 9007199254740993 equals the double 9007199254740992. NaN equals nothing, not even another
    // NaN.
    auto asDouble = [](const Node& n) {
        if (n.kind == NodeKind::Int) return static_cast<double>(n.integer);
        if (n.kind == NodeKind::UInt) return static_cast<double>(n.unsignedInteger);
        return n.number;
    };
    return asDouble(a) == asDouble(b);
}

// Compares content, not identity or storage: none equals null, integer 1 equals double 1.0, and
// the order of object members does not count. A node compared with itself is equal without looking
// inside, even when it holds a NaN.
bool DeepEquals(Node& a, Node& b) {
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
        case JSONKind::Bool: return a.boolean == b.boolean;
        case JSONKind::String: return json_detail::TextOf(a) == json_detail::TextOf(b);
        case JSONKind::Array: {
            if (a.header.size != b.header.size) return false;
            for (std::uint32_t i = 0; i < a.header.size; ++i) {
                if (!DeepEquals(*a.items[i], *b.items[i])) return false;
            }
            return true;
        }
        case JSONKind::Object: {
            // Both counts are taken after repeated keys are merged. With unique keys on both sides
            // and equal counts, finding each key of a in b is enough; b cannot have one left over.
            const std::size_t n = json_detail::ChildCount(a);
            if (n != json_detail::ChildCount(b)) return false;
            const Member* x = json_detail::MembersOf(a);
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t at = json_detail::ObjectFind(b, x[i].Key());
                // The table of b is fetched after ObjectFind, since the lookup may give a parsed
                // object a new table to carry its key index.
                if (at == kNotFound || !DeepEquals(*x[i].value, *json_detail::MembersOf(b)[at].value)) return false;
            }
            return true;
        }
        default: return false;
    }
}

std::string_view StripByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (text.substr(0, kMark.size()) == kMark) {
        text.remove_prefix(kMark.size());
    }
    return text;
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

JSONNode::JSONNode() : node_(Make(NodeKind::None)) {}
JSONNode::JSONNode(std::nullptr_t) : node_(Make(NodeKind::Null)) {}
// The node is new and has no other holder, so its payload is set directly, without the clearing
// that the Set functions do for a node in use.
JSONNode::JSONNode(bool value) : node_(Make(NodeKind::Bool)) { node_->boolean = value; }
// A null pointer becomes an empty string, not a JSON null. This overload also keeps string
// literals away from the bool constructor, which the language would otherwise prefer over a
// conversion to string_view.
JSONNode::JSONNode(const char* text) : node_(MakeText(text ? std::string_view(text) : std::string_view())) {}
JSONNode::JSONNode(std::string_view text) : node_(MakeText(text)) {}
JSONNode::JSONNode(std::string text) : node_(MakeText(text)) {}
// Stores the double nearest to the float's own short text, so 0.1f is written back as 0.1.
JSONNode::JSONNode(float value) : node_(Make(NodeKind::Double)) { node_->number = NarrowFloatSafe(value); }
JSONNode::JSONNode(double value) : node_(Make(NodeKind::Double)) { node_->number = value; }

JSONNode JSONNode::FromSigned(std::int64_t value) {
    NodeRef node = Make(NodeKind::Int);
    node->integer = value;
    return JSONNode(std::move(node));
}

// Kept as UInt even when the value would fit a signed integer; NumbersEqual compares the two kinds
// by value.
JSONNode JSONNode::FromUnsigned(std::uint64_t value) {
    NodeRef node = Make(NodeKind::UInt);
    node->unsignedInteger = value;
    return JSONNode(std::move(node));
}

JSONNode JSONNode::Object() {
    NodeRef node = Make(NodeKind::Object);
    // A new node starts with the integer of its union active; this makes the table pointer the
    // active member, with null standing for no table yet.
    node->members = nullptr;
    return JSONNode(std::move(node));
}

JSONNode JSONNode::Array() {
    NodeRef node = Make(NodeKind::Array);
    node->items = nullptr;
    return JSONNode(std::move(node));
}

// --- parsing ------------------------------------------------------------------

JSONNode JSONNode::Parse(std::string_view text, std::string* error) {
    // The error is cleared up front, so after the call a non-empty text means failure. Blank input
    // succeeds as an empty string, and a bare word succeeds as a string.
    if (error) {
        error->clear();
    }
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty()) {
        return JSONNode(std::string());
    }
    std::string message;
    NodeRef root;
    try {
        // The reader always stopped at a NUL byte outside a string (one
        // inside a string is refused either way), so what follows is not read.
        // Text the reader accepts has no NUL byte anywhere, so the search
        // waits for a refusal.
        root = json_detail::JSONDocument::Parse(StripByteOrderMark(trimmed), message);
        // For input such as {"a":1} followed by a NUL and more bytes, the first attempt is refused
        // and the second reads only the part before the NUL. The first message is dropped so that
        // only the second attempt is reported.
        if (!root) {
            if (const std::size_t nul = trimmed.find('\0'); nul != std::string_view::npos) {
                message.clear();
                root = json_detail::JSONDocument::Parse(StripByteOrderMark(trimmed.substr(0, nul)), message);
            }
        }
    } catch (const std::exception& ex) {
        // An exception counts as a refusal like any other, and the text still gets its chance as a
        // bare word below.
        root.Reset();
        message = ex.what();
    }
    if (root) {
        return JSONNode(std::move(root));
    }
    // Servers answer some calls with a bare word; only text that looks like
    // broken JSON is an error.
    if (trimmed.size() <= kMaxParseBytes && trimmed.find_first_of("{}[]:,\"") == std::string_view::npos) {
        // OK becomes the string "OK", while {oops contains a brace and is reported as an error.
        // Text over the size limit is not searched and also ends as an error.
        return JSONNode(std::string(trimmed));
    }
    if (error) {
        *error = message.empty() ? std::string("not JSON") : message;
    }
    return JSONNode();
}

std::optional<double> JSONNode::NumberFromText(std::string_view text) {
    // The whole text must be one finite number: "1e3" gives 1000, while "12px", "inf", "nan" and
    // "1e999" give nullopt.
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
    // Builds a handle without a node that knows where it would belong. If this handle has no node
    // itself, the child keeps a copy of it, so root["a"]["b"] on an empty root remembers the whole
    // path. Nothing is created in the tree until a write resolves that chain.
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
    if (node_ && node_->kind == NodeKind::Object) {
        const std::size_t at = json_detail::ObjectFind(*node_.Get(), key);
        if (at != kNotFound) {
            // The member table is read through the node after ObjectFind, because the lookup may
            // have replaced it.
            child.node_ = NodeRef(node_->members[at].value);
        }
    }
    return child;
}

JSONNode JSONNode::ElementAt(std::size_t index) const {
    JSONNode child = MissingChild();
    child.index_ = index;
    // kNoIndex marks a handle that is addressed by key, so it is not accepted as a position.
    if (node_ && index != kNoIndex && node_->kind == NodeKind::Array && index < node_->header.size) {
        child.node_ = NodeRef(node_->items[index]);
    }
    return child;
}

bool JSONNode::HasKey(std::string_view key) const {
    return node_ && node_->kind == NodeKind::Object && json_detail::ObjectFind(*node_.Get(), key) != kNotFound;
}

std::size_t JSONNode::Count() const { return node_ ? json_detail::ChildCount(*node_.Get()) : 0; }

std::vector<std::string> JSONNode::Keys() const {
    std::vector<std::string> keys;
    if (node_ && node_->kind == NodeKind::Object) {
        // ChildCount merges repeated keys, so it has to run before the member pointer is taken.
        const std::size_t n = json_detail::ChildCount(*node_.Get());
        const Member* m = node_->members;
        keys.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            keys.emplace_back(m[i].Key());
        }
    }
    return keys;
}

std::vector<std::pair<std::string, JSONNode>> JSONNode::Children() const {
    std::vector<std::pair<std::string, JSONNode>> out;
    if (!node_) {
        return out;
    }
    if (node_->kind == NodeKind::Array) {
        const std::size_t n = node_->header.size;
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Each child gets its parent and position as if it came from ElementAt, so assigning
            // through it writes back into this container. The position is not adjusted when
            // elements are erased later.
            JSONNode child{NodeRef(node_->items[i])};
            child.parent_ = node_;
            child.index_ = i;
            out.emplace_back(std::string(), std::move(child));
        }
    } else if (node_->kind == NodeKind::Object) {
        const std::size_t n = json_detail::ChildCount(*node_.Get());
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Member& m = node_->members[i];
            JSONNode child{NodeRef(m.value)};
            child.parent_ = node_;
            child.key_ = std::string(m.Key());
            // The pair builds its first part, a copy of the key, before its second part moves the
            // child away; std::move by itself changes nothing.
            out.emplace_back(child.key_, std::move(child));
        }
    }
    return out;
}

// --- kinds --------------------------------------------------------------------

JSONKind JSONNode::Kind() const { return node_ ? KindOf(*node_.Get()) : JSONKind::None; }

bool JSONNode::IsNull() const {
    const JSONKind kind = Kind();
    return kind == JSONKind::None || kind == JSONKind::Null;
}

// A handle without a node is not the same as anything, including itself.
bool JSONNode::SameNode(const JSONNode& other) const { return node_ && node_ == other.node_; }

// --- conversions --------------------------------------------------------------

std::int64_t JSONNode::AsLong() const {
    if (!node_) {
        return 0;
    }
    const Node& n = *node_.Get();
    switch (n.kind) {
        case NodeKind::Bool: return n.boolean ? 1 : 0;
        case NodeKind::Int: return n.integer;
        case NodeKind::UInt:
            // Unsigned values above 2^63 - 1 saturate instead of turning negative.
            return n.unsignedInteger > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                       ? std::numeric_limits<std::int64_t>::max()
                       : static_cast<std::int64_t>(n.unsignedInteger);
        case NodeKind::Double: return SaturateToLong(n.number);
        case NodeKind::String: {
            const std::string_view text = json_detail::TextOf(n);
            // The exact integer is tried first because a double holds only 53 bits:
            // "9007199254740993" would otherwise come back as 9007199254740992. Text such as "1e3"
            // or "12.7" falls through to the double and gives 1000 or 12, and
            // "99999999999999999999" saturates.
            if (auto exact = IntegerFromText<std::int64_t>(text)) {
                return *exact;
            }
            return SaturateToLong(NumberFromText(text).value_or(0.0));
        }
        default: return 0;
    }
}

int JSONNode::AsInt() const {
    const std::int64_t v = AsLong();
    // Clamped rather than cut to the low bits: 3000000000 gives 2147483647 where int has 32 bits.
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::uint64_t JSONNode::AsULong() const {
    if (!node_) {
        return 0;
    }
    const Node& n = *node_.Get();
    switch (n.kind) {
        case NodeKind::Bool: return n.boolean ? 1 : 0;
        case NodeKind::Int: return n.integer < 0 ? 0 : static_cast<std::uint64_t>(n.integer);
        case NodeKind::UInt: return n.unsignedInteger;
        case NodeKind::Double: return SaturateToULong(n.number);
        case NodeKind::String: {
            const std::string_view text = json_detail::TextOf(n);
            // from_chars refuses a minus sign for unsigned types, so "-5" takes the double path,
            // where it becomes 0.
            if (auto exact = IntegerFromText<std::uint64_t>(text)) {
                return *exact;
            }
            return SaturateToULong(NumberFromText(text).value_or(0.0));
        }
        default: return 0;
    }
}

double JSONNode::AsDouble() const {
    if (!node_) {
        return 0;
    }
    const Node& n = *node_.Get();
    switch (n.kind) {
        case NodeKind::Bool: return n.boolean ? 1.0 : 0.0;
        case NodeKind::Int: return static_cast<double>(n.integer);
        case NodeKind::UInt: return static_cast<double>(n.unsignedInteger);
        case NodeKind::Double: return n.number;
        case NodeKind::String: return NumberFromText(json_detail::TextOf(n)).value_or(0.0);
        default: return 0.0;
    }
}

float JSONNode::AsFloat() const {
    const double d = AsDouble();
    constexpr double kMax = std::numeric_limits<float>::max();
    // Casting a finite double beyond the float range is undefined, so 1e300 becomes the largest
    // float. Infinities and NaN have float counterparts and pass through the cast.
    if (std::isfinite(d) && std::fabs(d) > kMax) {
        return d > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    }
    return static_cast<float>(d);
}

bool JSONNode::AsBool() const {
    if (!node_) {
        return false;
    }
    const Node& n = *node_.Get();
    switch (n.kind) {
        case NodeKind::Bool: return n.boolean;
        case NodeKind::Int: return n.integer != 0;
        case NodeKind::UInt: return n.unsignedInteger != 0;
        case NodeKind::Double: return n.number != 0.0;  // NaN counts as set, like any other non-zero
        case NodeKind::String: {
            // " TRUE " is true, and so is any text that reads as a non-zero number, such as "2".
            // "0.0" and other words, "yes" among them, are false.
            const std::string_view t = Trim(json_detail::TextOf(n));
            if (EqualsIgnoreCase(t, "true")) return true;
            if (EqualsIgnoreCase(t, "false")) return false;
            return NumberFromText(t).value_or(0.0) != 0.0;
        }
        default: return false;
    }
}

std::string JSONNode::Value() const {
    if (!node_) {
        return std::string();
    }
    const Node& n = *node_.Get();
    switch (n.kind) {
        // A string comes back raw, without quotes or escapes; containers come back as compact JSON
        // text. None and null both give empty text, unlike ToString, which writes null as a word.
        case NodeKind::String: return std::string(json_detail::TextOf(n));
        case NodeKind::Bool: return n.boolean ? "true" : "false";
        case NodeKind::Int: return std::to_string(n.integer);
        case NodeKind::UInt: return std::to_string(n.unsignedInteger);
        case NodeKind::Double: return DoubleText(n.number);
        case NodeKind::Array:
        case NodeKind::Object: return ToString();
        default: return std::string();
    }
}

// --- changes ------------------------------------------------------------------

Node* JSONNode::ResolveParent() {
    // Finds the container this handle writes into and makes it fit the handle: an empty parent
    // becomes an array for an index or an object for a key. For root["a"][2] on an empty root,
    // materializing the pending parent makes root an object with a null "a", which then turns into
    // an array here. A parent that already holds another kind is left as it is, and null is
    // returned.
    if (!parent_ && pendingParent_) {
        if (!pendingParent_->Materialize()) {
            return nullptr;
        }
        // Later writes need not walk the chain again.
        parent_ = pendingParent_->node_;
        // The link is now direct, so the copied handle that stood for the missing parent can go.
        pendingParent_.reset();
    }
    if (!parent_) {
        return nullptr;
    }
    Node& parent = *parent_.Get();
    const bool empty = IsEmpty(parent);
    if (index_ != kNoIndex) {
        if (empty) {
            json_detail::SetEmptyArray(parent);
        }
        if (parent.kind != NodeKind::Array) {
            Log::Warning("JSONNode: cannot set element ", index_, " of a ", JSONKindName(KindOf(parent)));
            return nullptr;
        }
        return &parent;
    }
    if (empty) {
        json_detail::SetEmptyObject(parent);
    }
    if (parent.kind != NodeKind::Object) {
        Log::Warning("JSONNode: cannot set member \"", key_, "\" of a ", JSONKindName(KindOf(parent)));
        return nullptr;
    }
    return &parent;
}

// The node in this handle's slot of `parent`, padding an array with nulls and
// appending a null member when the slot is missing.
Node* JSONNode::SlotNodeIn(Node& parent) const {
    if (parent.kind == NodeKind::Array) {
        // Pads up to and including the slot: with size 2 and index 4, three nulls are pushed and
        // the last one is the slot.
        while (parent.header.size <= index_) {
            json_detail::ArrayPush(parent, NewNode(NodeKind::Null));
        }
        return parent.items[index_];
    }
    const std::size_t at = json_detail::ObjectFind(parent, key_);
    if (at != kNotFound) {
        return parent.members[at].value;
    }
    // The new node has no holder until ObjectPut takes a count for the parent. The pointer
    // returned is borrowed from the parent; Materialize takes its own count on it.
    Node* slot = NewNode(NodeKind::Null);
    json_detail::ObjectPut(parent, key_, slot);
    return slot;
}

void JSONNode::PlaceIn(Node& parent, const NodeRef& value) const {
    if (parent.kind == NodeKind::Array) {
        // Pads only up to the slot, unlike SlotNodeIn, because the value itself fills it: with
        // size 2 and index 4, two nulls are pushed and then the value. An index below the size
        // replaces the element there.
        while (parent.header.size < index_) {
            json_detail::ArrayPush(parent, NewNode(NodeKind::Null));
        }
        if (parent.header.size == index_) {
            json_detail::ArrayPush(parent, value.Get());
        } else {
            json_detail::ArraySet(parent, index_, value.Get());
        }
        return;
    }
    json_detail::ObjectPut(parent, key_, value.Get());
}

// Returns a node that can be written in place, creating the slot and any missing parents if
// needed. The node is remembered, so later calls return at once. Null means that some parent on
// the path has a kind that cannot take the key or index.
Node* JSONNode::Materialize() {
    if (node_) {
        return node_.Get();
    }
    if (!HasLink()) {
        // Without a link there is no container to write to, so the handle gets a node of its own.
        node_ = Make(NodeKind::None);
        return node_.Get();
    }
    Node* parent = ResolveParent();
    if (!parent) {
        return nullptr;
    }
    node_ = NodeRef(SlotNodeIn(*parent));
    return node_.Get();
}

// Copies the content into the existing node, so other handles on that node see the change.
// StoreNode on a linked handle instead puts another node in the slot, and handles on the old node
// keep the old value.
void JSONNode::WriteValue(const JSONNode& value) {
    Node* target = Materialize();
    // A missing value leaves the target's content as it was, and copying a node onto itself is
    // skipped.
    if (!target || !value.node_ || target == value.node_.Get()) {
        return;
    }
    CopyContent(*target, *value.node_.Get());
}

void JSONNode::StoreNode(const JSONNode& value) {
    if (!HasLink()) {
        WriteValue(value);
        return;
    }
    Node* parent = ResolveParent();
    if (!parent) {
        return;
    }
    // Decided before the slot exists, so a copy of the parent never holds it.
    NodeRef stored = ForStoring(value.node_, *parent);
    // `stored` holds its own count during the exchange, so the node survives even when it is the
    // very one being replaced, as in a["x"] = a["x"]. Afterwards this handle and the container
    // share it.
    PlaceIn(*parent, stored);
    node_ = std::move(stored);
}

// Binds to temporaries only, such as the handle root["a"] returns, so root["a"] = v writes into
// root rather than just redirecting that handle.
JSONNode& JSONNode::operator=(const JSONNode& value) && {
    StoreNode(value);
    return *this;
}

void JSONNode::Assign(const JSONNode& value) { StoreNode(value); }

JSONNode JSONNode::Add(const JSONNode& value) {
    // Adding through a missing handle creates its path first, so root["list"].Add(v) works on an
    // empty root.
    Node* self = Materialize();
    if (!self) {
        return JSONNode(Missing{});
    }
    if (IsEmpty(*self)) {
        json_detail::SetEmptyArray(*self);
    }
    if (self->kind != NodeKind::Array) {
        Log::Warning("JSONNode: cannot append to a ", JSONKindName(KindOf(*self)));
        return JSONNode(Missing{});
    }
    NodeRef stored = ForStoring(value.node_, *self);
    json_detail::ArrayPush(*self, stored.Get());
    JSONNode child{std::move(stored)};
    child.parent_ = node_;
    // Taken after the push, so it is the position of the new element; the returned handle can then
    // be assigned like one from ElementAt.
    child.index_ = self->header.size - 1;
    return child;
}

JSONNode JSONNode::Add(std::string_view key, const JSONNode& value) {
    Node* self = Materialize();
    if (!self) {
        return JSONNode(Missing{});
    }
    if (IsEmpty(*self)) {
        json_detail::SetEmptyObject(*self);
    }
    if (self->kind != NodeKind::Object) {
        Log::Warning("JSONNode: cannot add member \"", key, "\" to a ", JSONKindName(KindOf(*self)));
        return JSONNode(Missing{});
    }
    NodeRef stored = ForStoring(value.node_, *self);
    // An existing key keeps its position and gets the new value, so adding a key twice does not
    // produce two members.
    json_detail::ObjectPut(*self, key, stored.Get());
    JSONNode child{std::move(stored)};
    child.parent_ = node_;
    child.key_ = std::string(key);
    return child;
}

JSONNode JSONNode::Remove(std::string_view key) {
    // Works on the existing node only: removing from a missing path creates nothing and returns a
    // missing handle.
    if (node_ && node_->kind == NodeKind::Object) {
        const std::size_t at = json_detail::ObjectFind(*node_.Get(), key);
        if (at != kNotFound) {
            // The count is taken before ObjectErase drops the container's, so the node outlives
            // its removal. No parent is set, so later writes to the result do not reach the old
            // object.
            JSONNode removed{NodeRef(node_->members[at].value)};
            json_detail::ObjectErase(*node_.Get(), at);
            return removed;
        }
    }
    return JSONNode(Missing{});
}

JSONNode JSONNode::RemoveAt(std::size_t index) {
    if (node_ && index != kNoIndex && node_->kind == NodeKind::Array && index < node_->header.size) {
        // Held before the erase, as in Remove, so the element stays alive for the caller.
        JSONNode removed{NodeRef(node_->items[index])};
        json_detail::ArrayErase(*node_.Get(), index);
        return removed;
    }
    return JSONNode(Missing{});
}

JSONNode JSONNode::Clone() const {
    // Handled apart because DeepCopy turns none into null, and a clone of none should stay none.
    if (!node_ || node_->kind == NodeKind::None) {
        return JSONNode();
    }
    return JSONNode(NodeRef(DeepCopy(*node_.Get())));
}

// --- text ---------------------------------------------------------------------

std::string JSONNode::ToString() const { return ToString(-1); }

std::string JSONNode::ToString(int indent) const {
    std::string out;
    // None gives empty text, while a null node is written as null.
    if (node_ && node_->kind != NodeKind::None) {
        json_detail::WriteJSON(out, *node_.Get(), indent);
    }
    return out;
}

bool JSONNode::Equals(const JSONNode& other) const {
    // DeepEquals needs two nodes. A handle without one equals only another such handle or one
    // whose node is none or null.
    if (!node_ || !other.node_) {
        return IsNull() && other.IsNull();
    }
    return DeepEquals(*node_.Get(), *other.node_.Get());
}

std::ostream& operator<<(std::ostream& os, const JSONNode& node) {
    if (!node.Exists()) {
        return os << "<none>";
    }
    // ToString() without an indent writes the compact form.
    return os << node.ToString();
}

}  // namespace engine
