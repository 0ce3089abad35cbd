#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/ClientReset.h"
#include "src/services/TextUtil.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TestEnv.h"

// Just enough of a PNG for its size to be read from the header.
inline std::string Png(std::uint32_t width, std::uint32_t height) {
    std::string png{"\x89PNG\r\n\x1a\n", 8};
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<char>(v >> shift));
        }
    }
    png += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
    return png;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh client on the test clock (frames of 1/32 s, one already run so the
// frame time is known), the shipped resources, a quiet log and the text
// fitter on its own object. Everything is reset again afterwards.
class UiTestEnv : public ::testing::Test {
protected:
    UiTestEnv() {
        ClientReset::ResetAll();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::Resources::SetRoot(testsupport::SourceDir() / "resources");
        engine::GameObject::Create("TextUtil")->AddComponent<TextUtil>();
        harness.Step();
    }
    ~UiTestEnv() override {
        ClientReset::ResetAll();
        engine::Resources::ResetStaticParams();
        engine::Log::ResetStaticParams();
    }

    engine::Text* MakeText(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* object = parent != nullptr ? parent->CreateChild(name) : engine::GameObject::Create(name);
        engine::RectTransform::Of(*object)->SetSizeDelta({400, 60});
        return object->AddComponent<engine::Text>();
    }

    testsupport::FrameHarness harness;
};
