#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/audio/Mp3Gapless.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Enough for any test or diagnostic; older entries are dropped so a long
// run does not grow without bound.
constexpr std::size_t kMaxRecorded = 4096;
// Every this many starts, channels that ended on their own let go of their
// clips and the decoded clips nobody holds any more are freed.
constexpr std::uint64_t kSweepEvery = 64;

std::vector<AudioDevice::Played>& Record() {
    static std::vector<AudioDevice::Played> record;
    return record;
}

struct Slot {
    std::uint64_t token = 0;  // 0: nobody's
    // Held while the channel may sound, so its samples outlive the caller's
    // last reference to the clip.
    std::shared_ptr<const AudioClip> clip;
};

struct Decoded {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;  // null: the clip does not decode
};

struct DeviceState {
    bool open = false;
    AudioDevice::Settings settings;
    std::string driver;
    std::string failure;  // why the last Open failed
    std::vector<Slot> slots;
    std::size_t cursor = 0;  // where the next search for a free channel begins
    std::uint64_t nextToken = 1;
    std::uint64_t starts = 0;
    std::unordered_map<const AudioClip*, Decoded> decoded;
    std::int64_t dropped = 0;
};

// Never destroyed: a source freed during the process's exit may still ask it.
DeviceState& Device() {
    static DeviceState* device = new DeviceState;
    return *device;
}

// What was reported once: kept apart from the device, which a reset leaves open.
struct Reported {
    std::set<std::string> undecodable;
    bool channelsFull = false;
};

Reported& Once() {
    static Reported* reported = new Reported;
    return *reported;
}

int Level(float volume) {
    if (!(volume > 0.f)) {  // NaN too
        return 0;
    }
    return static_cast<int>(std::lround(std::min(volume, 1.f) * MIX_MAX_VOLUME));
}

bool Owns(const DeviceState& device, const AudioDevice::Voice& voice) {
    return device.open && voice.token != 0 && voice.channel >= 0 &&
           static_cast<std::size_t>(voice.channel) < device.slots.size() &&
           device.slots[static_cast<std::size_t>(voice.channel)].token == voice.token;
}

void Release(Slot& slot) {
    slot.token = 0;
    slot.clip.reset();
}

void Sweep(DeviceState& device) {
    for (std::size_t i = 0; i < device.slots.size(); ++i) {
        if (device.slots[i].token != 0 && Mix_Playing(static_cast<int>(i)) == 0) {
            Release(device.slots[i]);
        }
    }
    for (auto it = device.decoded.begin(); it != device.decoded.end();) {
        if (it->second.clip.expired()) {
            // Nothing plays it: every channel that did held the clip.
            if (it->second.chunk != nullptr) {
                Mix_FreeChunk(it->second.chunk);
            }
            it = device.decoded.erase(it);
        } else {
            ++it;
        }
    }
}

// Keeps the span of a decoded chunk that is the clip, given in samples at
// the stream's rate; the chunk is in the device's rate and layout. Where the
// decoder gave out less than the clip's length, the rest is silence.
void TrimChunk(Mix_Chunk& chunk, const Mp3Gapless::Span& span, double ratio, int channels) {
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(std::max(channels, 1));
    const std::size_t have = chunk.alen / frameBytes;
    const auto skip = std::min(have, static_cast<std::size_t>(std::llround(static_cast<double>(span.skip) * ratio)));
    const std::size_t keep =
        span.keep < 0 ? have - skip : static_cast<std::size_t>(std::llround(static_cast<double>(span.keep) * ratio));
    if (keep == 0 || chunk.allocated == 0) {
        return;  // nothing sensible to keep: play it as decoded
    }
    const std::size_t kept = std::min(keep, have - skip);
    std::memmove(chunk.abuf, chunk.abuf + skip * frameBytes, kept * frameBytes);
    if (keep > kept) {
        auto* grown = static_cast<Uint8*>(SDL_realloc(chunk.abuf, keep * frameBytes));
        if (grown == nullptr) {
            chunk.alen = static_cast<Uint32>(kept * frameBytes);
            return;
        }
        chunk.abuf = grown;
        std::memset(chunk.abuf + kept * frameBytes, 0, (keep - kept) * frameBytes);
    }
    chunk.alen = static_cast<Uint32>(keep * frameBytes);
}

// The clip's samples in the device's format, decoded at its first start.
Mix_Chunk* DecodedChunk(DeviceState& device, const std::shared_ptr<const AudioClip>& clip) {
    auto it = device.decoded.find(clip.get());
    if (it != device.decoded.end()) {
        if (!it->second.clip.expired()) {
            return it->second.chunk;
        }
        // A new clip at a freed one's address.
        if (it->second.chunk != nullptr) {
            Mix_FreeChunk(it->second.chunk);
        }
        device.decoded.erase(it);
    }
    Mix_Chunk* chunk = nullptr;
    std::string reason = "no sound data";
    if (!clip->encoded.empty()) {
        // An MP3 is decoded without the encoder's and decoder's delays and
        // padding, so a loop meets itself at the seam.
        const auto mp3 = Mp3Gapless::Read(clip->encoded);
        const Mp3Gapless::Span span =
            mp3 ? Mp3Gapless::Trim(*mp3, clip->frequency == mp3->first.sampleRate
                                             ? std::llround(static_cast<double>(clip->length) * clip->frequency)
                                             : 0)
                : Mp3Gapless::Span{};
        const bool trim = mp3 && (span.skip != 0 || span.keep >= 0);
        const std::vector<std::uint8_t> prepared = trim ? Mp3Gapless::Prepared(clip->encoded, *mp3)
                                                        : std::vector<std::uint8_t>{};
        const std::vector<std::uint8_t>& encoded = trim ? prepared : clip->encoded;
        // The loader tells WAV, OGG, MP3 and FLAC apart by their first bytes.
        SDL_RWops* bytes = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
        chunk = bytes != nullptr ? Mix_LoadWAV_RW(bytes, 1) : nullptr;
        if (chunk == nullptr) {
            reason = SDL_GetError();
        } else if (trim) {
            TrimChunk(*chunk, span, static_cast<double>(device.settings.frequency) / mp3->first.sampleRate,
                      device.settings.channels);
        }
    }
    if (chunk == nullptr && Once().undecodable.insert(clip->name).second) {
        Log::Warning("sound: the clip \"", clip->name, "\" does not decode (", reason, "); it plays nothing");
        AudioDevice::ClipUndecodable().Emit(clip->name);
    }
    device.decoded.emplace(clip.get(), Decoded{clip, chunk});
    return chunk;
}

// A channel nobody holds or whose sound has ended, growing the channels
// when all sound; -1 when the cap is reached.
int FreeChannel(DeviceState& device) {
    const std::size_t count = device.slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = (device.cursor + i) % count;
        if (device.slots[at].token == 0 || Mix_Playing(static_cast<int>(at)) == 0) {
            device.cursor = (at + 1) % count;
            return static_cast<int>(at);
        }
    }
    if (count >= static_cast<std::size_t>(AudioDevice::kMaxChannels)) {
        return -1;
    }
    const int grown = std::min(static_cast<int>(count) * 2, AudioDevice::kMaxChannels);
    if (Mix_AllocateChannels(grown) != grown) {
        return -1;
    }
    device.slots.resize(static_cast<std::size_t>(grown));
    device.cursor = count + 1;
    return static_cast<int>(count);
}

}  // namespace

void AudioDevice::Record(Played played) {
    auto& record = ::engine::Record();
    if (record.size() >= kMaxRecorded) {
        record.erase(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(kMaxRecorded / 2));
    }
    record.push_back(std::move(played));
}

const std::vector<AudioDevice::Played>& AudioDevice::played() { return ::engine::Record(); }

void AudioDevice::ClearRecord() { ::engine::Record().clear(); }

bool AudioDevice::Open(const Settings& settings) {
    DeviceState& device = Device();
    if (device.open) {
        return true;
    }
    device.failure.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        device.failure = SDL_GetError();
        Log::Warning("sound: no audio device (", device.failure, "); the game runs silent");
        return false;
    }
    // The codecs are loaded once a clip needs them; one that is missing
    // shows as that clip not decoding.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (Mix_OpenAudio(settings.frequency, AUDIO_S16SYS, settings.channels, settings.bufferFrames) != 0) {
        device.failure = Mix_GetError();
        Log::Warning("sound: the audio device did not open (", device.failure, "); the game runs silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(0) == 0) {
            SDL_Quit();
        }
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    device.settings = {frequency, channels, settings.bufferFrames};
    const char* driver = SDL_GetCurrentAudioDriver();
    device.driver = driver != nullptr ? driver : "";
    device.slots.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), Slot{});
    device.cursor = 0;
    device.open = true;
    Log::Debug("sound: ", Describe());
    return true;
}

bool AudioDevice::OpenForRun(bool window) {
    if (!window) {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        if (driver == nullptr || *driver == '\0') {
            Device().failure = "a run without a window plays through a driver only when SDL_AUDIODRIVER names one";
            Log::Info("sound: none; ", Device().failure);
            return false;
        }
    }
    return Open();
}

void AudioDevice::Close() {
    DeviceState& device = Device();
    if (!device.open) {
        return;
    }
    Mix_HaltChannel(-1);
    for (auto& [clip, decoded] : device.decoded) {
        (void)clip;
        if (decoded.chunk != nullptr) {
            Mix_FreeChunk(decoded.chunk);
        }
    }
    device.decoded.clear();
    device.slots.clear();
    device.cursor = 0;
    Mix_CloseAudio();
    Mix_Quit();
    device.open = false;
    device.failure = "the audio device was closed";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The last user of SDL lets go of the rest of it too.
    if (SDL_WasInit(0) == 0) {
        SDL_Quit();
    }
}

std::vector<std::int16_t> AudioDevice::DecodedSamples(const std::shared_ptr<const AudioClip>& clip) {
    DeviceState& device = Device();
    const Mix_Chunk* chunk = device.open && clip ? DecodedChunk(device, clip) : nullptr;
    if (chunk == nullptr) {
        return {};
    }
    std::vector<std::int16_t> samples(chunk->alen / sizeof(std::int16_t));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(std::int16_t));
    return samples;
}

Event<const std::string&>& AudioDevice::ClipUndecodable() {
    static Event<const std::string&> undecodable;
    return undecodable;
}

bool AudioDevice::isOpen() { return Device().open; }

std::string AudioDevice::Describe() {
    const DeviceState& device = Device();
    std::ostringstream text;
    if (device.open) {
        text << "playing through SDL's " << device.driver << " driver (" << device.settings.frequency << " Hz, "
             << device.settings.channels << " channels)";
    } else {
        text << "silent (" << (device.failure.empty() ? std::string("no audio device opened") : device.failure)
             << ")";
    }
    return text.str();
}

AudioDevice::Settings AudioDevice::openSettings() {
    const DeviceState& device = Device();
    return device.open ? device.settings : Settings{0, 0, 0};
}

AudioDevice::Voice AudioDevice::Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    DeviceState& device = Device();
    if (!device.open || !clip) {
        return {};
    }
    if (++device.starts % kSweepEvery == 0) {
        Sweep(device);
    }
    Mix_Chunk* chunk = DecodedChunk(device, clip);
    if (chunk == nullptr) {
        return {};
    }
    const int channel = FreeChannel(device);
    if (channel < 0) {
        ++device.dropped;
        if (!Once().channelsFull) {
            Once().channelsFull = true;
            Log::Warning("sound: all ", kMaxChannels, " channels are sounding; sounds started meanwhile are dropped");
        }
        return {};
    }
    Slot& slot = device.slots[static_cast<std::size_t>(channel)];
    Release(slot);
    // The level first, so the first samples are not heard at the last sound's.
    Mix_Volume(channel, Level(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        return {};
    }
    slot.token = device.nextToken++;
    slot.clip = clip;
    return {channel, slot.token};
}

void AudioDevice::SetVolume(const Voice& voice, float volume) {
    if (Owns(Device(), voice)) {
        Mix_Volume(voice.channel, Level(volume));
    }
}

void AudioDevice::Pause(const Voice& voice) {
    if (Owns(Device(), voice)) {
        Mix_Pause(voice.channel);
    }
}

void AudioDevice::Resume(const Voice& voice) {
    if (Owns(Device(), voice)) {
        Mix_Resume(voice.channel);
    }
}

void AudioDevice::Halt(const Voice& voice) {
    DeviceState& device = Device();
    if (Owns(device, voice)) {
        Mix_HaltChannel(voice.channel);
        Release(device.slots[static_cast<std::size_t>(voice.channel)]);
    }
}

bool AudioDevice::IsSounding(const Voice& voice) {
    return Owns(Device(), voice) && Mix_Playing(voice.channel) != 0;
}

int AudioDevice::channelCount() { return static_cast<int>(Device().slots.size()); }

int AudioDevice::soundingCount() { return Device().open ? Mix_Playing(-1) : 0; }

std::int64_t AudioDevice::droppedCount() { return Device().dropped; }

void AudioDevice::ResetStaticParams() {
    ClearRecord();
    Once() = Reported{};
    Device().dropped = 0;
}

}  // namespace engine
