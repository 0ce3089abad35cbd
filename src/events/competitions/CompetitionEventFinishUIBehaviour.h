#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "src/events/competitions/EventFinishWindowHooks.h"

namespace engine {
class Button;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine
class CompetitionData;
class CompetitionLeaderboardRewardData;
class ItemCountElementUIBehaviour;

// The results window of a competition (UIManager::competitionEventFinishUI):
// the won prize band and place, or the fail message, laid out by the
// competition's record for that outcome. A request waits frame by frame for
// a quiet farm, then lays the window out, claims the final reward and opens
// the window; the player's close flies the prize to the HUD and calls the
// competition back. A tutorial of an event character that waited behind
// the results starts once the window has closed.
class CompetitionEventFinishUIBehaviour : public EventFinishWindowHooks {
public:
    // The look of one outcome (CompetitionEventFinishWindowConfig.h).
    class WindowConfig;

    CompetitionEventFinishUIBehaviour();
    ~CompetitionEventFinishUIBehaviour() override;

    // The window part of the registry's finish window, or null.
    static CompetitionEventFinishUIBehaviour* Current();

    // Files a request (layout, band or none, place or 0, competition) and
    // returns at once; it shows when the farm is quiet.
    void StartShowWindow(const WindowConfig& windowConfig, std::shared_ptr<const CompetitionLeaderboardRewardData> data,
                         int leaderboardPosition, std::shared_ptr<CompetitionData> competitionData);
    // The same, the entry the event characters use.
    void AddWindowToQueue(const WindowConfig& windowConfig, std::shared_ptr<const CompetitionLeaderboardRewardData> data,
                          int leaderboardPosition, std::shared_ptr<CompetitionData> competitionData);
    // Lays the window out for a request and claims its reward; completes
    // once the character's art has loaded.
    engine::Task<void> Set(const WindowConfig& windowConfig,
                           std::shared_ptr<const CompetitionLeaderboardRewardData> _rewardData,
                           int leaderboardPosition, std::shared_ptr<CompetitionData> _competitionData);

    void Show();
    // The player's close: the first tap pays out and starts the closing, a
    // second one within 2 s hides the window at once.
    void CloseButtonClick();
    void StartCloseWindow();
    void Hide();

    // Whether the request's own event window is open: its results may come
    // over it.
    static bool IsOwnEventWindowOpen(const CompetitionData& competition);
    // Why a request waits now, if it does: the quiet farm's reasons, or
    // another request being laid out.
    std::optional<std::string_view> WaitReason(const CompetitionData* competition) const;

    std::unique_ptr<WindowConfig> m_WindowCofig;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::RectTransform> speechMaskRT;
    engine::Ref<engine::RectTransform> speechImageRT;
    engine::Ref<engine::RectTransform> descriptionPanel;
    engine::Ref<engine::Image> rewardPanelImage;
    engine::Ref<engine::HorizontalLayoutGroup> rewardLayout;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_Elements;
    // The body's close control, bound to CloseButtonClick.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> closeButtonText;

    std::shared_ptr<const CompetitionLeaderboardRewardData> rewardData;
    std::shared_ptr<CompetitionData> competitionData;
    std::function<void()> OnOkAction;
    bool isActive = false;
    // Server seconds of the player's last close.
    double lastCloseTime = 0.0;

protected:
    // The body is laid out when the window first initialises, not when the
    // farm scene is built: its panel's picture lies in the start bundle,
    // which is not open yet while the scene is built.
    bool IsLaidOut() const override;
    void LayOut(BaseUIBehaviour& window) override;
    engine::Button* BodyCloseButton() const override;
    void OnCloseClick() override { CloseButtonClick(); }
    void OnShowAction() override;
    void OnHideCallback() override;
    // The prize widgets under the body.
    void OnHooksWired() override;

private:
    engine::Routine Request(std::shared_ptr<const WindowConfig> windowConfig,
                            std::shared_ptr<const CompetitionLeaderboardRewardData> data, int leaderboardPosition,
                            std::shared_ptr<CompetitionData> competition);
    engine::Routine HideStep();
    void RunOnRegistry(engine::Routine routine);
    void StartTutorialAfterResults();

    // A request is between its wait and its queueing: the others wait for it.
    bool m_RequestInSet = false;
    // Counts the lay-outs begun: one its request gave up on stops at its next
    // step instead of laying out or claiming under a later request.
    std::uint64_t m_SetGeneration = 0;
};

#include "src/events/competitions/CompetitionEventFinishWindowConfig.h"
