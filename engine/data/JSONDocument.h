#pragma once

// The storage under JSONNode: nodes that count their holders, the arena a
// parsed answer lives in, and the operations JSONNode builds on. Nothing
// outside engine/data includes this.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JSONNode.h"

namespace engine::json_detail {

enum class NodeKind : std::uint8_t { None, Null, Bool, Int, UInt, Double, String, Array, Object };

class JSONDocument;
struct KeyIndex;

struct Member {
    const char* key;
    std::uint32_t keyLength;
    bool ownsKey;  // key was allocated for this member (else it lives in the arena)
    Node* value;   // one holder's count
    std::string_view Key() const { return {key, keyLength}; }
};

// One node. Containers keep their children as pointers so a node never moves:
// every handle on it stays valid while the container grows. A parsed node, its
// children's table and its text sit in the arena of its document; what is
// written later is allocated on its own and freed with the node. A node is
// kept at 32 bytes, as a parsed answer is mostly nodes: the key index of a
// wide object rides in front of the object's own table of members instead.
struct Node {
    enum Flags : std::uint8_t {
        kOwnsText = 1,      // text is a std::string of its own
        kOwnsBuffer = 2,    // items/members were allocated for this node
        kUnsettled = 4,     // a parsed object whose repeated keys are not merged yet
        kValidText = 8,     // text known to be valid UTF-8
    };

    NodeHeader header;  // holders, size, arena
    NodeKind kind = NodeKind::None;
    std::uint8_t flags = 0;
    std::uint32_t capacity = 0;  // of an owned buffer
    union {
        bool boolean;
        std::int64_t integer;
        std::uint64_t unsignedInteger;
        double number;
        const char* text;
        std::string* ownedText;
        Node** items;
        Member* members;
    };

    Node() : integer(0) {}
};
static_assert(sizeof(Node) == 32, "a parsed answer is mostly nodes");

// An arena of nodes and bytes for one parsed text. It lives while any of its
// nodes has a holder.
class JSONDocument : public DocumentHeader {
public:
    JSONDocument() = default;
    JSONDocument(const JSONDocument&) = delete;
    JSONDocument& operator=(const JSONDocument&) = delete;
    ~JSONDocument();

    // Parses JSON text (at most JSONNode::kMaxParseDepth deep, at most
    // JSONNode::kMaxParseBytes long) into a new arena. On failure returns
    // null and sets the reader's message.
    static NodeRef Parse(std::string_view text, std::string& error);

    // `align` is a power of two, at most that of max_align_t.
    void* Allocate(std::size_t bytes, std::size_t align) {
        const std::size_t pad = static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(cursor_)) & (align - 1);
        if (pad + bytes > left_) {
            return AllocateInNewBlock(bytes);
        }
        void* at = cursor_ + pad;
        cursor_ += pad + bytes;
        left_ -= pad + bytes;
        return at;
    }
    // `refs` holders each: a parsed child is held by its parent alone.
    Node* NewNodes(std::size_t count, std::uint32_t refs = 0);
    // `count` nodes were placed in memory of the arena by hand.
    void Adopted(std::size_t count);
    const char* CopyText(std::string_view text);
    // Called as each node goes; the arena goes with the last.
    void NodeGone() noexcept;
    // The arena of a node, or null for a node of its own.
    static JSONDocument* Of(const Node& node) { return static_cast<JSONDocument*>(node.header.document); }
    // A node of the arena was written, or linked into another container:
    // its nodes are freed one by one from then on.
    static void Changed(const Node& node) {
        if (node.header.document) {
            node.header.document->changed = true;
        }
    }
    // Frees the arena when nothing outside it holds any of its nodes; true when done.
    bool FreeIfUnreferenced() noexcept;
    // A parsed object was given a table of members of its own (to carry its
    // key index) without being written: freed with the arena.
    void Indexed(Node& node) { indexed_.push_back(&node); }

private:
    void* AllocateInNewBlock(std::size_t bytes);

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::vector<std::size_t> blockSizes_;
    std::byte* cursor_ = nullptr;
    std::size_t left_ = 0;
    std::size_t nextBlock_ = 0;
    std::size_t live_ = 0;
    std::vector<Node*> indexed_;  // see Indexed()
};

// --- nodes --------------------------------------------------------------------

// A node of its own (not in an arena), without holders yet.
Node* NewNode(NodeKind kind = NodeKind::None);

std::string_view TextOf(const Node& node);
// The number of children (merging an unsettled object first).
std::size_t ChildCount(Node& node);
Node* ItemAt(const Node& array, std::size_t index);
Member* MembersOf(Node& object);  // settled

// Drops the content; the node reads as none.
void ClearContent(Node& node);
void SetNull(Node& node);
void SetBool(Node& node, bool value);
void SetInt(Node& node, std::int64_t value);
void SetUInt(Node& node, std::uint64_t value);
void SetDouble(Node& node, double value);
void SetText(Node& node, std::string_view text);
void SetEmptyArray(Node& node);
void SetEmptyObject(Node& node);
// Gives `to` the content of `from`, which is left none.
void MoveContent(Node& to, Node& from);
// A deep copy with no holders yet; none becomes null (a document never holds none).
Node* DeepCopy(const Node& node);

// Arrays.
void ArrayPush(Node& array, Node* child);               // takes a count on child
void ArraySet(Node& array, std::size_t index, Node* child);  // index < size
void ArrayErase(Node& array, std::size_t index);        // drops the count

// Objects. Find merges repeated keys of a parsed object first.
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
std::size_t ObjectFind(Node& object, std::string_view key);
// Replaces the value of `key` in its place, or appends it; takes a count on value.
void ObjectPut(Node& object, std::string_view key, Node* value);
void ObjectErase(Node& object, std::size_t at);  // drops the count

// --- text ---------------------------------------------------------------------

// The text the JSON library wrote before: compact (indent < 0) or pretty,
// invalid UTF-8 replaced by U+FFFD, non-finite numbers as null.
void WriteJSON(std::string& out, Node& node, int indent);

}  // namespace engine::json_detail
