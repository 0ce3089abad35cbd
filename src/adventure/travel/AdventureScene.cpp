#include "src/adventure/travel/AdventureScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Grid.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/TilemapRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/windows/AdventureUIDelayedPaymentComplete.h"
#include "src/adventure/windows/AdventureUIOfferWithTimer.h"
#include "src/adventure/windows/AdventureWindowsManager.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectInactiveCharacter.h"
#include "src/adventure/objects/AdventureObjectTriggeredEvent.h"
#include "src/adventure/objects/AdventureTreeShader.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureBombPanel.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"
#include "src/adventure/ui/AdventureUIArrow.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/TimeManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures {

namespace {

constexpr engine::Vector2 kReference{1280.0f, 720.0f};
// Over the HUD, so the island is built unseen behind it.
constexpr int kLoadingScreenSortingOrder = 20;
// The sea the island lies in, behind the flooded water tiles.
constexpr engine::Color kSea{0.16f, 0.42f, 0.62f, 1.0f};

engine::RectTransform* Place(engine::GameObject& o, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size) {
    return BuiltInLook::Place(o, anchor, position, size);
}

engine::RectTransform* Stretch(engine::GameObject& o) { return BuiltInLook::Stretch(o); }

engine::Image* AddImage(engine::GameObject& parent, const std::string& name, engine::Color colour) {
    engine::GameObject* o = parent.CreateChild(name);
    auto* image = o->AddComponent<engine::Image>();
    image->SetColor(colour);
    return image;
}

engine::Text* AddText(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                      engine::Vector2 position, engine::Vector2 size, int fontSize, const std::string& content) {
    engine::GameObject* o = parent.CreateChild(name);
    Place(*o, anchor, position, size);
    auto* text = o->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor({1, 1, 1, 1});
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetText(content);
    return text;
}

// The loading screen: the sea at dusk, the island's name line and the bar.
AdventureLoadingScreen* BuildLoadingScreen(engine::GameObject& canvasRoot) {
    engine::GameObject* root = canvasRoot.CreateChild("AdventureLoadingScreen");
    auto* layer = root->AddComponent<engine::Canvas>();
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(kLoadingScreenSortingOrder);
    Stretch(*root);
    Stretch(AddImage(*root, "Background", {0.09f, 0.20f, 0.34f, 1})->gameObject());
    engine::Image* horizon = AddImage(*root, "Horizon", {0.14f, 0.36f, 0.52f, 1});
    engine::RectTransform* horizonRect = Stretch(horizon->gameObject());
    horizonRect->SetAnchorMax({1, 0.45f});
    AddText(*root, "Title", {0.5f, 0.62f}, {0, 0}, {900, 90}, 64, LocalizationManager::GetText("ADVENTURE_LOADING"));

    // The island's own picture between the title and the bar, once known.
    engine::Image* island = AddImage(*root, "IslandPicture", {1, 1, 1, 1});
    Place(island->gameObject(), {0.5f, 0.4f}, {0, 0}, {200, 200});
    island->SetPreserveAspect(true);
    island->gameObject().SetActive(false);

    engine::GameObject* bar = root->CreateChild("Bar");
    Place(*bar, {0.5f, 0.0f}, {0, 120}, {700, 38});
    Stretch(AddImage(*bar, "Frame", {0.06f, 0.10f, 0.16f, 0.95f})->gameObject());
    engine::Image* fill = AddImage(*bar, "Fill", {0.98f, 0.78f, 0.26f, 1});
    Stretch(fill->gameObject())->SetSizeDelta({-8, -8});
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);

    auto* screen = root->AddComponent<AdventureLoadingScreen>();
    screen->bar = fill;
    screen->root = root;
    screen->islandPicture = island;
    return screen;
}

// The HUD: today its home button, bottom left.
UIComponents::AdventureHUD* BuildHud(engine::GameObject& canvasRoot) {
    engine::GameObject* root = canvasRoot.CreateChild("AdventureHUD");
    Stretch(*root);
    auto* hud = root->AddComponent<UIComponents::AdventureHUD>();
    engine::GameObject* home = root->CreateChild("HomeButton");
    // High enough for its label to stay on the screen; its picture comes
    // from the island's bundle when the HUD is initialised.
    Place(*home, {0.0f, 0.0f}, {90, 110}, {130, 130});
    hud->homeImage = home->AddComponent<engine::Image>();
    hud->homeImage->SetColor({0.93f, 0.55f, 0.22f, 1});
    hud->homeButton = home->AddComponent<engine::Button>();
    engine::Text* homeLabel =
        AddText(*home, "Label", {0.5f, 0.0f}, {0, -18}, {170, 36}, 24, LocalizationManager::GetText("ADVENTURE_HOME"));
    // White on the white fog.
    BuiltInLook::DarkRim(*homeLabel);
    // The quests, bottom right: hidden until the island's quests show one.
    engine::GameObject* quests = root->CreateChild("QuestButton");
    Place(*quests, {1.0f, 0.0f}, {-90, 110}, {130, 130});
    hud->questImage = quests->AddComponent<engine::Image>();
    hud->questImage->SetColor({0.36f, 0.62f, 0.86f, 1});
    hud->questButton = quests->AddComponent<engine::Button>();
    engine::Text* questLabel = AddText(*quests, "Label", {0.5f, 0.0f}, {0, -18}, {170, 36}, 24,
                                       LocalizationManager::GetText(UIComponents::AdventureHUD::kQuestLabelKey));
    BuiltInLook::DarkRim(*questLabel);
    quests->SetActive(false);
    // The timed offer pack's icon, hidden until the offers set a pack on it.
    hud->offerPackIcon = HUDOfferPackIconUIBehaviour::Build(*root);
    hud->offerPackIcon->gameObject().SetActive(false);
    return hud;
}

}  // namespace

void AdventureScene::RegisterAs(const std::string& name) {
    if (!engine::SceneManager::IsRegistered(name)) {
        engine::SceneManager::RegisterScene(name, [](engine::Scene& scene) { Build(scene); });
    }
}

void AdventureScene::Build(engine::Scene& scene) {
    scene.CreateObject("TimeManager")->AddComponent<TimeManager>();
    // The timed offer packs' anchor in the island: their state is class-wide.
    scene.CreateObject("OfferWithTimerManager")->AddComponent<OfferWithTimerManager>();

    // The camera the island is drawn through; the start-up places it.
    engine::GameObject* cameraObject = scene.CreateObject("AdventureCamera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(kSea);
    cameraObject->AddComponent<AdventureCameraManager>();
    engine::Transform::Of(*cameraObject)->SetLocalPosition({0, 0, -10});
    // The input converts screen points through the camera on its own object.
    cameraObject->AddComponent<AdventureInputManager>();
    // The interface's taps: without it no button of the island's HUD hears a finger.
    scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();

    // The ground: an isometric grid of diamonds two units wide, one high,
    // and its one painted layer.
    engine::GameObject* ground = scene.CreateObject("AdventureTileManager");
    auto* tiles = ground->AddComponent<AdventureTileManager>();
    auto* grid = ground->AddComponent<engine::Grid>();
    grid->SetCellLayout(engine::Grid::CellLayout::Isometric);
    grid->SetCellSize({2.0f, 1.0f, 1.0f});
    engine::GameObject* layer = ground->CreateChild("Ground");
    tiles->groundTilemap = layer->AddComponent<engine::Tilemap>();
    tiles->groundTilemapRenderer = layer->AddComponent<engine::TilemapRenderer>();
    // Under everything the map puts on it.
    tiles->groundTilemapRenderer->SetSortingLayerName("Ground");
    tiles->groundTilemapGrid = grid;

    auto* registry = scene.CreateObject("AdventureMapObjectsManager")->AddComponent<AdventureMapObjectsManager>();
    // Trees sway where the device can afford the mesh; elsewhere they show their pictures.
    if (AdventureMapObjectsManager::canUseTreeShader) {
        registry->prefabTreeShader = AdventureTreeShader::Template();
    }
    // Objects whose template is "is_spine" show their figure through this child.
    registry->m_PrefabSpineObject = AdventureObject::SpineChildTemplate();
    // Idle characters play their clips through an animator.
    registry->prefabs[static_cast<std::size_t>(AdventureObject::Type::InactiveCharacter)] =
        AdventureObjectInactiveCharacter::Template();
    // Objects that wait for events play their state's clip through an animator.
    registry->prefabs[static_cast<std::size_t>(AdventureObject::Type::TriggeredEvent)] =
        AdventureObjectTriggeredEvent::Template();
    // The fog: tiles of four cells where the roll allows, a ripple of a
    // tenth of a second before the nearest change, edges shrunk to 85%.
    auto* fog = scene.CreateObject("AdventureSectorManager")->AddComponent<AdventureSectorManager>();
    fog->percentFor2x1 = 35.f;
    fog->scaleFull = {1.f, 1.f, 1.f};
    fog->scaleEdge = {0.85f, 0.85f, 1.f};
    fog->clearDelay = 0.1f;
    fog->clearSpeed = 5.f;
    scene.CreateObject("AdventureBlockerManager")->AddComponent<AdventureBlockerManager>();
    scene.CreateObject("AdventureSaveManager")->AddComponent<AdventureSaveManager>();
    // The backpack's scene side: its change notice, display locks and the HUD's icon targets.
    auto* backpack = scene.CreateObject("AdventureInventory")->AddComponent<AdventureInventory>();
    // The story: the quest tree and the scripted scenarios, which run their routines here.
    auto* questManager = scene.CreateObject("AdventureQuestManager")->AddComponent<AdventureQuestManager>();
    scene.CreateObject("AdventureScenarioManager")->AddComponent<AdventureScenarioManager>();

    scene.CreateObject("Player")->AddComponent<AdventurePlayer>();

    // The interface: the HUD under the loading screen.
    engine::GameObject* ui = scene.CreateObject("AdventureUI");
    auto* canvas = ui->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution(kReference, 1.0f);
    auto* uiManager = ui->AddComponent<AdventureUIManager>();
    uiManager->screenCanvas = canvas;
    uiManager->canvasRectTransform = engine::RectTransform::Of(*ui);
    uiManager->hudUI = BuildHud(*ui);
    if (engine::Button* quests = uiManager->hudUI->questButton.Get()) {
        questManager->questButton = &quests->gameObject();
    }
    auto* windows = scene.CreateObject("AdventureWindowsManager")->AddComponent<AdventureWindowsManager>();
    UIComponents::AdventureBombPanel::Build(scene, *ui, *uiManager->hudUI, *windows);
    // The island's windows, over the HUD and the bomb panel: one of them
    // open holds the map's taps and the other windows' turn.
    engine::GameObject* windowsRoot = ui->CreateChild("Windows");
    Stretch(*windowsRoot);
    uiManager->windowsRoot = windowsRoot;
    windows->windowsRoots.emplace_back(windowsRoot);
    // Purchases made on the island are delivered over its HUD.
    uiManager->delayedPaymentCompleteUI = UIComponents::AdventureUIDelayedPaymentComplete::Build(*windowsRoot);
    // The timed offer pack opens over the island's HUD as on the farm.
    uiManager->offerPackWithTimerUI = UIComponents::AdventureUIOfferWithTimer::Build(*windowsRoot);
    scene.CreateObject("DelayedPaymentManager")->AddComponent<DelayedPaymentManager>();
    // Over the HUD, under the loading screen.
    uiManager->arrowUI = UIComponents::AdventureUIArrow::Build(*ui);
    // The interface icons of the map's gains fly in their own layer over
    // the HUD and the arrow (the dropped icons take the map's built-in one).
    engine::GameObject* movingIcons = ui->CreateChild("MovingIcons");
    BuiltInLook::Stretch(*movingIcons);
    registry->movingUIContainer = movingIcons;
    backpack->transformMovingIcons = movingIcons;
    uiManager->ui_LoadingScreen = BuildLoadingScreen(*ui);

    // Last: its start reads the scene switcher and begins the island.
    scene.CreateObject("AdventureMainManager")->AddComponent<AdventureMainManager>();
}

}  // namespace Adventures
