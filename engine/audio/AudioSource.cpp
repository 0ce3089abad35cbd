/*
 * Plays one main clip and overlapping one-shots through AudioDevice, while keeping its own clock
 * so that the playing state advances even in a silent run. Play and an elapsed delay both end in
 * StartNow; Update then moves the position, expires one-shots and passes on volume changes.
 * AudioDevice ignores a voice whose channel has gone to another sound, so old voices can be handed
 * to it unchecked.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::Play() {
    // Cancels a pending PlayDelayed, which would otherwise restart the clip from Update.
    delay_ = -1;
    StartNow();
}

// Silences the main clip at once, but leaves one-shots sounding. A negative delay counts as 0 and
// starts immediately; delay_ is -1 when no start is pending.
void AudioSource::PlayDelayed(double seconds) {
    AudioDevice::Halt(voice_);
    voice_ = {};
    playing_ = false;
    paused_ = false;
    position_ = 0;
    delay_ = std::max(0.0, seconds);
    if (delay_ == 0) {
        Play();
    }
}

void AudioSource::StartNow() {
    // Playing again starts over; playing nothing stops what sounded.
    AudioDevice::Halt(voice_);
    voice_ = {};
    voiceClip_ = nullptr;
    if (!clip) {
        playing_ = false;
        return;
    }
    playing_ = true;
    paused_ = false;
    position_ = 0;
    AudioDevice::Record({AudioDevice::Kind::Play, clip->name, volume, mute, loop, Time::frameCount()});
    ApplyLevels();
    voice_ = AudioDevice::Start(clip, loop, Level(1.f));
    // Kept only so Update can notice that clip was swapped.
    voiceClip_ = clip.get();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        return;
    }
    // Noted before the device check, so one-shots also run out their length without a device.
    oneShots_.push_back(oneShot->length);
    AudioDevice::Record(
        {AudioDevice::Kind::OneShot, oneShot->name, volume * volumeScale, mute, false, Time::frameCount()});
    if (!AudioDevice::isOpen()) {
        return;
    }
    ApplyLevels();
    // Ended voices are dropped before a new one is added, which keeps the list from growing with
    // every shot.
    std::erase_if(oneShotVoices_, [](const OneShotVoice& shot) { return !AudioDevice::IsSounding(shot.voice); });
    if (const AudioDevice::Voice voice = AudioDevice::Start(oneShot, false, Level(volumeScale))) {
        oneShotVoices_.push_back({voice, volumeScale});
    }
}

void AudioSource::Pause() {
    if (playing_) {
        paused_ = true;
        AudioDevice::Pause(voice_);
    }
}

void AudioSource::UnPause() {
    paused_ = false;
    AudioDevice::Resume(voice_);
}

void AudioSource::Stop() {
    HaltAll();
    playing_ = false;
    paused_ = false;
    position_ = 0;
    delay_ = -1;
    oneShots_.clear();
}

void AudioSource::Update() {
    const double dt = Time::unscaledDeltaTime();
    if (delay_ >= 0) {
        delay_ -= dt;
        if (delay_ <= 0) {
            delay_ = -1;
            StartNow();
        }
    } else if (playing_ && !paused_ && clip) {
        position_ += dt;
        const double length = clip->length;
        if (position_ >= length) {
            if (loop && length > 0) {
                // Keeps the overshoot: a 2 second loop that reaches 4.5 continues at 0.5.
                position_ = std::fmod(position_, length);
            } else {
                playing_ = false;
                position_ = 0;
            }
        }
    }
    // One-shots count down even while the main clip is paused, as Pause touches only voice_.
    for (auto& left : oneShots_) {
        left -= dt;
    }
    std::erase_if(oneShots_, [](double left) { return left <= 0; });
    // A clip swapped or taken away under a playing source ends its sound.
    if (voice_ && clip.get() != voiceClip_) {
        AudioDevice::Halt(voice_);
        voice_ = {};
        voiceClip_ = nullptr;
    }
    // Fades set the volume every frame; the mixer hears only a change.
    ApplyLevels();
}

void AudioSource::ApplyLevels() {
    if (volume == appliedVolume_ && mute == appliedMute_) {
        return;
    }
    appliedVolume_ = volume;
    appliedMute_ = mute;
    AudioDevice::SetVolume(voice_, Level(1.f));
    for (const OneShotVoice& shot : oneShotVoices_) {
        AudioDevice::SetVolume(shot.voice, Level(shot.scale));
    }
}

// Shared by Stop, OnDestroy and the destructor; a repeated call finds the voices already cleared.
void AudioSource::HaltAll() {
    AudioDevice::Halt(voice_);
    voice_ = {};
    voiceClip_ = nullptr;
    for (const OneShotVoice& shot : oneShotVoices_) {
        AudioDevice::Halt(shot.voice);
    }
    oneShotVoices_.clear();
}

void AudioSource::OnDestroy() { HaltAll(); }

AudioSource::~AudioSource() { HaltAll(); }

}  // namespace engine
