// The inventory window's built-in body: a parchment column at the right
// edge of the screen with the title, the rows and the loading panel; the rest
// of the screen, the farm, is where a dragged row is dropped. The window
// slides in from the right, so a row pulled to the left leaves it.
#include <algorithm>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/farm/storage/InventoryElelmentUIBehaviour.h"
#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/farm/storage/StorageHelpers.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kLoading{0.36f, 0.62f, 0.86f, 1.0f};

constexpr float kPanelWidth = 560.0f;
constexpr float kRowWidth = 520.0f;
constexpr float kTitleHeight = 124.0f;
using StorageHelpers::kMargin;

}  // namespace

void InventoryUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    window.showEffect.movement = BaseUIBehaviour::Effect::Side::Right;
    window.hideEffect.movement = BaseUIBehaviour::Effect::Side::Right;

    const int rows = ListRows(BuiltInLook::CanvasHeight());
    const float listHeight = static_cast<float>(rows) * kRowHeight;
    const float panelHeight = listHeight + kTitleHeight + kMargin;
    // The column keeps its rows of 190 and is drawn smaller on a short screen.
    const float scale = std::min(1.0f, (BuiltInLook::CanvasHeight() - 2.0f * kMargin) / panelHeight);
    engine::Image* panelImage =
        BuiltInLook::Image(parent, "Panel", {1.0f, 0.5f}, {1.0f, 0.5f}, {-kMargin, 0.0f},
                           {kPanelWidth, panelHeight}, BuiltInLook::kParchment, true);
    engine::GameObject& panel = panelImage->gameObject();
    engine::Transform::Of(panel)->SetLocalScale({scale, scale, 1.0f});
    if (auto sprite = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/window_background", ".png")) {
        panelImage->SetSprite(sprite);
        panelImage->SetType(engine::Image::Type::Sliced);
        panelImage->SetColor({1, 1, 1, 1});
    }
    engine::GameObject* titleHolder = panel.CreateChild("TitleArea");
    BuiltInLook::Place(*titleHolder, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {kPanelWidth, kTitleHeight});
    nameText = BuiltInLook::AddText(*titleHolder, "Title", {0.0f, 0.0f}, {kPanelWidth - 160.0f, 70.0f}, 52,
                                    BuiltInLook::kTitleInk);

    // The rows: a masked view over the list's content, as tall as its rows.
    engine::GameObject* viewport = panel.CreateChild("Viewport");
    BuiltInLook::Place(*viewport, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kTitleHeight}, {kRowWidth, listHeight});
    auto* hit = viewport->AddComponent<engine::Image>();
    hit->SetColor({1, 1, 1, 0});
    viewport->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = viewport->CreateChild("Content");
    // Four rows high as authored; the list grows it to the screen's rows.
    BuiltInLook::Place(*content, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {kRowWidth, 4.0f * kRowHeight});
    auto* list = viewport->AddComponent<ScrollRectUIBehaviour>();
    list->fill = ScrollRectUIBehaviour::Fill::Vertical;
    list->elementsCount = {1, 4};
    list->contentRectTransform = engine::RectTransform::Of(*content);
    list->scrollRectTransform = engine::RectTransform::Of(*viewport);
    list->sensitivity = {0.0f, 1.0f};
    list->inertia = 0.1f;
    list->elasticityTime = 0.2f;
    list->clamp = ScrollRectUIBehaviour::Clamp::Elastic;
    list->outboundsSensitivityAnimationCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
    // A drag that starts on a row waits for the window to decide what it is.
    list->isWaitBeforeDrag = true;
    const engine::Ref<InventoryUIBehaviour> self(this);
    list->elementPrefab = [self](engine::GameObject& holder) {
        engine::GameObject* root = holder.CreateChild("Row");
        BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kRowWidth, kRowHeight});
        auto* background = root->AddComponent<engine::Image>();
        background->SetColor({1, 1, 1, 0});
        background->SetRaycastTarget(true);
        BuiltInLook::Image(*root, "Paper", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                           {kRowWidth - 16.0f, kRowHeight - 14.0f}, BuiltInLook::kPaper);
        auto* row = root->AddComponent<InventoryElelmentUIBehaviour>();
        row->window = self;
        row->itemImage = BuiltInLook::Image(*root, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {-170.0f, 0.0f},
                                            {150.0f, 150.0f}, {1, 1, 1, 1}, true);
        row->nameText =
            BuiltInLook::AddText(*root, "Name", {70.0f, 30.0f}, {330.0f, 60.0f}, 38, BuiltInLook::kInk);
        row->countText = BuiltInLook::AddText(*root, "Count", {70.0f, -40.0f}, {330.0f, 50.0f}, 36,
                                              BuiltInLook::kTitleInk);
        return root;
    };
    mainScrollRect = list;

    // Shown instead of the rows while a removal's answer is awaited.
    engine::Image* loading =
        BuiltInLook::Image(panel, "LoadingPanel", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kTitleHeight},
                           {kRowWidth, listHeight}, BuiltInLook::kPaper);
    BuiltInLook::Image(loading->gameObject(), "Spinner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f},
                       {160.0f, 160.0f}, kLoading);
    BuiltInLook::AddText(loading->gameObject(), "Text", {0.0f, -100.0f}, {420.0f, 60.0f}, 40,
                         BuiltInLook::kInk)
        ->SetText("...");
    loadingPanel = &loading->gameObject();
    loading->gameObject().SetActive(false);

    // The farm beside the column.
    engine::GameObject* drop = parent.CreateChild("DropArea");
    engine::RectTransform* dropRect = engine::RectTransform::Of(*drop);
    dropRect->SetAnchorMin({0.0f, 0.0f});
    dropRect->SetAnchorMax({1.0f, 1.0f});
    dropRect->SetOffsetMin({0.0f, 0.0f});
    dropRect->SetOffsetMax({-(kPanelWidth * scale + 2.0f * kMargin), 0.0f});
    dropArea = dropRect;
}
