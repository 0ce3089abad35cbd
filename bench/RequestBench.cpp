// Signing and classifying game requests: the work the transport does per
// request besides the transfer itself.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/net/WWWRequest.h"
#include "src/net/WWWRequestManager.h"

namespace {

// One iteration handles the whole lot, so a row showing 5 ms means 0.5 microseconds a request.
constexpr int kRequests = 10000;

// Names and values alternate in one flat list, so entries must be added in pairs. Only the id
// changes, from 1000 to 10999.
WWWRequestManager::Values CommandValues(int i) {
    return {"uid", "100001", "url_path", "Agrobatch/work", "id", std::to_string(1000 + i), "x", "12", "y", "7"};
}

void BM_SignRequests(benchmark::State& state) {
    // Both are static and are not put back afterwards, so they stay set for the benches that run
    // later.
    WWWRequestManager::myUID = "100001";
    WWWRequestManager::m_MyUHash = "5f2b9c0e7a41d3c86b10";
    std::vector<WWWRequestManager::Values> values;
    // Built ahead, so the timed loop does not pay for making the strings.
    for (int i = 0; i < kRequests; ++i) values.push_back(CommandValues(i));
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            // The time moves on by a second with each request, so no two in an iteration are
            // signed from the same input.
            auto url = WWWRequestManager::WrapAndGetUrl("http://127.0.0.1:1/201/over_http.php", 1700000000.125 + i,
                                                        values[static_cast<std::size_t>(i)]);
            benchmark::DoNotOptimize(url);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_SignRequests)->Unit(benchmark::kMillisecond);

void BM_ClassifyAnswers(benchmark::State& state) {
    // Five shapes of answer taken in turn, 2000 of each per iteration, so the time is an average
    // over them.
    const std::vector<std::string> answers = {
        R"({"status":true,"start_ms":1700000000000,"profile":{"coins":120,"ruby":5,"xp":3000},"items":{"agro_1":4}})",
        R"({"status":false,"error":"not enough coins"})",
        "notice {\"status\":true}",
        "\n2",
        "maintenance",
    };
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            // A fresh node for each answer, so nothing parsed from the one before carries over.
            engine::JSONNode json;
            auto result = WWWRequestManager::WWWRequest::ClassifyAnswerText(answers[static_cast<std::size_t>(i) % answers.size()], json);
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_ClassifyAnswers)->Unit(benchmark::kMillisecond);

}  // namespace
