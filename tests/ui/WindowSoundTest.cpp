/*
 * Counts how often the show sound plays, reading the clips the audio device records as played.
 * SetUp adds the main-scene flag, a clip source that knows a single name and an audio manager to
 * the window registry; the test then shows a normal and a muted window and reads the running count
 * after each batch of frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "src/services/AudioManager.h"
#include "tests/ui/WindowFixture.h"

namespace {

using uitest::WindowFixture;

class WindowSound : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The list of played clips is static, so what earlier tests played has to be dropped
        // before counting.
        engine::AudioDevice::ResetStaticParams();
        MainManager::SetIsOnMainScene(true);
        AudioManager::SetClipSource([](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
            if (name != "ui_show") {
                return nullptr;
            }
            auto clip = std::make_shared<engine::AudioClip>(name);
            clip->length = 0.25f;
            return clip;
        });
        harness->scene().CreateObject("Audio")->AddComponent<AudioManager>();
        harness->Step();
    }
    void TearDown() override {
        AudioManager::SetClipSource(nullptr);
        engine::AudioDevice::ResetStaticParams();
        WindowFixture::TearDown();
    }
    static int ShowSounds() {
        int n = 0;
        for (const auto& played : engine::AudioDevice::played()) {
            n += played.clip == "ui_show" ? 1 : 0;
        }
        return n;
    }
};

TEST_F(WindowSound, PlaysOncePerShowNeverWithoutAnimationNorOnAMutedWindow) {
    BaseUIBehaviour* loud = MakeWindow("default_loud");
    BaseUIBehaviour* quiet = MakeWindow("default_quiet");
    quiet->muted = true;
    ui->Initialize();
    loud->Show();
    // MakeWindow's transitions last two frames, so four steps outlast each one.
    harness->Step(4);
    EXPECT_EQ(ShowSounds(), 1);
    loud->Hide();
    harness->Step(4);
    loud->ShowWithoutAnimation();
    quiet->Show();
    harness->Step(4);
    // The count is cumulative: still 1 here, and 2 after the next animated show.
    EXPECT_EQ(ShowSounds(), 1);
    loud->Hide();
    harness->Step(4);
    loud->Show();
    harness->Step(4);
    EXPECT_EQ(ShowSounds(), 2);
}

}  // namespace
