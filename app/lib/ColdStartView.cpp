#include "app/lib/ColdStartView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SortingLayer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/SceneManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/features/quests/UpdateRewardInfoBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/settings/TermsUIBehaviour.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/BuiltInLook.h"

namespace {

// The size the view's canvases are laid out for.
constexpr engine::Vector2 kReference{1280.0f, 720.0f};
// Over the interface, under the error window.
constexpr int kPreloaderSortingOrder = 10;

std::shared_ptr<const engine::Sprite> BundleSprite(const std::string& innerPath) {
    return MainManagerAssetLoaders::LoadAsset<engine::Sprite>(innerPath, ".png");
}

engine::RectTransform* Place(engine::GameObject& o, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size) {
    return BuiltInLook::Place(o, anchor, position, size);
}

engine::RectTransform* Stretch(engine::GameObject& o) { return BuiltInLook::Stretch(o); }

engine::Text* AddText(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                      engine::Vector2 position, engine::Vector2 size, int fontSize, engine::Color colour,
                      engine::TextAnchor alignment) {
    engine::GameObject* o = parent.CreateChild(name);
    Place(*o, anchor, position, size);
    auto* text = o->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(colour);
    text->SetAlignment(alignment);
    return text;
}

// A text with a dark copy under it, offset down and right.
engine::Text* AddShadowedText(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size, int fontSize, engine::Color colour,
                              const std::string& content) {
    AddText(parent, name + " shadow", anchor, {position.x + 3, position.y - 3}, size, fontSize, {0, 0, 0, 0.55f},
            engine::TextAnchor::MiddleCenter)
        ->SetText(content);
    engine::Text* text = AddText(parent, name, anchor, position, size, fontSize, colour, engine::TextAnchor::MiddleCenter);
    text->SetText(content);
    return text;
}

engine::Image* AddImage(engine::GameObject& parent, const std::string& name, engine::Color colour) {
    engine::GameObject* o = parent.CreateChild(name);
    auto* image = o->AddComponent<engine::Image>();
    image->SetColor(colour);
    return image;
}

engine::SpriteRenderer* AddSprite(engine::GameObject& parent, const std::string& name,
                                  const std::shared_ptr<const engine::Sprite>& sprite, engine::Vector3 position,
                                  float scale, int order) {
    engine::GameObject* o = parent.CreateChild(name);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingLayerName(engine::SortingLayer::kDefault);
    r->SetSortingOrder(order);
    engine::Transform::Of(*o)->SetLocalPosition(position);
    engine::Transform::Of(*o)->SetLocalScale({scale, scale, 1});
    return r;
}

}  // namespace

ColdStartView::ColdStartView(engine::Ref<PreloaderUIBehaviour> preloader) : preloader_(std::move(preloader)) {}

void ColdStartView::Awake() {
    // A farm scene draws its own map through its own camera; the view's
    // picture of a farm stands in only where there is none.
    standIn_ = engine::SceneManager::FindObjectOfType<CameraManager>(true) == nullptr;
    BuildPreloader();
    if (!standIn_) {
        return;
    }
    engine::GameObject* eye = gameObject().CreateChild("Main Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(3.6f);
    camera->SetBackgroundColor({0.36f, 0.62f, 0.27f, 1});
    engine::Transform::Of(*eye)->SetLocalPosition({0, 0, -10});
}

void ColdStartView::BuildFarm() {
    engine::GameObject* farm = farm_.Get();
    if (farm == nullptr) {
        const auto grass = BundleSprite("Images/Grounds/ground_grass");
        if (!grass) {
            return;  // the start bundle is not in memory yet
        }
        farm = gameObject().CreateChild("Farm view");
        farm_ = farm;
        auto* ground = farm->CreateChild("Ground")->AddComponent<engine::SpriteRenderer>();
        ground->SetSprite(grass);
        ground->SetDrawMode(engine::SpriteRenderer::DrawMode::Tiled);
        ground->SetSize({15.0f, 8.0f});
        ground->SetSortingLayerName("Ground");
    }
    // Each piece shows once the bundle that holds it is in memory; lower on
    // the screen is nearer, so it sorts later.
    struct Piece {
        const char* path;
        engine::Vector3 position;
        float scale;
        engine::SpriteRenderer::DrawMode mode = engine::SpriteRenderer::DrawMode::Simple;
        engine::Vector2 size{};
    };
    static const Piece kPieces[] = {
        {"Images/Grounds/ground_path", {0, -0.9f, 0}, 1.0f, engine::SpriteRenderer::DrawMode::Tiled, {15.0f, 0.64f}},
        {"Images/MapObjects/storage_barn", {-3.6f, 1.0f, 0}, 2.6f},
        {"Images/MapObjects/storage_silo", {-1.7f, 1.2f, 0}, 2.6f},
        {"Images/MapObjects/field", {1.6f, 0.9f, 0}, 2.2f},
        {"Images/MapObjects/field", {3.4f, 0.9f, 0}, 2.2f},
        {"Images/MapObjects/field", {2.5f, 2.2f, 0}, 2.2f},
        {"Images/Grasses/grass_tuft", {-5.6f, -2.3f, 0}, 2.5f},
        {"Images/Grasses/grass_tuft", {5.1f, -2.0f, 0}, 2.5f},
        {"Images/Grasses/grass_tuft", {0.4f, 2.9f, 0}, 2.5f},
        {"Images/Sanctuary/wildanimal_zebra", {5.6f, -2.9f, 0}, 2.0f},
    };
    constexpr std::size_t kCount = sizeof kPieces / sizeof kPieces[0];
    placed_.resize(kCount + 1, false);
    for (std::size_t i = 0; i < kCount; ++i) {
        if (placed_[i]) {
            continue;
        }
        const Piece& p = kPieces[i];
        if (auto sprite = BundleSprite(p.path)) {
            placed_[i] = true;
            const bool ground = p.mode != engine::SpriteRenderer::DrawMode::Simple;
            engine::SpriteRenderer* r =
                AddSprite(*farm, p.path, sprite, p.position, p.scale, ground ? 1 : 100 - static_cast<int>(p.position.y * 10));
            if (ground) {
                r->SetSortingLayerName("Ground");
                r->SetDrawMode(p.mode);
                r->SetSize(p.size);
            }
        }
    }
    if (!placed_[kCount]) {
        if (const auto decor = MainManagerAssetLoaders::LoadAsset<engine::SpriteAtlas>(
                "Images/MapObjects/Atlases/farm_decor", ".png")) {
            placed_[kCount] = true;
            float x = -5.0f;
            for (const auto& sprite : decor->sprites) {
                AddSprite(*farm, sprite->name, sprite, {x, -1.75f, 0}, 2.0f, 120);
                x += 0.8f;
            }
        }
    }
    farmBuilt_ = std::find(placed_.begin(), placed_.end(), false) == placed_.end();
}

void ColdStartView::BuildPreloader() {
    engine::GameObject* root = gameObject().CreateChild("Preloader view");
    preloaderRoot_ = root;
    auto* canvas = root->AddComponent<engine::Canvas>();
    preloaderCanvas_ = canvas;
    // The whole start screen fades as one when the loading ends.
    root->AddComponent<engine::CanvasGroup>();
    canvas->SetSortingOrder(kPreloaderSortingOrder);
    canvas->SetReferenceResolution(kReference, 1.0f);
    // The preloader's painted background is not among the client's
    // resources: a light veil over the farm stands in for it.
    Stretch(AddImage(*root, "Background", {0.05f, 0.12f, 0.05f, 0.35f})->gameObject());
    AddShadowedText(*root, "Logo", {0.5f, 1.0f}, {0, -75}, {900, 110}, 88, {1.0f, 0.86f, 0.3f, 1}, "Farm");

    engine::GameObject* bar = root->CreateChild("Loading bar");
    barRoot_ = bar;
    Place(*bar, {0.5f, 0.0f}, {0, 110}, {640, 34});
    Stretch(AddImage(*bar, "Frame", {0.16f, 0.1f, 0.05f, 0.9f})->gameObject());
    engine::Image* fill = AddImage(*bar, "Fill", {0.45f, 0.8f, 0.25f, 1});
    auto* fillRect = Stretch(fill->gameObject());
    fillRect->SetSizeDelta({-8, -8});
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillAmount(0.0f);
    barFill_ = fill;
    percent_ = AddText(*bar, "Percent", {0.5f, 0.5f}, {0, 0}, {640, 34}, 20, {1, 1, 1, 1},
                       engine::TextAnchor::MiddleCenter);
    loadingText_ = AddText(*root, "Loading text", {0.5f, 0.0f}, {0, 155}, {900, 40}, 26, {1, 1, 1, 1},
                           engine::TextAnchor::MiddleCenter);
    uidText_ = AddText(*root, "Player id", {1.0f, 0.0f}, {-170, 24}, {320, 30}, 18, {1, 1, 1, 0.85f},
                       engine::TextAnchor::MiddleRight);
}

void ColdStartView::LateUpdate() {
    if (standIn_ && !farmBuilt_) {
        BuildFarm();
    }
    PreloaderUIBehaviour* p = preloader_.Get();
    // The terms window ends a first start-up over the farm: the preloader
    // makes way for it (and for the taps on it).
    const bool preloaderUp = p != nullptr && p->shown && !TermsUIBehaviour::isActive();
    // An outdated client's start ends at the update window over the
    // preloader (its bar hidden): the preloader steps under the interface
    // while that window is up, the veiled HUD with it, and the loading's
    // caption goes with the bar, as the loading has stopped.
    const bool updateWindowUp = UpdateRewardInfoBehaviour::isActive();
    if (engine::GameObject* root = preloaderRoot_.Get()) {
        root->SetActive(preloaderUp);
        if (engine::CanvasGroup* fade = root->GetComponent<engine::CanvasGroup>()) {
            fade->SetAlpha(p != nullptr ? p->alpha : 1.0f);
        }
        const UIManager* ui = UIManager::Singleton();
        const engine::Canvas* under = ui != nullptr ? ui->canvas.Get() : nullptr;
        if (engine::Canvas* canvas = preloaderCanvas_.Get()) {
            canvas->SetSortingOrder(under != nullptr && updateWindowUp ? under->sortingOrder() - 1
                                                                        : kPreloaderSortingOrder);
        }
    }
    // The stand-in preloader is a veil, not a painted screen: the HUD under
    // it stays hidden while it shows, as the painted one would cover it (the
    // error window, over everything, shows over the preloader alone). As
    // the preloader fades out the HUD comes up through it.
    if (UIManager* ui = UIManager::Singleton()) {
        HudUIBehaviour* hud = ui->hudUI.Get();
        const bool fading = preloaderUp && p->isHiding();
        if (hud != nullptr && (veiledHud_.Get() != &hud->gameObject() || hudVeiled_ != preloaderUp || fading)) {
            engine::CanvasGroup* group = hud->gameObject().GetComponent<engine::CanvasGroup>();
            if (group == nullptr && preloaderUp) {
                group = hud->gameObject().AddComponent<engine::CanvasGroup>();
            }
            if (group != nullptr) {
                group->SetAlpha(preloaderUp ? 1.0f - p->alpha : 1.0f);
            }
            veiledHud_ = &hud->gameObject();
            hudVeiled_ = preloaderUp;
        }
    }
    if (p != nullptr) {
        if (engine::GameObject* bar = barRoot_.Get()) {
            bar->SetActive(p->progressVisible);
        }
        const float fraction = p->Fraction();
        if (engine::Image* fill = barFill_.Get()) {
            fill->SetFillAmount(fraction);
        }
        if (engine::Text* percent = percent_.Get()) {
            percent->SetText(std::to_string(static_cast<int>(std::lround(fraction * 100.0f))) + "%");
        }
        if (engine::Text* loading = loadingText_.Get()) {
            loading->SetText(updateWindowUp ? std::string() : p->loadingProgressText);
        }
        if (engine::Text* uid = uidText_.Get()) {
            uid->SetText(p->uidTextVisible ? p->uidText : std::string());
        }
    }
}
