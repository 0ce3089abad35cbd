#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// What a JSONNode refers to. None means "no node at all": a failed parse, a
// missing member or element, or a default-constructed handle.
enum class JSONKind { None, Null, Object, Array, String, Number, Bool };

const char* JSONKindName(JSONKind kind);

class JSONNode;

namespace json_detail {
template <typename T>
concept CharLike = std::same_as<T, char> || std::same_as<T, signed char> || std::same_as<T, unsigned char> ||
                   std::same_as<T, wchar_t> || std::same_as<T, char8_t> || std::same_as<T, char16_t> ||
                   std::same_as<T, char32_t>;

template <typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !CharLike<T>;

// The plain values a node can be built from or assigned.
template <typename T>
concept Scalar = Integer<std::remove_cvref_t<T>> || std::floating_point<std::remove_cvref_t<T>> ||
                 std::same_as<std::remove_cvref_t<T>, bool> || std::same_as<std::remove_cvref_t<T>, std::nullptr_t> ||
                 (std::convertible_to<T, std::string_view> && !std::same_as<std::remove_cvref_t<T>, JSONNode>);

// Nodes count their holders (handles and the containers they sit in). The
// counts are not atomic: a document belongs to one thread at a time.
struct DocumentHeader {
    std::size_t handles = 0;  // handles on nodes of the document
    bool changed = false;     // a node was written or linked elsewhere since the parse
};
struct NodeHeader {
    std::uint32_t refs = 0;
    std::uint32_t size = 0;              // elements, members, or bytes of an arena text
    DocumentHeader* document = nullptr;  // the arena holding the node; null for a node of its own
};
struct Node;
void DestroyNode(Node* node) noexcept;
void DropLastHandle(Node* node) noexcept;

// An owning pointer on a node; the node goes when its last holder does.
class NodeRef {
public:
    NodeRef() noexcept = default;
    explicit NodeRef(Node* node) noexcept : node_(node) { Retain(); }
    NodeRef(const NodeRef& other) noexcept : node_(other.node_) { Retain(); }
    NodeRef(NodeRef&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
    ~NodeRef() { Release(); }
    NodeRef& operator=(const NodeRef& other) noexcept {
        NodeRef(other).Swap(*this);
        return *this;
    }
    NodeRef& operator=(NodeRef&& other) noexcept {
        NodeRef(std::move(other)).Swap(*this);
        return *this;
    }
    void Swap(NodeRef& other) noexcept { std::swap(node_, other.node_); }
    void Reset() noexcept { NodeRef().Swap(*this); }
    Node* Get() const noexcept { return node_; }
    Node* operator->() const noexcept { return node_; }
    explicit operator bool() const noexcept { return node_ != nullptr; }
    friend bool operator==(const NodeRef& a, const NodeRef& b) noexcept { return a.node_ == b.node_; }

private:
    NodeHeader* Header() const noexcept;
    void Retain() const noexcept {
        if (node_) {
            NodeHeader* header = Header();
            ++header->refs;
            if (header->document) {
                ++header->document->handles;
            }
        }
    }
    void Release() noexcept {
        if (node_) {
            NodeHeader* header = Header();
            if (header->document) {
                --header->document->handles;
            }
            if (--header->refs == 0) {
                DropLastHandle(node_);
            }
        }
        node_ = nullptr;
    }

    Node* node_ = nullptr;
};
}  // namespace json_detail

// A handle on a node of a JSON document. Parsed text becomes a compact
// document of our own (read by simdjson, every node of one answer in one
// arena, strings unescaped once, members in document order); written nodes
// change in place. Handles behave like references into a DOM:
//
// - Copying a JSONNode gives a second handle on the same node; Clone() makes an
//   independent deep copy.
// - Reading never changes the document: node["missing"] and arr[99] give a
//   handle that reads as null (== nullptr, IsNull(), !Exists()) and reads every
//   conversion as 0 / false / "". Writing through such a handle inserts it, and
//   any missing parents as objects: root["a"]["b"] = 5 builds {"a":{"b":5}}.
// - Assigning a value (number, bool, text, nullptr) writes it into the node the
//   handle refers to, so every handle on that node sees it.
// - Assigning a handle to a named handle (`JSONNode a = x; a = y;`) rebinds the
//   name, as for any value type. Assigning a handle to a child expression
//   (`root["k"] = other;`) or calling Assign() puts `other`'s node into that
//   place of the document; the two then share it. If that would make a node
//   contain itself, a deep copy is stored instead. A none or missing value is
//   stored as JSON null.
// - Constness is shallow, as for a pointer: a const handle still reads a node
//   others may change.
//
// Conversions are lenient and never throw:
// - AsLong/AsInt/AsULong: integers exactly; a fraction truncated toward zero;
//   values out of range saturate (NaN reads 0); true/false read 1/0; a string is
//   parsed as a number ("12", " 1e3 ") and reads 0 when it is not one.
// - AsDouble/AsFloat: the same readings as floating point (AsFloat saturates at
//   the float range).
// - AsBool: a bool as itself; a number is true when it is not 0; a string
//   "true"/"false" (any letter case) as that, otherwise its number reading != 0.
// - Value(): a string's content; a number's shortest round-trip text (5, 0.1,
//   1e+20); "true"/"false"; the compact JSON text of an array or object; "" for
//   null and none.
// - Only explicit conversions exist (static_cast<int>, <std::int64_t>,
//   <std::uint64_t>, <double>, <float>, <std::string>). There is deliberately no
//   conversion to bool: `if (node)` does not compile, say Exists() or AsBool().
//
// A document is not thread-safe; hand a whole document to one thread at a time.
class JSONNode {
public:
    // A standalone none node. Writing into it (node["k"] = 1, node = 5, Add)
    // turns it into the written kind.
    JSONNode();
    JSONNode(std::nullptr_t);
    JSONNode(bool value);
    JSONNode(const char* text);
    JSONNode(std::string_view text);
    JSONNode(std::string text);
    template <json_detail::Integer T>
    JSONNode(T value) : JSONNode(FromInteger(value)) {}
    // A float is kept as the double closest to its shortest decimal text, so
    // 0.1f is written back as 0.1 and still reads back as 0.1f.
    JSONNode(float value);
    JSONNode(double value);
    JSONNode(long double value) : JSONNode(static_cast<double>(value)) {}

    JSONNode(const JSONNode&) = default;
    JSONNode(JSONNode&&) noexcept = default;
    ~JSONNode() = default;

    // On a named handle: rebinds it.
    JSONNode& operator=(const JSONNode&) & = default;
    JSONNode& operator=(JSONNode&&) & noexcept = default;
    // On a child expression (`root["k"] = node`): stores the node there.
    JSONNode& operator=(const JSONNode& value) &&;

    // Writes a plain value into the referred node (inserting it if missing).
    template <json_detail::Scalar T>
    JSONNode& operator=(T&& value) {
        WriteValue(JSONNode(std::forward<T>(value)));
        return *this;
    }

    // Puts `value`'s node into the place this handle refers to (see above).
    // On a standalone handle the content is deep-copied into its node.
    void Assign(const JSONNode& value);

    static JSONNode Object();
    static JSONNode Array();

    // Never throws. Empty or blank text reads as the empty string; a bare word
    // that is not JSON and has none of { } [ ] : , " reads as that (trimmed)
    // string; "null" as JSON null. Any other text the reader rejects gives a
    // none node and, when `error` is given, the reader's message. Outside text
    // is bounded: more than kMaxParseDepth nested arrays and objects, more
    // than kMaxParseBytes of text, or invalid UTF-8 anywhere is rejected. A
    // leading byte-order mark is skipped, and so is everything from a NUL byte
    // on (a NUL inside a string is refused). A number beyond the range of
    // double makes the text unreadable (alone it is a bare word like any
    // other); an integer beyond 64 bits reads as the nearest double. A
    // repeated key keeps its first place and takes the last value.
    static JSONNode Parse(std::string_view text, std::string* error = nullptr);
    static constexpr std::size_t kMaxParseDepth = 512;
    static constexpr std::size_t kMaxParseBytes = std::size_t{128} << 20;

    // The number a text spells, read the way string nodes are read as numbers:
    // blanks around it, a sign, a decimal point and an exponent allowed; no
    // locale. nullopt when the text is not a finite number.
    static std::optional<double> NumberFromText(std::string_view text);

    // --- navigation -------------------------------------------------------
    JSONNode operator[](std::string_view key) const;
    template <std::integral I>
    JSONNode operator[](I index) const {
        if constexpr (std::is_signed_v<I>) {
            if (index < 0) {
                return ElementAt(kNoIndex);
            }
        }
        return ElementAt(static_cast<std::uint64_t>(index) > kMaxIndex ? kNoIndex : static_cast<std::size_t>(index));
    }

    bool HasKey(std::string_view key) const;
    // Members of an object or elements of an array; 0 for every other kind.
    std::size_t Count() const;
    std::vector<std::string> Keys() const;
    // A snapshot of the children in document order: (key, child) for objects,
    // ("", element) for arrays, nothing otherwise. Changing the document while
    // looping is safe; the loop keeps walking the snapshot.
    std::vector<std::pair<std::string, JSONNode>> Children() const;

    // --- kinds ------------------------------------------------------------
    JSONKind Kind() const;
    bool Exists() const { return Kind() != JSONKind::None; }
    bool IsNull() const;  // JSON null, missing and none
    bool IsObject() const { return Kind() == JSONKind::Object; }
    bool IsArray() const { return Kind() == JSONKind::Array; }
    bool IsString() const { return Kind() == JSONKind::String; }
    bool IsNumber() const { return Kind() == JSONKind::Number; }
    bool IsBool() const { return Kind() == JSONKind::Bool; }
    // True when two handles refer to the same node (not merely equal content).
    bool SameNode(const JSONNode& other) const;

    // --- conversions (see the class comment) --------------------------------
    int AsInt() const;
    std::int64_t AsLong() const;
    std::uint64_t AsULong() const;
    double AsDouble() const;
    float AsFloat() const;
    bool AsBool() const;
    std::string Value() const;

    explicit operator int() const { return AsInt(); }
    explicit operator std::int64_t() const { return AsLong(); }
    explicit operator std::uint64_t() const { return AsULong(); }
    explicit operator double() const { return AsDouble(); }
    explicit operator float() const { return AsFloat(); }
    explicit operator std::string() const { return Value(); }

    // --- changes ------------------------------------------------------------
    // Appends to an array (a null or none node becomes an array); returns the
    // new element. On any other kind nothing changes and a none node is returned.
    JSONNode Add(const JSONNode& value);
    // Sets a member of an object (a null or none node becomes an object),
    // replacing an existing one in its place; returns the member.
    JSONNode Add(std::string_view key, const JSONNode& value);
    // Removes a member or element; returns it (none when there was nothing).
    JSONNode Remove(std::string_view key);
    template <std::integral I>
    JSONNode Remove(I index) {
        if constexpr (std::is_signed_v<I>) {
            if (index < 0) {
                return JSONNode(Missing{});
            }
        }
        return RemoveAt(static_cast<std::uint64_t>(index) > kMaxIndex ? kNoIndex : static_cast<std::size_t>(index));
    }

    JSONNode Clone() const;

    // Compact JSON text; ToString(indent) pretty-prints. A none node gives "".
    std::string ToString() const;
    std::string ToString(int indent) const;

    // Deep equality: null, missing and none are all equal; numbers compare by
    // value (5 == 5.0); object members compare regardless of order.
    friend bool operator==(const JSONNode& a, const JSONNode& b) { return a.Equals(b); }
    friend bool operator==(const JSONNode& a, std::nullptr_t) { return a.IsNull(); }
    template <json_detail::Scalar T>
    friend bool operator==(const JSONNode& a, const T& b) {
        return a.Equals(JSONNode(b));
    }
    friend std::ostream& operator<<(std::ostream& os, const JSONNode& node);

private:
    struct Missing {};
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
    static constexpr std::uint64_t kMaxIndex = static_cast<std::uint64_t>(-1) / 2;

    explicit JSONNode(Missing) {}
    explicit JSONNode(json_detail::NodeRef node) : node_(std::move(node)) {}

    template <typename T>
    static JSONNode FromInteger(T value) {
        if constexpr (std::is_signed_v<T>) {
            return FromSigned(static_cast<std::int64_t>(value));
        } else {
            return FromUnsigned(static_cast<std::uint64_t>(value));
        }
    }
    static JSONNode FromSigned(std::int64_t value);
    static JSONNode FromUnsigned(std::uint64_t value);

    JSONNode ElementAt(std::size_t index) const;
    JSONNode RemoveAt(std::size_t index);
    JSONNode MissingChild() const;
    bool HasLink() const { return parent_ || pendingParent_; }
    // The container this handle's slot lives in, made an object or array when it
    // was null or none (and created when missing itself). Null when it cannot
    // hold the slot. PlaceIn then finds or appends the slot and stores a node.
    json_detail::Node* ResolveParent();
    json_detail::Node* SlotNodeIn(json_detail::Node& parent) const;
    void PlaceIn(json_detail::Node& parent, const json_detail::NodeRef& value) const;
    json_detail::Node* Materialize();
    void WriteValue(const JSONNode& value);
    void StoreNode(const JSONNode& value);
    bool Equals(const JSONNode& other) const;

    json_detail::NodeRef node_;                // empty for a missing child
    json_detail::NodeRef parent_;              // where a child was looked up
    std::shared_ptr<JSONNode> pendingParent_;  // ... when that parent is missing too
    std::string key_;
    std::size_t index_ = kNoIndex;             // array slot, or kNoIndex for key_
};

namespace json_detail {
// The count sits at the start of every node.
inline NodeHeader* NodeRef::Header() const noexcept { return reinterpret_cast<NodeHeader*>(node_); }
}  // namespace json_detail

}  // namespace engine
