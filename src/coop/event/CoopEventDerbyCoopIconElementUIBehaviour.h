#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/ui/ScrollRect2DimensionElementUIBehaviour.h"

// A co-op's icon beside the track: its logo (a tap opens the co-op's info),
// its place and cup, and a points bubble that follows its boat.
class CoopEventDerbyCoopIconElementUIBehaviour : public ScrollRect2DimensionElementUIBehaviour {
public:
    using Row = CoopEventDerbyPanelUIBehaviour::CoopElementData;
    using Entry = CoopEventDerbyPanelUIBehaviour::Entry;

    engine::Ref<engine::Image> coopImage;
    engine::Ref<engine::Button> coopImageButton;
    engine::Ref<engine::Text> positionText;
    engine::Ref<engine::RectTransform> pointsPanel;
    engine::Ref<engine::Text> pointsText;
    engine::Ref<engine::Image> cupImage;
    engine::Ref<engine::GameObject> cupBackground;
    engine::Ref<ScrollRect2DimensionUIBehaviour> scrollView2D;
    int phase1 = 375;
    int phase2 = 240;
    int phase3 = 240;
    int phase3_width = 370;
    int phase4 = 370;

    void Initialize(ScrollRect2DimensionUIBehaviour* scrollRectUI) override;
    // The player's own icon, which no list initialises.
    void InitButton();
    void OnVirtualNumberSet(int virtualNumber) override;

    const std::shared_ptr<Row>& elementData() const { return m_ElementData; }
    void elementData(const std::shared_ptr<Row>& row);
    void UpdateCoopPosition(const Entry& entry);
    void OnUpdateAnimatedElementPosition(const Entry& entry);
    void OnStartAnimatedElementMoveAnimation(int points, const Entry& entry);
    engine::Routine FlyingTextTask(int points, Entry entry);
    static engine::Vector2 GetLocalPosition(engine::Vector2 pos, engine::RectTransform* current,
                                            engine::RectTransform* maxParent);
    void OnCoopImageButtonClick();
    void OnCoopInfoHideCallback();

    // The bubble's width and its text's for the points shown.
    static float BubbleWidth(int points);
    static float BubbleTextWidth(int points);
    // Puts the bubble at x, facing left or right, sized for the points, its
    // text inside it; the kite's row places its bubble the same way.
    static void PlaceBubble(engine::RectTransform* bubble, engine::Text* text, float x, bool left, int points);
    // The cup of the first three places; none below them.
    static void ShowCup(engine::GameObject* cupBackground, engine::Image* cupImage, int place);

private:
    bool Shows(const Entry& entry) const;

    std::shared_ptr<Row> m_ElementData;
    engine::Subscription m_Click;
};
