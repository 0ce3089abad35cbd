/*
 * Holds the newspaper's offers and runs the window that lists them, with its free and paid
 * refreshes, countdowns and sold-out marks. Offers, times and the sold-out list sit in a static
 * state that outlives a window, while the waiting flags belong to the window itself. A list answer
 * passes through KeepListAnswer into datas, which restores the marks and then recounts the rows.
 * Initialize wires the handlers once, StartShow starts the per-second tick that asks for a new
 * list when the time runs out, and StartHide stops it.
 */
#include "src/features/trade/NewspaperUIBehaviour.h"

#include <algorithm>
#include <utility>

#include "engine/core/CancellationSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserData.h"
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"
#include "src/features/trade/NewspaperWindowLook.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

// A whole number of the node, or none when it holds something else.
std::optional<int> IntOf(const engine::JSONNode& node) {
    if (!node.IsNumber()) {
        return std::nullopt;
    }
    const double value = node.AsDouble();
    // Written as a negated range so that NaN, for which both comparisons are false, is turned away
    // too; the cast below has no defined result for it or for values outside int. A fraction is
    // cut toward zero, 3.9 giving 3.
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// A moment already past counts as no time left: at time 130, a ts of 160 gives 30 and a ts of 100
// gives 0.
double LeftUntil(double ts) { return std::max(0.0, ts - TimeManager::time()); }

}  // namespace

// --- settings ------------------------------------------------------------------------

void NewspaperUIBehaviour::Info::UpdateFromJson(const engine::JSONNode& node) {
    if (!node.IsObject()) {
        return;
    }
    // The current values serve as defaults, so a node that brings only some of the keys changes
    // only those.
    refresh_speedup = JSONUtilities::GetIntFromJson(node, "refresh_speedup", refresh_speedup);
    video_level = JSONUtilities::GetIntFromJson(node, "video_level", video_level);
    video_interval_time = JSONUtilities::GetIntFromJson(node, "video_interval_time", video_interval_time);
    unlock.UpdateFromJson(node["unlock"]);
}

void NewspaperUIBehaviour::info(const Info& value) { state.info = value; }

void NewspaperUIBehaviour::InitParams(const engine::JSONNode& windowConfig) {
    if (!windowConfig.IsObject()) {
        return;
    }
    state.isNeedCheckSize = windowConfig["check"].AsBool();
    state.minCanvasSizeToWindowResize =
        static_cast<float>(JSONUtilities::GetIntFromJson(windowConfig, "min_canvas_height", 0));
    state.addHeight = static_cast<float>(JSONUtilities::GetIntFromJson(windowConfig, "add_height", 0));
    // Replaced only by a number; otherwise the present wait stays, unlike the two sizes above,
    // which fall back to 0.
    if (windowConfig["request_min_wait_time"].IsNumber()) {
        state.requestWaitTimeMin = windowConfig["request_min_wait_time"].AsDouble();
    }
}

std::optional<UnlockUIBehaviour::Info> NewspaperUIBehaviour::UnlockRequirement() {
    if (!state.info) {
        return std::nullopt;
    }
    return state.info->unlock;
}

void NewspaperUIBehaviour::ResetStaticParams() {
    // The window manager is not looked for here: a cold start may run while
    // the scene that held it is being torn down. A pending check still due
    // finds its window gone, or rechecks harmlessly.
    if (state.cancellationTokenSource) {
        // Cancelled before the state is replaced, because the handle to the source is lost with
        // it.
        state.cancellationTokenSource->Cancel();
    }
    // The video time goes too: a cold start may bring another player, and
    // the next list answer tells it again.
    state = State{};
}

// --- offers ----------------------------------------------------------------------------

NewspaperUIBehaviour::Data::Data(const engine::JSONNode& node)
    : item(node["sname"].Value(), JSONUtilities::GetIntFromJson(node, "amount", 0)),
      cost("coins", JSONUtilities::GetIntFromJson(node, "cost", 0)),
      order_id(JSONUtilities::GetIntFromJson(node, "slot_id", 0) - 1),
      promo(JSONUtilities::GetIntFromJson(node, "expire", 0)) {
    // The uid may come as text or as a number, and both become the same kind of string key.
    // Without one, userData stays empty and the offer has no seller. The slot above is lowered by
    // one: slot_id 3 gives order_id 2, and a missing slot_id gives -1.
    const std::string uid = node["uid"].IsString() || node["uid"].IsNumber() ? node["uid"].Value() : std::string();
    if (!uid.empty()) {
        userData = MainManager::UserData::GetUserData(uid);
    }
}

// Makes an offer that carries only a seller, writing the given name and avatar into that player's
// record.
NewspaperUIBehaviour::Data::Data(const std::string& uid, const std::string& username, const engine::RawImage* avatar)
    : userData(MainManager::UserData::GetUserData(uid)) {
    if (userData) {
        userData->InitParams(username, avatar);
    }
}

std::vector<std::shared_ptr<NewspaperUIBehaviour::Data>> NewspaperUIBehaviour::Data::ParseArray(
    const engine::JSONNode& node) {
    Datas offers;
    if (!node.IsArray() && !node.IsObject()) {
        return offers;
    }
    // An array and an object of offers are walked alike; an object's keys play no part.
    for (const auto& [key, child] : node.Children()) {
        static_cast<void>(key);
        // Anything but an offer's object is no offer.
        if (child.IsObject()) {
            offers.push_back(std::make_shared<Data>(child));
        }
    }
    return offers;
}

// Gives null unless a visit is under way and its uid is known. The offer returned has only its
// seller filled in, no goods or price.
std::shared_ptr<NewspaperUIBehaviour::Data> NewspaperUIBehaviour::Data::visitingData() {
    const MainManager* main = MainManager::Singleton();
    if (main == nullptr || !main->visitingSomebody() || main->visiting_uid.empty()) {
        return nullptr;
    }
    // The visited player's shared record already carries the name and
    // avatar the visit shows.
    auto offer = std::make_shared<Data>();
    offer->userData = MainManager::UserData::GetUserData(main->visiting_uid);
    return offer;
}

// No seller gives none, not an empty string. Matches compares this value as it is, so two offers
// without a seller agree on it.
std::optional<std::string> NewspaperUIBehaviour::Data::GetUID() const {
    if (!userData) {
        return std::nullopt;
    }
    return userData->uid();
}

// Without a seller nothing is touched and the callback is not run, so a caller that reuses its
// widgets has to blank the name itself, as the newspaper row does.
void NewspaperUIBehaviour::Data::SetUserInfo(engine::Text* nameText, engine::RawImage* avatar,
                                             std::function<void()> callback, std::optional<std::string> nameKey) const {
    if (userData) {
        userData->SetUserInfo(nameText, avatar, std::move(callback), std::move(nameKey));
    }
}

void NewspaperUIBehaviour::Data::UnsetUserInfo(engine::Text* nameText, engine::RawImage* avatar) const {
    if (userData) {
        userData->UnsetUserInfo(nameText, avatar);
    }
}

// The new mark goes through the check of the whole list, which is also what gets it stored.
void NewspaperUIBehaviour::Data::isSoldOut(bool value) {
    m_IsSoldOut = value;
    CheckSoldoutList();
}

// --- the sold-out list -------------------------------------------------------------------

NewspaperUIBehaviour::SavedSoldOutData::SavedSoldOutData(const Data& offer)
    : uid(offer.GetUID()), order_id(offer.order_id), promo(offer.promo) {}

// Reads one stored entry. A missing or null field keeps its default, but a field of the wrong type
// drops the whole entry, so no half-read entry can match an offer.
std::optional<NewspaperUIBehaviour::SavedSoldOutData> NewspaperUIBehaviour::SavedSoldOutData::FromJson(
    const engine::JSONNode& node) {
    if (!node.IsObject()) {
        return std::nullopt;
    }
    SavedSoldOutData entry;
    const engine::JSONNode uid = node["uid"];
    if (uid.IsString()) {
        entry.uid = uid.Value();
    } else if (uid.Exists() && !uid.IsNull()) {
        return std::nullopt;
    }
    // Each key is paired with the address of its field, so both numbers pass the same checks.
    for (const auto& [key, field] : {std::pair{"order_id", &entry.order_id}, std::pair{"promo", &entry.promo}}) {
        const engine::JSONNode value = node[key];
        if (!value.Exists() || value.IsNull()) {
            continue;
        }
        const std::optional<int> number = IntOf(value);
        if (!number) {
            return std::nullopt;
        }
        *field = *number;
    }
    return entry;
}

// All three parts must agree. The promo comes from the offer's expire value, so a later offer by
// the same seller in the same slot is not taken for the sold one as long as its expire value
// differs.
bool NewspaperUIBehaviour::SavedSoldOutData::Matches(const Data& offer) const {
    return uid == offer.GetUID() && order_id == offer.order_id && promo == offer.promo;
}

// Brings the offers and the remembered list into step both ways. A sold offer not yet remembered
// is added; a remembered one that arrives unmarked, as after a fresh list, is marked again.
// Storage is written only if something was added.
void NewspaperUIBehaviour::CheckSoldoutList() {
    bool appended = false;
    for (const std::shared_ptr<Data>& offer : state.m_Datas) {
        if (!offer) {
            continue;
        }
        const bool remembered = std::any_of(state.soldoutList.begin(), state.soldoutList.end(),
                                            [&](const SavedSoldOutData& entry) { return entry.Matches(*offer); });
        if (offer->m_IsSoldOut && !remembered) {
            state.soldoutList.emplace_back(*offer);
            appended = true;
        } else if (!offer->m_IsSoldOut && remembered) {
            // Set on the field directly, since the isSoldOut setter would start this same check
            // again from inside the loop.
            offer->m_IsSoldOut = true;
        }
    }
    if (appended) {
        SaveSoldoutList();
    }
}

void NewspaperUIBehaviour::SaveSoldoutList() {
    engine::JSONNode list = engine::JSONNode::Array();
    for (const SavedSoldOutData& entry : state.soldoutList) {
        engine::JSONNode object = engine::JSONNode::Object();
        // A missing seller is written as null, which FromJson reads back as no uid.
        object.Add("uid", entry.uid ? engine::JSONNode(*entry.uid) : engine::JSONNode(nullptr));
        object.Add("order_id", engine::JSONNode(entry.order_id));
        object.Add("promo", engine::JSONNode(entry.promo));
        list.Add(object);
    }
    engine::StoredSettings::SetString(KEY, list.ToString());
    engine::StoredSettings::Save();
}

void NewspaperUIBehaviour::LoadSoldoutList() {
    if (engine::StoredSettings::HasKey(KEY)) {
        // Whatever the file holds: entries of the wrong shape are left out,
        // and a text that is no list changes nothing.
        const engine::JSONNode stored = engine::JSONNode::Parse(engine::StoredSettings::GetString(KEY));
        std::vector<SavedSoldOutData> entries;
        if (stored.IsArray()) {
            for (const auto& [key, child] : stored.Children()) {
                static_cast<void>(key);
                if (std::optional<SavedSoldOutData> entry = SavedSoldOutData::FromJson(child)) {
                    entries.push_back(std::move(*entry));
                }
            }
        }
        // When nothing usable was read, the list already in memory stays.
        if (!entries.empty()) {
            state.soldoutList = std::move(entries);
        }
    }
    // Runs even with nothing stored, so that offers kept from an earlier window are matched
    // against the remembered ones.
    CheckSoldoutList();
}

void NewspaperUIBehaviour::CleanSoldoutList() {
    // At the limit the whole list is forgotten, not just its oldest entries. Offers still listed
    // keep their own marks.
    if (state.soldoutList.size() >= kSoldOutListLimit) {
        state.soldoutList.clear();
        SaveSoldoutList();
    }
}

// --- class-level list ----------------------------------------------------------------------

NewspaperUIBehaviour* NewspaperUIBehaviour::Current() {
    // The manager, the window or the component on it may each be absent, and then the result is
    // null; callers have to test for it.
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->newspaperUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<NewspaperUIBehaviour>() : nullptr;
}

void NewspaperUIBehaviour::Show() {
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr || !ui->newspaperUI) {
        engine::Log::Warning("NewspaperUIBehaviour: no newspaper window to show");
        return;
    }
    // The manager is asked for a window by the name of its object.
    ui->Show(ui->newspaperUI->gameObject().name());
}

// Looks for the very same object, not an equal one, so a copy or an offer that has since left the
// list changes nothing.
void NewspaperUIBehaviour::SetSoldOut(const Data& offer, bool soldOut) {
    for (const std::shared_ptr<Data>& listed : state.m_Datas) {
        if (listed.get() == &offer) {
            listed->isSoldOut(soldOut);
            return;
        }
    }
}

// Takes over a whole new list. The marks are restored before the rows are counted, so a row bound
// because of the new count already shows the right label.
void NewspaperUIBehaviour::datas(Datas value) {
    state.m_Datas = std::move(value);
    CheckSoldoutList();
    CountRows();
}

void NewspaperUIBehaviour::CountRows() {
    NewspaperUIBehaviour* window = Current();
    ScrollRectUIBehaviour* list = window != nullptr ? window->mainScrollRect.Get() : nullptr;
    // A list that is not set up yet is passed over; Initialize counts once more for offers that
    // were there before it.
    if (list != nullptr && list->isInited()) {
        list->realElementsCount(static_cast<int>(state.m_Datas.size()));
    }
}

// A number outside the list gives null, on which a row's Bind leaves the row as it is.
std::shared_ptr<NewspaperUIBehaviour::Data> NewspaperUIBehaviour::GetData(int realNumber) {
    if (realNumber < 0 || realNumber >= static_cast<int>(state.m_Datas.size())) {
        return nullptr;
    }
    return state.m_Datas[static_cast<std::size_t>(realNumber)];
}

double NewspaperUIBehaviour::leftTime() { return LeftUntil(state.ts_update); }

// With the last video at 1000 and an interval of 600, time 1500 leaves 100. Without settings there
// is no wait, but StartShow hides the video button in that case.
double NewspaperUIBehaviour::videoLeftTime() {
    if (!state.info) {
        return 0;
    }
    return LeftUntil(state.lastVideoUpdate + state.info->video_interval_time);
}

// --- the window: start-up -------------------------------------------------------------------

void NewspaperUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A list already set means the window has its parts, and nothing is built over them.
    if (!mainScrollRect) {
        NewspaperWindowLook::Build(*this, window);
    }
}

void NewspaperUIBehaviour::PrepareToInitialize(BaseUIBehaviour& window) {
    PreInitialize(window);
    ScrollRectUIBehaviour* list = mainScrollRect.Get();
    engine::RectTransform* frame = windowRect.Get();
    engine::RectTransform* listRect = list != nullptr ? list->scrollRectTransform.Get() : nullptr;
    if (list == nullptr || frame == nullptr || listRect == nullptr) {
        return;
    }
    float windowHeight = 850;
    float listHeight = 700;
    int rows = 2;
    // A canvas taller than the minimum gets a third row. Window and list grow by the same amount,
    // which keeps the space around the list: with an addHeight of 300 the window goes from 850 to
    // 1150 and the list from 700 to 1000.
    if (state.isNeedCheckSize && BuiltInLook::CanvasHeight() > state.minCanvasSizeToWindowResize) {
        rows = 3;
        windowHeight += state.addHeight;
        listHeight += state.addHeight;
    }
    frame->SetSizeDelta({frame->sizeDelta().x, windowHeight});
    list->elementsCount = {list->elementsCount.x, rows};
    listRect->SetSizeDelta({listRect->sizeDelta().x, listHeight});
    // The content takes the list's own height; left at another, it would no longer fit the rows
    // chosen above.
    if (engine::RectTransform* content = list->contentRectTransform.Get()) {
        content->SetSizeDelta({content->sizeDelta().x, listHeight});
    }
}

void NewspaperUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A second call only renews baseUI. Wiring again would add a second set of handlers, and each
    // tap would act twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // Comes before CountRows below, so kept offers have their marks by the time rows are made for
    // them.
    LoadSoldoutList();
    // The handlers hold this reference and look it up each time they run, because the window may
    // be gone by then.
    const engine::Ref<NewspaperUIBehaviour> self(this);
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize([self] {
            if (NewspaperUIBehaviour* owner = self.Get()) {
                owner->SpeedUpNewspaper();
            }
        });
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (NewspaperUIBehaviour* owner = self.Get()) {
            owner->StartShow();
        }
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (NewspaperUIBehaviour* owner = self.Get()) {
            owner->StartHide();
        }
    }));
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (NewspaperUIBehaviour* owner = self.Get()) {
                // StartHide clears windowClosedByPlayer. Should it run inside this call, a flag
                // set beforehand would be lost, so it is set afterwards for the next StartShow to
                // read.
                owner->Hide();
                owner->windowClosedByPlayer = true;
            }
        }));
    }
    if (engine::GameObject* panel = refreshButtonsPanel.Get()) {
        if (engine::RectTransform* rect = engine::RectTransform::Of(*panel)) {
            // StartShow works from this first position. Shifting from the current one would push
            // the panel higher with each showing on a short screen.
            refreshPos = rect->localPosition();
        }
    }
    if (engine::Button* video = videoButton.Get()) {
        m_Subscriptions.push_back(video->onClick().Subscribe([self] {
            if (NewspaperUIBehaviour* owner = self.Get()) {
                owner->TryShowVideo();
            }
        }));
    }
    BuiltInLook::SetText(speedUpPriceText.Get(),
                         std::to_string(state.info ? state.info->refresh_speedup : 0));
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("NEWSPAPER_WINDOW_TITLE"));
    BuiltInLook::SetText(videoLoadingText.Get(), LocalizationManager::GetText("FORTUNE_WHEEL_WINDOW_VIDEO_LOADING"));
    // The offers outlive the window (a scene reload keeps them).
    CountRows();
}

void NewspaperUIBehaviour::OnDestroy() {
    CancelVideoWait();
}

// --- showing and hiding ------------------------------------------------------------------------

void NewspaperUIBehaviour::StartShow() {
    if (engine::GameObject* panel = refreshButtonsPanel.Get()) {
        if (engine::RectTransform* rect = engine::RectTransform::Of(*panel)) {
            // Short screens move the buttons up and shrink them, clear of the screen's edge.
            if (BuiltInLook::CanvasHeight() > 975) {
                // Both branches set position and scale in full, as the canvas may have changed
                // height since the last showing.
                rect->SetLocalPosition(refreshPos);
                rect->SetLocalScale({1.f, 1.f, 1.f});
            } else {
                rect->SetLocalPosition({refreshPos.x, refreshPos.y + 22.5f, refreshPos.z});
                rect->SetLocalScale({0.9f, 0.9f, 0.9f});
            }
        }
    }
    // Cleared before anything below runs: the first flag lets rows take taps again, and the second
    // is read when choosing which parts to show.
    isWaitMarketStandWindowOpen = false;
    isWaitSpeedupResponse = false;
    // A list already asked for answers this opening too: asking again would
    // only print the same edition twice.
    if (leftTime() <= 0 && !m_IsUpdating && !m_IsUpdatingByVideo && MayAskForList()) {
        UpdateNewspaper();
    } else {
        if (ScrollRectUIBehaviour* list = mainScrollRect.Get()) {
            // The flag is false when the window closed itself for a stand or the bank; coming back
            // from there refreshes only the visible rows.
            if (windowClosedByPlayer) {
                list->RefreshAll();
            } else {
                list->RefreshVisible();
            }
        }
        // No request was started on this path, so the parts are fitted to the flags here.
        CheckEndWaitNewData();
    }
    // Ends the tick of an earlier showing, so it cannot go on if there is no clock to replace it.
    m_PerSecond.Unsubscribe();
    if (TimeManager* clock = TimeManager::Singleton()) {
        const engine::Ref<NewspaperUIBehaviour> self(this);
        m_PerSecond = clock->UpdatePerSecondAction.Subscribe([self] {
            if (NewspaperUIBehaviour* owner = self.Get()) {
                owner->PerSecondUpdate();
            }
        });
    }
    // Fills in the timers without waiting for the first second. If a request went out above,
    // m_IsUpdating keeps this call from sending another.
    PerSecondUpdate();
    if (engine::Button* video = videoButton.Get()) {
        video->gameObject().SetActive(state.info && ProfileManager::level() >= state.info->video_level);
    }
}

void NewspaperUIBehaviour::StartHide() {
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->ResetState();
    }
    windowClosedByPlayer = false;
    CancelVideoWait();
    // While hidden, the window asks for no free refresh. A request already out still delivers its
    // answer.
    m_PerSecond.Unsubscribe();
    StopVideoLoading();
}

void NewspaperUIBehaviour::Hide() {
    // Acts only on a window that is up and not already closing, so a repeated call does nothing.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive() && !window->isHiding()) {
        window->Hide();
    }
}

// --- the list's requests ------------------------------------------------------------------------

void NewspaperUIBehaviour::ShowParts(bool list, bool timer, bool waiting) {
    if (ScrollRectUIBehaviour* rows = mainScrollRect.Get()) {
        rows->gameObject().SetActive(list);
    }
    // The refresh buttons come and go with the list, so the player cannot start another refresh
    // while one is awaited.
    if (engine::GameObject* panel = refreshButtonsPanel.Get()) {
        panel->SetActive(list);
    }
    if (engine::GameObject* panel = timerPanel.Get()) {
        panel->SetActive(timer);
    }
    if (engine::GameObject* image = waitListImage.Get()) {
        image->SetActive(waiting);
    }
}

void NewspaperUIBehaviour::StartWaitNewData() {
    const bool busy = m_IsUpdating || isWaitSpeedupResponse || m_IsUpdatingByVideo;
    // Each kind of refresh hides the list, but the timer gives way only to a free or a paid one
    // and stays up during a video refresh.
    ShowParts(!busy, !m_IsUpdating && !isWaitSpeedupResponse, busy);
    // The shortest waiting time in CheckEndWaitNewData is measured from here.
    state.lastSendRequestTime = TimeManager::time();
}

void NewspaperUIBehaviour::UpdateNewspaper() {
    // Set before StartWaitNewData, which reads it; the other way round, the old list would stay on
    // screen during the request.
    m_IsUpdating = true;
    StartWaitNewData();
    const engine::Ref<NewspaperUIBehaviour> self(this);
    WWWManager::Singleton().LoadNewspaper([self](const engine::JSONNode& answer) {
        // Noted whether or not the window still exists, since the retry times live in the static
        // state.
        NoteListAnswer(answer.IsObject());
        if (NewspaperUIBehaviour* owner = self.Get()) {
            owner->ApplyListAnswer(answer, true);
        } else if (answer.IsObject()) {
            // The window went with its scene: the list is kept for the next one.
            KeepListAnswer(answer, true);
        }
    });
}

namespace {

// The first wait after a refused list, and the longest.
constexpr double kFirstListRetryWait = 2.0;
constexpr double kLongestListRetryWait = 60.0;

}  // namespace

// Measured on the engine's real-time clock, the one NoteListAnswer writes listRetryAt with. It
// must not be mixed with TimeManager::time(), which the refresh times use.
bool NewspaperUIBehaviour::MayAskForList() { return engine::Time::realtimeSinceStartup() >= state.listRetryAt; }

void NewspaperUIBehaviour::NoteListAnswer(bool answered) {
    if (answered) {
        state.listRetryWait = 0;
        state.listRetryAt = 0;
        return;
    }
    // A server that turns the list down would otherwise be asked every
    // second for as long as the window stays open.
    state.listRetryWait = state.listRetryWait <= 0
                              ? kFirstListRetryWait
                              : std::min(state.listRetryWait * 2, kLongestListRetryWait);
    // Refusals in a row wait 2, 4, 8, 16 and 32 seconds, then 60 each time, as 64 is capped. One
    // good answer starts the row over at 2.
    state.listRetryAt = engine::Time::realtimeSinceStartup() + state.listRetryWait;
}

void NewspaperUIBehaviour::KeepListAnswer(const engine::JSONNode& answer, bool freeRefresh) {
    datas(Data::ParseArray(answer["list"]));
    // Only a free refresh sets the time of the next one; after any other, the running countdown
    // goes on.
    if (freeRefresh) {
        state.ts_update = JSONUtilities::GetIntFromJson(answer, "next_refresh", 0);
    }
    // The video time changes only if the answer carries it as a number, so an answer without it
    // leaves the current video wait alone.
    if (answer["profile"].IsObject() && answer["profile"]["newspaper_video"].IsNumber()) {
        state.lastVideoUpdate = answer["profile"]["newspaper_video"].AsDouble();
    }
}

void NewspaperUIBehaviour::ApplyListAnswer(const engine::JSONNode& answer, bool freeRefresh) {
    if (answer.IsObject()) {
        KeepListAnswer(answer, freeRefresh);
    } else {
        // A refusal empties the list. For a free refresh it also zeroes the next time, so
        // PerSecondUpdate asks again as soon as the retry wait has passed.
        datas({});
        if (freeRefresh) {
            state.ts_update = 0;
        }
    }
    // The flags fall before the check, which reads them to tell whether the window is still
    // waiting.
    m_IsUpdating = false;
    m_IsUpdatingByVideo = false;
    CheckEndWaitNewData();
}

void NewspaperUIBehaviour::CancelPendingCheck() {
    // The handle is in the static state, so this also stops a check begun by an earlier window. It
    // is emptied even when the manager that ran it is gone.
    if (state.pendingCheck.IsValid()) {
        if (UIManager* ui = UIManager::Singleton()) {
            ui->StopRoutine(state.pendingCheck);
        }
        state.pendingCheck = {};
    }
}

// Ends the waiting view, but no sooner than requestWaitTimeMin after the request went out, so a
// quick answer does not make it flicker. With a request at 100 and a minimum of 2, an answer at
// 100.5 books another check 1.5 seconds later, while one at 103 shows the list at once. Cancelling
// first keeps at most one check pending.
void NewspaperUIBehaviour::CheckEndWaitNewData() {
    CancelPendingCheck();
    const double now = TimeManager::time();
    const double end = state.lastSendRequestTime + state.requestWaitTimeMin;
    if (end <= now) {
        const bool busy = m_IsUpdating || isWaitSpeedupResponse || m_IsUpdatingByVideo;
        // A request still out keeps its part of the window waiting.
        ShowParts(!busy, !m_IsUpdating && !isWaitSpeedupResponse, busy);
        // Brings the texts up to date with the new times, and asks for the next list if its time
        // has already come.
        PerSecondUpdate();
        return;
    }
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        return;
    }
    const engine::Ref<NewspaperUIBehaviour> self(this);
    state.pendingCheck = ui->StartRoutine(MainManager::DelayedInvoke(
        [self] {
            // Emptied first, because the check below cancels whatever handle it finds and would
            // otherwise try to stop the routine it is running in.
            state.pendingCheck = {};
            if (NewspaperUIBehaviour* owner = self.Get()) {
                owner->CheckEndWaitNewData();
            }
        },
        static_cast<float>(end - now)));
}

void NewspaperUIBehaviour::PerSecondUpdate() {
    const double left = leftTime();
    BuiltInLook::SetText(timerText.Get(), LocalizationManager::GetText("NEWSPAPER_WINDOW_REFRESH_DESC",
                                                                          MainManager::SecondsAuto2Max(left)));
    const double videoLeft = videoLeftTime();
    if (engine::Text* text = videoButtonText.Get()) {
        if (videoLeft > 0) {
            const std::string countdown = MainManager::SecondsAuto2Max(videoLeft);
            // This runs each second, so text, icon and button are changed only when their value
            // really differs.
            if (text->text() != countdown) {
                BuiltInLook::SetText(text, countdown);
            }
        }
        // The countdown and the update icon take turns: with 5 seconds left the text shows and the
        // button is off, and at 0 the icon shows and the button is on.
        if (text->gameObject().activeSelf() != (videoLeft > 0)) {
            text->gameObject().SetActive(videoLeft > 0);
        }
    }
    if (engine::GameObject* icon = videoButtonUpdateImage.Get(); icon != nullptr && icon->activeSelf() != (videoLeft <= 0)) {
        icon->SetActive(videoLeft <= 0);
    }
    if (engine::Button* video = videoButton.Get(); video != nullptr && video->interactable() != (videoLeft <= 0)) {
        video->SetInteractable(videoLeft <= 0);
    }
    // Here the countdown turns into a request. The flags keep a second one from going out
    // meanwhile, and MayAskForList spaces the attempts after a refusal.
    if (left <= 0 && !m_IsUpdating && !m_IsUpdatingByVideo && MayAskForList()) {
        UpdateNewspaper();
    }
}

// --- the paid refresh -------------------------------------------------------------------------------

void NewspaperUIBehaviour::SpeedUpNewspaper() {
    // A second approval before the answer would take the price twice.
    if (isWaitSpeedupResponse) {
        return;
    }
    const int price = state.info ? state.info->refresh_speedup : 0;
    // The rubies are taken before the request goes out. If that fails, the bank opens in place of
    // this window and nothing is sent.
    if (!ProfileManager::TryTakeItem("ruby", price, false)) {
        if (UIManager* ui = UIManager::Singleton(); ui != nullptr && ui->bankUI) {
            ui->bankUI->Show("ruby");
        }
        // Set before Hide, so that it already holds when the window begins to close.
        MainManager::block_curtain_hide = true;
        Hide();
        return;
    }
    // Set before StartWaitNewData, which reads it, and kept until the server accepts or refuses.
    isWaitSpeedupResponse = true;
    StartWaitNewData();
    const engine::Ref<NewspaperUIBehaviour> self(this);
    WWWManager::Singleton().SpeedUp_Newspaper(
        [self] {
            if (NewspaperUIBehaviour* owner = self.Get()) {
                owner->OnSpeedupNewspaper();
            }
        },
        [self] {
            // The rubies come back with the wallet the refusal asks for; the
            // list the player has stays.
            if (NewspaperUIBehaviour* owner = self.Get()) {
                // Dropped before the check, or the window would go on waiting and the old list
                // would not come back.
                owner->isWaitSpeedupResponse = false;
                owner->CheckEndWaitNewData();
            }
        });
    // Runs once the request is sent, without waiting for its answer.
    CleanSoldoutList();
}

void NewspaperUIBehaviour::OnSpeedupNewspaper() {
    // The paid wait hands over to an ordinary list request with no check in between, so the
    // waiting view stays up. UpdateNewspaper also restarts the shortest waiting time.
    isWaitSpeedupResponse = false;
    UpdateNewspaper();
}

// --- a row's tap -------------------------------------------------------------------------------------

void NewspaperUIBehaviour::OpenOffer(const std::shared_ptr<Data>& offer) {
    // Stops taps on all rows until the next StartShow clears it, so two offers cannot open at
    // once.
    isWaitMarketStandWindowOpen = true;
    // The stand's window is given its offer and where it was opened from before it is shown, so
    // that it has both from the start.
    MarketStandPlayerUIBehaviour::data(offer);
    MarketStandPlayerUIBehaviour::fromNewspaper(true);
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && ui->marketStandPlayerUI) {
        ui->Show(ui->marketStandPlayerUI->gameObject().name());
    }
    MainManager::block_curtain_hide = true;
    Hide();
}
