#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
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
// (its "Price" text) and "Mark".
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
    engine::Routine LoadPicture(std::string name);

    CaptainsClubManager::ItemPtr m_Data;
    std::string m_PictureName;
    engine::RoutineHandle m_PictureRoutine;
    engine::Subscription m_BuyClick;
};
