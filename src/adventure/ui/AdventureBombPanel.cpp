#include "src/adventure/ui/AdventureBombPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/adventure/map/AdventureBombDrag.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/windows/AdventureWindow.h"
#include "src/adventure/windows/AdventureWindowsManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures::UIComponents {

// Named, not anonymous: the folder's sources are compiled in batches.
namespace bombpanel {

constexpr engine::Color kPanel{0.12f, 0.16f, 0.24f, 0.92f};
constexpr engine::Color kUse{0.24f, 0.66f, 0.30f, 1.f};
constexpr engine::Color kCancel{0.78f, 0.26f, 0.22f, 1.f};
constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};

engine::SpriteRenderer* Picture(engine::GameObject& parent, const char* name, int orderOffset) {
    engine::GameObject* o = parent.CreateChild(name);
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingLayerName(AdventureBombManager::kSortingLayer);
    renderer->SetSortingOrder(AdventureBombManager::kSortingOrder + orderOffset);
    return renderer;
}

// One bomb on the map: its shadow, and over it the bomb; the floating one
// has the cross under it and takes the finger.
engine::GameObject* BuildBomb(engine::Scene& scene, const char* name, bool floating,
                              AdventureBombManager& tool) {
    engine::GameObject* root = scene.CreateObject(name);
    engine::SpriteRenderer* shadow = Picture(*root, "Shadow", 0);
    if (floating) {
        tool.floatingCross = Picture(*root, "Cross", 0);
        tool.floatingShadow = shadow;
    }
    engine::SpriteRenderer* bomb = Picture(*root, "Bomb", 1);
    if (floating) {
        // The bomb floats a little over its spot.
        engine::Transform::Of(bomb->gameObject())->SetLocalPosition({0.f, 0.35f, 0.f});
        auto* hit = bomb->gameObject().AddComponent<engine::BoxCollider2D>();
        hit->SetSize({1.6f, 1.8f});
        hit->SetOffset({0.f, 0.6f});
        hit->SetLayer(AdventureInputManager::ADVENTURE_OBJECT_LAYER);
        bomb->gameObject().AddComponent<AdventureBombDrag>();
    }
    root->SetActive(false);
    return root;
}

}  // namespace bombpanel

AdventureBombManager* AdventureBombPanel::Build(engine::Scene& scene, engine::GameObject& canvasRoot,
                                                AdventureHUD& hud, AdventureWindowsManager& windows) {
    auto* tool = scene.CreateObject("AdventureBombManager")->AddComponent<AdventureBombManager>();

    // The HUD's bomb button, over the home button at the bottom left; its
    // picture comes from the island's bundle.
    engine::GameObject* button = hud.gameObject().CreateChild("BombButton");
    BuiltInLook::Place(*button, {0.f, 0.f}, {90.f, 290.f}, {130.f, 130.f});
    button->AddComponent<engine::Image>()->SetColor({0.30f, 0.30f, 0.36f, 1.f});
    hud.bombButton = button->AddComponent<engine::Button>();
    engine::Text* label = BuiltInLook::AddText(*button, "Label", {0.f, -83.f}, {170.f, 36.f}, 24, bombpanel::kWhite);
    label->SetText(LocalizationManager::GetText(kButtonKey));
    // White on the white fog.
    BuiltInLook::DarkRim(*label);
    // The bomb tutorial's hint arrow over it, hidden until the tutorial shows it.
    engine::GameObject* arrow = button->CreateChild("BombArrow");
    BuiltInLook::Place(*arrow, {0.f, 110.f}, {56.f, 72.f});
    arrow->AddComponent<engine::Image>()->SetColor({0.98f, 0.78f, 0.16f, 1.f});
    arrow->SetActive(false);
    hud.bombArrow = arrow;

    // The panel: a strip at the bottom centre with the count, the hint and both buttons.
    engine::GameObject* panel = canvasRoot.CreateChild("BombPanel");
    BuiltInLook::Place(*panel, {0.5f, 0.f}, {0.f, 100.f}, {720.f, 170.f});
    auto* back = panel->AddComponent<engine::Image>();
    back->SetColor(bombpanel::kPanel);
    BuiltInLook::AddText(*panel, "Title", {-120.f, 50.f}, {440.f, 44.f}, 32, bombpanel::kWhite)
        ->SetText(LocalizationManager::GetText(kTitleKey));
    BuiltInLook::AddText(*panel, "Hint", {-120.f, 6.f}, {440.f, 36.f}, 22, {0.85f, 0.90f, 1.f, 1.f})
        ->SetText(LocalizationManager::GetText(kHintKey));
    tool->TextBombAmount =
        BuiltInLook::AddText(*panel, "Count", {-120.f, -48.f}, {200.f, 48.f}, 40, {0.98f, 0.82f, 0.30f, 1.f});
    engine::Ref<engine::Text> caption;
    tool->useBombButton = BuiltInLook::LabelledButton(*panel, "Use", {230.f, 34.f}, {200.f, 64.f},
                                                      bombpanel::kUse, &caption, 30);
    caption->SetText(LocalizationManager::GetText(kUseKey));
    tool->cancelBombButton = BuiltInLook::LabelledButton(*panel, "Cancel", {230.f, -42.f}, {200.f, 64.f},
                                                         bombpanel::kCancel, &caption, 30);
    caption->SetText(LocalizationManager::GetText(kCancelKey));
    auto* window = panel->AddComponent<AdventureWindow>();
    window->id = AdventureBombManager::kPanelId;
    windows.windows.emplace_back(window);
    panel->SetActive(false);
    tool->panelUI = panel;

    tool->bombFloatingObj = bombpanel::BuildBomb(scene, "BombFloating", true, *tool);
    tool->bombPlacedObj = bombpanel::BuildBomb(scene, "BombPlaced", false, *tool);
    return tool;
}

}  // namespace Adventures::UIComponents
