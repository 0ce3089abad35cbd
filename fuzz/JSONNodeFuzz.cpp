// Fuzz target over JSONNode::Parse: every node read through every conversion,
// every member looked up by its key, the text written back and read again,
// a member written into every object of a copy, and the whole result held
// against the JSON library's own reading of the same text (the reader the
// node used before), rule for rule.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"

using engine::JSONKind;
using engine::JSONNode;

namespace {

// The length goes in through %.*s, so detail needs no terminating zero and may point straight into
// the raw input. Printing stops early at a zero byte inside it.
[[noreturn]] void Fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "JSONNode fuzz: %s %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void Check(bool ok, const char* what, std::string_view detail = {}) {
    if (!ok) {
        Fail(what, detail);
    }
}

// JSON itself counts only space, tab, line feed and carriage return as whitespace. Form feed and
// vertical tab must be trimmed here, or the library would refuse text that the lenient rules
// accept.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Counts nested containers, with a scalar as 0: 5 gives 0, [] gives 1 and [[1]] gives 2.
std::size_t Depth(const nlohmann::ordered_json& j) {
    std::size_t deepest = 0;
    if (j.is_structured()) {
        for (const auto& child : j) {
            deepest = std::max(deepest, Depth(child));
        }
        return deepest + 1;
    }
    return 0;
}

bool HasNonFinite(const JSONNode& node) {
    if (node.IsNumber()) {
        const double d = node.AsDouble();
        // The difference is 0 for a finite number. For infinity or NaN it is NaN, which compares
        // unequal to 0.
        return d - d != 0;  // inf or nan
    }
    for (const auto& [key, child] : node.Children()) {
        if (HasNonFinite(child)) return true;
    }
    return false;
}

// Reads a node every way the game does; none of it may change the document.
void ReadEverything(const JSONNode& node, std::size_t depth) {
    Check(depth <= JSONNode::kMaxParseDepth + 1, "deeper than the limit");
    (void)node.AsInt();
    (void)node.AsLong();
    (void)node.AsULong();
    (void)node.AsDouble();
    (void)node.AsFloat();
    (void)node.AsBool();
    const std::string value = node.Value();
    if (node.IsString()) {
        (void)JSONNode::NumberFromText(value);
    }
    // Taken before the lookups below, so that the later comparisons show whether reading a missing
    // member or index added one.
    const std::size_t count = node.Count();
    const auto children = node.Children();
    Check(children.size() == count, "Count and Children disagree");
    if (node.IsObject()) {
        const auto keys = node.Keys();
        Check(keys.size() == count, "Keys and Count disagree");
        for (std::size_t i = 0; i < count; ++i) {
            Check(keys[i] == children[i].first, "Keys and Children disagree");
            Check(node.HasKey(keys[i]), "a key is not found", keys[i]);
            // Asks for the same node and not for an equal one: in {"a":1,"b":1} a lookup of "b"
            // that found the member "a" would pass a comparison of values.
            Check(node[keys[i]].SameNode(children[i].second), "lookup finds another node", keys[i]);
            // Compares each key with those before it. Text such as {"a":1,"a":2} may repeat a key,
            // but the parsed object must hold it once.
            for (std::size_t j = 0; j < i; ++j) {
                Check(keys[j] != keys[i], "a repeated key survived", keys[i]);
            }
        }
        const JSONNode missing = node["\x01missing"];
        // The input may really contain this key, and then finding it is right.
        Check(!missing.Exists() || node.HasKey("\x01missing"), "a missing key exists");
        Check(node.Count() == count, "reading a missing key inserted it");
    }
    if (node.IsArray()) {
        Check(!node[count].Exists(), "past the end exists");
        Check(!node[-1].Exists(), "a negative index exists");
        Check(node.Count() == count, "reading past the end inserted");
    }
    for (const auto& [key, child] : children) {
        ReadEverything(child, depth + 1);
    }
}

// Every object gets an "id"; every array a new element.
void WriteEverywhere(JSONNode node, std::size_t depth) {
    // Bounds the recursion; containers deeper than this stay unwritten.
    if (depth > 64) return;
    // The children are visited before this node gains its own member or element, so what is added
    // here is not visited in turn.
    for (auto& [key, child] : node.Children()) {
        WriteEverywhere(child, depth + 1);
    }
    if (node.IsObject()) {
        // Needed for the count: {"id":1} stays at one member, while {"a":1} goes to two.
        const bool had = node.HasKey("id");
        const std::size_t before = node.Count();
        node["id"] = 7;
        Check(node["id"].AsInt() == 7, "a written member does not read back");
        Check(node.Count() == before + (had ? 0 : 1), "writing a member changed the count wrongly");
    } else if (node.IsArray()) {
        const std::size_t before = node.Count();
        node.Add("x");
        Check(node.Count() == before + 1 && node[before].Value() == "x", "an appended element does not read back");
    }
}

// What the library read of the same text, under the node's lenient rules.
struct Expected {
    bool exists = false;
    std::string text;  // ToString of the result
};

// Tries the rules in order of precedence: blank text is an empty string, then comes valid JSON
// within the depth limit, then a bare word as a string, and the rest is rejected. So abc is
// expected as "abc" in quotes, while {a is refused because of its brace.
Expected FromLibrary(std::string_view raw) {
    const std::string_view trimmed = Trim(raw);
    if (trimmed.empty()) {
        return {true, "\"\""};
    }
    // The last argument turns exceptions off, and a failed parse gives a discarded value instead.
    // ordered_json keeps members in the order of the text, which the comparison of written text
    // depends on.
    auto j = nlohmann::ordered_json::parse(trimmed.begin(), trimmed.end(), nullptr, false);
    // A document nested too deeply fails here and then the bare-word test as well, since its
    // brackets are among the characters searched for. It ends as rejected and not as a string.
    if (!j.is_discarded() && Depth(j) <= JSONNode::kMaxParseDepth) {
        return {true, j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)};
    }
    // Text accepted here never passed the parser and may hold invalid UTF-8. The replace handler
    // writes U+FFFD for it, where the default handler would throw.
    if (trimmed.find_first_of("{}[]:,\"") == std::string_view::npos) {
        return {true, nlohmann::ordered_json(std::string(trimmed))
                          .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)};
    }
    return {false, ""};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Preset so that a successful parse has to clear it; if it stayed "stale", the check after the
    // parse would fail.
    std::string error = "stale";
    const JSONNode root = JSONNode::Parse(text, &error);
    Check(root.Exists() == error.empty(), "error and result disagree", error);

    const Expected expected = FromLibrary(text);
    Check(root.Exists() == expected.exists, "accepted differently from the library", text);
    const std::string written = root.ToString();
    // Comparing the text covers member order, number format and escaping at once.
    Check(written == expected.text, "written differently from the library", written + " vs " + expected.text);

    if (!root.Exists()) {
        Check(root.Kind() == JSONKind::None && root.Value().empty(), "a rejected text reads as something");
        return 0;
    }
    ReadEverything(root, 0);
    Check(root.ToString() == written, "reading changed the text");

    const JSONNode again = JSONNode::Parse(written);
    Check(again.Exists(), "written text does not read back", written);
    // One round must reach a fixed point: parsing the written text and writing it again gives the
    // same bytes.
    Check(again.ToString() == written, "writing is not stable", written);
    // A bare word may hold invalid UTF-8, which is written replaced; the
    // reader itself takes valid UTF-8 only.
    const bool replaced = root.IsString() && !simdjson::validate_utf8(root.Value().data(), root.Value().size());
    // Two cases cannot survive the round trip. A number that is infinite or NaN has no JSON form
    // and the library writes null for it, and a replaced byte comes back as U+FFFD.
    if (!HasNonFinite(root) && !replaced) {
        Check(again == root, "written text reads back different", written);
    }
    (void)root.ToString(2);

    JSONNode copy = root.Clone();
    // A NaN is unequal even to itself, so a faithful clone holding one may still compare as
    // different.
    Check(copy == root || HasNonFinite(root), "a clone differs");
    WriteEverywhere(copy, 0);
    // If the clone shared a node with root, an "id" or "x" written into the copy would show up in
    // this text.
    Check(root.ToString() == written, "writing into a clone changed the original");
    (void)JSONNode::Parse(copy.ToString()).Count();
    return 0;
}
