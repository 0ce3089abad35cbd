#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/ClientReset.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "tests/support/FrameHarness.h"

namespace {

// A row that writes its item's number into its label, as a window's rows do.
class LabelRow : public ScrollRectElementUIBehaviour {
public:
    engine::Text* label = nullptr;
    void OnVirtualNumberSet(int virtualNumber) override {
        ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
        if (label != nullptr) {
            label->SetText(std::to_string(realNumber()));
        }
    }
};

// One frame of a three-across list of state.range(0) items scrolling by a
// third of a line per frame, back and forth over the same thirty lines
// whatever the item count: the frame's cost must not grow with the data.
void BM_FrameScrollingAList(benchmark::State& state) {
    testsupport::FrameHarness frames;
    ClientReset::ResetAll();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->SetScreenSize({1000, 800});
    engine::GameObject* object = canvas->CreateChild("List");
    engine::RectTransform* content = engine::RectTransform::Of(*object->CreateChild("Content"));
    content->SetSizeDelta({330, 440});
    auto* list = object->AddComponent<ScrollRectUIBehaviour>();
    list->fill = ScrollRectUIBehaviour::Fill::Vertical;
    list->elementsCount = {3, 4};
    list->contentRectTransform = content;
    list->elementPrefab = [](engine::GameObject& parent) {
        engine::GameObject* row = parent.CreateChild("Row");
        engine::RectTransform* rt = engine::RectTransform::Of(*row);
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        rt->SetSizeDelta({100, 100});
        auto* element = row->AddComponent<LabelRow>();
        element->label = row->CreateChild("Label")->AddComponent<engine::Text>();
        return row;
    };
    list->Initialize();
    list->realElementsCount(static_cast<int>(state.range(0)));
    frames.Step();

    const float pitch = list->offsetX();
    const float room = pitch * 30;
    float offset = 0;
    float stride = -pitch / 3;
    for (auto _ : state) {
        offset += stride;
        if (offset < -room || offset > 0) {
            stride = -stride;
            offset += 2 * stride;
        }
        list->contentPositionX(offset);
        frames.Step();
    }
    state.counters["pool"] = list->poolSize();
}
BENCHMARK(BM_FrameScrollingAList)->Arg(100)->Arg(10000);

}  // namespace
