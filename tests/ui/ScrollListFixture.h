#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/ClientReset.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "tests/support/FrameHarness.h"

// A row that counts how often it is filled.
class CountingRow : public ScrollRectElementUIBehaviour {
public:
    int fills = 0;
    void OnVirtualNumberSet(int virtualNumber) override {
        ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
        ++fills;
    }
};

// A fresh client with one 1000 x 800 canvas at scale 1. Lists made here sit
// with their view's top-left corner at screen point (100, 700), so a press at
// (300, 650) lands on the list's own raycast image.
class ScrollListFixture : public ::testing::Test {
protected:
    ScrollListFixture() {
        ClientReset::ResetAll();
        engine::EventSystem::ResetStaticParams();
        canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>()->SetScreenSize({1000.0f, 800.0f});
    }
    ~ScrollListFixture() override { engine::EventSystem::ResetStaticParams(); }

    // The element template: a top-left anchored rect of `size` with a row.
    static ScrollRectUIBehaviour::ElementTemplate RowTemplate(engine::Vector2 size) {
        return [size](engine::GameObject& parent) {
            engine::GameObject* row = parent.CreateChild("Row");
            engine::RectTransform* rt = engine::RectTransform::Of(*row);
            rt->SetAnchorMin({0, 1});
            rt->SetAnchorMax({0, 1});
            rt->SetSizeDelta(size);
            row->AddComponent<CountingRow>();
            return row;
        };
    }

    // A list (not yet initialised) with its content of `view` size.
    ScrollRectUIBehaviour* MakeList(ScrollRectUIBehaviour::Fill fill, engine::Vector2Int counts, engine::Vector2 view,
                                    engine::Vector2 element = {100, 100}) {
        engine::GameObject* object = canvasObject->CreateChild("List");
        engine::RectTransform* rt = engine::RectTransform::Of(*object);
        rt->SetSizeDelta(view);
        rt->SetPosition({100 + view.x / 2, 700 - view.y / 2, 0});
        object->AddComponent<engine::Image>();
        engine::RectTransform* content = engine::RectTransform::Of(*object->CreateChild("Content"));
        content->SetSizeDelta(view);
        auto* list = object->AddComponent<ScrollRectUIBehaviour>();
        list->fill = fill;
        list->elementsCount = counts;
        list->contentRectTransform = content;
        list->elementPrefab = RowTemplate(element);
        return list;
    }

    static CountingRow* Row(const ScrollRectUIBehaviour& list, int index) {
        return dynamic_cast<CountingRow*>(list.GetElement(index));
    }

    static int Fills(const ScrollRectUIBehaviour& list) {
        int total = 0;
        for (int i = 0; i < list.poolSize(); ++i) {
            total += Row(list, i)->fills;
        }
        return total;
    }

    // Steps frames until `done` holds, at most `maxFrames`; returns the
    // frames stepped.
    int StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        int frames = 0;
        while (!done() && frames < maxFrames) {
            harness.Step();
            ++frames;
        }
        return frames;
    }

    testsupport::FrameHarness harness;
    engine::GameObject* canvasObject = nullptr;
};
