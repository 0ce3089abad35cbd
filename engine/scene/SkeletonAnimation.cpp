/*
 * Plays skeleton animations on numbered tracks and turns the passing of time into events.
 * Initialize builds from the data and empties the tracks, SetAnimation fills one, and Update feeds
 * frame time to Advance, which moves each playing track and then emits what it crossed. Handlers
 * run in the middle of Advance and may change tracks or destroy the component, so the code works
 * from copies and checks a Ref after each emit. Changes that can start or stop motion go through
 * UpdateWhileMoving, which asks for frame updates or gives them up.
 */
#include "engine/scene/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace engine {

// Swaps the pointer only: valid_, the tracks and the skin stay as they were until Initialize. Null
// data leaves nothing to move, so frame updates stop.
void SkeletonAnimation::SetSkeletonDataAsset(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    UpdateWhileMoving();
}

void SkeletonAnimation::Initialize(bool overwrite) {
    ++initializeCount_;
    if (valid_ && !overwrite) {
        return;
    }
    // Everything is reset before the data is looked at, so a rebuild without data ends unbuilt,
    // with no tracks and no skin.
    valid_ = false;
    tracks_.clear();
    skin_.clear();
    valid_ = data_ != nullptr;
    if (valid_) {
        const std::vector<std::string> skins = data_->SkinNames();
        const bool listed = std::find(skins.begin(), skins.end(), initialSkin_) != skins.end();
        // With initialSkin_ "red", data listing "default" and "blue" gives "default", while data
        // listing no skins gives "red".
        skin_ = !initialSkin_.empty() && (skins.empty() || listed) ? initialSkin_ : "default";
    }
    UpdateWhileMoving();
}

// Stricter than a build: data that lists no skins refuses every name here.
bool SkeletonAnimation::SetSkin(const std::string& name) {
    if (!valid_ || !data_ || name.empty()) {
        return false;
    }
    const std::vector<std::string> skins = data_->SkinNames();
    if (std::find(skins.begin(), skins.end(), name) == skins.end()) {
        return false;
    }
    skin_ = name;
    return true;
}

void SkeletonAnimation::ClearState() {
    tracks_.clear();
    UpdateWhileMoving();
}

// A zero or negative time scale counts as rest, just as Advance ignores a step that is not above
// zero.
bool SkeletonAnimation::HasMotion() const {
    if (!valid_ || !data_ || !(timeScale_ > 0.0f)) {
        return false;
    }
    for (const TrackEntry& track : tracks_) {
        if (!track.animation.empty() && !track.complete) {
            return true;
        }
    }
    return false;
}

void SkeletonAnimation::UpdateWhileMoving() {
    if (!IsDestroyed()) {
        SetUpdateWanted(HasMotion());
    }
}

bool SkeletonAnimation::FindAnimation(const std::string& name) const { return data_ && data_->HasAnimation(name); }

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (!valid_ || track < 0 || !FindAnimation(name)) {
        return false;
    }
    // Putting an animation on track 2 of an empty list makes three entries; 0 and 1 have empty
    // names, which GetCurrent and Advance treat as nothing playing.
    if (tracks_.size() <= static_cast<std::size_t>(track)) {
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    }
    tracks_[static_cast<std::size_t>(track)] = TrackEntry{name, loop, 0.0f, data_->AnimationDuration(name), false};
    UpdateWhileMoving();
    return true;
}

// The pointer leads into tracks_, so do not keep it across SetAnimation, ClearState or a rebuild,
// which can move or drop the entries.
const SkeletonAnimation::TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size() ||
        tracks_[static_cast<std::size_t>(track)].animation.empty()) {
        return nullptr;
    }
    return &tracks_[static_cast<std::size_t>(track)];
}

// Jumps without raising events, since Advance looks only past the time it starts from. A one-shot
// lasting 2 seconds and set to 2 is complete at once; a looping track never is.
bool SkeletonAnimation::SetTrackTime(int track, float time) {
    if (GetCurrent(track) == nullptr) {
        return false;
    }
    TrackEntry& entry = tracks_[static_cast<std::size_t>(track)];
    entry.time = time;
    entry.complete = !entry.loop && entry.duration > 0.0f && time >= entry.duration;
    return true;
}

void SkeletonAnimation::SetTimeScale(float scale) {
    // An infinite or NaN scale becomes 0, which keeps such values out of the track times.
    timeScale_ = std::isfinite(scale) ? scale : 0.0f;
    UpdateWhileMoving();
}

void SkeletonAnimation::Update() {
    Ref<SkeletonAnimation> self(this);
    Advance(static_cast<float>(Time::deltaTime()));
    // A track that reached its end rests; a handler of its events may have
    // put a new one on meanwhile.
    if (self) {
        UpdateWhileMoving();
    }
}

void SkeletonAnimation::Advance(float seconds) {
    ++advanceCount_;
    if (!valid_ || !data_) {
        return;
    }
    const float step = seconds * timeScale_;
    // Written as a negation so that a NaN step is turned away too.
    if (!(step > 0.0f)) {
        return;
    }
    Ref<SkeletonAnimation> self(this);
    for (std::size_t t = 0; t < tracks_.size(); ++t) {
        if (tracks_[t].animation.empty() || tracks_[t].complete) {
            continue;
        }
        // A copy, because a handler may replace this entry or resize the vector before OnComplete
        // needs the name.
        const TrackEntry before = tracks_[t];
        const float duration = before.duration;
        const float from = before.time;
        const float to = from + step;
        const std::vector<SkeletonData::Event> events = data_->AnimationEvents(before.animation);
        // Names are gathered first and emitted once the track's time is written, so handlers see
        // the moved track and an animation they put on is not overwritten.
        std::vector<std::string> raised;
        bool completed = false;
        if (duration <= 0.0f) {
            completed = true;
            tracks_[t].time = 0.0f;
        } else if (before.loop) {
            // Every event whose time the interval crosses, loop by loop.
            const double loopsFrom = std::floor(from / duration);
            const double loopsTo = std::floor(to / duration);
            // The interval leaves out its start and includes its end, so an event on the border is
            // raised once. With duration 2, from 1.5 and to 4.5, an event at 0.5 falls at 0.5, 2.5
            // and 4.5, and the last two are raised.
            for (double loop = loopsFrom; loop <= loopsTo; ++loop) {
                for (const auto& event : events) {
                    const double at = loop * duration + event.time;
                    if (at > from && at <= to) {
                        raised.push_back(event.name);
                    }
                }
            }
            completed = loopsTo > loopsFrom;
            // The time is not wrapped back into one loop: the loop number is worked out from it.
            tracks_[t].time = to;
        } else {
            for (const auto& event : events) {
                // The end caps the interval. With duration 1, from 0.9 and a step of 0.3, an event
                // at 1.0 is still raised and the track rests at 1.0.
                if (event.time > from && event.time <= std::min(to, duration)) {
                    raised.push_back(event.name);
                }
            }
            tracks_[t].time = std::min(to, duration);
            if (to >= duration) {
                completed = true;
                tracks_[t].complete = true;
            }
        }
        for (const std::string& name : raised) {
            OnEvent.Emit(name);
            if (!self) {
                return;
            }
        }
        if (completed) {
            OnComplete.Emit(before.animation);
            if (!self) {
                return;
            }
        }
    }
}

}  // namespace engine
