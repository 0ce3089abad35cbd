#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/ClientReset.h"
#include "src/services/TextUtil.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TestEnv.h"

// A fresh engine with one TextUtil and a character-size table of easy
// numbers: every ASCII letter and digit is 50 wide, the blank 25, the line
// feed 0, all 100 high; the marks of colour tags are there too. Punctuation
// is left out on purpose, so the CJK rules for it apply.
class TextUtilFixture : public ::testing::Test {
protected:
    static constexpr float kLetterWidth = 50.0f;

    TextUtilFixture() {
        Reset();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::Resources::SetRoot(testsupport::SourceDir() / "resources");
        util = engine::GameObject::Create("TextUtil")->AddComponent<TextUtil>();
    }
    ~TextUtilFixture() override { Reset(); }

    static std::string SizeTableJson() {
        std::string json = "{";
        const auto add = [&json](std::string key, int width, int height) {
            json += "\"" + key + "\":[" + std::to_string(width) + "," + std::to_string(height) + "],";
        };
        for (char c = 'a'; c <= 'z'; ++c) {
            add(std::string(1, c), 50, 100);
            add(std::string(1, static_cast<char>(c - 'a' + 'A')), 50, 100);
        }
        for (char c = '0'; c <= '9'; ++c) {
            add(std::string(1, c), 50, 100);
        }
        for (const char* mark : {"<", ">", "/", "=", "#"}) {
            add(mark, 50, 100);
        }
        add(" ", 25, 100);
        add("\\n", 0, 100);
        json.back() = '}';
        return json;
    }
    static void InstallSizes() { TextUtil::InitCharSize(engine::JSONNode::Parse(SizeTableJson())); }

    // A text on a root object, so its rect's size is its size delta.
    engine::Text* MakeText(engine::Vector2 size, int minSize = 10, int maxSize = 40, bool bestFit = true) {
        engine::GameObject* object = engine::GameObject::Create("text");
        engine::RectTransform::Of(*object)->SetSizeDelta(size);
        engine::Text* text = object->AddComponent<engine::Text>();
        text->SetResizeTextForBestFit(bestFit);
        text->SetResizeTextMinSize(minSize);
        text->SetResizeTextMaxSize(maxSize);
        return text;
    }

    static std::u32string U32(std::string_view utf8) { return engine::Utf8::Decode(utf8); }

    testsupport::FrameHarness harness;
    TextUtil* util = nullptr;

private:
    static void Reset() {
        ClientReset::ResetAll();
        engine::FontLibrary::ResetStaticParams();
        engine::Resources::ResetStaticParams();
        engine::Log::ResetStaticParams();
    }
};
