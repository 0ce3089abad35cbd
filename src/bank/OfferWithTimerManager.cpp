/*
 * Keeps the timed offer packs, chooses the one to announce at start-up and drives its windows and
 * HUD icons on the farm and in the adventure. InitializeOffers builds the packs and indexes their
 * sub-packs; InitConfig reads the looks and moves on to CheckShowWindow, which picks a pack and
 * starts the wait for the farm's free moment. SetInfo has to run before InitializeOffers, because
 * a pack copies its show interval while it is built. Everything shares the static state, which
 * outlives a scene change, so a new scene's HUD is filled from it again. A tick once a second
 * refreshes windows and icons until the current pack ends.
 */
#include "src/bank/OfferWithTimerManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/bank/OfferPackWindowLink.h"
#include "src/bank/OfferWithTimerUIBehaviour.h"
#include "src/bank/StartupPopupGate.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

OfferWithTimerManager::State OfferWithTimerManager::state;

namespace offer_with_timer_manager {
// Kept outside State, so ResetStaticParams does not cut it; Singleton connects it once.
engine::Subscription g_sceneChanged;
}  // namespace offer_with_timer_manager

// --- Info ---------------------------------------------------------------

OfferWithTimerManager::Info::Info(const engine::JSONNode& node) {
    if (!node.IsObject()) {
        return;
    }
    // The key is tested first, so settings without it keep the member's own default.
    if (node.HasKey("default_interval")) {
        defaultInterval = node["default_interval"].AsInt();
    }
    for (const auto& [key, value] : node["offer_intervals"].Children()) {
        if (key.empty()) {
            continue;
        }
        // A negative interval is stored as 0.
        offerIntervalDict[key] = std::max(0, value.AsInt());
    }
    if (node.HasKey("restart_if_in_queue")) {
        restartInQueue = node["restart_if_in_queue"].AsBool();
    }
}

int OfferWithTimerManager::Info::GetInterval(std::string_view offerId) const {
    if (offerId.empty()) {
        return defaultInterval;
    }
    // With a default of 60 and "a" listed at 10, "a" gives 10 and an unlisted "b" gives 60.
    const auto found = offerIntervalDict.find(offerId);
    return found != offerIntervalDict.end() ? found->second : defaultInterval;
}

// --- SubPackData ----------------------------------------------------------

OfferWithTimerManager::SubPackData::SubPackData(const engine::JSONNode& node, const engine::JSONNode& profile) {
    id = node["offer_id"].Value();
    storeId = id;
    items = MainManager::Item::ParserArray(node["items"], "name", "count");
    discount = node.HasKey("discount") ? node["discount"].AsInt() : 0;
    // Looks the purchase up by storeId, so it has to follow the assignment above.
    ReadPurchased(profile);
}

void OfferWithTimerManager::SubPackData::ReadPurchased(const engine::JSONNode& profile) {
    const engine::JSONNode collected = profile["offers"]["collected"];
    // The flag changes just when the profile names this store id; a profile silent about it does
    // not undo a purchase already marked.
    if (collected.HasKey(storeId)) {
        isPurchased = collected[storeId].AsBool();
    }
}

std::string OfferWithTimerManager::SubPackData::GetOfferId() { return storeId; }

void OfferWithTimerManager::SubPackData::OnPurchaseSuccess() {
    // An open scene's window gets the purchase first. The sub-pack marks itself bought here when
    // there is no manager or no window took the purchase over.
    if (Singleton() == nullptr || !OfferWithTimerManager::OnPurchaseSuccess(*this)) {
        isPurchased = true;
    }
}

bool OfferWithTimerManager::SubPackData::IsVisible() {
    return MainManager::IsOnMainScene() ? OfferPackWindowLink::FarmVisible() : OfferPackWindowLink::AdventureVisible();
}

// --- PackData -------------------------------------------------------------

OfferWithTimerManager::PackData::PackData(const engine::JSONNode& node, const engine::JSONNode& profile) {
    // The pack's own node is read first and the player's profile after it, so where both give a
    // start time or a bonus mark the profile's wins.
    const engine::JSONNode infoNode = node["info"];
    if (infoNode.IsObject()) {
        if (infoNode.HasKey("template_id")) {
            id = infoNode["template_id"].Value();
            offerId = id;
        }
        if (infoNode.HasKey("skin_id")) {
            skinId = infoNode["skin_id"].Value();
        }
        // This is how long the pack runs once started: its end is lastStartTs + ts. ParserArray
        // drops a pack whose value is 1 or less.
        ts = static_cast<double>(infoNode["time"].AsLong());
        if (infoNode.HasKey("bonus")) {
            bonusItems = MainManager::Item::ParserArray(infoNode["bonus"]["items"], "name", "count");
        }
        // The key list fixes the order of the sub-packs. Keys without a usable entry are skipped,
        // so a position in subPacks need not match the position in the key list.
        for (const std::string_view key : offerKeyList) {
            const engine::JSONNode entry = infoNode[key];
            if (!entry.IsObject() || !entry.HasKey("offer_id")) {
                continue;
            }
            auto subPack = std::make_shared<SubPackData>(entry, profile);
            // Has to come before the push below, which moves the pointer away and leaves subPack
            // empty.
            BankManager::BaseOfferData::InitFromOfferSubPack(subPack->storeId, subPack->items);
            subPacks.push_back(std::move(subPack));
        }
    }
    const engine::JSONNode date = node["date"];
    if (date.IsObject()) {
        startShowTime = date["ts"].AsDouble();
        expireTime = date["ts_end"].AsDouble();
    }
    const engine::JSONNode history = node["history"];
    if (history.IsObject()) {
        if (history.HasKey("start_ts")) {
            lastStartTs = history["start_ts"].AsDouble();
        }
        const engine::JSONNode collected = history["collected"];
        if (collected.HasKey("bonus")) {
            isBonusCollected = collected["bonus"].AsBool();
        }
    }
    if (profile.IsObject()) {
        const engine::JSONNode offers = profile["offers"];
        if (offers.Exists()) {
            // The profile's start time counts just for the same showing, recognised by its "ts"
            // equalling this pack's startShowTime, so "date" must have been read by now. With
            // startShowTime 1000, a profile "ts" of 1000 and "start_ts" of 1500 set lastStartTs to
            // 1500; a "ts" of 900 leaves the value from "history".
            if (offers["ts"].AsDouble() == startShowTime && offers.HasKey("start_ts")) {
                lastStartTs = offers["start_ts"].AsDouble();
            }
            const engine::JSONNode collected = profile["collected"];
            if (collected.Exists() && collected.HasKey("bonus")) {
                isBonusCollected = collected["bonus"].AsBool();
            }
        }
        for (const std::shared_ptr<SubPackData>& subPack : subPacks) {
            subPack->ReadPurchased(profile);
        }
    }
    // Needs offerId from above and the info set earlier; without the info the member's default
    // interval stays.
    if (state.info) {
        showInterval = state.info->GetInterval(offerId);
    }
}

std::vector<std::shared_ptr<OfferWithTimerManager::PackData>> OfferWithTimerManager::PackData::ParserArray(
    const engine::JSONNode& node, const engine::JSONNode& profile) {
    std::vector<std::shared_ptr<PackData>> packs;
    if (!node.Exists() || node.IsNull()) {
        return packs;
    }
    // The node is a single pack, not a list of them, so the result holds one pack or none.
    auto pack = std::make_shared<PackData>(node, profile);
    if (pack->ts > 1) {
        packs.push_back(std::move(pack));
    }
    return packs;
}

bool OfferWithTimerManager::PackData::AllSubPacksPurchased() const {
    // A null entry counts as bought, and a pack with no sub-packs counts as fully bought too.
    return std::all_of(subPacks.begin(), subPacks.end(),
                       [](const std::shared_ptr<SubPackData>& each) { return !each || each->isPurchased; });
}

bool OfferWithTimerManager::PackData::IsTimeOver(double now) const {
    // A pack that has not been started is not over, whatever the time. Started at 1000 with ts
    // 600, it is not yet over at 1600 and is over at 1601.
    return lastStartTs > 0 && lastStartTs + ts < now;
}

bool OfferWithTimerManager::PackData::IsActiveAndEnabled(double now) const {
    if (!(startShowTime < now)) {
        return false;
    }
    if (!AllSubPacksPurchased()) {
        // A running pack is bound by its own duration and not by expireTime: started at 1000 with
        // ts 600, it stays active until 1600 even if expireTime is 1200.
        if (lastStartTs > 0) {
            return now < lastStartTs + ts;
        }
        // Not started yet: the pack can be offered until expireTime.
        if (lastStartTs < 1) {
            return now < expireTime;
        }
        return false;
    }
    // Once everything is bought no time limit applies; the pack stays active until its bonus is
    // collected.
    return !isBonusCollected;
}

bool OfferWithTimerManager::PackData::IsActiveAndEnabled() const { return IsActiveAndEnabled(TimeManager::time()); }

// --- WindowConfig ---------------------------------------------------------

OfferWithTimerManager::WindowConfig::WindowConfig(const engine::JSONNode& node, const std::string& name) {
    ReadShared(node, name);
    bonusDescText = node["locale"]["desc_for_bonus"].Value();
    bonusTitleText = node["locale"]["bonus_title"].Value();
}

// --- The manager ----------------------------------------------------------

OfferWithTimerManager* OfferWithTimerManager::Singleton() {
    if (m_Singleton) {
        return m_Singleton;
    }
    m_Singleton = engine::SceneManager::FindObjectOfType<OfferWithTimerManager>();
    // The handler empties the cached pointer when the active scene changes, so the next call
    // searches the new scene. The test keeps repeated calls from adding further handlers. While no
    // manager is found the search is repeated on each call.
    if (!offer_with_timer_manager::g_sceneChanged.IsConnected()) {
        offer_with_timer_manager::g_sceneChanged = engine::SceneManager::activeSceneChanged().Subscribe(
            [](engine::Scene*, engine::Scene*) { m_Singleton = nullptr; });
    }
    return m_Singleton;
}

OfferWithTimerManager::~OfferWithTimerManager() {
    // Clears the cache just when it points at this object, so the end of an old manager does not
    // drop a newer one. OnDestroy applies the same test.
    if (m_Singleton == this) {
        m_Singleton = nullptr;
    }
}

void OfferWithTimerManager::OnDestroy() {
    if (m_Singleton == this) {
        m_Singleton = nullptr;
    }
}

// Replaces the earlier info whole. Packs already built keep the interval they copied.
void OfferWithTimerManager::SetInfo(const engine::JSONNode& offerWithTimers) { state.info = Info(offerWithTimers); }

void OfferWithTimerManager::InitializeOffers(const engine::JSONNode& data) {
    // Both indexes are emptied before the new packs are added, so a lookup cannot return a
    // sub-pack of the previous data.
    state.subPackDict.clear();
    state.subPackToPackDict.clear();
    state.m_Offers = PackData::ParserArray(data["timerOffers"], data["profile"]);
    state.offersStoreIds.clear();
    state.m_OffersVisibleIds.clear();
    for (const std::shared_ptr<PackData>& pack : state.m_Offers) {
        AddPack(pack);
        for (const std::shared_ptr<SubPackData>& subPack : pack->subPacks) {
            state.offersStoreIds.push_back(subPack->storeId);
        }
        // Each pack just read starts out visible; offersVisible filters by this list of ids.
        state.m_OffersVisibleIds.push_back(pack->id);
    }
}

void OfferWithTimerManager::InitConfig() {
    const auto asset = MainManager::LoadTextAsset(CONFIG_ASSET, ".txt");
    if (!asset) {
        // Without its looks no pack can be announced; nothing else waits
        // for this decision.
        engine::Log::Warning("timed offer packs: the text asset \"", CONFIG_ASSET, "\" is missing");
        return;
    }
    std::string error;
    const engine::JSONNode config = engine::JSONNode::Parse(asset->text, &error);
    if (!error.empty()) {
        // A parse error is logged but does not stop the reading: ReadConfig gets whatever was
        // parsed and copes with a missing section.
        engine::Log::Warning("timed offer packs: \"", CONFIG_ASSET, "\" is not JSON: ", error);
    }
    ReadConfig(config);
    // Without the farm's UI no decision is taken here. InitByStaticParams takes it later, as there
    // is no current offer yet.
    if (UIManager::Singleton() != nullptr) {
        CheckShowWindow();
    }
}

bool OfferWithTimerManager::ReadConfig(const engine::JSONNode& asset) {
    // Both tables are dropped before the section is checked, so a failed read leaves them absent
    // rather than stale, and CheckShowWindow then closes the decision without a pack.
    state.windowConfigDict.reset();
    state.offerToPrefabDict.reset();
    const engine::JSONNode section = asset["offer_with_timer_prefabs_config"];
    if (!section.Exists() || section.IsNull()) {
        return false;
    }
    auto& looks = state.windowConfigDict.emplace();
    for (const auto& [name, node] : section["prefabs"].Children()) {
        looks[name] = WindowConfig(node, name);
    }
    auto& mapping = state.offerToPrefabDict.emplace();
    for (const auto& [offer, body] : section["offers_to_prefab"].Children()) {
        const std::string name = body.Value();
        // An offer mapped to an empty name is left out and so counts as unmapped.
        if (!name.empty()) {
            mapping[offer] = name;
        }
    }
    return true;
}

// Takes the first pack in list order that is within its time and has a look. The ways out without
// a usable pack set isWindowChecked, so whoever waits for this decision is released.
void OfferWithTimerManager::CheckShowWindow() {
    state.isWindowWaitToShow = false;
    if (!state.windowConfigDict || !state.offerToPrefabDict) {
        state.isWindowChecked = true;
        return;
    }
    const double now = TimeManager::time();
    std::shared_ptr<PackData> chosen;
    std::optional<WindowConfig> look;
    for (const std::shared_ptr<PackData>& pack : offersVisible()) {
        // Passes over a pack whose run has ended, one that begins later, and one not started
        // before its expireTime. A pack already running is kept even after expireTime.
        if (pack->IsTimeOver(now) || pack->startShowTime > now || (pack->lastStartTs < 1 && pack->expireTime < now)) {
            continue;
        }
        // A live pack without a look is passed over too, and the search goes on with the next one.
        look = GetWindowConfig(pack);
        if (look) {
            chosen = pack;
            break;
        }
    }
    if (!chosen) {
        state.isWindowChecked = true;
        return;
    }
    state.currentOffer = chosen;
    if (chosen->offerId.empty()) {
        state.isWindowChecked = true;
        return;
    }
    // Fills the farm's icon alone; the adventure's is filled by InitOnAdventureScene when that
    // scene comes up.
    SetIcons(chosen, *look, true, false);
    UpdateHudsVisibility();
    // Subscribing comes before the update, because PerSecondUpdate unsubscribes when the pack is
    // no longer active. In the other order the tick would be connected again for an ended pack.
    Subscribe();
    PerSecondUpdate();

    if (StartupPopupGate::AnnouncedWithinThePause(chosen->offerId, now)) {
        // Announced recently: the icon shows, the window does not open.
        state.isWindowChecked = true;
    } else {
        state.isWindowWaitToShow = true;
    }
    // The wait is started in both cases. With isWindowWaitToShow false the routine opens no window
    // at its end and just closes the decision.
    StartWaiting(chosen, *look);
}

void OfferWithTimerManager::StartWaiting(const std::shared_ptr<PackData>& pack, const WindowConfig& look) {
    MainManager* main = MainManager::Singleton();
    if (main == nullptr) {
        // No farm to wait on: the decision is taken without a window.
        state.isWindowChecked = true;
        return;
    }
    // The routine runs on the farm's main object, so it does not depend on a window that may still
    // be off.
    main->StartRoutine(StartShowWindow(pack, look));
}

// The pack and the look are taken by value: the routine goes on after its caller has returned, and
// references to the caller's variables would dangle.
engine::Routine OfferWithTimerManager::StartShowWindow(std::shared_ptr<PackData> pack, WindowConfig look) {
    // A reset of the client (a cold start) replaces the state whole: a wait
    // begun before it belongs to a pack that is no longer the player's.
    const std::shared_ptr<PackData> waitedFor = pack;
    // Starts as Gone, so a wait that ends without reporting a verdict is treated as one that no
    // longer matters.
    StartupPopupGate::Verdict verdict = StartupPopupGate::Verdict::Gone;
    StartupPopupGate::Wait wait;
    wait.alive = [waitedFor] { return state.currentOffer == waitedFor && UIManager::Singleton() != nullptr; };
    // The timed bank offer's pop-up goes first: decided, and shown or given
    // up, however long its body takes to load.
    wait.extraReady = [] { return OfferWithTimerUIBehaviour::isStartUpDone(); };
    // Capturing by reference works here because verdict lives in this routine's frame, which stays
    // in place while it is suspended on the wait below.
    wait.then = [&verdict](StartupPopupGate::Verdict how) { verdict = how; };
    engine::Routine moment = StartupPopupGate::WaitForMoment(std::move(wait));
    co_await std::move(moment);
    switch (verdict) {
        // The state may already belong to another pack or a fresh start, so it is left untouched.
        case StartupPopupGate::Verdict::Gone:
            co_return;
        case StartupPopupGate::Verdict::GiveUp:
            state.isWindowChecked = true;
            co_return;
        case StartupPopupGate::Verdict::Ready:
            break;
    }
    if (SeasonEventManager::isStartTutorial) {
        state.isWindowChecked = true;
        co_return;
    }
    const std::shared_ptr<PackData>& current = state.currentOffer;
    // The pack may have run out during the wait, so its time is checked again. It is then dropped
    // unless restartInQueue lets a pack that expired while queueing be shown all the same; without
    // any info it is dropped.
    if (current && current->IsTimeOver(TimeManager::time()) && (!state.info || !state.info->restartInQueue)) {
        state.isWindowChecked = true;
        state.isWindowWaitToShow = false;
        co_return;
    }
    if (state.isWindowWaitToShow && OfferPackWindowLink::FarmExists()) {
        OfferPackWindowLink::FarmSetAndShow(pack, look);
        UpdateHudsVisibility();
        if (TimeManager::Singleton() != nullptr) {
            // A tick during the wait may have found the pack inactive and unsubscribed, so the
            // tick is connected anew after the window is shown.
            Subscribe();
        }
        PerSecondUpdate();
        co_return;
    }
    state.isWindowWaitToShow = false;
    state.isWindowChecked = true;
}

void OfferWithTimerManager::PerSecondUpdate() {
    if (OfferPackWindowLink::FarmActive()) {
        OfferPackWindowLink::FarmPerSecondUpdate();
    }
    // An icon that is switched off, itself or through a parent, is not refreshed.
    if (HUDOfferPackIconUIBehaviour* icon = FarmIcon(); icon != nullptr && icon->gameObject().activeInHierarchy()) {
        icon->PerSecondUpdate();
    }
    if (OfferPackWindowLink::AdventureActive()) {
        OfferPackWindowLink::AdventurePerSecondUpdate();
    }
    if (HUDOfferPackIconUIBehaviour* icon = AdventureIcon(); icon != nullptr && icon->gameObject().activeInHierarchy()) {
        icon->PerSecondUpdate();
    }
    // Tested after the refreshes, so windows and icons get one last update with the ended pack
    // before the tick stops.
    if (state.currentOffer && !state.currentOffer->IsActiveAndEnabled()) {
        Unsubscribe();
    }
}

void OfferWithTimerManager::ShowWindow(const std::shared_ptr<PackData>& pack) {
    if (!pack) {
        return;
    }
    // Without a look there is nothing to build the window from, so the call does nothing.
    const std::optional<WindowConfig> look = GetWindowConfig(pack);
    if (!look) {
        return;
    }
    if (OfferPackWindowLink::FarmExists()) {
        OfferPackWindowLink::FarmSetAndShow(pack, *look);
    }
    if (OfferPackWindowLink::AdventureExists()) {
        OfferPackWindowLink::AdventureSetAndShow(pack, *look);
    }
}

void OfferWithTimerManager::InitByStaticParams() {
    // With a pack already chosen, a rebuilt farm HUD is just filled from the state again and no
    // window is opened; without one the whole decision is taken now.
    if (!state.currentOffer) {
        CheckShowWindow();
        return;
    }
    if (const std::optional<WindowConfig> look = GetWindowConfig(state.currentOffer)) {
        if (FarmIcon() != nullptr) {
            SetIcons(state.currentOffer, *look, true, false);
            UpdateHudsVisibility();
            PerSecondUpdate();
        }
    }
    Subscribe();
}

void OfferWithTimerManager::InitOnAdventureScene() {
    // Unlike the farm's counterpart, this takes no decision: without a chosen pack the adventure
    // shows none.
    if (!state.currentOffer) {
        return;
    }
    if (const std::optional<WindowConfig> look = GetWindowConfig(state.currentOffer)) {
        if (AdventureIcon() != nullptr) {
            SetIcons(state.currentOffer, *look, false, true);
            UpdateHudsVisibility();
            PerSecondUpdate();
        }
    }
    Subscribe();
}

bool OfferWithTimerManager::OnPurchaseSuccess(SubPackData& subPack) {
    // The farm's window has precedence, and the adventure's is asked just when there is no farm
    // window. False tells the sub-pack that no window took the purchase, and it then marks itself
    // bought.
    if (OfferPackWindowLink::FarmExists()) {
        return OfferPackWindowLink::FarmOnPurchaseSuccess(subPack);
    }
    if (OfferPackWindowLink::AdventureExists()) {
        return OfferPackWindowLink::AdventureOnPurchaseSuccess(subPack);
    }
    return false;
}

void OfferWithTimerManager::AddPack(const std::shared_ptr<PackData>& pack) {
    if (!pack) {
        return;
    }
    for (const std::shared_ptr<SubPackData>& subPack : pack->subPacks) {
        if (!subPack) {
            continue;
        }
        // If a store id occurs twice, the later sub-pack replaces the earlier one in this index.
        state.subPackDict[subPack->storeId] = subPack;
        // Keyed by address. The pack held as the value owns the sub-pack, so the address stays
        // valid as long as the entry exists.
        state.subPackToPackDict[subPack.get()] = pack;
    }
}

std::shared_ptr<OfferWithTimerManager::PackData> OfferWithTimerManager::DelayedPurchase(std::string_view storeId) {
    const auto found = state.subPackDict.find(storeId);
    if (found == state.subPackDict.end() || !found->second) {
        return nullptr;
    }
    SubPackData& subPack = *found->second;
    // Marked before the completeness test below, which has to count this purchase as well.
    subPack.isPurchased = true;
    const std::shared_ptr<PackData> pack = PackOf(subPack);
    // The pack is returned just when it is fully bought and its bonus is still due. With three
    // sub-packs and two bought, buying the third returns the pack; buying the second returned
    // null.
    if (!pack || pack->isBonusCollected || !pack->AllSubPacksPurchased()) {
        return nullptr;
    }
    return pack;
}

std::optional<OfferWithTimerManager::WindowConfig> OfferWithTimerManager::GetWindowConfig(
    const std::shared_ptr<PackData>& pack) {
    if (!pack || !state.windowConfigDict) {
        return std::nullopt;
    }
    const auto& looks = *state.windowConfigDict;
    // The pack's own skin goes first. A skin that names no known look is not an error: the search
    // falls through to the look mapped to the offer id.
    if (!pack->skinId.empty()) {
        if (const auto found = looks.find(pack->skinId); found != looks.end()) {
            return found->second;
        }
    }
    if (pack->offerId.empty() || !state.offerToPrefabDict) {
        return std::nullopt;
    }
    const auto mapped = state.offerToPrefabDict->find(pack->offerId);
    if (mapped == state.offerToPrefabDict->end() || mapped->second.empty()) {
        return std::nullopt;
    }
    // The mapping may name a look that was not in the settings; the result is then none, as for an
    // unmapped offer.
    if (const auto found = looks.find(mapped->second); found != looks.end()) {
        return found->second;
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<OfferWithTimerManager::PackData>> OfferWithTimerManager::offersVisible() {
    std::vector<std::shared_ptr<PackData>> visible;
    for (const std::shared_ptr<PackData>& pack : state.m_Offers) {
        if (std::find(state.m_OffersVisibleIds.begin(), state.m_OffersVisibleIds.end(), pack->id) !=
            state.m_OffersVisibleIds.end()) {
            visible.push_back(pack);
        }
    }
    return visible;
}

std::shared_ptr<OfferWithTimerManager::SubPackData> OfferWithTimerManager::FindSubPack(std::string_view storeId) {
    const auto found = state.subPackDict.find(storeId);
    return found != state.subPackDict.end() ? found->second : nullptr;
}

std::shared_ptr<OfferWithTimerManager::PackData> OfferWithTimerManager::PackOf(const SubPackData& subPack) {
    // The search is by address, so it has to be given the indexed sub-pack itself; a copy with the
    // same store id is not found.
    const auto found = state.subPackToPackDict.find(&subPack);
    return found != state.subPackToPackDict.end() ? found->second : nullptr;
}

bool OfferWithTimerManager::IsSubscribed() { return state.tick.IsConnected(); }

// Assigning over the state drops the tick as well, and it empties currentOffer, which makes a
// running wait end as Gone.
void OfferWithTimerManager::ResetStaticParams() { state = State{}; }

void OfferWithTimerManager::Subscribe() {
    TimeManager* clock = TimeManager::Singleton();
    // Without a clock an existing subscription is left as it is.
    if (clock == nullptr) {
        return;
    }
    // Assigning over the token removes the earlier handler first: however
    // often the HUDs are rebuilt, the tick reaches the manager once.
    state.tick = clock->UpdatePerSecondAction.Subscribe([] { PerSecondUpdate(); });
}

void OfferWithTimerManager::Unsubscribe() { state.tick.Unsubscribe(); }

HUDOfferPackIconUIBehaviour* OfferWithTimerManager::FarmIcon() {
    UIManager* ui = UIManager::Singleton();
    // Any link of the chain may be absent while a scene is being built or torn down, so the result
    // can be null and callers have to test it.
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    return hud != nullptr ? hud->offerPackIcon.Get() : nullptr;
}

HUDOfferPackIconUIBehaviour* OfferWithTimerManager::AdventureIcon() {
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    Adventures::UIComponents::AdventureHUD* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    return hud != nullptr ? hud->offerPackIcon.Get() : nullptr;
}

void OfferWithTimerManager::UpdateHudsVisibility() {
    // Both scenes' HUDs are tried, and the one that does not exist is skipped, so callers need not
    // know which scene is on.
    if (UIManager* ui = UIManager::Singleton()) {
        if (HudUIBehaviour* hud = ui->hudUI.Get()) {
            hud->UpdateExtraTopPanelVisibility();
        }
    }
    if (Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton()) {
        if (Adventures::UIComponents::AdventureHUD* hud = ui->hudUI.Get()) {
            hud->UpdateTopPanelVisibility();
        }
    }
}

void OfferWithTimerManager::SetIcons(const std::shared_ptr<PackData>& pack, const WindowConfig& look, bool farm,
                                     bool adventure) {
    // A flag that is off and an icon that is absent end the same way: nothing is set.
    if (HUDOfferPackIconUIBehaviour* icon = farm ? FarmIcon() : nullptr) {
        icon->Set(look.iconName, pack);
    }
    if (HUDOfferPackIconUIBehaviour* icon = adventure ? AdventureIcon() : nullptr) {
        icon->Set(look.iconName, pack);
    }
}
