#include "engine/data/JSONDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <new>

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace engine::json_detail {

// --- the key index of wide objects ------------------------------------------------

namespace {

constexpr std::size_t kIndexFrom = 16;

std::uint32_t HashKey(std::string_view key) {
    const std::size_t h = std::hash<std::string_view>{}(key);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

// Open addressing over member positions; a slot holds the key's hash and its
// position + 1 (0 is empty). Kept at most half full.
struct KeyIndex {
    std::vector<std::uint64_t> slots;
    std::size_t used = 0;

    static std::uint64_t Slot(std::uint32_t hash, std::size_t position) {
        return (static_cast<std::uint64_t>(hash) << 32) | static_cast<std::uint64_t>(position + 1);
    }

    void Reset(std::size_t members) {
        std::size_t size = 16;
        while (size < members * 2 + 2) {
            size *= 2;
        }
        slots.assign(size, 0);
        used = 0;
    }

    // The position of key, or kNotFound; `hash` is HashKey(key).
    std::size_t Find(const Member* members, std::string_view key, std::uint32_t hash) const {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const std::uint64_t slot = slots[i];
            if (slot == 0) {
                return kNotFound;
            }
            if (static_cast<std::uint32_t>(slot >> 32) == hash) {
                const std::size_t at = static_cast<std::uint32_t>(slot) - 1;
                if (members[at].Key() == key) {
                    return at;
                }
            }
        }
    }

    void Insert(std::uint32_t hash, std::size_t position) {
        const std::size_t mask = slots.size() - 1;
        std::size_t i = hash & mask;
        while (slots[i] != 0) {
            i = (i + 1) & mask;
        }
        slots[i] = Slot(hash, position);
        ++used;
    }
};

namespace {

// An object's own table of members (one written to, or a wide parsed one
// that was indexed) carries the object's key index just before it.
struct MembersHead {
    KeyIndex* index = nullptr;
};
static_assert(sizeof(MembersHead) % alignof(Member) == 0);

MembersHead* HeadOf(Member* members) { return reinterpret_cast<MembersHead*>(members) - 1; }

Member* NewMembers(std::size_t count) {
    void* raw = ::operator new(sizeof(MembersHead) + count * sizeof(Member));
    auto* head = new (raw) MembersHead();
    return reinterpret_cast<Member*>(head + 1);
}

void FreeMembers(Member* members) noexcept {
    if (members) {
        MembersHead* head = HeadOf(members);
        delete head->index;
        ::operator delete(head);
    }
}

}  // namespace

// --- the arena ------------------------------------------------------------------

namespace {

constexpr std::size_t kFirstBlock = 4096;
constexpr std::size_t kLargestBlock = std::size_t{64} << 20;
// Freed blocks are kept per thread (up to kKeptBytes) for the next answer,
// so a steady stream of answers does not map and fault in fresh pages.
constexpr std::size_t kKeptBytes = std::size_t{32} << 20;
constexpr std::size_t kKeptCount = 16;

struct KeptBlocks;
// Trivially destroyed, so still readable while statics (documents held by
// class-level handles) are destroyed after the thread's own objects.
thread_local bool keptBlocksGone = false;

struct KeptBlocks {
    std::vector<std::pair<std::unique_ptr<std::byte[]>, std::size_t>> blocks;
    std::size_t bytes = 0;
    ~KeptBlocks() { keptBlocksGone = true; }

    void Keep(std::unique_ptr<std::byte[]> block, std::size_t size) {
        if (bytes + size <= kKeptBytes && blocks.size() < kKeptCount) {
            bytes += size;
            blocks.emplace_back(std::move(block), size);
        }
    }

    // A kept block of at least `size` bytes, and its size; null when none.
    std::unique_ptr<std::byte[]> Take(std::size_t size, std::size_t& got) {
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (blocks[i].second >= size) {
                auto block = std::move(blocks[i].first);
                got = blocks[i].second;
                bytes -= got;
                blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(i));
                return block;
            }
        }
        return nullptr;
    }
};

// Null once the thread's kept blocks are gone.
KeptBlocks* Kept() {
    if (keptBlocksGone) {
        return nullptr;
    }
    thread_local KeptBlocks kept;
    return &kept;
}

}  // namespace

JSONDocument::~JSONDocument() {
    // Only an arena freed whole still has these tables: a node freed on its
    // own (after a change) took its table with it and reads as none here.
    for (Node* node : indexed_) {
        if (node->kind == NodeKind::Object && (node->flags & Node::kOwnsBuffer)) {
            FreeMembers(node->members);
        }
    }
    if (KeptBlocks* kept = Kept()) {
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            kept->Keep(std::move(blocks_[i]), blockSizes_[i]);
        }
    }
}

bool JSONDocument::FreeIfUnreferenced() noexcept {
    // Untouched since the parse and no handle left: every node of the arena
    // is held only by its parent, so the whole arena goes at once.
    if (handles != 0 || changed) {
        return false;
    }
    delete this;
    return true;
}

void* JSONDocument::AllocateInNewBlock(std::size_t bytes) {
    std::size_t block = std::max({bytes, nextBlock_, kFirstBlock});
    KeptBlocks* kept = Kept();
    std::unique_ptr<std::byte[]> reused = kept ? kept->Take(block, block) : nullptr;
    blocks_.push_back(reused ? std::move(reused) : std::unique_ptr<std::byte[]>(new std::byte[block]));
    blockSizes_.push_back(block);
    cursor_ = blocks_.back().get();
    left_ = block;
    nextBlock_ = std::min(block, kLargestBlock);
    void* at = cursor_;
    cursor_ += bytes;
    left_ -= bytes;
    return at;
}

void JSONDocument::Adopted(std::size_t count) { live_ += count; }

Node* JSONDocument::NewNodes(std::size_t count, std::uint32_t refs) {
    Node* nodes = static_cast<Node*>(Allocate(count * sizeof(Node), alignof(Node)));
    Node blank;
    blank.header.refs = refs;
    blank.header.document = this;
    for (std::size_t i = 0; i < count; ++i) {
        new (&nodes[i]) Node(blank);
    }
    live_ += count;
    return nodes;
}

const char* JSONDocument::CopyText(std::string_view text) {
    if (text.empty()) {
        return "";
    }
    char* at = static_cast<char*>(Allocate(text.size(), 1));
    std::memcpy(at, text.data(), text.size());
    return at;
}

void JSONDocument::NodeGone() noexcept {
    if (--live_ == 0) {
        delete this;
    }
}

namespace {

// The key index of an object, null when it has none.
KeyIndex* IndexOf(const Node& object) {
    return (object.flags & Node::kOwnsBuffer) && object.members ? HeadOf(object.members)->index : nullptr;
}

// (Re)builds the key index of an object with members; a parsed table is
// copied to one of the object's own first, to carry the index.
KeyIndex& Build(Node& object) {
    if (!(object.flags & Node::kOwnsBuffer)) {
        Member* own = NewMembers(object.header.size);
        std::memcpy(static_cast<void*>(own), object.members, sizeof(Member) * object.header.size);
        object.members = own;
        object.capacity = object.header.size;
        object.flags |= Node::kOwnsBuffer;
        if (JSONDocument* doc = JSONDocument::Of(object)) {
            doc->Indexed(object);
        }
    }
    KeyIndex*& index = HeadOf(object.members)->index;
    if (!index) {
        index = new KeyIndex();
    }
    index->Reset(object.header.size);
    for (std::size_t i = 0; i < object.header.size; ++i) {
        index->Insert(HashKey(object.members[i].Key()), i);
    }
    return *index;
}

void DropIndex(Node& object) {
    if ((object.flags & Node::kOwnsBuffer) && object.members) {
        KeyIndex*& index = HeadOf(object.members)->index;
        delete index;
        index = nullptr;
    }
}

// --- holders ----------------------------------------------------------------------

void Retain(Node* node) { ++node->header.refs; }

void Release(Node* node) {
    if (--node->header.refs == 0) {
        DestroyNode(node);
    }
}

void FreeNode(Node* node) noexcept {
    if (JSONDocument* doc = JSONDocument::Of(*node)) {
        doc->NodeGone();
    } else {
        delete node;
    }
}

bool IsPlainLeaf(const Node& node) {
    return node.kind != NodeKind::Array && node.kind != NodeKind::Object && !(node.flags & Node::kOwnsText);
}

// Lets go of one child; a plain leaf whose last holder this was is freed at
// once, any other such child is handed to `gone`.
void ReleaseChild(Node* child, std::vector<Node*>& gone) noexcept {
    if (--child->header.refs == 0) {
        if (IsPlainLeaf(*child)) {
            FreeNode(child);
        } else {
            gone.push_back(child);
        }
    }
}

// Frees what the node owns; children whose last holder this was are handed
// to `gone` (plain leaves are freed at once).
void DropContent(Node& node, std::vector<Node*>& gone) noexcept {
    if (node.kind == NodeKind::Array) {
        for (std::uint32_t i = 0; i < node.header.size; ++i) {
            ReleaseChild(node.items[i], gone);
        }
        if (node.flags & Node::kOwnsBuffer) {
            delete[] node.items;
        }
    } else if (node.kind == NodeKind::Object) {
        for (std::uint32_t i = 0; i < node.header.size; ++i) {
            Member& m = node.members[i];
            if (m.ownsKey) {
                delete[] m.key;
            }
            ReleaseChild(m.value, gone);
        }
        if (node.flags & Node::kOwnsBuffer) {
            FreeMembers(node.members);
        }
    } else if (node.kind == NodeKind::String && (node.flags & Node::kOwnsText)) {
        delete node.ownedText;
    }
    node.kind = NodeKind::None;
    node.flags = 0;
    node.header.size = 0;
    node.capacity = 0;
    node.integer = 0;
}

void DropAll(std::vector<Node*>& gone) noexcept {
    while (!gone.empty()) {
        Node* next = gone.back();
        gone.pop_back();
        DropContent(*next, gone);
        FreeNode(next);
    }
}

char* CopyKey(std::string_view key) {
    char* copy = new char[key.size() == 0 ? 1 : key.size()];
    if (!key.empty()) {
        std::memcpy(copy, key.data(), key.size());
    }
    return copy;
}

// Merges repeated keys of a parsed object: the first place, the last value.
void Settle(Node& object) {
    if (!(object.flags & Node::kUnsettled)) {
        return;
    }
    object.flags &= static_cast<std::uint8_t>(~Node::kUnsettled);
    Member* m = object.members;
    const std::size_t n = object.header.size;
    bool merged = false;
    if (n < kIndexFrom) {
        for (std::size_t j = 1; j < n; ++j) {
            for (std::size_t i = 0; i < j; ++i) {
                if (m[i].value && m[i].keyLength == m[j].keyLength && m[i].Key() == m[j].Key()) {
                    Release(m[i].value);
                    m[i].value = m[j].value;
                    m[j].value = nullptr;
                    merged = true;
                    break;
                }
            }
        }
    } else {
        const KeyIndex& index = Build(object);  // a repeated key lands at its first place
        m = object.members;
        for (std::size_t j = 0; j < n; ++j) {
            const std::size_t first = index.Find(m, m[j].Key(), HashKey(m[j].Key()));
            if (first != j) {
                Release(m[first].value);
                m[first].value = m[j].value;
                m[j].value = nullptr;
                merged = true;
            }
        }
    }
    if (!merged) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t j = 0; j < n; ++j) {
        if (m[j].value) {
            m[kept++] = m[j];
        } else if (m[j].ownsKey) {
            delete[] m[j].key;
        }
    }
    object.header.size = static_cast<std::uint32_t>(kept);
    DropIndex(object);
}

// Grows an object's table of members, keeping its key index.
Member* GrowMembers(Node& object, std::size_t needed) {
    const bool owned = object.flags & Node::kOwnsBuffer;
    if (owned && object.capacity >= needed) {
        return object.members;
    }
    const std::uint32_t size = object.header.size;
    const std::size_t grown = std::max<std::size_t>({needed, std::size_t{4}, std::size_t{size} * 2});
    Member* fresh = NewMembers(grown);
    if (size) {
        std::memcpy(static_cast<void*>(fresh), object.members, sizeof(Member) * size);
    }
    if (owned && object.members) {
        std::swap(HeadOf(fresh)->index, HeadOf(object.members)->index);
        FreeMembers(object.members);
    }
    object.capacity = static_cast<std::uint32_t>(grown);
    return fresh;
}

template <typename T>
T* Grow(T* buffer, std::uint32_t size, std::uint32_t& capacity, bool owned, std::size_t needed) {
    if (owned && capacity >= needed) {
        return buffer;
    }
    const std::size_t grown = std::max<std::size_t>({needed, std::size_t{4}, std::size_t{size} * 2});
    T* fresh = new T[grown];
    if (size) {
        std::memcpy(static_cast<void*>(fresh), buffer, sizeof(T) * size);
    }
    if (owned) {
        delete[] buffer;
    }
    capacity = static_cast<std::uint32_t>(grown);
    return fresh;
}

}  // namespace

void DropLastHandle(Node* node) noexcept {
    JSONDocument* doc = JSONDocument::Of(*node);
    if (doc && doc->FreeIfUnreferenced()) {
        return;
    }
    DestroyNode(node);
}

void DestroyNode(Node* node) noexcept {
    std::vector<Node*> gone;
    DropContent(*node, gone);
    FreeNode(node);
    DropAll(gone);
}

// --- nodes ------------------------------------------------------------------------

Node* NewNode(NodeKind kind) {
    Node* node = new Node();
    node->kind = kind;
    return node;
}

std::string_view TextOf(const Node& node) {
    if (node.kind != NodeKind::String) {
        return {};
    }
    if (node.flags & Node::kOwnsText) {
        return *node.ownedText;
    }
    return {node.text, node.header.size};
}

std::size_t ChildCount(Node& node) {
    if (node.kind == NodeKind::Object) {
        Settle(node);
        return node.header.size;
    }
    return node.kind == NodeKind::Array ? node.header.size : 0;
}

Node* ItemAt(const Node& array, std::size_t index) { return array.items[index]; }

Member* MembersOf(Node& object) {
    Settle(object);
    return object.members;
}

void ClearContent(Node& node) {
    JSONDocument::Changed(node);
    std::vector<Node*> gone;
    DropContent(node, gone);
    DropAll(gone);
}

void SetNull(Node& node) {
    ClearContent(node);
    node.kind = NodeKind::Null;
}

void SetBool(Node& node, bool value) {
    ClearContent(node);
    node.kind = NodeKind::Bool;
    node.boolean = value;
}

void SetInt(Node& node, std::int64_t value) {
    ClearContent(node);
    node.kind = NodeKind::Int;
    node.integer = value;
}

void SetUInt(Node& node, std::uint64_t value) {
    ClearContent(node);
    node.kind = NodeKind::UInt;
    node.unsignedInteger = value;
}

void SetDouble(Node& node, double value) {
    ClearContent(node);
    node.kind = NodeKind::Double;
    node.number = value;
}

void SetText(Node& node, std::string_view text) {
    auto* owned = new std::string(text);  // before clearing: text may be the node's own
    ClearContent(node);
    node.kind = NodeKind::String;
    node.flags = Node::kOwnsText;
    node.ownedText = owned;
}

void SetEmptyArray(Node& node) {
    ClearContent(node);
    node.kind = NodeKind::Array;
    node.items = nullptr;
}

void SetEmptyObject(Node& node) {
    ClearContent(node);
    node.kind = NodeKind::Object;
    node.members = nullptr;
}

void MoveContent(Node& to, Node& from) {
    ClearContent(to);
    to.kind = from.kind;
    to.flags = from.flags;
    to.header.size = from.header.size;
    to.capacity = from.capacity;
    to.integer = from.integer;  // an object's key index goes with its table
    from.kind = NodeKind::None;
    from.flags = 0;
    from.header.size = 0;
    from.capacity = 0;
    from.integer = 0;
}

Node* DeepCopy(const Node& source) {
    Node& src = const_cast<Node&>(source);  // merging repeated keys changes no reading
    Node* copy = NewNode();
    switch (src.kind) {
        case NodeKind::None:
        case NodeKind::Null: copy->kind = NodeKind::Null; break;
        case NodeKind::Bool:
        case NodeKind::Int:
        case NodeKind::UInt:
        case NodeKind::Double:
            copy->kind = src.kind;
            copy->integer = src.integer;
            break;
        case NodeKind::String:
            copy->kind = NodeKind::String;
            copy->ownedText = new std::string(TextOf(src));
            copy->flags = static_cast<std::uint8_t>(Node::kOwnsText | (src.flags & Node::kValidText));
            break;
        case NodeKind::Array:
            copy->kind = NodeKind::Array;
            copy->items = nullptr;
            for (std::uint32_t i = 0; i < src.header.size; ++i) {
                ArrayPush(*copy, DeepCopy(*src.items[i]));
            }
            break;
        case NodeKind::Object: {
            Settle(src);
            copy->kind = NodeKind::Object;
            copy->flags = Node::kOwnsBuffer;
            copy->members = src.header.size ? NewMembers(src.header.size) : nullptr;
            copy->capacity = src.header.size;
            for (std::uint32_t i = 0; i < src.header.size; ++i) {
                const Member& m = src.members[i];
                Node* value = DeepCopy(*m.value);
                Retain(value);
                copy->members[i] = Member{CopyKey(m.Key()), m.keyLength, true, value};
                copy->header.size = i + 1;
            }
            break;
        }
    }
    return copy;
}

// --- arrays -------------------------------------------------------------------------

void ArrayPush(Node& array, Node* child) {
    JSONDocument::Changed(array);
    JSONDocument::Changed(*child);
    Retain(child);
    array.items = Grow(array.items, array.header.size, array.capacity, array.flags & Node::kOwnsBuffer,
                       std::size_t{array.header.size} + 1);
    array.flags |= Node::kOwnsBuffer;
    array.items[array.header.size++] = child;
}

void ArraySet(Node& array, std::size_t index, Node* child) {
    JSONDocument::Changed(array);
    JSONDocument::Changed(*child);
    Retain(child);
    Node* old = array.items[index];
    array.items[index] = child;
    Release(old);
}

void ArrayErase(Node& array, std::size_t index) {
    JSONDocument::Changed(array);
    Node* old = array.items[index];
    std::memmove(array.items + index, array.items + index + 1, sizeof(Node*) * (array.header.size - index - 1));
    --array.header.size;
    Release(old);
}

// --- objects ------------------------------------------------------------------------

std::size_t ObjectFind(Node& object, std::string_view key) {
    Settle(object);
    const Member* m = object.members;
    const std::size_t n = object.header.size;
    if (n < kIndexFrom) {
        for (std::size_t i = 0; i < n; ++i) {
            if (m[i].keyLength == key.size() && m[i].Key() == key) {
                return i;
            }
        }
        return kNotFound;
    }
    const KeyIndex* index = IndexOf(object);
    if (!index) {
        index = &Build(object);
        m = object.members;
    }
    return index->Find(m, key, HashKey(key));
}

void ObjectPut(Node& object, std::string_view key, Node* value) {
    JSONDocument::Changed(object);
    JSONDocument::Changed(*value);
    Retain(value);
    const std::size_t at = ObjectFind(object, key);
    if (at != kNotFound) {
        Node* old = object.members[at].value;
        object.members[at].value = value;
        Release(old);
        return;
    }
    object.members = GrowMembers(object, std::size_t{object.header.size} + 1);
    object.flags |= Node::kOwnsBuffer;
    object.members[object.header.size] = Member{CopyKey(key), static_cast<std::uint32_t>(key.size()), true, value};
    ++object.header.size;
    if (KeyIndex* index = IndexOf(object)) {
        if ((index->used + 1) * 2 > index->slots.size()) {
            Build(object);
        } else {
            index->Insert(HashKey(key), object.header.size - 1);
        }
    }
}

void ObjectErase(Node& object, std::size_t at) {
    JSONDocument::Changed(object);
    Member removed = object.members[at];
    std::memmove(static_cast<void*>(object.members + at), object.members + at + 1,
                 sizeof(Member) * (object.header.size - at - 1));
    --object.header.size;
    DropIndex(object);
    if (removed.ownsKey) {
        delete[] removed.key;
    }
    Release(removed.value);
}

// --- parsing ------------------------------------------------------------------------

namespace {

// One reader per thread, kept between answers so its buffers are reused; a
// very large answer does not pin its buffers afterwards.
constexpr std::size_t kKeepReaderFor = std::size_t{16} << 20;

struct Reader {
    std::unique_ptr<simdjson::dom::parser> parser;
    std::unique_ptr<char[]> padded;
    std::size_t paddedCapacity = 0;

    simdjson::error_code Prepare() {
        if (!parser) {
            parser = std::make_unique<simdjson::dom::parser>(JSONNode::kMaxParseBytes);
            // The reader does not count an empty innermost container, the
            // tree builder counts every one: it enforces the limit itself.
            return parser->allocate(kFirstBlock, JSONNode::kMaxParseDepth + 1);
        }
        return simdjson::SUCCESS;
    }

    const char* Pad(std::string_view text) {
        const std::size_t needed = text.size() + simdjson::SIMDJSON_PADDING;
        if (needed > paddedCapacity) {
            padded.reset(new char[needed]);
            paddedCapacity = needed;
        }
        std::memcpy(padded.get(), text.data(), text.size());
        std::memset(padded.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
        return padded.get();
    }

    void Trim(std::size_t parsed) {
        if (parsed > kKeepReaderFor) {
            parser.reset();
            padded.reset();
            paddedCapacity = 0;
        }
    }
};

thread_local bool threadReaderGone = false;

struct ThreadReader {
    Reader reader;
    ~ThreadReader() { threadReaderGone = true; }
};

// Builds the arena from the reader's tape directly: one 64-bit word per
// value (the kind in the top byte), containers carrying their element count
// and the index past their end, so a small container costs a few loads and
// no iterator. The tape's layout is the reader's documented one. The walk
// keeps its own stack of open containers rather than recursing: answers
// nest hundreds deep, and returns that deep defeat the processor's return
// prediction.
class TreeFromTape {
public:
    TreeFromTape(JSONDocument& doc, const simdjson::dom::document& dom)
        : doc_(doc), tape_(dom.tape.get()), strings_(dom.string_buf.get()) {}

    bool TooDeep() const { return tooDeep_; }

    // Fills `root` from the value at tape index `at`.
    void Build(Node& root, std::size_t at) {
        Node* out = &root;
        std::size_t open = 0;  // containers around *out
        for (;;) {
            at = Open(*out, at, open);
            // The next value to fill: the next child of the innermost open
            // container, closing those that are done.
            out = nullptr;
            while (open > 0) {
                Frame& frame = stack_[open - 1];
                if (frame.next < frame.count) {
                    const std::uint32_t i = frame.next++;
                    out = &frame.children[i];
                    if (frame.members) {
                        const std::string_view key = StringAt(tape_[at]);
                        frame.members[i] = Member{KeyText(key, i), static_cast<std::uint32_t>(key.size()), false, out};
                        ++at;
                    }
                    break;
                }
                ++at;  // the closing word
                --open;
            }
            if (!out) {
                doc_.Adopted(adopted_);
                adopted_ = 0;
                return;
            }
        }
    }

private:
    struct Frame {
        Node* children;
        Member* members;  // null for an array
        std::uint32_t next;
        std::uint32_t count;
    };

    // Fills `out` from the value at `at`. A scalar, or an empty container,
    // returns the index past it; a container with children is pushed and
    // the index of its first child (or key) returned.
    std::size_t Open(Node& out, std::size_t at, std::size_t& open) {
        const std::uint64_t word = tape_[at];
        const char type = static_cast<char>(word >> 56);
        switch (type) {
            case '[':
            case '{': {
                const std::size_t end = static_cast<std::uint32_t>(word);  // past the closing word
                if (open >= JSONNode::kMaxParseDepth) {
                    tooDeep_ = true;
                    return end;
                }
                std::size_t n = (word >> 32) & simdjson::internal::JSON_COUNT_MASK;
                if (n == simdjson::internal::JSON_COUNT_MASK) {
                    n = CountFrom(at + 1, end - 1, type == '{');
                }
                out.header.size = static_cast<std::uint32_t>(n);
                if (type == '[') {
                    out.kind = NodeKind::Array;
                    if (n == 0) {
                        out.items = nullptr;
                        return end;
                    }
                    Node* children = Children(n, sizeof(Node*));
                    auto** items = reinterpret_cast<Node**>(children + n);
                    for (std::size_t i = 0; i < n; ++i) {
                        items[i] = &children[i];
                    }
                    out.items = items;
                    stack_[open++] = Frame{children, nullptr, 0, static_cast<std::uint32_t>(n)};
                } else {
                    out.kind = NodeKind::Object;
                    if (n == 0) {
                        out.members = nullptr;
                        return end;
                    }
                    if (n >= 2) {
                        out.flags = Node::kUnsettled;
                    }
                    Node* children = Children(n, sizeof(Member));
                    auto* members = reinterpret_cast<Member*>(children + n);
                    out.members = members;
                    stack_[open++] = Frame{children, members, 0, static_cast<std::uint32_t>(n)};
                }
                return at + 1;
            }
            case '"': {
                const std::string_view text = StringAt(word);
                out.kind = NodeKind::String;
                out.flags = Node::kValidText;
                out.text = doc_.CopyText(text);
                out.header.size = static_cast<std::uint32_t>(text.size());
                return at + 1;
            }
            case 'l':
                out.kind = NodeKind::Int;
                std::memcpy(&out.integer, &tape_[at + 1], sizeof(out.integer));
                return at + 2;
            case 'u':
                out.kind = NodeKind::UInt;
                std::memcpy(&out.unsignedInteger, &tape_[at + 1], sizeof(out.unsignedInteger));
                return at + 2;
            case 'd':
                out.kind = NodeKind::Double;
                std::memcpy(&out.number, &tape_[at + 1], sizeof(out.number));
                return at + 2;
            case 't':
            case 'f':
                out.kind = NodeKind::Bool;
                out.boolean = type == 't';
                return at + 1;
            default: out.kind = NodeKind::Null; return at + 1;
        }
    }

    // `n` children held by their parent, followed in the same allocation by
    // the parent's table of them (`entry` bytes each).
    Node* Children(std::size_t n, std::size_t entry) {
        static_assert(sizeof(Node) % alignof(Member) == 0 && sizeof(Node) % alignof(Node*) == 0);
        Node* nodes = static_cast<Node*>(doc_.Allocate(n * (sizeof(Node) + entry), alignof(Node)));
        adopted_ += n;
        for (std::size_t i = 0; i < n; ++i) {
            Node* node = new (&nodes[i]) Node();
            node->header.refs = 1;
            node->header.document = &doc_;
        }
        return nodes;
    }

    std::string_view StringAt(std::uint64_t word) const {
        const std::uint8_t* at = strings_ + (word & simdjson::internal::JSON_VALUE_MASK);
        std::uint32_t length = 0;
        std::memcpy(&length, at, sizeof(length));
        return {reinterpret_cast<const char*>(at + sizeof(length)), length};
    }

    static std::size_t Skip(const std::uint64_t* tape, std::size_t at) {
        const std::uint64_t word = tape[at];
        switch (static_cast<char>(word >> 56)) {
            case '[':
            case '{': return static_cast<std::uint32_t>(word);
            case 'l':
            case 'u':
            case 'd': return at + 2;
            default: return at + 1;
        }
    }

    // The count of a container too large for the tape's count field.
    std::size_t CountFrom(std::size_t at, std::size_t close, bool object) const {
        std::size_t n = 0;
        while (at < close) {
            if (object) {
                ++at;  // the key
            }
            at = Skip(tape_, at);
            ++n;
        }
        return n;
    }

    // Parsed keys are never written in place, so members of the many small
    // records of one answer share one arena copy of each short key. Records
    // of one shape repeat a key at the same place, so the place (and the
    // length) picks the slot, and the members of a wide object, each its own
    // key, only crowd the slots of the late places.
    const char* KeyText(std::string_view key, std::uint32_t place) {
        if (key.size() > kKeptKeyLength || key.empty()) {
            return doc_.CopyText(key);
        }
        SeenKey& seen = seenKeys_[(std::min<std::uint32_t>(place, 7) << 3) | (key.size() & 7)];
        if (seen.length == key.size()) {
            bool same = true;
            for (std::size_t i = 0; i < key.size(); ++i) {
                same &= seen.text[i] == key[i];
            }
            if (same) {
                return seen.text;
            }
        }
        const char* copy = doc_.CopyText(key);
        seen = SeenKey{copy, key.size()};
        return copy;
    }

    static constexpr std::size_t kKeptKeyLength = 32;
    static constexpr std::size_t kSeenKeys = 64;  // 8 places by 8 lengths
    struct SeenKey {
        const char* text = nullptr;
        std::size_t length = 0;
    };

    JSONDocument& doc_;
    const std::uint64_t* tape_;
    const std::uint8_t* strings_;
    bool tooDeep_ = false;
    std::size_t adopted_ = 0;  // children placed, counted into the arena once at the end
    SeenKey seenKeys_[kSeenKeys];
    Frame stack_[JSONNode::kMaxParseDepth];
};

// The slow reader for the rare text the fast one refuses for a number: an
// integer beyond 64 bits reads as the nearest double, as it always did, and
// a number beyond double's range stays an error. The rest of the text is
// checked as strictly. Builds nodes of their own, not an arena.
class TreeFromEvents {
public:
    using J = nlohmann::json;

    bool null() { return Put(NewNode(NodeKind::Null)); }
    bool boolean(bool v) {
        Node* node = NewNode(NodeKind::Bool);
        node->boolean = v;
        return Put(node);
    }
    bool number_integer(J::number_integer_t v) {
        Node* node = NewNode(NodeKind::Int);
        node->integer = v;
        return Put(node);
    }
    bool number_unsigned(J::number_unsigned_t v) {
        Node* node = NewNode(NodeKind::UInt);
        node->unsignedInteger = v;
        return Put(node);
    }
    bool number_float(J::number_float_t v, const J::string_t&) {
        Node* node = NewNode(NodeKind::Double);
        node->number = v;
        return Put(node);
    }
    bool string(J::string_t& v) {
        Node* node = NewNode(NodeKind::String);
        node->ownedText = new std::string(std::move(v));
        node->flags = Node::kOwnsText | Node::kValidText;
        return Put(node);
    }
    bool binary(J::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(NewNode(NodeKind::Object)); }
    bool key(J::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Open(NewNode(NodeKind::Array)); }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const std::exception& ex) {
        error_ = ex.what();
        return false;
    }

    NodeRef& Root() { return root_; }
    const std::string& Error() const { return error_; }

private:
    bool Open(Node* container) {
        if (stack_.size() >= JSONNode::kMaxParseDepth) {
            NodeRef drop(container);
            error_ = "JSON nested deeper than " + std::to_string(JSONNode::kMaxParseDepth) + " levels";
            return false;
        }
        if (!Put(container)) {
            return false;
        }
        stack_.push_back(container);
        return true;
    }

    bool Put(Node* node) {
        if (stack_.empty()) {
            root_ = NodeRef(node);
            return true;
        }
        Node* top = stack_.back();
        if (top->kind == NodeKind::Array) {
            ArrayPush(*top, node);
        } else {
            ObjectPut(*top, key_, node);
        }
        return true;
    }

    NodeRef root_;
    std::vector<Node*> stack_;  // owned through root_, alive for the parse only
    std::string key_;
    std::string error_;
};

NodeRef ParseWithEvents(std::string_view text, std::string& error) {
    TreeFromEvents builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& ex) {
        error = ex.what();
        return NodeRef();
    }
    if (!ok || !builder.Root()) {
        error = builder.Error().empty() ? std::string("not JSON") : builder.Error();
        return NodeRef();
    }
    return std::move(builder.Root());
}

}  // namespace

NodeRef JSONDocument::Parse(std::string_view text, std::string& error) {
    Reader spare;  // only for a parse after the thread's own reader is gone
    Reader* current = &spare;
    if (!threadReaderGone) {
        thread_local ThreadReader thread;
        current = &thread.reader;
    }
    Reader& reader = *current;
    if (text.size() > JSONNode::kMaxParseBytes) {
        error = "JSON text longer than " + std::to_string(JSONNode::kMaxParseBytes) + " bytes";
        return NodeRef();
    }
    simdjson::error_code code = reader.Prepare();
    simdjson::dom::element root;
    if (code == simdjson::SUCCESS) {
        code = reader.parser->parse(reader.Pad(text), text.size(), false).get(root);
    }
    if (code != simdjson::SUCCESS) {
        reader.Trim(text.size());
        if (code == simdjson::NUMBER_ERROR) {
            return ParseWithEvents(text, error);
        }
        error = simdjson::error_message(code);
        return NodeRef();
    }
    auto* doc = new JSONDocument();
    // Most answers need four to five bytes of nodes per byte of text.
    doc->nextBlock_ = std::clamp(text.size() * 5, kFirstBlock, kLargestBlock);
    Node* top = doc->NewNodes(1);
    NodeRef result(top);
    TreeFromTape builder(*doc, reader.parser->doc);
    builder.Build(*top, 1);  // tape word 0 is the root's frame
    reader.Trim(text.size());
    if (builder.TooDeep()) {
        error = "JSON nested deeper than " + std::to_string(JSONNode::kMaxParseDepth) + " levels";
        return NodeRef();
    }
    return result;
}

// --- text ---------------------------------------------------------------------------

namespace {

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

void WriteText(std::string& out, std::string_view text, bool knownValid) {
    if (!knownValid && !simdjson::validate_utf8(text.data(), text.size())) {
        // The library's own replacement of invalid bytes, to the byte.
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '"';
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!NeedsEscape(c)) {
            continue;
        }
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default: {
                static constexpr char kHex[] = "0123456789abcdef";
                const char escaped[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                out.append(escaped, 6);
                break;
            }
        }
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

template <typename T>
void WriteInteger(std::string& out, T value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

void WriteNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, end);
}

void Indent(std::string& out, std::size_t count) { out.append(count, ' '); }

void Write(std::string& out, Node& node, int step, std::size_t current) {
    const bool pretty = step >= 0;
    switch (node.kind) {
        case NodeKind::None:
        case NodeKind::Null: out += "null"; return;
        case NodeKind::Bool: out += node.boolean ? "true" : "false"; return;
        case NodeKind::Int: WriteInteger(out, node.integer); return;
        case NodeKind::UInt: WriteInteger(out, node.unsignedInteger); return;
        case NodeKind::Double: WriteNumber(out, node.number); return;
        case NodeKind::String: WriteText(out, TextOf(node), node.flags & Node::kValidText); return;
        case NodeKind::Array: {
            if (node.header.size == 0) {
                out += "[]";
                return;
            }
            const std::size_t inner = current + static_cast<std::size_t>(pretty ? step : 0);
            out += pretty ? "[\n" : "[";
            for (std::uint32_t i = 0; i < node.header.size; ++i) {
                if (i > 0) {
                    out += pretty ? ",\n" : ",";
                }
                if (pretty) {
                    Indent(out, inner);
                }
                Write(out, *node.items[i], step, inner);
            }
            if (pretty) {
                out += '\n';
                Indent(out, current);
            }
            out += ']';
            return;
        }
        case NodeKind::Object: {
            Settle(node);
            if (node.header.size == 0) {
                out += "{}";
                return;
            }
            const std::size_t inner = current + static_cast<std::size_t>(pretty ? step : 0);
            out += pretty ? "{\n" : "{";
            for (std::uint32_t i = 0; i < node.header.size; ++i) {
                const Member& m = node.members[i];
                if (i > 0) {
                    out += pretty ? ",\n" : ",";
                }
                if (pretty) {
                    Indent(out, inner);
                }
                // Parsed keys were checked by the reader; written ones are checked here.
                WriteText(out, m.Key(), !m.ownsKey);
                out += pretty ? ": " : ":";
                Write(out, *m.value, step, inner);
            }
            if (pretty) {
                out += '\n';
                Indent(out, current);
            }
            out += '}';
            return;
        }
    }
}

}  // namespace

void WriteJSON(std::string& out, Node& node, int indent) { Write(out, node, indent < 0 ? -1 : indent, 0); }

}  // namespace engine::json_detail
