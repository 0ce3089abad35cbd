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
    delay_ = -1;
    StartNow();
}

void AudioSource::PlayDelayed(double seconds) {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    delay_ = std::max(0.0, seconds);
    if (delay_ == 0) {
        Play();
    }
}

void AudioSource::StartNow() {
    if (!clip) {
        playing_ = false;
        return;
    }
    playing_ = true;
    paused_ = false;
    position_ = 0;
    AudioDevice::Record({AudioDevice::Kind::Play, clip->name, volume, mute, loop, Time::frameCount()});
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        return;
    }
    oneShots_.push_back(oneShot->length);
    AudioDevice::Record(
        {AudioDevice::Kind::OneShot, oneShot->name, volume * volumeScale, mute, false, Time::frameCount()});
}

void AudioSource::Pause() {
    if (playing_) {
        paused_ = true;
    }
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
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
                position_ = std::fmod(position_, length);
            } else {
                playing_ = false;
                position_ = 0;
            }
        }
    }
    for (auto& left : oneShots_) {
        left -= dt;
    }
    std::erase_if(oneShots_, [](double left) { return left <= 0; });
}

}  // namespace engine
