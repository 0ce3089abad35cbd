/*
 * Runs the race: turns the event's standings into boats and rows, works out how many pixels a
 * point is worth, starts the moves and keeps everything aligned with the scrolled track. Set
 * drives a showing in fixed order: Initialize, then the lane pictures, then CheckAnimate, which
 * sorts and rescales unless dontReset is raised and then sends the boats off. A row and its boat
 * share one standings entry. The static state holds the open panel and the pixel scale for callers
 * that have no panel at hand. Live messages change the event record first and reach the lists
 * through ApplyMessage.
 */
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "src/coop/event/CoopEventDerbyAnimatedElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyCoopIconElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyMilestoneElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelData.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/ui/ScrollRect2DimensionUIBehaviour.h"

using Ranking = CoopEventBehaviour::EventCoopRanking;

// Shared by all panels: pointsToPixel outlives a closed panel, so the static mapping functions can
// still answer with the last scale.
CoopEventDerbyPanelUIBehaviour::State CoopEventDerbyPanelUIBehaviour::state;

namespace {

using coop_event::W;

int MyCoopId() {
    const auto& membership = CoopHouseBehaviour::data;
    return membership ? membership->coopId : 0;
}

// Recognises a co-op whose entry has become another object but still holds the same coopData. An
// entry without coopData matches nothing, not even itself, so UpdateCoopAnimatedElements also
// compares the entries directly.
bool SameCoop(const CoopEventDerbyPanelUIBehaviour::Entry& a, const CoopEventDerbyPanelUIBehaviour::Entry& b) {
    return a && b && a->coopData && a->coopData == b->coopData;
}

}  // namespace

void CoopEventDerbyPanelUIBehaviour::Awake() { state.open = engine::Ref<CoopEventDerbyPanelUIBehaviour>(this); }

void CoopEventDerbyPanelUIBehaviour::OnDestroy() {
    // Only the registered panel clears the registration: if a second panel has woken before this
    // one is destroyed, the second stays registered.
    if (state.open.Get() == this) {
        state.open.Reset();
    }
}

CoopEventDerbyPanelUIBehaviour* CoopEventDerbyPanelUIBehaviour::openPanel() { return state.open.Get(); }

// Between its end and its hide time the previous event takes precedence over the current one, both
// bounds excluded. With an end at 1000 and hiding at 1600, time 1300 gives the previous event,
// while 1000 and 1600 give the current one, which may be null.
std::shared_ptr<CoopEventBehaviour::Data> CoopEventDerbyPanelUIBehaviour::ShownEvent() {
    const auto& previous = CoopEventBehaviour::prevData;
    const double now = TimeManager::currentTime();
    if (previous && now > previous->endTime && now < previous->hideEventTime) {
        return previous;
    }
    return CoopEventBehaviour::data;
}

// BuildScale receives the points in this ascending order, and Initialize pairs them with the marks
// by index. Equal values are kept, null milestones are left out, and without an event the list is
// empty.
std::vector<int> CoopEventDerbyPanelUIBehaviour::MilestonePoints() const {
    std::vector<int> points;
    if (currentEvent) {
        for (const auto& milestone : currentEvent->GetMilestoneList()) {
            if (milestone) {
                points.push_back(milestone->needPoints);
            }
        }
    }
    std::sort(points.begin(), points.end());
    return points;
}

bool CoopEventDerbyPanelUIBehaviour::IsMyCoop(const Entry& entry) const {
    if (!entry || !CoopHouseBehaviour::data) {
        return false;
    }
    const int mine = MyCoopId();
    return mine >= 1 && entry->coopId == mine;
}

// ---------------------------------------------------------------------------
// Mapping

float CoopEventDerbyPanelUIBehaviour::GetXpositionForPointsTest(int points) const {
    const Scale scale{pointsSteps, scaleSteps, maxPoints};
    return XForPoints(scale, scaleTypeForTest == 2, state.pointsToPixel, points);
}

int CoopEventDerbyPanelUIBehaviour::GetPointsForXPositionInner(float xpos) const {
    const Scale scale{pointsSteps, scaleSteps, maxPoints};
    return PointsForX(scale, scaleTypeForTest == 2, state.pointsToPixel, xpos);
}

float CoopEventDerbyPanelUIBehaviour::GetXpositionForPoints(int points) {
    if (const CoopEventDerbyPanelUIBehaviour* panel = openPanel()) {
        return panel->GetXpositionForPointsTest(points);
    }
    return state.pointsToPixel * static_cast<float>(points);
}

int CoopEventDerbyPanelUIBehaviour::GetPointsForXPosition(float xpos) {
    if (const CoopEventDerbyPanelUIBehaviour* panel = openPanel()) {
        return panel->GetPointsForXPositionInner(xpos);
    }
    return PointsForX({}, false, state.pointsToPixel, xpos);
}

// ---------------------------------------------------------------------------
// Building

void CoopEventDerbyPanelUIBehaviour::Set() {
    // Initialize has to come first because it builds the lists the other two walk through.
    // dontReset is cleared last, after CheckAnimate has read it, so raising it holds for one call
    // of Set.
    Initialize();
    LoadLineBackgrounds();
    CheckAnimate();
    dontReset = false;
}

void CoopEventDerbyPanelUIBehaviour::Initialize() {
    const std::shared_ptr<CoopEventBehaviour::Data> shown = ShownEvent();
    if (!shown) {
        return;
    }
    const int myCoopId = MyCoopId();
    // A new record object or another co-op counts as changed; only another event id or co-op
    // counts as a reset. A reloaded record with the same id is therefore changed without a reset,
    // and the lists are matched to its entries instead of being started over. Both flags must be
    // worked out before currentEvent is overwritten.
    const bool changed = shown != currentEvent || lastCoopId != myCoopId;
    // Records are compared by their event: a reload of the same event keeps the boats.
    const bool reset = (currentEvent == nullptr) != (shown == nullptr) || lastCoopId != myCoopId ||
                       (currentEvent && shown && currentEvent->id != shown->id);
    currentEvent = shown;
    // Nothing has to be rebuilt, so just the co-ops that joined the same record are added. From
    // the hide time on this shortcut is closed and the full pass below runs.
    if (!changed && isInited && TimeManager::currentTime() < shown->hideEventTime) {
        UpdateCoopAnimatedElements();
        return;
    }
    const bool firstBuild = !isInited;
    if (reset || firstBuild) {
        isFirstAnimatePlayed = false;
    }
    lastCoopId = myCoopId;
    myCoopRanking = Ranking::GetCoopRanking(shown->eventRankingList, shown->raceCoopRankingDict, myCoopId);

    if (firstBuild) {
        CoopEventDerbyAnimatedElementUIBehaviour::InitFlagColors();
        // These two objects are made once and live on through later builds; afterwards only their
        // entry is exchanged, so the handler bound here stays in place.
        myAnimatedElementData = std::make_shared<AnimatedElementData>(myCoopRanking);
        myCoopElementData = std::make_shared<CoopElementData>(myCoopRanking, myAnimatedElementData);
        engine::Ref<CoopEventDerbyPanelUIBehaviour> self(this);
        myAnimatedElementData->OnUpdateAnimatedElementPositionByAnimation = [self](const Entry& entry) {
            if (CoopEventDerbyPanelUIBehaviour* panel = self.Get()) {
                panel->OnUpdateMyKitePoints(entry);
            }
        };
        if (CoopEventDerbyCoopIconElementUIBehaviour* icon = myCoopElement2.Get()) {
            icon->InitButton();
        }
    }
    myAnimatedElementData->ranking = myCoopRanking;
    myCoopElementData->ranking = myCoopRanking;
    if (CoopEventDerbyAnimatedElementUIBehaviour* lane = myAnimatedElement.Get()) {
        lane->elementData(myAnimatedElementData);
        lane->OnUpdateCoopElement(myCoopRanking);
    }
    if (CoopEventDerbyCoopIconElementUIBehaviour* icon = myCoopElement2.Get()) {
        icon->elementData(myCoopElementData);
    }
    if (!firstBuild && reset) {
        // Called after the lane and the icon have been given their data, so handlers bound by then
        // can hear it. A first build needs no reset, since a new boat already stands at the start.
        myAnimatedElementData->ResetPosition();
    }

    const std::vector<int> milestones = MilestonePoints();
    if (firstBuild) {
        milestoneList.clear();
        CoopEventDerbyAnimatedElementUIBehaviour* lane = myAnimatedElement.Get();
        engine::GameObject* container = lane ? lane->milestoneContainer.Get() : nullptr;
        for (const int points : milestones) {
            CoopEventDerbyMilestoneElementUIBehaviour* mark =
                container && milestonePrefab ? milestonePrefab(*container) : nullptr;
            if (mark != nullptr) {
                mark->Set(points, 0);
                milestoneList.emplace_back(mark);
            }
        }
    } else {
        // After the first build no marks are added; the existing ones take over the new values in
        // ascending order, up to the shorter of the two lists. A changed record lowers their
        // flags, and OnUpdateMyKitePoints raises them again from the boat's points.
        for (std::size_t i = 0; i < milestoneList.size() && i < milestones.size(); ++i) {
            if (CoopEventDerbyMilestoneElementUIBehaviour* mark = milestoneList[i].Get()) {
                mark->Set(milestones[i], 0);
                if (changed) {
                    mark->IsReachedMilestone(false);
                }
            }
        }
    }
    if (CoopEventDerbyAnimatedElementUIBehaviour* lane = myAnimatedElement.Get()) {
        lane->gameObject().SetSiblingIndex(static_cast<std::size_t>(-1));
    }

    // The own co-op has its lane above the list, so it is kept out here. Null entries are dropped
    // too, which ResortCoops relies on when it dereferences every element.
    otherCoopRankingList.clear();
    for (const Entry& entry : shown->eventRankingList) {
        if (entry && !IsMyCoop(entry)) {
            otherCoopRankingList.push_back(entry);
        }
    }
    // Before the first animation all boats are replaced by new ones at 0 points. Later a known
    // co-op keeps its boat, with its position and bound handlers, and just gets the new entry; a
    // co-op not seen before gets a new boat and row.
    if (!isFirstAnimatePlayed) {
        animatedElementList.clear();
        coopElementList.clear();
        for (const Entry& entry : otherCoopRankingList) {
            auto boat = std::make_shared<AnimatedElementData>(entry);
            animatedElementList.push_back(boat);
            coopElementList.push_back(std::make_shared<CoopElementData>(entry, boat));
        }
    } else {
        for (const Entry& entry : otherCoopRankingList) {
            std::shared_ptr<AnimatedElementData> boat;
            for (const auto& b : animatedElementList) {
                if (SameCoop(b->ranking, entry)) {
                    b->ranking = entry;
                    boat = b;
                    break;
                }
            }
            if (!boat) {
                boat = std::make_shared<AnimatedElementData>(entry);
                animatedElementList.push_back(boat);
            }
            bool found = false;
            for (const auto& row : coopElementList) {
                if (SameCoop(row->ranking, entry)) {
                    row->ranking = entry;
                    found = true;
                    break;
                }
            }
            if (!found) {
                coopElementList.push_back(std::make_shared<CoopElementData>(entry, boat));
            }
        }
    }

    if (firstBuild) {
        if (ScrollRect2DimensionUIBehaviour* track = otherCoopAnimatedScrollRect2D.Get()) {
            track->Initialize();
        }
        if (ScrollRect2DimensionUIBehaviour* icons = otherCoopScrollRect2D.Get()) {
            icons->Initialize();
        }
    }
    SetElementCounts(false);
    if (ScrollRect2DimensionUIBehaviour* track = otherCoopAnimatedScrollRect2D.Get()) {
        engine::Ref<CoopEventDerbyPanelUIBehaviour> self(this);
        track->OnChangePositionAction = [self] {
            if (CoopEventDerbyPanelUIBehaviour* panel = self.Get()) {
                panel->OnScrollView2D();
            }
        };
    }
    UpdateSizes();
    OnScrollView2D();
    // Raised last: ResetPanel and RemoveCoopFromRace return early until the lists and handlers are
    // in place.
    isInited = true;
}

// Both lists get the same count, so an index means the same row in each. With keepScroll the flag
// is raised just for the recount and then set back to what it was, so a list's own setting
// survives.
void CoopEventDerbyPanelUIBehaviour::SetElementCounts(bool keepScroll) {
    const int count = static_cast<int>(coopElementList.size());
    for (ScrollRect2DimensionUIBehaviour* list : {otherCoopAnimatedScrollRect2D.Get(), otherCoopScrollRect2D.Get()}) {
        if (list == nullptr) {
            continue;
        }
        const bool kept = list->dontScrollToStartOnReset;
        if (keepScroll) {
            list->dontScrollToStartOnReset = true;
        }
        list->realElementsCount(count);
        list->dontScrollToStartOnReset = kept;
    }
}

// Appends co-ops that joined the record since the last build, at the end and unsorted; within Set
// the CheckAnimate that follows puts them in order unless dontReset is raised. Boats already in
// the list are left alone.
void CoopEventDerbyPanelUIBehaviour::UpdateCoopAnimatedElements() {
    if (!currentEvent) {
        return;
    }
    bool added = false;
    for (const Entry& entry : currentEvent->eventRankingList) {
        if (!entry || IsMyCoop(entry)) {
            continue;
        }
        const bool known = std::any_of(otherCoopRankingList.begin(), otherCoopRankingList.end(),
                                       [&](const Entry& e) { return e == entry || SameCoop(e, entry); });
        if (known) {
            continue;
        }
        otherCoopRankingList.push_back(entry);
        auto boat = std::make_shared<AnimatedElementData>(entry);
        animatedElementList.push_back(boat);
        coopElementList.push_back(std::make_shared<CoopElementData>(entry, boat));
        added = true;
    }
    if (added) {
        SetElementCounts(true);
        UpdateSizes();
        OnScrollView2D();
    }
}

// ---------------------------------------------------------------------------
// Order, scale and animation

void CoopEventDerbyPanelUIBehaviour::CheckAnimate() {
    // With dontReset the order and the scale stay as they are, yet the boats are still sent off. A
    // new scale has to be in place before StartAnimate, since it decides where the points lie on
    // the track.
    if (!dontReset) {
        ResortCoops();
        UpdateMaxPoints();
        OnScrollView2D();
    }
    StartAnimate();
}

// Orders rows by the place of their entry in otherCoopRankingList, so that list must be sorted
// first. An entry missing from it gets the end index and sorts last; two such entries tie, and
// stable_sort keeps their order.
int CoopEventDerbyPanelUIBehaviour::SortCoopElements(const CoopElementData& a, const CoopElementData& b) const {
    auto index = [&](const Entry& e) {
        return std::find(otherCoopRankingList.begin(), otherCoopRankingList.end(), e) - otherCoopRankingList.begin();
    };
    const auto ia = index(a.ranking);
    const auto ib = index(b.ranking);
    return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

int CoopEventDerbyPanelUIBehaviour::SortAnimatedElements(const AnimatedElementData& a,
                                                         const AnimatedElementData& b) const {
    auto index = [&](const Entry& e) {
        return std::find(otherCoopRankingList.begin(), otherCoopRankingList.end(), e) - otherCoopRankingList.begin();
    };
    const auto ia = index(a.ranking);
    const auto ib = index(b.ranking);
    return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

void CoopEventDerbyPanelUIBehaviour::ResortCoops() {
    if (!currentEvent) {
        if (CoopEventBehaviour::isDataInited() && CoopEventBehaviour::data) {
            Ranking::SortCoopRankingList(CoopEventBehaviour::data->eventRankingList);
        }
        return;
    }
    currentEvent->GetTotalCoopPoints();
    Ranking::SortCoopRankingList(currentEvent->eventRankingList);
    std::sort(otherCoopRankingList.begin(), otherCoopRankingList.end(),
              [](const Entry& a, const Entry& b) { return Ranking::CompareCoopRankings(*a, *b) < 0; });
    std::stable_sort(coopElementList.begin(), coopElementList.end(),
                     [this](const auto& a, const auto& b) { return SortCoopElements(*a, *b) < 0; });
    std::stable_sort(animatedElementList.begin(), animatedElementList.end(),
                     [this](const auto& a, const auto& b) { return SortAnimatedElements(*a, *b) < 0; });
    RefreshPlaces();
    for (ScrollRect2DimensionUIBehaviour* list : {otherCoopAnimatedScrollRect2D.Get(), otherCoopScrollRect2D.Get()}) {
        if (list != nullptr) {
            const bool kept = list->dontScrollToStartOnReset;
            // A resort redraws the rows where the player scrolled to.
            list->dontScrollToStartOnReset = true;
            list->RefreshAll();
            list->dontScrollToStartOnReset = kept;
        }
    }
    if (myCoopElementData) {
        myCoopElementData->UpdateCoopPosition(-1);
    }
}

void CoopEventDerbyPanelUIBehaviour::RefreshPlaces() {
    for (std::size_t i = 0; i < coopElementList.size(); ++i) {
        coopElementList[i]->UpdateCoopPosition(static_cast<int>(i));
    }
    if (myCoopElementData) {
        myCoopElementData->UpdateCoopPosition(-1);
    }
}

void CoopEventDerbyPanelUIBehaviour::UpdateMaxPoints() {
    if (!currentEvent) {
        return;
    }
    // The steps are emptied before the check for milestones, so an event without any ends up with
    // no steps and keeps the former maxPoints and pointsToPixel.
    pointsSteps.clear();
    scaleSteps.clear();
    maxCoopPoints = 0;
    const std::vector<int> milestones = MilestonePoints();
    if (milestones.empty()) {
        return;
    }
    int highest = 0;
    auto consider = [&](const Entry& entry) {
        if (entry) {
            highest = std::max(highest, entry->regattaPoints);
            maxCoopPoints = std::max(maxCoopPoints, entry->regattaPoints);
        }
    };
    for (const Entry& entry : otherCoopRankingList) {
        consider(entry);
    }
    consider(myCoopRanking);
    Scale scale = BuildScale(milestones, highest);
    pointsSteps = std::move(scale.pointsSteps);
    scaleSteps = std::move(scale.scaleSteps);
    maxPoints = scale.maxPoints;
    if (scaleTypeForTest == 2) {
        UpdateSizes();
    }
    if (maxPoints > 0) {
        // The range up to maxPoints spans twice W: with maxPoints 400 a point is W / 200 long, and
        // on a linear track 100 points lie at W / 2. A maxPoints of 0 keeps the old value and
        // avoids the division.
        state.pointsToPixel = 2.0f * W / static_cast<float>(maxPoints);
    }
    for (const auto& ref : milestoneList) {
        if (CoopEventDerbyMilestoneElementUIBehaviour* mark = ref.Get()) {
            mark->UpdatePointScale(state.pointsToPixel);
        }
    }
    for (const auto& boat : animatedElementList) {
        boat->UpdatePointScale(state.pointsToPixel);
    }
    if (myAnimatedElementData) {
        myAnimatedElementData->UpdatePointScale(state.pointsToPixel);
    }
}

void CoopEventDerbyPanelUIBehaviour::UpdateSizes() {
    ScrollRect2DimensionUIBehaviour* track = otherCoopAnimatedScrollRect2D.Get();
    if (track == nullptr) {
        return;
    }
    Scale scale;
    scale.pointsSteps = pointsSteps;
    scale.scaleSteps = scaleSteps;
    scale.maxPoints = maxPoints;
    const float length = ScrollLength(scale);
    track->offEnd2D = {track->offEnd2D.x, std::max(length, 0.0f)};
}

void CoopEventDerbyPanelUIBehaviour::StartAnimate() {
    if (!currentEvent) {
        return;
    }
    const auto& data = CoopEventBehaviour::data;
    if (!data || data->state() != CoopEventBehaviour::EventState::Active) {
        // When the loaded event is not active the flag is raised beforehand, so the boats get true
        // even on the first call. In an active event the first call after a reset passes false and
        // later ones pass true.
        isFirstAnimatePlayed = true;
    }
    for (const auto& boat : animatedElementList) {
        boat->AnimateToNewPoints(isFirstAnimatePlayed);
    }
    if (myAnimatedElementData) {
        myAnimatedElementData->AnimateToNewPoints(isFirstAnimatePlayed);
    }
    isFirstAnimatePlayed = true;
    CoopEventDerbyAnimatedElementUIBehaviour* lane = myAnimatedElement.Get();
    // A moving own lane reports its progress through the handler bound in Initialize. When it is
    // not moving, the milestones and the scroll position are brought up to date here.
    if (myCoopRanking && !(lane && lane->IsOnAnimate())) {
        OnUpdateMyKitePoints(myCoopRanking);
    }
}

void CoopEventDerbyPanelUIBehaviour::UpdatePointsOfMyAnimatedData() {
    if (!myAnimatedElementData) {
        return;
    }
    // Sends off the own boat alone and leaves isFirstAnimatePlayed as it is, so a later
    // StartAnimate can still count as the first.
    myAnimatedElementData->AnimateToNewPoints(isFirstAnimatePlayed);
    CoopEventDerbyAnimatedElementUIBehaviour* lane = myAnimatedElement.Get();
    if (!(lane && lane->IsOnAnimate())) {
        OnUpdateMyKitePoints(myAnimatedElementData->ranking);
    }
}

void CoopEventDerbyPanelUIBehaviour::ResetPanel() {
    if (dontReset || !isInited) {
        return;
    }
    for (const auto& boat : animatedElementList) {
        boat->ResetPanel();
    }
    if (myAnimatedElementData) {
        myAnimatedElementData->ResetPanel();
    }
}

void CoopEventDerbyPanelUIBehaviour::LoadLineBackgrounds() {
    if (CoopEventDerbyAnimatedElementUIBehaviour* lane = myAnimatedElement.Get()) {
        lane->LoadStaticImages();
    }
    if (ScrollRect2DimensionUIBehaviour* track = otherCoopAnimatedScrollRect2D.Get()) {
        for (int i = 0; i < track->poolSize(); ++i) {
            if (auto* lane = dynamic_cast<CoopEventDerbyAnimatedElementUIBehaviour*>(track->GetElement(i))) {
                lane->LoadStaticImages();
            }
        }
    }
}

void CoopEventDerbyPanelUIBehaviour::UnloadLineBackgrounds() {
    if (CoopEventDerbyAnimatedElementUIBehaviour* lane = myAnimatedElement.Get()) {
        lane->UnloadStaticImages();
    }
    if (ScrollRect2DimensionUIBehaviour* track = otherCoopAnimatedScrollRect2D.Get()) {
        for (int i = 0; i < track->poolSize(); ++i) {
            if (auto* lane = dynamic_cast<CoopEventDerbyAnimatedElementUIBehaviour*>(track->GetElement(i))) {
                lane->UnloadStaticImages();
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Following the track

void CoopEventDerbyPanelUIBehaviour::OnScrollView2D() {
    if (!currentEvent) {
        return;
    }
    ScrollRect2DimensionUIBehaviour* track = otherCoopAnimatedScrollRect2D.Get();
    const engine::Vector2 t = track ? track->contentOffset2DNT() : engine::Vector2{};
    if (engine::RectTransform* holder = myCoopScrollRect.Get()) {
        // The holder's parent built by CoopEventDerbyPanelLook stands verticalDelimiterPosition /
        // 2 to the left, so adding that half here puts the own lane exactly at the track's x: with
        // t.x at -300 it is shifted by -300. Its y is kept, as the own row does not scroll up or
        // down.
        holder->SetAnchoredPosition({t.x + verticalDelimiterPosition / 2.0f, holder->anchoredPosition().y});
    }
    if (engine::RectTransform* background = scrollBackgroundTransform.Get()) {
        background->SetAnchoredPosition({t.x, 0.0f});
    }
    if (ScrollRect2DimensionUIBehaviour* icons = otherCoopScrollRect2D.Get()) {
        // The icons follow the lanes up and down but not sideways: their own x is written back,
        // and y is the track's less kiteScrollRectYMargin.
        icons->contentPositionNT({icons->contentOffset2DNT().x, t.y - static_cast<float>(kiteScrollRectYMargin)});
    }
    for (const auto& row : coopElementList) {
        row->OnUpdateAnimatedElementPosition();
    }
    if (myCoopElementData) {
        myCoopElementData->OnUpdateAnimatedElementPosition();
    }
}

void CoopEventDerbyPanelUIBehaviour::OnUpdateMyKitePoints(const Entry& entry) {
    if (!myAnimatedElementData || !entry || entry != myAnimatedElementData->ranking) {
        return;
    }
    for (const auto& ref : milestoneList) {
        CoopEventDerbyMilestoneElementUIBehaviour* mark = ref.Get();
        // The current points count, not the destination, so a mark is raised when the boat gets
        // there. With milestones at 100, 300 and 600 and the boat at 300, the first two are
        // reached. Flags are raised here but not lowered.
        if (mark && mark->needPoints <= myAnimatedElementData->currentPoints) {
            mark->IsReachedMilestone(true);
        }
    }
    ScrollRect2DimensionUIBehaviour* track = otherCoopAnimatedScrollRect2D.Get();
    if (track == nullptr) {
        return;
    }
    const engine::Vector2 t = track->contentOffset2DNT();
    const float bx = myAnimatedElementData->pos.x;
    // The track shows x up to W - t.x. If the boat plus its margin lies beyond, the track moves
    // until that edge meets the right side: taking W as 1000 and t.x as -200, the view ends at
    // 1200, and an edge of 1300 sets the offset to -300, so the view ends at 1300. A boat further
    // left causes no scrolling.
    const float edge = bx + CoopEventDerbyAnimatedElementUIBehaviour::baseXMargin + 250;
    if (edge > W - t.x) {
        track->contentPositionNT({W - edge, t.y});
    }
}

std::shared_ptr<CoopEventDerbyPanelUIBehaviour::AnimatedElementData> CoopEventDerbyPanelUIBehaviour::GetAnimatedData(
    const Entry& entry) const {
    if (!entry) {
        return nullptr;
    }
    if (myAnimatedElementData && myAnimatedElementData->ranking == entry) {
        return myAnimatedElementData;
    }
    for (const auto& boat : animatedElementList) {
        if (boat->ranking == entry) {
            return boat;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Live race messages

void CoopEventDerbyPanelUIBehaviour::OnGetSocketMessages(const CoopEventBehaviour::SocketMessage& message) {
    const auto data = CoopEventBehaviour::data;
    if (!CoopEventBehaviour::isDataInited() || !data || !message.isInited) {
        return;
    }
    const Entry entry = Ranking::GetCoopRanking(data->eventRankingList, data->raceCoopRankingDict, message.coopId);
    CoopEventDerbyPanelUIBehaviour* panel = openPanel();
    // The panel's lists stand for the record only while it shows that very
    // record: after a reload replaced it, or while the panel shows the
    // previous event, the record's own list decides.
    const bool built = panel && panel->isInited && panel->currentEvent == data;
    bool shown = false;
    if (built) {
        shown = (panel->myCoopRanking == entry) ||
                std::find(panel->otherCoopRankingList.begin(), panel->otherCoopRankingList.end(), entry) !=
                    panel->otherCoopRankingList.end();
    } else {
        shown = std::find(data->eventRankingList.begin(), data->eventRankingList.end(), entry) !=
                data->eventRankingList.end();
    }
    if (!shown || message.newPoints == entry->regattaPoints) {
        return;
    }
    // Both values are read before UpdatePoints and the sort can overwrite them. An entry going
    // from 0 to 50 points gives fromZero even if its place stays the same.
    const bool fromZero = entry->regattaPoints == 0;
    const int placeBefore = entry->regattaPosition;
    entry->UpdatePoints(message.newPoints, message.ts);
    Ranking::SortCoopRankingList(data->eventRankingList);
    if (built) {
        panel->ApplyMessage(entry, true, fromZero, entry->regattaPosition != placeBefore);
    }
    // The header's points read the record, whichever tab is shown.
    if (CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current()) {
        window->UpdateEventPanel();
    }
}

// Brings the built panel in line with one changed entry. The places are renewed, but the rows keep
// their order until the next ResortCoops, and the scale is not worked out anew here.
void CoopEventDerbyPanelUIBehaviour::ApplyMessage(const Entry& entry, bool pointsChanged, bool fromZero,
                                                  bool placeChanged) {
    if (fromZero || placeChanged) {
        RefreshPlaces();
    }
    if (!pointsChanged) {
        return;
    }
    for (const auto& boat : animatedElementList) {
        boat->AnimateToNewPoints(isFirstAnimatePlayed);
    }
    if (myAnimatedElementData && myAnimatedElementData->ranking == entry) {
        myAnimatedElementData->AnimateToNewPoints(isFirstAnimatePlayed);
        CoopEventDerbyAnimatedElementUIBehaviour* lane = myAnimatedElement.Get();
        if (!(lane && lane->IsOnAnimate())) {
            OnUpdateMyKitePoints(entry);
        }
    }
    isFirstAnimatePlayed = true;
}

// Takes a co-op out of the open panel's lists and leaves the event record untouched. The own co-op
// is refused, since its boat and row are held outside these lists.
void CoopEventDerbyPanelUIBehaviour::RemoveCoopFromRace(const Entry& entry) {
    CoopEventDerbyPanelUIBehaviour* panel = openPanel();
    if (!entry || !CoopHouseBehaviour::data || !panel || !panel->isInited || panel->IsMyCoop(entry)) {
        return;
    }
    std::erase(panel->otherCoopRankingList, entry);
    std::erase_if(panel->animatedElementList, [&](const auto& boat) { return boat->ranking == entry; });
    // The size shows whether a row really went away. If no row held the entry, the lists on screen
    // need no recount and the boats are not disturbed.
    const std::size_t before = panel->coopElementList.size();
    std::erase_if(panel->coopElementList, [&](const auto& row) { return row->ranking == entry; });
    if (panel->coopElementList.size() != before) {
        panel->SetElementCounts(true);
        // The recount rebinds every pooled lane, which stops its boat; the
        // boats still short of their points sail on from where they stopped.
        for (const auto& boat : panel->animatedElementList) {
            boat->AnimateToNewPoints(panel->isFirstAnimatePlayed);
        }
    }
}
