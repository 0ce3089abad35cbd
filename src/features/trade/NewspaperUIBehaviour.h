#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/bank/AdManager.h"
#include "src/bank/RewardedVideoListener.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class CancellationSource;
class GameObject;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine
class RubyApproveBehaviour;
class ScrollRectUIBehaviour;

// The newspaper: the goods other players advertise on their market stands,
// one row per offer, each opening that seller's stand. The server prints the
// list and says when the next free one is due; before then rubies or a
// rewarded video buy an early one. Offers found sold out are remembered
// across restarts and shown greyed. The ad service's news only raises flags;
// the window acts on them in its own frame.
class NewspaperUIBehaviour : public engine::Component,
                             public BaseUIBehaviour::IPreInitialize,
                             public BaseUIBehaviour::IPrepareToInitialize,
                             public BaseUIBehaviour::IInitialize,
                             public RewardedVideoListener::IOwner {
public:
    // The "outmap_newspaper" settings.
    struct Info {
        Info() = default;
        // Each key falls back to the field's current value.
        void UpdateFromJson(const engine::JSONNode& node);

        int refresh_speedup = 0;
        int video_level = 6;
        int video_interval_time = 0;
        UnlockUIBehaviour::Info unlock;
    };

    // One offer of the list.
    class Data {
    public:
        Data() = default;
        // One element of an answer's "list".
        explicit Data(const engine::JSONNode& node);
        // A seller's record named and pictured by the caller.
        Data(const std::string& uid, const std::string& username, const engine::RawImage* avatar);

        // One offer per child (array elements or object values, in order).
        static std::vector<std::shared_ptr<Data>> ParseArray(const engine::JSONNode& node);
        // The stand of the farm being visited; none while no visit runs.
        static std::shared_ptr<Data> visitingData();

        std::optional<std::string> GetUID() const;
        void SetUserInfo(engine::Text* nameText, engine::RawImage* avatar, std::function<void()> callback = {},
                         std::optional<std::string> nameKey = std::nullopt) const;
        void UnsetUserInfo(engine::Text* nameText, engine::RawImage* avatar) const;

        bool isSoldOut() const { return m_IsSoldOut; }
        // Marking runs the sold-out bookkeeping again.
        void isSoldOut(bool value);

        MainManager::Item item{"", 0};
        MainManager::Item cost{"coins", 0};
        int order_id = 0;
        int promo = 0;
        std::shared_ptr<MainManager::UserData> userData;

    private:
        friend class NewspaperUIBehaviour;
        bool m_IsSoldOut = false;
    };
    using Datas = std::vector<std::shared_ptr<Data>>;

    // One remembered sold-out offer.
    struct SavedSoldOutData {
        SavedSoldOutData() = default;
        explicit SavedSoldOutData(const Data& offer);
        // Null without an object or with a field of the wrong type.
        static std::optional<SavedSoldOutData> FromJson(const engine::JSONNode& node);
        bool Matches(const Data& offer) const;

        std::optional<std::string> uid;
        int order_id = 0;
        int promo = 0;
    };
    static constexpr const char* KEY = "newspaper_soldout_list";
    // Remembered entries from which a paid refresh forgets them all.
    static constexpr std::size_t kSoldOutListLimit = 25;

    // --- class-level entry points ----------------------------------------------
    static void InitParams(const engine::JSONNode& windowConfig);
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    static void ResetStaticParams();
    static const std::optional<Info>& info() { return state.info; }
    static void info(const Info& value);
    // The component on the registry's newspaper window, or null.
    static NewspaperUIBehaviour* Current();
    // Opens the registry's newspaper window.
    static void Show();
    // The seller's stand window marks the offer it was opened for (an offer
    // no longer listed is left alone).
    static void SetSoldOut(const Data& offer, bool soldOut);

    static const Datas& datas() { return state.m_Datas; }
    // Keeps the offers, marks the remembered ones and counts the list's rows.
    static void datas(Datas value);
    static std::shared_ptr<Data> GetData(int realNumber);
    static double ts_update() { return state.ts_update; }
    static double lastVideoUpdate() { return state.lastVideoUpdate; }
    static const std::vector<SavedSoldOutData>& soldoutList() { return state.soldoutList; }
    static bool isNeedCheckSize() { return state.isNeedCheckSize; }
    static float minCanvasSizeToWindowResize() { return state.minCanvasSizeToWindowResize; }
    static float addHeight() { return state.addHeight; }
    static double requestWaitTimeMin() { return state.requestWaitTimeMin; }
    static double leftTime();
    static double videoLeftTime();

    static void CheckSoldoutList();
    static void LoadSoldoutList();
    static void SaveSoldoutList();
    static void CleanSoldoutList();

    // --- the window --------------------------------------------------------------
    void PreInitialize(BaseUIBehaviour& window) override;
    void PrepareToInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    void UpdateNewspaper();
    void StartWaitNewData();
    void CheckEndWaitNewData();
    void PerSecondUpdate();
    void SpeedUpNewspaper();
    void OnSpeedupNewspaper();
    void UpdateNewspaperByAd();
    // A row's tap: the seller's stand window over the newspaper.
    void OpenOffer(const std::shared_ptr<Data>& offer);
    void Hide();

    void TryShowVideo();
    // A watched video, or one that never came when the settings reward that.
    void GrantVideoReward(bool watched) override;
    std::string VideoPlacement() const override { return "newspaper"; }

    bool m_IsUpdating = false;
    bool m_IsUpdatingByVideo = false;
    bool isWaitSpeedupResponse = false;
    bool windowClosedByPlayer = false;
    bool isWaitMarketStandWindowOpen = false;
    engine::Vector3 refreshPos{};

    // --- set in the window's body ---------------------------------------------
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<ScrollRectUIBehaviour> mainScrollRect;
    engine::Ref<engine::RectTransform> windowRect;
    engine::Ref<engine::GameObject> refreshButtonsPanel, timerPanel, waitListImage;
    engine::Ref<engine::Text> timerText, titleText, speedUpPriceText, speedUpDescText;
    engine::Ref<engine::Button> videoButton;
    engine::Ref<engine::Text> videoButtonText;
    engine::Ref<engine::GameObject> videoButtonUpdateImage;
    engine::Ref<engine::GameObject> videoLoadingPanelGO;
    engine::Ref<engine::Text> videoLoadingText;
    engine::Ref<BaseUIBehaviour> baseUI;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct State {
        std::optional<Info> info;
        Datas m_Datas;
        double ts_update = 0;
        double lastVideoUpdate = 0;
        double lastSendRequestTime = 0;
        bool isNeedCheckSize = true;
        float minCanvasSizeToWindowResize = 1250;
        float addHeight = 350;
        double requestWaitTimeMin = 0.5;
        std::shared_ptr<engine::CancellationSource> cancellationTokenSource;
        std::vector<SavedSoldOutData> soldoutList;
        // The scheduled end of the minimum wait, run on the window manager.
        engine::RoutineHandle pendingCheck;
        // A refused free list is asked again after a wait that doubles with
        // each refusal in a row, up to a cap; a list answered clears it.
        // Real time: answers move the server clock.
        double listRetryWait = 0;
        double listRetryAt = 0;
    };
    static State state;

    void StartShow();
    void StartHide();
    // Whether the free list may be asked for now (no refusal's wait running).
    static bool MayAskForList();
    static void NoteListAnswer(bool answered);
    void ShowParts(bool list, bool timer, bool waiting);
    void ApplyListAnswer(const engine::JSONNode& answer, bool freeRefresh);
    // The list, its next free refresh (a free one only) and the video time an answer carries.
    static void KeepListAnswer(const engine::JSONNode& answer, bool freeRefresh);
    void CancelVideoWait();
    // Ends the wait for a video the player closed the window on.
    void StopVideoLoading();
    void CancelPendingCheck();
    static void CountRows();

    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
    engine::Subscription m_PerSecond;

public:
    // The video's side: the tap, the wait and the ad service's news.
    RewardedVideoListener video{*this, *this, state.cancellationTokenSource, videoLoadingPanelGO};
};
inline NewspaperUIBehaviour::State NewspaperUIBehaviour::state;
