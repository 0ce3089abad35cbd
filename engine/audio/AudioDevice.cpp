#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {

std::vector<AudioDevice::Played>& Record() {
    static std::vector<AudioDevice::Played> record;
    return record;
}

// Enough for any test or diagnostic; older entries are dropped so a long
// run does not grow without bound.
constexpr std::size_t kMaxRecorded = 4096;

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

void AudioDevice::ResetStaticParams() { ClearRecord(); }

}  // namespace engine
