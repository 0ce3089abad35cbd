/*
 * Drives one lane of the race track, whose boat sails from its current points to new ones. The
 * lane is bound to a shared data record, which holds the points, the position and the progress of
 * the sail, so the record can move to another lane and go on there. Binding installs callbacks in
 * the record; through them a change of points reaches AnimateToNewPoints, which works out a
 * duration and starts the sail. Each step writes the record first and then places the boat from
 * it, and FinishTransition sets the exact end.
 */
#include "src/coop/event/CoopEventDerbyAnimatedElementUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "src/coop/event/CoopEventDerbyPanelData.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/core/MainManager.h"

CoopEventDerbyAnimatedElementUIBehaviour::State CoopEventDerbyAnimatedElementUIBehaviour::state;

namespace {

using coop_event::W;
using coop_event::X;

// A membership id below 1 matches no entry, so without a co-op no lane is marked as the player's.
bool IsPlayersCoop(const CoopEventDerbyPanelUIBehaviour::Entry& entry) {
    const auto& membership = CoopHouseBehaviour::data;
    return membership && entry && membership->coopId >= 1 && entry->coopId == membership->coopId;
}

}  // namespace

void CoopEventDerbyAnimatedElementUIBehaviour::InitFlagColors() {
    auto& table = state.flagsToBoatColor;
    // "clan_0" doubles as the mark that the table is filled. After ResetStaticParams it is gone,
    // and the next call fills the table again.
    if (table.count("clan_0") != 0) {
        return;
    }
    // Logo number to boat look; "clan_0" is a record whose data has not come.
    static constexpr int kBoats[] = {1, 4, 8, 6, 4, 3, 5, 7, 2, 1, 8, 3, 4, 3, 5, 7,
                                     2, 2, 8, 6, 4, 7, 3, 5, 4, 7, 2, 1, 8, 6, 6};
    // The index is the logo number: "clan_3" gets kBoats[3], which is boat 6, and the last of the
    // 31 entries is "clan_30".
    for (int i = 0; i < static_cast<int>(std::size(kBoats)); ++i) {
        table["clan_" + std::to_string(i)] = kBoats[i];
    }
}

int CoopEventDerbyAnimatedElementUIBehaviour::BoatNumberForLogo(const std::string& clan_logo) {
    InitFlagColors();
    const auto found = state.flagsToBoatColor.find(clan_logo);
    return found == state.flagsToBoatColor.end() ? 0 : found->second;
}

void CoopEventDerbyAnimatedElementUIBehaviour::Initialize(ScrollRect2DimensionUIBehaviour* scrollRectUI) {
    ScrollRect2DimensionElementUIBehaviour::Initialize(scrollRectUI);
    InitFlagColors();
}

void CoopEventDerbyAnimatedElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRect2DimensionElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    CoopEventDerbyPanelUIBehaviour* panel = CoopEventDerbyPanelUIBehaviour::openPanel();
    if (panel == nullptr || m_RealNumber < 0 || m_RealNumber >= static_cast<int>(panel->coopElementList.size())) {
        return;
    }
    const std::shared_ptr<Data> data = panel->coopElementList[static_cast<std::size_t>(m_RealNumber)]->animatedData;
    elementData(data);
    // A boat whose lane the list took out of the view mid-sail was stopped
    // with it (a hidden lane runs no routine) and nothing else asks it to
    // move on: the lane that shows it again sails it on with the time it had
    // left, instead of leaving it where the view lost it.
    if (data && !m_Sail.moving() && data->currentPoints != data->destPoints && gameObject().activeInHierarchy()) {
        // animatedTime is the share of the sail already done, from 0 to 1: a sail of 4 seconds
        // stopped at 0.25 goes on with 3.
        data->animationTime *= 1.0f - data->animatedTime;
        StartMove();
    }
}

bool CoopEventDerbyAnimatedElementUIBehaviour::Shows(const Entry& entry) const {
    return m_ElementData && entry && m_ElementData->ranking == entry;
}

void CoopEventDerbyAnimatedElementUIBehaviour::elementData(const std::shared_ptr<Data>& data) {
    if (!data) {
        return;
    }
    // This has to come before m_ElementData changes, because FinishTransition completes whichever
    // record the lane holds at that moment.
    if (m_Sail.moving() && m_ElementData && m_ElementData != data) {
        // The shown boat arrives at once, and its routine goes with it: a
        // lane never steps two boats.
        FinishTransition();
    }
    m_ElementData = data;
    // The record is shared and can outlive this lane, so the callbacks hold a Ref and test it on
    // every call. Binding the record to another lane overwrites them. A record this lane showed
    // earlier may still call here, which is why the handlers compare the entry with the one now
    // shown.
    engine::Ref<CoopEventDerbyAnimatedElementUIBehaviour> self(this);
    data->OnUpdateCoopElement = [self](const Entry& entry) {
        if (auto* lane = self.Get()) {
            lane->OnUpdateCoopElement(entry);
        }
    };
    data->OnAnimateToNewPoints = [self](bool show, Data& boat) {
        if (auto* lane = self.Get()) {
            lane->AnimateToNewPoints(show, boat);
        } else {
            boat.HiddenAnimateToNewPoints(show);
        }
    };
    data->OnUpdatePointScale = [self](float scale, const Entry& entry) {
        if (auto* lane = self.Get()) {
            lane->UpdatePointScale(scale, entry);
        }
    };
    data->OnResetPanel = [self](const Entry& entry) {
        if (auto* lane = self.Get()) {
            lane->OnResetPanel(entry);
        }
    };
    data->OnResetPosition = [self](const Entry& entry) {
        if (auto* lane = self.Get()) {
            lane->ResetPosition(entry);
        }
    };
    // The height comes from the lane's own layout; without this, PlaceBoat would move the boat to
    // the y of the lane that showed the record before.
    if (engine::RectTransform* boat = BoatObject.Get()) {
        data->pos.y = boat->anchoredPosition().y;
    }
    PlaceBoat();
    OnUpdateCoopElement(data->ranking);
}

void CoopEventDerbyAnimatedElementUIBehaviour::PlaceBoat() {
    engine::RectTransform* boat = BoatObject.Get();
    if (boat != nullptr && m_ElementData) {
        boat->SetAnchoredPosition(m_ElementData->pos);
    }
}

void CoopEventDerbyAnimatedElementUIBehaviour::AnimateToNewPoints(bool showPointsAnimation, Data& data) {
    // Only the lane that is visible and bound to this very record may sail it. Otherwise the
    // record takes the new points without a routine.
    if (!m_ElementData || m_ElementData.get() != &data || !Shows(data.ranking) ||
        !gameObject().activeInHierarchy()) {
        data.HiddenAnimateToNewPoints(showPointsAnimation);
        return;
    }
    const Entry& entry = data.ranking;
    const int p = showPointsAnimation ? entry->regattaPointsIgnoreAnimatedTaskPoints : entry->regattaPoints;
    // Taken before UpdateDestPoints below, since the gain is measured against the old destination.
    const int gained = p - data.destPoints;
    // Seconds per unit of x: a stretch of W takes 2 seconds, half of it 1 second.
    float r = 2.0f / W;
    if (p == data.destPoints) {
        if (data.currentPoints != data.destPoints) {
            // A move cut short resumes with the time it had left.
            data.animationTime *= 1.0f - data.animatedTime;
            StartMove();
        }
        return;
    }
    if (m_Sail.moving()) {
        // The time left is extended by the time for the stretch from the boat's present x to the
        // new points. With 2 seconds half done and W / 4 to go, that is 1 + 0.5 = 1.5 seconds.
        data.animationTime = data.animationTime * (1.0f - data.animatedTime) + r * std::fabs(X(p) - data.currentX);
        data.UpdateDestPoints(p);
        // The boat already stands on the new points, so only the destination is set; no sail
        // starts and no gain is reported.
        StartMove();
    } else if (p == data.currentPoints) {
        data.UpdateDestPoints(p);
        return;
    } else {
        const float x0 = X(data.currentPoints);
        data.UpdateDestPoints(p);
        const float distance = data.destX - x0;
        if (showPointsAnimation && distance != 0.0f && 2.0f * distance < W) {
            // A short stretch would be over in a blink, so it is given exactly 1 second: r *
            // distance is 1 whatever the distance.
            r = 1.0f / distance;
        }
        data.animationTime = r * distance;
        StartMove();
    }
    // A loss of points moves the boat too, but is not reported as a gain.
    if (gained >= 1 && data.OnStartAnimateMove) {
        data.OnStartAnimateMove(gained, entry);
    }
}

void CoopEventDerbyAnimatedElementUIBehaviour::OnDisable() { m_Sail.Forget(); }

void CoopEventDerbyAnimatedElementUIBehaviour::StopMove() { m_Sail.Stop(*this); }

void CoopEventDerbyAnimatedElementUIBehaviour::StartMove() {
    m_Sail.Start(*this, Transition(), [this] { FinishTransition(); });
}

engine::Routine CoopEventDerbyAnimatedElementUIBehaviour::Transition() {
    // The local pointer keeps the record alive while the routine is suspended, as Sail holds
    // references to its time fields. step and arrive are named locals for the same reason: Sail
    // takes them by reference too.
    std::shared_ptr<Data> data = m_ElementData;
    // Starting from the present points lets a restarted sail go on from where the boat is, without
    // a jump back.
    data->UpdateStartPoints(data->currentPoints);
    // A zero or negative duration becomes a tiny positive one, so the sail ends with the first
    // frame that has any time in it.
    data->animationTime = std::max(data->animationTime, 0.000001f);
    const coop_event::DerbyBoatSail::Step step = [this, data](float e) {
        // The x is what moves evenly, and the points are read back from it: from 100 to 300 with e
        // at 0.25, x is 150.
        const float x = data->startX + (data->destX - data->startX) * e;
        data->UpdateCurrentPoints(CoopEventDerbyPanelUIBehaviour::GetPointsForXPosition(x));
        data->UpdateBoatPosition();
        PlaceBoat();
        if (data->OnUpdateAnimatedElementPosition) {
            data->OnUpdateAnimatedElementPosition(data->ranking);
        }
        if (data->OnUpdateAnimatedElementPositionByAnimation) {
            data->OnUpdateAnimatedElementPositionByAnimation(data->ranking);
        }
    };
    const std::function<void()> arrive = [this] { FinishTransition(); };
    co_await m_Sail.Sail(data->animatedTime, data->animationTime, easing, step, arrive);
}

void CoopEventDerbyAnimatedElementUIBehaviour::FinishTransition() {
    StopMove();
    if (!m_ElementData) {
        return;
    }
    Data& data = *m_ElementData;
    data.UpdateCurrentPoints(data.destPoints);
    data.UpdateBoatPosition();
    // Marks the sail as done, so a later resume finds no time left.
    data.animatedTime = 1;
    PlaceBoat();
    // The bubble ends on the points, not on the last step's rounding.
    if (data.OnUpdateAnimatedElementPosition) {
        data.OnUpdateAnimatedElementPosition(data.ranking);
    }
}

void CoopEventDerbyAnimatedElementUIBehaviour::ResetPosition(const Entry& entry) {
    if (Shows(entry)) {
        PlaceBoat();
    }
}

void CoopEventDerbyAnimatedElementUIBehaviour::UpdatePointScale(float /*scale*/, const Entry& entry) {
    // The scale is not read: the boat goes to the record's pos, which must already hold the new
    // position.
    if (Shows(entry)) {
        PlaceBoat();
    }
}

void CoopEventDerbyAnimatedElementUIBehaviour::OnResetPanel(const Entry& entry) {
    if (Shows(entry)) {
        StopMove();
    }
}

void CoopEventDerbyAnimatedElementUIBehaviour::OnUpdateCoopElement(const Entry& entry) {
    if (!Shows(entry)) {
        return;
    }
    UpdateBackground(IsPlayersCoop(entry));
    // Until the co-op's data has come, the lane shows the boat of "clan_0" and the logo image
    // keeps its sprite.
    const std::string logo = entry->coopData ? entry->coopData->logo.localeTitle : std::string("clan_0");
    if (engine::Image* image = coopImage.Get(); image && entry->coopData) {
        image->SetSprite(entry->coopData->logo.sprite());
    }
    UpdateBoatByCoopFlag(logo);
}

void CoopEventDerbyAnimatedElementUIBehaviour::UpdateBackground(bool is_my) {
    for (engine::GameObject* mine : {backgroundMy.Get(), waveMy.Get()}) {
        if (mine != nullptr) {
            mine->SetActive(is_my);
        }
    }
    for (engine::GameObject* other : {backgroundOther.Get(), waveOther.Get()}) {
        if (other != nullptr) {
            other->SetActive(!is_my);
        }
    }
}

void CoopEventDerbyAnimatedElementUIBehaviour::UpdateBoatByCoopFlag(const std::string& clan_logo) {
    // A logo outside the table gives number 0, which hides every boat.
    coop_event::ShowBoat(boats, BoatNumberForLogo(clan_logo));
}

int CoopEventDerbyAnimatedElementUIBehaviour::shownBoat() const { return coop_event::ShownBoat(boats); }

void CoopEventDerbyAnimatedElementUIBehaviour::LoadStaticImages() {
    const struct {
        engine::Image* image;
        const char* picture;
    } lines[] = {{backgroundImageMy.Get(), "ui_coop_event_derby_line_bg"},
                 {backgroundImageOther.Get(), "ui_coop_event_derby_line_bg_other"}};
    for (const auto& line : lines) {
        if (line.image == nullptr) {
            continue;
        }
        auto sprite = MainManager::LoadSpriteBase(line.picture, "UIAssets", true);
        // The test has to come before the move, which empties the pointer.
        line.image->SetEnabled(sprite != nullptr);
        line.image->SetSprite(std::move(sprite));
    }
}

void CoopEventDerbyAnimatedElementUIBehaviour::UnloadStaticImages() {
    for (engine::Image* image : {backgroundImageMy.Get(), backgroundImageOther.Get()}) {
        if (image != nullptr && image->sprite()) {
            image->SetSprite(nullptr);
        }
    }
}
