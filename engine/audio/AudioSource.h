#pragma once

#include <memory>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

// A sound source on a scene object. Playback advances on unscaled frame time
// (game speed does not change sound), so its state is observable frame by
// frame: isPlaying, time, the one-shots still sounding. With an audio device
// open the clip is heard too: on a mixer channel of its own (looping when
// `loop` is set as it starts), each one-shot on another. `volume` and `mute`
// reach those channels in the frame after they change (mute keeps the
// sound's place, silent); a source destroyed falls silent.
class AudioSource : public Component {
public:
    // Also silences it when its object goes without a destroy pass (a reset).
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    // Starts the clip after `seconds` of unscaled time.
    void PlayDelayed(double seconds);
    // Plays a clip over whatever else sounds, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.f);
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    double time() const { return position_; }
    std::size_t oneShotCount() const { return oneShots_.size(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartNow();
    // Puts the volume and mute on every channel of this source when they
    // changed since they were last put there.
    void ApplyLevels();
    void HaltAll();
    float Level(float scale) const { return mute ? 0.f : volume * scale; }

    struct OneShotVoice {
        AudioDevice::Voice voice;
        float scale = 1.f;
    };

    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    double delay_ = -1;  // seconds until a delayed start; negative when none
    std::vector<double> oneShots_;  // seconds left of each one-shot

    // What the mixer hears: the clip's channel and the one-shots'; the level
    // they were last given, so an unchanged volume costs the mixer nothing.
    AudioDevice::Voice voice_;
    const AudioClip* voiceClip_ = nullptr;
    std::vector<OneShotVoice> oneShotVoices_;
    float appliedVolume_ = 1.f;
    bool appliedMute_ = false;
};

}  // namespace engine
