#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The sound output. The machine may have no audio device at all, so this one
// is silent: it keeps a record of what the sources started, which is what
// game code and tests observe.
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

    static void ResetStaticParams();
};

}  // namespace engine
