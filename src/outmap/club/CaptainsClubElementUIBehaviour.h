#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Button;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

// One row of the captains club list: the decoration's name and picture,
// its price on the buy button and the bought mark. Made from the body's
// row template, it finds its parts by name: "Title", "Picture", "BuyButton"
// (its "Price" text) and "Mark", and its skeletal graphic as the first one
// below it. An item with a skeletal configuration shows its moving figure
// there, the others their still picture.
class CaptainsClubElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    static constexpr const char* kTitleName = "Title";
    static constexpr const char* kPictureName = "Picture";
    static constexpr const char* kBuyButtonName = "BuyButton";
    static constexpr const char* kPriceName = "Price";
    static constexpr const char* kMarkName = "Mark";
    // Server seconds between two accepted buy taps.
    static constexpr double kClickGuard = 1.0;

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;
    const CaptainsClubManager::ItemPtr& itemData() const { return m_Data; }
    void InitRewardImage();
    void UpdateElement();
    void BuyButtonClick();
    void UpdateRewardImageDuringWindowTransition(bool isInTransition);

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::SkeletonGraphic> rewardSpineImage;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> buyButtonText;
    engine::Ref<engine::Image> markImage;
    std::string lastSkeletonNameId;
    double lastClickTime = -1e18;
    bool isHaveSkeletonDataAsset = false;

private:
    void FindParts();
    // Shows the row's item, figure or still picture; when the row is given
    // another item while a load runs, the load is let land and the row's
    // current item is shown after it.
    engine::Routine ShowReward();
    void HideReward();

    CaptainsClubManager::ItemPtr m_Data;
    // The item whose picture the row shows, once it has landed.
    std::weak_ptr<CaptainsClubManager::Item> m_ShownItem;
    // Counts the items given to the row, so a load can tell it is stale.
    unsigned m_RewardGeneration = 0;
    // The last figure application: it writes onto the graphic when it lands,
    // whoever waits for it.
    std::optional<engine::Task<bool>> m_FigureTask;
    bool m_InTransition = false;
    engine::RoutineHandle m_PictureRoutine;
    engine::Subscription m_BuyClick;
};
