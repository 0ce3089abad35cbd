#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/FrameHarness.h"

namespace {

class Spinner : public engine::Component {
public:
    std::int64_t turns = 0;

protected:
    void Update() override { ++turns; }
};

// One frame over 10,000 components that each have an Update, spread over
// 1,000 objects of 10 components.
void BM_FrameOverTenThousandUpdates(benchmark::State& state) {
    testsupport::FrameHarness frames;
    for (int o = 0; o < 1000; ++o) {
        engine::GameObject* object = frames.scene().CreateObject("object");
        for (int c = 0; c < 10; ++c) {
            object->AddComponent<Spinner>();
        }
    }
    frames.Step();  // every Start runs here, outside the measured frames
    for (auto _ : state) {
        frames.Step();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameOverTenThousandUpdates);

}  // namespace
