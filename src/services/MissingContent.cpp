/*
 * Gathers misses from two directions: direct Report calls, and three engine events the State
 * constructor subscribes to, for untextured raw images, absent figure parts and undecodable clips.
 * Both end in Report, which files a name in one of three records, each a hash of counts plus a
 * list in first-seen order. The readers hand out references into that static state, so a reset
 * changes what a held reference shows.
 */
#include "src/services/MissingContent.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SkeletonGraphic.h"

namespace {

std::string PlaceOf(const engine::GameObject& object) {
    std::string place = object.name();
    for (const engine::GameObject* up = object.parent(); up != nullptr; up = up->parent()) {
        place = up->name() + "/" + place;
    }
    return place;
}

}  // namespace

MissingContent::State::State()
    : drawnWithoutTexture(engine::RawImage::DrawnWithoutTexture().Subscribe(
          [](const engine::RawImage& image) {
              auto& places = MissingContent::state.placesWithoutPicture;
              auto it = places.find(image.InstanceId());
              if (it == places.end()) {
                  // The walk up the parents runs once per image id; the label then stays until a
                  // reset, even if the object is moved or renamed. A nameless object without a
                  // parent gives an empty label, which Report drops.
                  const std::string place = PlaceOf(image.gameObject());
                  it = places.emplace(image.InstanceId(), place.empty() ? place : "no picture at " + place).first;
              }
              Report(MissingContent::state.pictures, it->second, "picture");
          })),
      missingFigurePart(engine::SkeletonGraphic::MissingPart().Subscribe(
          [](const engine::SkeletonGraphic& figure, const std::string& part) {
              const auto& data = figure.skeletonDataAsset();
              Report(MissingContent::state.pictures, (data ? data->name : std::string()) + "/" + part, "picture");
          })),
      clipUndecodable(engine::AudioDevice::ClipUndecodable().Subscribe(
          [](const std::string& name) { ReportSound(name); })) {}

MissingContent::State MissingContent::state;

void MissingContent::Report(Names& names, std::string_view name, const char* what) {
    if (name.empty()) {
        // No name is no lookup: nothing a world could add.
        return;
    }
    if (const auto it = names.counts.find(name); it != names.counts.end()) {
        ++it->second;
        return;
    }
    // Both containers gain the name together, which keeps order free of duplicates: three reports
    // of "wheat" give a count of 3, one entry and one warning.
    names.counts.emplace(std::string(name), 1);
    names.order.emplace_back(name);
    engine::Log::Warning("Missing ", what, ": ", name);
}

void MissingContent::ReportPicture(std::string_view name) { Report(state.pictures, name, "picture"); }

void MissingContent::ReportText(std::string_view key) { Report(state.texts, key, "text"); }

void MissingContent::ReportSound(std::string_view name) { Report(state.sounds, name, "sound"); }

const std::vector<std::string>& MissingContent::Pictures() { return state.pictures.order; }

const std::vector<std::string>& MissingContent::Texts() { return state.texts.order; }

const std::vector<std::string>& MissingContent::Sounds() { return state.sounds.order; }

const MissingContent::Names& MissingContent::Of(Kind kind) {
    switch (kind) {
        case Kind::Picture: return state.pictures;
        case Kind::Text: return state.texts;
        case Kind::Sound: return state.sounds;
    }
    return state.pictures;
}

const std::vector<std::string>& MissingContent::Labels(Kind kind) { return Of(kind).order; }

std::size_t MissingContent::Count(Kind kind, std::string_view name) {
    const Names& names = Of(kind);
    const auto it = names.counts.find(name);
    return it == names.counts.end() ? 0 : it->second;
}

// The temporary subscribes anew before it replaces the old state. Its handlers capture nothing and
// reach the static by name, so they write to the live record after the move.
void MissingContent::ResetStaticParams() { state = State{}; }
