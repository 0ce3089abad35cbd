// Parsing server answers into JSONNode, and reading them back out, beside
// simdjson's DOM and nlohmann's ordered document on the same texts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "engine/data/JSONNode.h"

namespace {

// A linear congruential generator with a fixed seed, so each run draws the same sequence: the
// first value is 342300. The multiplication wraps modulo 2^32, which is well defined for unsigned
// integers. The low bits of such a generator repeat quickly (the lowest one simply alternates), so
// the shift drops eight of them and leaves values from 0 to 16777215 that are fit for small
// remainders such as % 2.
struct Random {
    std::uint32_t seed = 12345;
    std::uint32_t operator()() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    }
};

// One record as the load and catalogue answers carry them: numbers, texts
// (some escaped), flags, a short array, a null and a small object.
void AppendRecord(std::string& text, std::size_t i, Random& next) {
    // A record takes ten draws from the caller's generator, so adding or removing one changes
    // every value that follows in the document.
    text += "{\"id\":" + std::to_string(next()) + ",";
    text += "\"name_id\":\"building_" + std::to_string(next() % 500) + "\",";
    text += "\"title\":\"Line \\\"quoted\\\"\\nand \\u00e9 " + std::to_string(i) + "\",";
    // The fraction is not padded: draws of 12 and 5 give 12.5, not 12.05. Both halves stay valid
    // JSON.
    text += "\"price\":" + std::to_string(next() % 10000) + "." + std::to_string(next() % 100) + ",";
    text += "\"enabled\":" + std::string(next() % 2 ? "true" : "false") + ",";
    text += "\"unlock\":null,";
    text += "\"levels\":[" + std::to_string(next() % 50) + "," + std::to_string(next() % 50) + "," +
            std::to_string(next() % 50) + "],";
    text += "\"position\":{\"x\":" + std::to_string(next() % 200) + ",\"y\":" + std::to_string(next() % 200) + "}";
    text += "}";
}

// A document shaped like a big load answer: a wide object of records.
std::string MakeDocument(std::size_t targetBytes) {
    std::string text = R"({"status":true,"current_ts":1700000000,"items":{)";
    Random next;
    // The size is checked before each record, so the text ends up past the target by at most about
    // one record. Keys run from item_0 without gaps, which BM_JSONNodeReadByKey relies on to
    // rebuild them from the member count.
    for (std::size_t i = 0; text.size() < targetBytes; ++i) {
        if (i > 0) {
            text += ',';
        }
        text += "\"item_" + std::to_string(i) + "\":";
        AppendRecord(text, i, next);
    }
    text += "}}";
    return text;
}

// A catalogue answer: one very wide object keyed by name id with small
// records, beside a few ordinary members.
constexpr std::size_t kCatalogueWidth = 20000;

// Keys run from decor_0 to decor_19999, and BM_JSONNodeCatalogueReadByKey rebuilds the same names,
// so the prefix and the width must stay in step with it.
std::string MakeCatalogue() {
    std::string text = R"({"status":true,"version":412,"catalogue":{)";
    Random next;
    for (std::size_t i = 0; i < kCatalogueWidth; ++i) {
        if (i > 0) {
            text += ',';
        }
        text += "\"decor_" + std::to_string(i) + "\":{\"cost\":" + std::to_string(next() % 900) +
                ",\"currency\":\"coins\",\"level\":" + std::to_string(next() % 80) + ",\"size\":[" +
                std::to_string(next() % 4 + 1) + "," + std::to_string(next() % 4 + 1) + "]}";
    }
    text += R"(},"tags":["new","sale"]})";
    return text;
}

// Many chains nested close to the reader's depth limit.
std::string MakeDeep() {
    constexpr int kDepth = 400;
    constexpr int kChains = 300;
    std::string text = "[";
    for (int c = 0; c < kChains; ++c) {
        if (c > 0) {
            text += ',';
        }
        // Even levels open an object and odd ones an array, so level 0 writes {"n":0,"next": and
        // level 1 writes [. With the outer array the nesting reaches 401 containers.
        for (int d = 0; d < kDepth; ++d) {
            text += d % 2 ? "[" : "{\"n\":" + std::to_string(d) + ",\"next\":";
        }
        text += "\"leaf\"";
        // Closes in reverse order, from level 399, an array, back to level 0, an object, so that
        // every bracket meets its own kind.
        for (int d = kDepth - 1; d >= 0; --d) {
            text += d % 2 ? "]" : "}";
        }
    }
    text += "]";
    return text;
}

// Built on the first call and kept until the process ends, so the returned reference stays valid
// and every benchmark that asks shares one text. The benchmarks call it ahead of their timed loop,
// which keeps the building out of the figures.
const std::string& Document() {
    static const std::string doc = MakeDocument(5u * 1024u * 1024u);
    return doc;
}

const std::string& Catalogue() {
    static const std::string doc = MakeCatalogue();
    return doc;
}

const std::string& Deep() {
    static const std::string doc = MakeDeep();
    return doc;
}

// Touches every value once through the handle API, as the game's readers do.
double ReadAll(const engine::JSONNode& node) {
    // The sum only gives the caller a result that depends on every value read. For
    // {"a":2,"b":true,"c":null} it is 2 + 1 for the values plus 3 for the key lengths, 6 in all.
    double sum = 0;
    for (const auto& [key, child] : node.Children()) {
        switch (child.Kind()) {
            case engine::JSONKind::Object:
            // Recurses once per nesting level, so the deep document takes the call stack about 400
            // calls down.
            case engine::JSONKind::Array: sum += ReadAll(child); break;
            case engine::JSONKind::Number: sum += child.AsDouble(); break;
            case engine::JSONKind::Bool: sum += child.AsBool() ? 1 : 0; break;
            case engine::JSONKind::String: sum += static_cast<double>(child.Value().size()); break;
            // A null adds nothing of its own; its key length is still counted below.
            default: break;
        }
        sum += static_cast<double>(key.size());
    }
    return sum;
}

// Call it after the timed loop, when the iteration count is final. Both factors are widened to 64
// bits before they are multiplied.
void SetBytes(benchmark::State& state, const std::string& doc) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(doc.size()));
}

// --- the 5 MB answer (names kept for comparing with earlier builds) ----------------

void BM_JSONNodeParse(benchmark::State& state) {
    const std::string& doc = Document();
    for (auto _ : state) {
        // The root is destroyed at the end of each pass, so the time covers releasing the document
        // as well as parsing it.
        engine::JSONNode root = engine::JSONNode::Parse(doc);
        benchmark::DoNotOptimize(root.Count());
    }
    SetBytes(state, doc);
}
BENCHMARK(BM_JSONNodeParse)->Unit(benchmark::kMillisecond);

// Differs from BM_JSONNodeParse only in the ReadAll walk, so the gap between the two figures is
// the cost of reading.
void BM_JSONNodeParseAndReadEveryMember(benchmark::State& state) {
    const std::string& doc = Document();
    for (auto _ : state) {
        engine::JSONNode root = engine::JSONNode::Parse(doc);
        benchmark::DoNotOptimize(ReadAll(root));
    }
    SetBytes(state, doc);
}
BENCHMARK(BM_JSONNodeParseAndReadEveryMember)->Unit(benchmark::kMillisecond);

// Reading members by key, the way configuration readers walk a section.
void BM_JSONNodeReadByKey(benchmark::State& state) {
    // Parsed once outside the loop: only the lookups are timed.
    const engine::JSONNode root = engine::JSONNode::Parse(Document());
    const engine::JSONNode items = root["items"];
    const std::size_t count = items.Count();
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // The key string is built inside the timed loop, so its formatting is part of the cost
            // per item.
            const engine::JSONNode item = items["item_" + std::to_string(i)];
            sum += item["price"].AsDouble() + item["position"]["x"].AsInt();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_JSONNodeReadByKey)->Unit(benchmark::kMillisecond);

void BM_JSONNodeToString(benchmark::State& state) {
    const engine::JSONNode root = engine::JSONNode::Parse(Document());
    for (auto _ : state) {
        benchmark::DoNotOptimize(root.ToString().size());
    }
}
BENCHMARK(BM_JSONNodeToString)->Unit(benchmark::kMillisecond);

// --- the three readers on each document ----------------------------------------------

using DocumentFn = const std::string& (*)();

// Takes the document as a function, not as a text, so registering the benchmark builds nothing;
// the text is made when a benchmark that uses it first runs.
void BM_JSONParseNode(benchmark::State& state, DocumentFn document) {
    const std::string& doc = document();
    for (auto _ : state) {
        engine::JSONNode root = engine::JSONNode::Parse(doc);
        benchmark::DoNotOptimize(root.Count());
    }
    SetBytes(state, doc);
}

void BM_JSONParseSimdjsonDom(benchmark::State& state, DocumentFn document) {
    const std::string& doc = document();
    // simdjson may read a little past the end of its input, so it needs a padded copy. The copy is
    // made once, outside the timing.
    const simdjson::padded_string padded(doc);
    // One parser serves all iterations and reuses its buffers, unlike the other two readers, which
    // build a new document each time. An element points into the parser's memory and is valid only
    // until the next parse.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("simdjson refused the document");
            return;
        }
        benchmark::DoNotOptimize(root);
    }
    SetBytes(state, doc);
}

void BM_JSONParseNlohmannOrdered(benchmark::State& state, DocumentFn document) {
    const std::string& doc = document();
    for (auto _ : state) {
        // ordered_json keeps members in insertion order in a vector and finds a key by scanning
        // it, which weighs most on the wide catalogue object. Malformed text would throw here.
        auto root = nlohmann::ordered_json::parse(doc);
        benchmark::DoNotOptimize(root.size());
    }
    SetBytes(state, doc);
}

void BM_JSONParseAndReadNode(benchmark::State& state, DocumentFn document) {
    const std::string& doc = document();
    for (auto _ : state) {
        engine::JSONNode root = engine::JSONNode::Parse(doc);
        benchmark::DoNotOptimize(ReadAll(root));
    }
    SetBytes(state, doc);
}

// The second argument becomes the name's suffix, as in BM_JSONParseNode/answer_5mb, and the third
// is passed on as the document function.
BENCHMARK_CAPTURE(BM_JSONParseNode, answer_5mb, Document)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JSONParseSimdjsonDom, answer_5mb, Document)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JSONParseNlohmannOrdered, answer_5mb, Document)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JSONParseNode, catalogue, Catalogue)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JSONParseSimdjsonDom, catalogue, Catalogue)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JSONParseNlohmannOrdered, catalogue, Catalogue)->Unit(benchmark::kMillisecond);
// Parse and read is registered for the catalogue and the deep text only;
// BM_JSONNodeParseAndReadEveryMember already does the same work on the 5 MB answer.
BENCHMARK_CAPTURE(BM_JSONParseAndReadNode, catalogue, Catalogue)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JSONParseNode, deep, Deep)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JSONParseSimdjsonDom, deep, Deep)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JSONParseNlohmannOrdered, deep, Deep)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JSONParseAndReadNode, deep, Deep)->Unit(benchmark::kMillisecond);

// Lookups by name id in the wide catalogue object.
void BM_JSONNodeCatalogueReadByKey(benchmark::State& state) {
    const engine::JSONNode root = engine::JSONNode::Parse(Catalogue());
    const engine::JSONNode catalogue = root["catalogue"];
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t i = 0; i < kCatalogueWidth; ++i) {
            // Each pass makes two lookups, one among 20000 members and one in a three-member
            // record, and also builds the key.
            sum += catalogue["decor_" + std::to_string(i)]["cost"].AsInt();
        }
        benchmark::DoNotOptimize(sum);
    }
    // Counts catalogue entries, 20000 per iteration, so the rate reads as entries looked up per
    // second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCatalogueWidth));
}
BENCHMARK(BM_JSONNodeCatalogueReadByKey)->Unit(benchmark::kMillisecond);

}  // namespace
