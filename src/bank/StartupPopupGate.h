#pragma once

#include <functional>
#include <string>

#include "engine/core/Routine.h"

// Whether the farm has a free moment for one of the start-up pop-ups (the
// timed bank offer, the timed offer pack, the random offer, the delivery of
// bought packs), and the frame-by-frame wait for it that each of them runs
// with its own further conditions.
namespace StartupPopupGate {

// A tutorial runs or a tutorial routine is under way.
bool TutorialBusy();
// The reward for updating the game waits for the player on this build.
bool UpdateRewardPending();
// An object on the farm is being placed or moved (its tools panel is up).
bool Placing();

// The farm's own start over (loaded, a first run's terms answered) and
// nothing holding it: the daily bonus loaded, nothing being placed, not
// visiting, no update reward pending.
bool FarmFree();

// FarmFree, and no window shown or queued, the bank's catalogue in and the
// holiday gift decided when it comes first.
bool FarmReady();

// How long a pop-up waits for a store that does not bring its catalogue.
constexpr double kCatalogueWaitSeconds = 30.0;

// While the farm is not ready, the pop-up gives up (until the next cold
// start) when a tutorial takes the farm first.
bool MustGiveUp();

// The timed offer `offerId` was announced less than the settings' pause
// between two announcements before `now`. With no pause, never: the clock,
// set anew from each answer's server time, can step back past the last
// announcement.
bool AnnouncedWithinThePause(const std::string& offerId, double now);

enum class Verdict { Ready, GiveUp, Gone };

struct Wait {
    // False once the pop-up's owner went (scene change, reset): the wait
    // ends with Gone.
    std::function<bool()> alive;
    // The pop-up's own conditions beside FarmReady (empty: none).
    std::function<bool()> extraReady;
    // Called once, with how the wait ended.
    std::function<void(Verdict)> then;
    // The pop-up's own reasons to give up while the farm is not ready
    // (empty: none).
    std::function<bool()> extraGiveUp;
    // Asked after each frame the farm was not ready: seconds to wait before
    // the next test beside the frame (0: none).
    std::function<double()> pause;
};

// Tests once per frame, the first test in the frame it starts; a frame in
// which the farm is ready ends it with Ready, one in which it is not and
// MustGiveUp (or the pop-up's extraGiveUp) holds ends it with GiveUp, as
// does a catalogue still missing kCatalogueWaitSeconds after the start.
engine::Routine WaitForMoment(Wait wait);

}  // namespace StartupPopupGate
