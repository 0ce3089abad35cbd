#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/FrameHarness.h"

// A fresh engine with one 1000 x 800 canvas at scale 1, so world units are
// screen pixels from the bottom-left corner.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::FontLibrary::ResetStaticParams();
        engine::EventSystem::ResetStaticParams();
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetScreenSize({1000.0f, 800.0f});
    }
    ~UiFixture() override {
        engine::EventSystem::ResetStaticParams();
        engine::FontLibrary::ResetStaticParams();
    }

    // A child rect with fixed anchors at the centre of its parent.
    engine::RectTransform* AddRect(engine::GameObject* parent, const char* name, engine::Vector2 size,
                                   engine::Vector2 position = {}) {
        engine::GameObject* object = parent->CreateChild(name);
        engine::RectTransform* rt = engine::RectTransform::Of(*object);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    // A vertical scroll view 200 by 100 centred at (500, 400) over content
    // 500 high, its top shown.
    engine::ScrollRect* MakeVerticalScrollView(engine::RectTransform** contentOut) {
        engine::RectTransform* view = AddRect(canvasObject, "view", {200, 100});
        view->SetPosition({500, 400, 0});
        view->gameObject().AddComponent<engine::Image>();
        auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
        engine::RectTransform* content = AddRect(&view->gameObject(), "content", {200, 500});
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 500});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        *contentOut = content;
        return scroll;
    }

    testsupport::FrameHarness harness;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};
