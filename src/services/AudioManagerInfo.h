#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONRecord.h"
#include "src/services/AudioManager.h"
#include "src/services/AudioManagerAudio.h"

// The catalogue's sound table ("audios_info"): the names played as
// transitions, and the entries.
class AudioManager::Info {
public:
    std::vector<std::string> transitions;
    std::vector<Audio> audios;

    ENGINE_RECORD_INSIDE(Info, transitions, audios)
};
