// Parsing a large server answer into JSONNode, and reading it back out.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/JSONNode.h"

namespace {

// A document shaped like a big load answer: a wide object of records with
// numbers, texts (some escaped), flags, nested arrays and null members.
std::string MakeDocument(std::size_t targetBytes) {
    std::string text = R"({"status":true,"current_ts":1700000000,"items":{)";
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (std::size_t i = 0; text.size() < targetBytes; ++i) {
        if (i > 0) {
            text += ',';
        }
        text += "\"item_" + std::to_string(i) + "\":{";
        text += "\"id\":" + std::to_string(next()) + ",";
        text += "\"name_id\":\"building_" + std::to_string(next() % 500) + "\",";
        text += "\"title\":\"Line \\\"quoted\\\"\\nand \\u00e9 " + std::to_string(i) + "\",";
        text += "\"price\":" + std::to_string(next() % 10000) + "." + std::to_string(next() % 100) + ",";
        text += "\"enabled\":" + std::string(next() % 2 ? "true" : "false") + ",";
        text += "\"unlock\":null,";
        text += "\"levels\":[" + std::to_string(next() % 50) + "," + std::to_string(next() % 50) + "," +
                std::to_string(next() % 50) + "],";
        text += "\"position\":{\"x\":" + std::to_string(next() % 200) + ",\"y\":" + std::to_string(next() % 200) + "}";
        text += "}";
    }
    text += "}}";
    return text;
}

const std::string& Document() {
    static const std::string doc = MakeDocument(5u * 1024u * 1024u);
    return doc;
}

// Touches every value once through the handle API, as the game's readers do.
double ReadAll(const engine::JSONNode& node) {
    double sum = 0;
    for (const auto& [key, child] : node.Children()) {
        switch (child.Kind()) {
            case engine::JSONKind::Object:
            case engine::JSONKind::Array: sum += ReadAll(child); break;
            case engine::JSONKind::Number: sum += child.AsDouble(); break;
            case engine::JSONKind::Bool: sum += child.AsBool() ? 1 : 0; break;
            case engine::JSONKind::String: sum += static_cast<double>(child.Value().size()); break;
            default: break;
        }
        sum += static_cast<double>(key.size());
    }
    return sum;
}

void BM_JSONNodeParse(benchmark::State& state) {
    const std::string& doc = Document();
    for (auto _ : state) {
        engine::JSONNode root = engine::JSONNode::Parse(doc);
        benchmark::DoNotOptimize(root.Count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(doc.size()));
}
BENCHMARK(BM_JSONNodeParse)->Unit(benchmark::kMillisecond);

void BM_JSONNodeParseAndReadEveryMember(benchmark::State& state) {
    const std::string& doc = Document();
    for (auto _ : state) {
        engine::JSONNode root = engine::JSONNode::Parse(doc);
        benchmark::DoNotOptimize(ReadAll(root));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(doc.size()));
}
BENCHMARK(BM_JSONNodeParseAndReadEveryMember)->Unit(benchmark::kMillisecond);

// Reading members by key, the way configuration readers walk a section.
void BM_JSONNodeReadByKey(benchmark::State& state) {
    const engine::JSONNode root = engine::JSONNode::Parse(Document());
    const engine::JSONNode items = root["items"];
    const std::size_t count = items.Count();
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const engine::JSONNode item = items["item_" + std::to_string(i)];
            sum += item["price"].AsDouble() + item["position"]["x"].AsInt();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_JSONNodeReadByKey)->Unit(benchmark::kMillisecond);

// The library's own document, for the ratio.
void BM_LibraryOrderedParse(benchmark::State& state) {
    const std::string& doc = Document();
    for (auto _ : state) {
        auto root = nlohmann::ordered_json::parse(doc);
        benchmark::DoNotOptimize(root.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(doc.size()));
}
BENCHMARK(BM_LibraryOrderedParse)->Unit(benchmark::kMillisecond);

void BM_JSONNodeToString(benchmark::State& state) {
    const engine::JSONNode root = engine::JSONNode::Parse(Document());
    for (auto _ : state) {
        benchmark::DoNotOptimize(root.ToString().size());
    }
}
BENCHMARK(BM_JSONNodeToString)->Unit(benchmark::kMillisecond);

}  // namespace
