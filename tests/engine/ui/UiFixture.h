#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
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

    testsupport::FrameHarness harness;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};
