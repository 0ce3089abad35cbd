#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/core/Event.h"

namespace engine {

// The sound output: SDL2_mixer over SDL's audio, mixed on SDL's own audio
// thread. The machine may have no audio device at all (CI, a server, a
// container), so the game never depends on one: without an open device every
// call here is a no-op and the game runs silent. Either way it keeps a record
// of what the sources started, which is what game code and tests observe.
//
// Main thread only. Nothing here waits for the audio thread beyond SDL's own
// short lock around a channel change, and no mixer callback is installed, so
// the audio thread never reaches game state.
class AudioDevice {
public:
    enum class Kind { Play, OneShot };

    struct Played {
        Kind kind = Kind::Play;
        std::string clip;
        float volume = 1.f;  // effective: source volume × one-shot scale
        bool muted = false;
        bool loop = false;
        std::int64_t frame = 0;
    };

    static void Record(Played played);
    static const std::vector<Played>& played();
    static void ClearRecord();

    // How the device is opened. The client keeps the defaults; a test may ask
    // for shorter buffers, which place a sound's start more finely.
    struct Settings {
        int frequency = 44100;
        int channels = 2;      // interleaved, signed 16-bit samples
        int bufferFrames = 1024;
    };

    // Opens the audio device through the driver SDL picks (SDL_AUDIODRIVER
    // names one). True when a device is open afterwards; a second Open while
    // one is open keeps that one. A device that fails to open is logged once
    // with SDL's reason, and the game stays silent.
    static bool Open(const Settings& settings);
    static bool Open() { return Open(Settings{}); }
    // The client's one decision: a run with a window opens the machine's
    // device; a run without one plays only when SDL_AUDIODRIVER asks for a
    // driver (so headless runs and tests stay off the machine's speakers).
    static bool OpenForRun(bool window);
    // Halts every channel, frees every decoded clip and closes the device.
    // Safe without an open device.
    static void Close();
    static bool isOpen();
    // One line for the run's report: the driver and format, or why it is silent.
    static std::string Describe();
    // The format actually opened (the driver may have changed it); zeros when closed.
    static Settings openSettings();

    // A sound playing on one mixer channel. The token says the channel is
    // still this sound's: once the channel is given to another sound, a stale
    // voice acts on nothing.
    struct Voice {
        int channel = -1;
        std::uint64_t token = 0;
        explicit operator bool() const { return token != 0; }
    };

    // Starts the clip on a free channel at volume (0..1), looping for ever
    // when asked. Decodes the clip at its first start with the device open
    // and keeps it while the clip lives. None when no device is open, the
    // clip does not decode (reported once, by name) or every channel is busy
    // up to the cap (reported once, with a count).
    static Voice Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume);
    static void SetVolume(const Voice& voice, float volume);
    static void Pause(const Voice& voice);
    static void Resume(const Voice& voice);
    static void Halt(const Voice& voice);
    // Still heard, or paused where it was.
    static bool IsSounding(const Voice& voice);

    // The clip's samples as the mixer plays them (interleaved, in the open
    // device's rate and layout), decoding it now if no start has yet. Empty
    // without an open device or when the clip does not decode.
    static std::vector<std::int16_t> DecodedSamples(const std::shared_ptr<const AudioClip>& clip);

    // A clip that did not decode, by name: once per name until the next
    // ResetStaticParams, on the main thread, at the start that tried it.
    static Event<const std::string&>& ClipUndecodable();

    // Channels allocated now, channels sounding, and plays dropped for want
    // of a channel.
    static int channelCount();
    static int soundingCount();
    static std::int64_t droppedCount();
    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 256;

    // Clears the record and what was reported once; an open device stays open.
    static void ResetStaticParams();
};

}  // namespace engine
