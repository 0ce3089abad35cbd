#pragma once

#include <memory>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// A sound source on a scene object. Playback advances on unscaled frame time
// (game speed does not change sound), so its state is observable frame by
// frame: isPlaying, time, the one-shots still sounding.
class AudioSource : public Component {
public:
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

private:
    void StartNow();

    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    double delay_ = -1;  // seconds until a delayed start; negative when none
    std::vector<double> oneShots_;  // seconds left of each one-shot
};

}  // namespace engine
