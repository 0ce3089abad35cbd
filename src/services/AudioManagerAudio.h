#pragma once

#include <string>

#include "engine/data/JSONRecord.h"
#include "src/services/AudioManager.h"

// One entry of the sound table, read by field name: the sound's name (also
// its clip's name), the seconds between a request and the start of the
// sound, and its volume (for "ambience", the background loop's volume).
class AudioManager::Audio {
public:
    std::string name_id;
    float delay = 0.0f;
    float volume = 1.0f;

    std::string GetNameId() const { return name_id; }

    ENGINE_RECORD_INSIDE(Audio, name_id, delay, volume)
};
