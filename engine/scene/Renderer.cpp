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

// Renderers whose answer may have changed since the last pass (moved,
// switched, given other content, just made), and those that cannot tell
// and are asked every pass. Never destroyed, like the list of all.
ComponentList& Stale() {
    static ComponentList* stale = new ComponentList;
    return *stale;
}
ComponentList& EveryPass() {
    static ComponentList* every = new ComponentList;
    return *every;
}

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

bool operator==(const View& a, const View& b) {
    return a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
}

// The views the last pass tested against; none before the first pass (or
// after a reset), so that pass asks every renderer.
struct LastViews {
    std::vector<View> views;
    bool known = false;
};
LastViews& Last() {
    static LastViews* last = new LastViews;
    return *last;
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
    Stale().Add(this, staleSlot_);
    EnsureVisibilityPass();
}

Renderer::~Renderer() {
    Renderers().Remove(this, visibilitySlot_);
    Stale().Remove(this, staleSlot_);
    EveryPass().Remove(this, everyPassSlot_);
}

void Renderer::MarkVisibilityStale() {
    Stale().Add(this, staleSlot_);
}

void Renderer::NoteMoved(const GameObject& object) {
    object.ForEachComponent<Renderer>([](Renderer& r) { r.MarkVisibilityStale(); });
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
    Stale().Clear();
    EveryPass().Clear();
    Last() = LastViews{};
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
    std::vector<View> views = CameraViews();
    std::vector<std::pair<Ref<Renderer>, bool>> changed;
    LastViews& last = Last();
    const bool everyone = !last.known || views != last.views;
    last.views = views;
    last.known = true;
    const auto ask = [&](Renderer* renderer) {
        if (renderer == nullptr || renderer->IsDestroyed()) {
            return;
        }
        if (!renderer->TellsChanges()) {
            EveryPass().Add(renderer, renderer->everyPassSlot_);
        }
        // The box is read even when nothing is drawn: it leaves the object's
        // Transform worked out, so its next move marks it stale (and this
        // renderer with it) again.
        const Bounds box = renderer->bounds();
        const bool seen = renderer->IsDrawn() && Meets(box, views);
        if (seen != renderer->visible_) {
            renderer->visible_ = seen;
            changed.emplace_back(renderer, seen);
        }
    };
    // Only this pass walks these lists, and it frees nothing while it does.
    if (everyone) {
        ComponentList& renderers = Renderers();
        renderers.Compact();
        const std::size_t n = renderers.Size();
        for (std::size_t i = 0; i < n; ++i) {
            ask(static_cast<Renderer*>(renderers.At(i)));
        }
    } else {
        // The stale and the every-pass ones in the order made, as the walk
        // of every renderer would meet them.
        std::vector<Renderer*> due;
        for (ComponentList* list : {&Stale(), &EveryPass()}) {
            list->Compact();
            for (std::size_t i = 0; i < list->Size(); ++i) {
                if (auto* r = static_cast<Renderer*>(list->At(i))) {
                    due.push_back(r);
                }
            }
        }
        std::sort(due.begin(), due.end(), [](const Renderer* a, const Renderer* b) { return a->serial_ < b->serial_; });
        due.erase(std::unique(due.begin(), due.end()), due.end());
        for (Renderer* r : due) {
            ask(r);
        }
    }
    Stale().Clear();
    // The drawer walks every renderer each frame: with a still camera the
    // holes of destroyed ones are closed here once they are many.
    if (ComponentList& renderers = Renderers(); !everyone && renderers.Holes() * 4 > renderers.Size()) {
        renderers.Compact();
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
