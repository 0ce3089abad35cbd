#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/bank/BankManager.h"

class OfferPackWithTimerUIBehaviour;

// The one road of every product bought for real money to the player. A
// confirmed purchase arrives as a record; its items are credited at once and
// held back from the HUD counters, then one purchase-complete window per
// record, in order of arrival, shows the product and flies its items to the
// counters, which only then rise.
//
// A scene object of the farm and of the adventure scene; the queue itself is
// class-level and survives scene changes.
class DelayedPaymentManager : public engine::Component {
public:
    using Record = std::shared_ptr<BankManager::SavedPaymentOrderData>;

    // The scene's queue object; looked up again whenever the kept one is gone.
    static DelayedPaymentManager* Singleton();

    // Entry point of every confirmed purchase. A record with a purchase id
    // already delivered (or waiting) is refused and logged: a store that
    // reports one purchase twice never credits it twice.
    static void AddData(Record record);
    // Adds `count` (may be negative) to the item's held-back count; a count
    // never goes below 0 and an entry at 0 is dropped.
    static void ChangeBlockedItem(std::string_view nameId, int count);
    // Drops what is gone or shown and counts the held-back amounts again from
    // the waiting records.
    static void CheckList();
    static void StartShowNextDataCoroutine();
    static void ShowData();
    // The body began to show the record.
    static void OnShowData(const Record& record);
    // For a sub-pack of a timed offer pack whose purchase completes the pack:
    // the pack's bonus as a record of its own, its items credited and held
    // back from the counters at once; none otherwise.
    static Record CheckCompleteOfferPack(const BankManager::BaseOfferData& offerData);
    // The farm's timed pack window keeps the record's window back: it plays
    // a purchase animation, or it is open on the pack the record is of.
    static bool HeldByPackWindow(const Record& record);
    // The island's inner pack window, or null.
    static OfferPackWithTimerUIBehaviour* IslandPackWindow();
    // Credits the record's items the server does not keep and holds them
    // back from the counters; the record counts as added and held.
    static void CreditAndHold(BankManager::SavedPaymentOrderData& record);
    // The counters let go of the record's held items, once; its items count
    // as flown.
    static void ReleaseHold(BankManager::SavedPaymentOrderData& record);
    // A record whose window cannot come (its body never loaded): marked
    // shown, its hold released at once, logged; the next record follows.
    static void DeliverWithoutWindow(const Record& record);
    // Empties the queue and the held-back counts (the error window's reset);
    // every window's wait for its moment ends without showing its record.
    static void ClearDataList();

    // A window's wait for the moment to show one record, for as long as the
    // routine holding it lives. While it lives the queue does not hand the
    // record to a window again; once ClearDataList ran it is no longer valid
    // and its record must not be shown.
    class MomentWait {
    public:
        explicit MomentWait(Record record);
        ~MomentWait();
        MomentWait(const MomentWait&) = delete;
        MomentWait& operator=(const MomentWait&) = delete;
        bool valid() const { return generation_ == state.generation; }
        const Record& record() const { return record_; }

    private:
        Record record_;
        int generation_;
    };
    // A valid wait holds the record.
    static bool IsWaitedFor(const Record& record);

    // How a window gets its body: whether the window is still there, whether
    // its body is there, whether a load runs, and how to start one.
    struct BodyLoad {
        std::function<bool()> alive;
        std::function<bool()> loaded;
        std::function<bool()> inProgress;
        std::function<void()> start;
    };
    // Loads of the body tried before the record is delivered without a
    // window (no flight: its hold is released and the counters rise at
    // once); a second apart.
    static constexpr int kBodyLoadTries = 5;
    // Real seconds a single load may run before it counts as failed and the
    // record is delivered without its window.
    static inline double bodyLoadSeconds = 10.0;
    // Ends once the window has its body, or has gone, or the queue was
    // emptied; a body that does not come delivers `record` without it.
    static engine::Routine AwaitBody(BodyLoad load, Record record);
    // The body's close: the window's own close while the window lives, the
    // next record otherwise.
    template <class Window>
    static std::function<void()> HideWindowAction(engine::Ref<Window> window, void (Window::*close)()) {
        return [window, close]() {
            if (Window* alive = window.Get()) {
                (alive->*close)();
            } else {
                StartShowNextDataCoroutine();
            }
        };
    }

    static const std::vector<Record>& dataList() { return state.dataList; }
    static const Record& currentData() { return state.currentData; }
    // Held-back count of one item (0 when none).
    static int BlockedCount(std::string_view nameId);

private:
    struct State {
        std::vector<Record> dataList;
        Record currentData;
        std::optional<std::map<std::string, int, std::less<>>> blockedItems;
        // Purchase ids already taken in this run.
        std::set<std::string, std::less<>> deliveredPurchaseIds;
        // Timed packs whose bonus record was made: a pack pays its bonus once
        // even when a bought sub-pack is reported again before it shows.
        std::set<std::string, std::less<>> bonusPackIds;
        engine::Ref<DelayedPaymentManager> singleton;
        // Raised by ClearDataList: a wait begun before it is stale.
        int generation = 0;
        std::vector<const MomentWait*> waits;
    };
    static State state;

    engine::Routine ShowNextDataRoutine();
    engine::Routine ResumeRoutine();
    // This scene's delivery window, ready to take a record.
    static bool HasWindow();
    // The adventure host hides the record chosen in the farm (or the other
    // way round) across a scene change; the new scene's queue object takes
    // it up again on its start.
    void Start() override;

public:
    // Amounts a paid purchase already credited whose completion window has not
    // flown them yet, by name id; none while there is none. The counters hold
    // them back until the icons fly.
    static inline std::optional<std::map<std::string, int, std::less<>>>& blockedItems = state.blockedItems;
    static void ResetStaticParams() {
        // Waits of the run before stay stale.
        const int generation = state.generation + 1;
        state = State{};
        state.generation = generation;
    }
};
inline DelayedPaymentManager::State DelayedPaymentManager::state;
