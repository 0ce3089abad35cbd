#include "engine/scene/Renderer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SortingLayer.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

struct State {
    Subscription visibilityPass;
};

// Every live renderer in the order made; the visibility pass walks it, not
// every component.
ComponentList& Renderers() {
    // Never destroyed: renderers freed during static destruction leave it.
    static ComponentList* renderers = new ComponentList;
    return *renderers;
}

State& S() {
    // Never destroyed, like the frame loop's own state it subscribes to.
    static State* state = new State;
    return *state;
}

// A camera's view in world units.
struct View {
    float minX, minY, maxX, maxY;
};

std::vector<View> CameraViews() {
    std::vector<View> views;
    const ComponentList& cameras = Camera::allCameras();
    const std::size_t n = cameras.Size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto* camera = static_cast<const Camera*>(cameras.At(i));
        if (camera == nullptr || camera->IsDestroyed() || !camera->isActiveAndEnabled()) {
            continue;
        }
        const Vector3 a = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
        const Vector3 b = camera->ScreenToWorldPoint(
            {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()), 0.0f});
        views.push_back(View{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    return views;
}

bool Meets(const Bounds& box, const std::vector<View>& views) {
    const Vector3 lo = box.min();
    const Vector3 hi = box.max();
    return std::any_of(views.begin(), views.end(), [&](const View& v) {
        return hi.x >= v.minX && lo.x <= v.maxX && hi.y >= v.minY && lo.y <= v.maxY;
    });
}

}  // namespace

Renderer::Renderer() {
    Transform::Of(gameObject());
    Renderers().Add(this, visibilitySlot_);
    EnsureVisibilityPass();
}

Renderer::~Renderer() {
    Renderers().Remove(this, visibilitySlot_);
}

void Renderer::EnsureVisibilityPass() {
    State& s = S();
    if (!s.visibilityPass.IsConnected()) {
        s.visibilityPass = Application::AfterRender().Subscribe([] { NoteVisibility(); });
    }
}

const ComponentList& Renderer::allRenderers() {
    return Renderers();
}

void Renderer::ResetStaticParams() {
    S() = State{};
}

int Renderer::sortingLayerID() const {
    return SortingLayer::NameToID(sortingLayerName_);
}

void Renderer::SetSortingLayerID(int id) {
    std::string name = SortingLayer::IDToName(id);
    sortingLayerName_ = name.empty() ? std::string(SortingLayer::kDefault) : std::move(name);
}

bool Renderer::IsDrawn() const {
    return !IsDestroyed() && isActiveAndEnabled() && HasContent();
}

bool Renderer::IsInCameraView() const {
    return IsDrawn() && Meets(bounds(), CameraViews());
}

const std::shared_ptr<const Material>& Renderer::sharedMaterial() const {
    static const std::shared_ptr<const Material> none;
    return sharedMaterials_.empty() ? none : sharedMaterials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<const Material> material) {
    std::vector<std::shared_ptr<const Material>> list;
    if (material) {
        list.push_back(std::move(material));
    }
    SetSharedMaterials(std::move(list));
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials) {
    sharedMaterials_ = std::move(materials);
    ownMaterials_.assign(sharedMaterials_.size(), nullptr);
}

const std::shared_ptr<Material>& Renderer::material() {
    if (sharedMaterials_.empty()) {
        sharedMaterials_.push_back(nullptr);
        ownMaterials_.assign(1, nullptr);
    }
    if (!ownMaterials_[0]) {
        ownMaterials_[0] = std::make_shared<Material>(sharedMaterials_[0] ? *sharedMaterials_[0] : Material("Default"));
        sharedMaterials_[0] = ownMaterials_[0];
    }
    return ownMaterials_[0];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    if (sharedMaterials_.empty()) {
        material();
    }
    for (std::size_t i = 0; i < sharedMaterials_.size(); ++i) {
        if (!ownMaterials_[i]) {
            ownMaterials_[i] =
                std::make_shared<Material>(sharedMaterials_[i] ? *sharedMaterials_[i] : Material("Default"));
            sharedMaterials_[i] = ownMaterials_[i];
        }
    }
    return ownMaterials_;
}

bool Renderer::HasOwnMaterial(std::size_t index) const {
    return index < ownMaterials_.size() && ownMaterials_[index] != nullptr &&
           sharedMaterials_[index] == ownMaterials_[index];
}

Transform& Renderer::transform() const {
    return *Transform::Of(gameObject());
}

void Renderer::CopyRendererSettingsFrom(const Renderer& other) {
    sortingLayerName_ = other.sortingLayerName_;
    sortingOrder_ = other.sortingOrder_;
    sharedMaterials_ = other.sharedMaterials_;
    ownMaterials_.assign(sharedMaterials_.size(), nullptr);
    SetEnabled(other.enabled());
}

void Renderer::NoteVisibility() {
    const std::vector<View> views = CameraViews();
    std::vector<std::pair<Ref<Renderer>, bool>> changed;
    ComponentList& renderers = Renderers();
    // Only this pass walks the list, and it frees nothing while it does.
    renderers.Compact();
    const std::size_t n = renderers.Size();
    for (std::size_t i = 0; i < n; ++i) {
        auto* renderer = static_cast<Renderer*>(renderers.At(i));
        if (renderer == nullptr || renderer->IsDestroyed()) {
            continue;
        }
        const bool seen = renderer->IsDrawn() && Meets(renderer->bounds(), views);
        if (seen != renderer->visible_) {
            renderer->visible_ = seen;
            changed.emplace_back(renderer, seen);
        }
    }
    // Told only once every renderer has its answer, so a listener asking
    // any of them reads this frame's.
    for (const auto& [ref, seen] : changed) {
        Renderer* renderer = ref.Get();
        if (renderer == nullptr) {
            continue;
        }
        // A listener may add or destroy components of the object meanwhile.
        std::vector<Ref<Component>> listeners;
        for (Component* component : renderer->gameObject().GetComponents<Component>()) {
            listeners.emplace_back(component);
        }
        for (const Ref<Component>& listener : listeners) {
            if (Component* component = listener.Get()) {
                component->RunBecameVisible(seen);
            }
        }
    }
}

}  // namespace engine
