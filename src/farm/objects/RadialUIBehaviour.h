#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CancellationSource.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/bank/AdManager.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class IMapObjectSpeedupByAd;
class MapObjectBehaviour;
class RubyApproveBehaviour;

// The radial action menu over a map object (map objects).
class RadialUIBehaviour : public engine::Component, public AdManager::IAdListener {
public:
    // Forgets the map object the menu acts on (its click target).
    static void ClearClick();
    // The menu is being dragged.
    static bool isDraging();

    // --- the menu's core, the least the info panel needs --------------------
    // The object the menu is open for; null while closed.
    engine::Ref<engine::GameObject> m_Press;
    // The object the menu is placed over.
    engine::Ref<engine::GameObject> m_RealPress;
    // Name id of what the menu shows.
    std::string pressNameId;
    engine::GameObject* click() const { return m_Press.Get(); }
    // Opens the menu for the object; null closes it.
    void click(engine::GameObject* target);
    // Places the menu and the panel over the object.
    void UpdatePosition(bool isForce);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // --- the info panel, its speed-ups and the rewarded video ---------------
    // The timers the panel shows for the menu's object, seconds left.
    struct SpeedupTimers {
        double main = 0;
        double remove = 0;
        double production = 0;
        double multiProduction = 0;
    };
    // What a ruby speed-up did.
    enum class SpeedupResult {
        // Nothing to speed up: the menu stays as it is.
        None,
        // Sped up: the selection is cleared and the menu closes.
        Close,
        // Sped up, and the menu goes on to the next object itself.
        Stay,
    };
    // A kind's row in the speed-up table, by the tag of the menu's object.
    struct SpeedupRow {
        SpeedupTimers (*timers)(const RadialUIBehaviour& menu, engine::GameObject& press) = nullptr;
        SpeedupResult (*speedup)(RadialUIBehaviour& menu, engine::GameObject& press) = nullptr;
    };
    // The row of a tag; none (logged once per tag) for a tag no kind filled.
    static const SpeedupRow* GetSpeedupRow(std::string_view tag);
    // A kind fills (or replaces) its row.
    static void SetSpeedupRow(std::string tag, SpeedupRow row);

    // Panel widgets, made by BuildSpeedupPanel when the scene brings none.
    engine::Ref<engine::RectTransform> speedupPanel;
    engine::Ref<engine::Image> speedupBackground;
    engine::Ref<engine::Text> speedupTitleText, speedupDescText;
    engine::Ref<engine::Button> speedupButton;
    engine::Ref<engine::Text> speedupButtonCostText;
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Text> progressText, timerText, timer2Text;
    engine::Ref<engine::Button> speedupAdButton;
    engine::Ref<engine::Text> speedupAdText;
    engine::Ref<engine::RectTransform> productionPanel;
    engine::Ref<engine::Image> productionImage;
    engine::Ref<engine::Text> productionCountText, productionTimeText;
    engine::Ref<engine::RectTransform> multiProductionPanel;
    engine::Ref<engine::Text> multiProductionText, multiProductionTimeText;
    std::vector<engine::Ref<engine::GameObject>> multiProductionElements;
    engine::Ref<engine::GameObject> videoLoadingPanelGO;
    engine::Ref<engine::Text> videoLoadingText;
    engine::Ref<engine::GameObject> videoBlockingPanelGO;
    void BuildSpeedupPanel();

    // Scene settings of the layout.
    float scale = 1.25f;
    int charCountForTwoString = 14;
    int charCountForTwoStringDesc = 18;

    // Panel bookkeeping.
    int lastCost = -1;
    // The end of the timer does not close the menu.
    bool isStopUpdate = false;
    bool isShowOnlyTitle = false;

    // Lays the panel out; the first pass counts the title as one line.
    void OnUpdatePosition(const std::string& title, const std::string& desc, bool isFirst, bool isSpeedup,
                          bool isSpeedupAd, bool isTimerWithoutSpeedup, bool isTimer2Remove, bool isProduction,
                          int multiProductionCount);
    // Each frame while the menu shows, and once after every opening: the
    // video's news, the timers, the price, closing at the end of the timer.
    void UpdateSpeedupPanel();

    // The second tap on the ruby button: pays the price, then speeds up.
    void SpeedupButtonApproved();
    // Speeds the menu's object up (the rubies were taken).
    void SpeedupButtonClick();
    // True when the candidate should replace the selection as the next field
    // after a speed-up of `current`.
    static bool ChooseNewMapObjectByPosition(const MapObjectBehaviour& current, const MapObjectBehaviour& selected,
                                             const MapObjectBehaviour& candidate, double selectedLeftTime,
                                             double candidateLeftTime);
    // Direction rank of a grid offset, the last tie-break of the next field.
    static int GetSectorIndex(int x, int y);
    // After a crop's speed-up: the nearest growing field of the same crop,
    // none when there is no other.
    static MapObjectBehaviour* FindNextField(const MapObjectBehaviour& spedUp, std::string_view plantNameId);
    // Glides the camera to the field and opens the menu on it on arrival;
    // false (nothing moved) without one.
    bool MoveToNextField(const MapObjectBehaviour& spedUp, std::string_view plantNameId);

    // A video target that reads as none once the map object carrying it is
    // gone, so a reward arriving late never reaches a destroyed object.
    class SpeedupByAdTarget {
    public:
        SpeedupByAdTarget() = default;
        SpeedupByAdTarget(IMapObjectSpeedupByAd* target) { *this = target; }
        SpeedupByAdTarget& operator=(IMapObjectSpeedupByAd* target);
        SpeedupByAdTarget& operator=(std::nullptr_t) { return *this = static_cast<IMapObjectSpeedupByAd*>(nullptr); }
        IMapObjectSpeedupByAd* Get() const;
        IMapObjectSpeedupByAd* operator->() const { return Get(); }
        explicit operator bool() const { return Get() != nullptr; }

    private:
        IMapObjectSpeedupByAd* m_Target = nullptr;
        engine::Ref<engine::Component> m_Owner;
        bool m_HasOwner = false;
    };
    // The video: the target chosen on opening, and the one being served.
    SpeedupByAdTarget mapObjectSpeedupByAdSelected;
    SpeedupByAdTarget mapObjectSpeedupByAdCurrent;
    // Server seconds of the last accepted tap on the video button.
    double lastClickShowVideoTime = 0;
    bool videoLoadWaiting = false;
    bool videoLoadSuccessFired = false, videoLoadFailFired = false, videoShowSuccessFired = false,
         videoShowFailFired = false, videoCloseFired = false, videoCompleteSuccessFired = false;

    // A tap on the video button.
    void TryShowVideo();
    // Loads a video and waits for it; the token ends the wait.
    void ShowVideo(engine::CancellationToken token);
    // Grants the video's speed-up to its target.
    void SpeedupByAd();
    // The ad service's news; they only note it, the per-frame step acts.
    void OnAdLoaded(bool isLoaded) override;
    void OnAdFailedToLoad() override;
    void OnAdOpening() override;
    void OnAdFailedToShow() override;
    void OnAdClosed() override;
    void OnAdEarnedReward() override;
    void OnAdPaid(double amount, std::string currency) override;
    void HandleAdLoaded();
    void HandelAdFailedToLoad();
    void HandleAdOpening();
    void HandleAdFailedToShow();
    void HandleAdClosed();
    void HandleAdEarnedReward();
    void HandleFailedAd();
    // The ad's placement: after the current target's name id.
    std::string AdPlacement() const;

private:
    // The video's waits belong to no object: closing the menu hides it, and
    // a reward must still be granted; each stops once the menu is gone.
    static engine::Routine WaitForVideo(engine::Ref<RadialUIBehaviour> self, engine::CancellationToken token,
                                        double seconds);
    static engine::Routine ShowAdAfterMinTime(engine::Ref<RadialUIBehaviour> self, double seconds);
    static engine::Routine FailAfterMinTime(engine::Ref<RadialUIBehaviour> self, double seconds);
    static engine::Routine SpeedupAfterReward(engine::Ref<RadialUIBehaviour> self, double seconds);
    // Seconds until the least time after the tap has passed, whole milliseconds.
    double MinTimeLeft() const;
    void ShrinkToTitle();
    engine::Subscription m_AdClick;

    struct State {
        // One pending video wait for all menus.
        std::shared_ptr<engine::CancellationSource> cancellationTokenSource;
        std::map<std::string, SpeedupRow, std::less<>> speedupRows;
        std::set<std::string, std::less<>> loggedTags;
        State();
    };
    static State state;

public:
    static inline std::shared_ptr<engine::CancellationSource>& cancellationTokenSource = state.cancellationTokenSource;
    static void ResetStaticParams();
};
