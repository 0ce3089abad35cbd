#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class FillUIBehaviour;
class IslandTreasureCollectionElementUIBehaviour;

// An island's decor collection: the pieces the treasure gave of each item,
// how many items are whole, and the decoration the whole collection pays.
// Once every item is whole the reward is taken here, once; until then a
// button points at the island's treasure.
class IslandTreasureCollectionUIBehaviour : public engine::Component,
                                            public BaseUIBehaviour::IPreInitialize,
                                            public BaseUIBehaviour::IInitialize {
public:
    // Fills the registry's window with the island's collection and shows it
    // once the reward's icon is in.
    static void Set(TreasureIslandBehaviour::Data& island);
    // Fills it without showing it, for the HUD button's call for attention.
    static void isCollectionCollected(TreasureIslandBehaviour::Data& island);
    // The component on the registry's window, or null.
    static IslandTreasureCollectionUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    void Fill(TreasureIslandBehaviour::Data& island, bool show);
    void UpdateElements();
    void UpdateProgress();
    // The HUD's collection button calls for attention only while the reward waits.
    void UpdateHUDIconAnimation();
    void OnTakeButton();
    void OnShowButton();
    void Hide();

    TreasureIslandBehaviour::Data* m_Data = nullptr;
    TreasureIslandBehaviour::Collection* m_CollectionData = nullptr;
    int itemCollectedCount = 0;
    bool isOnClick = false;
    float itemPartScale = 2.0f;
    std::vector<engine::Ref<IslandTreasureCollectionElementUIBehaviour>> m_Elements;

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::Text> titleText, descriptionText, collectedText, rewardTitleText, rewardDescriptionText;
    engine::Ref<engine::Text> progressText, takeButtonText, showButtonText;
    engine::Ref<FillUIBehaviour> collectionProgress;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Button> takeButton, showButton;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    static engine::Routine Filling(engine::Ref<IslandTreasureCollectionUIBehaviour> self,
                                   TreasureIslandBehaviour::Data* island, std::string reward, bool show);
    void Bind(bool show);
    static void OnRewardAnswer(IslandTreasureCollectionUIBehaviour* owner, TreasureIslandBehaviour::Data* island);
    // The reward window over this one, and the island HUD brought up to date.
    void ShowReward();

    bool m_Bound = false;
    engine::RoutineHandle m_Filling;
    std::vector<engine::Subscription> m_Subscriptions;
};
