#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class LevelUpElementUIBehaviour;

// The level-up window: the new level, the rewards reaching it brings and the
// things it makes available. Filled at the level-up, opened after a short
// delay or once the tutorials are over, and the rewards are credited when
// the player closes it. Until then the wallet reads `isNeedToBlock` and
// `rewards`: the server's balances already hold what the window will credit.
class LevelUpUIBehaviour : public engine::Component,
                           public BaseUIBehaviour::IPreInitialize,
                           public BaseUIBehaviour::IInitialize {
public:
    static constexpr int kRewardSlots = 3;
    // The row of new things: its columns, and how many fewer it shows at once.
    static constexpr int kColumns = 5;
    static constexpr int kVisibleDecrement = 0;
    static constexpr float kRowPitch = 200.0f;

    // Fills the window for level L.
    void lvl(int level);
    int lvl() const { return m_Lvl; }

    // Asks for the window after a short delay (0.4 s at level 2, else 0.7 s).
    void ShowUI();
    // Asks for the window at once: the tutorials have ended.
    void ShowAfterTutorialUI();
    // Opens the window now, or once the running tutorial (other than the
    // first-run one) has ended.
    void CheckTutorialAndShow();
    // The close button: credits the rewards and starts the level's tutorials.
    void OnBack();

    // The content x of the row of new things for n rows: a short row centred.
    static float RowPosition(int rows);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    const std::vector<engine::Ref<ItemCountElementUIBehaviour>>& elements() const { return m_Elements; }
    const std::vector<engine::Ref<LevelUpElementUIBehaviour>>& rows() const { return m_Rows; }

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::GameObject> mainScrollRect;
    engine::Ref<engine::RectTransform> mainScrollRectContent;
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::RectTransform> rewardPanelTransform;
    engine::Ref<engine::Text> titleText, lvlText, closeButtonText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Vector2 defaultRewardPosition{0.0f, -7.0f};
    engine::Vector2 noNewItemsRewardPosition{0.0f, -140.0f};

    std::vector<std::string> mainScrollRectNameIds;
    // The level's rewards, held until the window is closed; empty for none.
    std::vector<MainManager::Item> rewards;
    // From filling the window until it is closed: the rewards are not credited yet.
    bool isNeedToBlock = false;
    // The level whose window was asked for, and the player's level when the
    // window was last closed: the map's visitors wait for the window that
    // announces them.
    int waitShownLevel = 0;
    int lastShownLevel = 0;

private:
    void BuildLook(BaseUIBehaviour& window);
    void OnShow();
    void RequestProfileAtVisitorsStart();

    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_Elements;
    std::vector<engine::Ref<LevelUpElementUIBehaviour>> m_Rows;
    int m_Lvl = 0;
    bool m_Wired = false;
    engine::Subscription m_AfterTutorials;
    std::vector<engine::Subscription> m_Subscriptions;
};
