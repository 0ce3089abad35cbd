#include "engine/scene/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SortingGroup.h"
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

void CameraViews(std::vector<View>& views) {
    views.clear();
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
}

std::vector<View> CameraViews() {
    std::vector<View> views;
    CameraViews(views);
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

// The boxes the last pass found for the renderers that tell their changes
// and were drawn then, on square cells of the world, so what a view meets
// is found by the cells it covers. A box is on every cell it touches; one
// that would cover too many, or is not finite, is on the wide list instead,
// which every view change asks whole.
constexpr float kCellSide = 2.0f;
constexpr float kCellsPerUnit = 1.0f / kCellSide;
// Boxes wider than this many cells go on the wide list.
constexpr long long kMaxCellsOfBox = 64;
// Views covering more cells than this are answered by a walk of every
// renderer (a camera zoomed far out sees most of them anyway).
constexpr long long kMaxCellsOfWalk = 1LL << 15;
// Empty cells kept below this many are never swept.
constexpr std::size_t kMinEmptyCellsSwept = 256;
// Cell numbers stay well inside an int.
constexpr float kMaxCell = 1.0e8f;

struct CellRange {
    int x0, y0, x1, y1;
    long long Count() const {
        return (static_cast<long long>(x1) - x0 + 1) * (static_cast<long long>(y1) - y0 + 1);
    }
    bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    // Strictly inside: every box on such a cell meets the area the range was
    // made from (see CellsOf).
    bool HoldsInside(int x, int y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};

// The cells from the one holding `lo` to the one holding `hi`. The cell of
// a number never decreases as the number grows, so a box meets an area
// only if their ranges share a cell, and a box on a cell strictly inside
// an area's range meets the area.
bool CellsOf(float loX, float loY, float hiX, float hiY, CellRange& out) {
    const float x0 = std::floor(loX * kCellsPerUnit);
    const float y0 = std::floor(loY * kCellsPerUnit);
    const float x1 = std::floor(hiX * kCellsPerUnit);
    const float y1 = std::floor(hiY * kCellsPerUnit);
    // Also false for NaN.
    const auto inRange = [](float c) { return c >= -kMaxCell && c <= kMaxCell; };
    if (!inRange(x0) || !inRange(y0) || !inRange(x1) || !inRange(y1) || x0 > x1 || y0 > y1) {
        return false;
    }
    out = CellRange{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
    return true;
}

std::uint64_t CellKey(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

struct VisibilityGrid {
    std::unordered_map<std::uint64_t, std::vector<Renderer*>> cells;
    // Cells left empty stay, with their storage, for the next box on them:
    // icons flying across the map leave and enter cells every frame. They
    // go once they are half the cells, so the walks over every cell stay
    // within twice the filled ones.
    std::size_t emptyCells = 0;
    // Counts the walks over the grid; a renderer given in one keeps its mark.
    std::uint64_t walks = 0;
};
VisibilityGrid& TheGrid() {
    // Never destroyed, like the lists of renderers.
    static VisibilityGrid* grid = new VisibilityGrid;
    return *grid;
}
// Gives every renderer on the cells of `range` that `wanted(x, y)` picks
// (once per cell it is on; `give` keeps one of each). Few cells of a view
// hold anything when the world is sparse: the smaller of the range and the
// grid's filled cells is walked. Callers sort what they gather, so the order
// of the walk does not show.
template <typename Wanted, typename Give>
void WalkCells(const CellRange& range, const Wanted& wanted, const Give& give) {
    VisibilityGrid& grid = TheGrid();
    if (static_cast<std::size_t>(range.Count()) <= grid.cells.size()) {
        for (int x = range.x0; x <= range.x1; ++x) {
            for (int y = range.y0; y <= range.y1; ++y) {
                if (!wanted(x, y)) {
                    continue;
                }
                if (const auto cell = grid.cells.find(CellKey(x, y)); cell != grid.cells.end()) {
                    for (Renderer* r : cell->second) {
                        give(r);
                    }
                }
            }
        }
        return;
    }
    for (const auto& [key, members] : grid.cells) {
        const int x = static_cast<int>(static_cast<std::int32_t>(key >> 32));
        const int y = static_cast<int>(static_cast<std::int32_t>(key & 0xffffffffu));
        if (range.Holds(x, y) && wanted(x, y)) {
            for (Renderer* r : members) {
                give(r);
            }
        }
    }
}

ComponentList& Wide() {
    static ComponentList* wide = new ComponentList;
    return *wide;
}

// The visibility pass's working lists, kept from pass to pass so a frame
// allocates none once they have grown. Only that pass uses them, and nothing
// it calls runs it again.
struct PassScratch {
    std::vector<View> views;
    std::vector<std::pair<Ref<Renderer>, bool>> changed;
    std::vector<Renderer*> due;
    std::vector<CellRange> was;
    std::vector<CellRange> is;
    std::vector<Ref<Component>> listeners;
};
PassScratch& Scratch() {
    static PassScratch* scratch = new PassScratch;
    return *scratch;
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
    transform();
    Renderers().Add(this, visibilitySlot_);
    Stale().Add(this, staleSlot_);
    EnsureVisibilityPass();
}

Renderer::~Renderer() {
    Unplace();
    Renderers().Remove(this, visibilitySlot_);
    Stale().Remove(this, staleSlot_);
    EveryPass().Remove(this, everyPassSlot_);
}

void Renderer::Place(const Bounds& box, bool drawn) {
    CellRange range{};
    Placed where = Placed::Nowhere;
    if (drawn) {
        const Vector3 lo = box.min();
        const Vector3 hi = box.max();
        where = CellsOf(lo.x, lo.y, hi.x, hi.y, range) && range.Count() <= kMaxCellsOfBox ? Placed::OnGrid
                                                                                           : Placed::Wide;
    }
    if (where == Placed::OnGrid) {
        placedBox_ = box;
    }
    if (where == placed_ &&
        (where != Placed::OnGrid ||
         (range.x0 == cellX0_ && range.y0 == cellY0_ && range.x1 == cellX1_ && range.y1 == cellY1_))) {
        return;
    }
    Unplace();
    placed_ = where;
    if (where == Placed::Wide) {
        Wide().Add(this, wideSlot_);
    } else if (where == Placed::OnGrid) {
        cellX0_ = range.x0;
        cellY0_ = range.y0;
        cellX1_ = range.x1;
        cellY1_ = range.y1;
        VisibilityGrid& grid = TheGrid();
        for (int x = range.x0; x <= range.x1; ++x) {
            for (int y = range.y0; y <= range.y1; ++y) {
                const auto [cell, made] = grid.cells.try_emplace(CellKey(x, y));
                if (!made && cell->second.empty()) {
                    --grid.emptyCells;
                }
                cell->second.push_back(this);
            }
        }
    }
}

void Renderer::Unplace() {
    if (placed_ == Placed::Wide) {
        Wide().Remove(this, wideSlot_);
    } else if (placed_ == Placed::OnGrid) {
        VisibilityGrid& grid = TheGrid();
        for (int x = cellX0_; x <= cellX1_; ++x) {
            for (int y = cellY0_; y <= cellY1_; ++y) {
                const auto cell = grid.cells.find(CellKey(x, y));
                if (cell == grid.cells.end()) {
                    continue;
                }
                std::vector<Renderer*>& members = cell->second;
                const auto it = std::find(members.begin(), members.end(), this);
                if (it != members.end()) {
                    *it = members.back();
                    members.pop_back();
                    grid.emptyCells += members.empty() ? 1 : 0;
                }
            }
        }
        if (grid.emptyCells > kMinEmptyCellsSwept && grid.emptyCells * 2 > grid.cells.size()) {
            std::erase_if(grid.cells, [](const auto& cell) { return cell.second.empty(); });
            grid.emptyCells = 0;
        }
    }
    placed_ = Placed::Nowhere;
}

bool Renderer::CollectMaybeIn(float x0, float y0, float x1, float y1, std::vector<Renderer*>& out) {
    CellRange range{};
    if (!Last().known || !CellsOf(x0, y0, x1, y1, range) || range.Count() > kMaxCellsOfWalk) {
        return false;
    }
    VisibilityGrid& grid = TheGrid();
    const std::uint64_t walk = ++grid.walks;
    const std::size_t first = out.size();
    const auto give = [&](Renderer* r) {
        if (r != nullptr && r->walkMark_ != walk) {
            r->walkMark_ = walk;
            out.push_back(r);
        }
    };
    WalkCells(range, [](int, int) { return true; }, give);
    for (ComponentList* list : {&Wide(), &Stale(), &EveryPass()}) {
        for (std::size_t i = 0; i < list->Size(); ++i) {
            give(static_cast<Renderer*>(list->At(i)));
        }
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Renderer* a, const Renderer* b) { return a->serial_ < b->serial_; });
    return true;
}

void Renderer::MarkVisibilityStale() {
    Stale().Add(this, staleSlot_);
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
    // Renderers that outlive the reset are placed again by the next pass,
    // which asks every one.
    VisibilityGrid& grid = TheGrid();
    for (auto& [key, members] : grid.cells) {
        for (Renderer* r : members) {
            r->placed_ = Placed::Nowhere;
        }
    }
    grid.cells.clear();
    grid.emptyCells = 0;
    ComponentList& wide = Wide();
    for (std::size_t i = 0; i < wide.Size(); ++i) {
        if (auto* r = static_cast<Renderer*>(wide.At(i))) {
            r->placed_ = Placed::Nowhere;
        }
    }
    wide.Clear();
    Last() = LastViews{};
}

int Renderer::sortingLayerID() const {
    return SortingLayer::NameToID(sortingLayer_.name());
}

void Renderer::SetSortingLayerID(int id) {
    std::string name = SortingLayer::IDToName(id);
    SetSortingLayerName(name.empty() ? std::string(SortingLayer::kDefault) : std::move(name));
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

const Renderer::SortingGroups& Renderer::sortingGroups() const {
    const std::uint64_t stamp = SortingGroup::changes();
    // A group destroyed is gone for every query at once, but tells only at
    // the end-of-frame flush: each kept one is asked again.
    bool kept = !groupsStale_ && groupsStamp_ == stamp;
    for (int k = 0; kept && k < groups_.count; ++k) {
        kept = groups_.outermostFirst[static_cast<std::size_t>(k)]->isActiveAndEnabled();
    }
    if (kept) {
        return groups_;
    }
    // The chain's maps are worked out first: a parent change above is told
    // down only as far as the first transform already stale, so with every
    // one above fresh now, the next change anywhere above reaches this one.
    transform().localToWorld();
    // Nearest first while collecting; past the room, the last place takes
    // each farther group, so it ends holding the outermost.
    std::array<const SortingGroup*, kMaxSortingGroups> nearestFirst{};
    int count = 0;
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        const SortingGroup* g = o->GetComponent<SortingGroup>();
        if (g != nullptr && g->isActiveAndEnabled()) {
            if (count < kMaxSortingGroups) {
                nearestFirst[static_cast<std::size_t>(count++)] = g;
            } else {
                nearestFirst[kMaxSortingGroups - 1] = g;
            }
        }
    }
    groups_ = SortingGroups{};
    for (int k = count - 1; k >= 0; --k) {
        groups_.outermostFirst[static_cast<std::size_t>(groups_.count++)] = nearestFirst[static_cast<std::size_t>(k)];
    }
    groupsStale_ = false;
    groupsStamp_ = stamp;
    return groups_;
}

Transform& Renderer::transform() const {
    if (transform_ == nullptr || transformLife_->destroyed) {
        transform_ = Transform::Of(gameObject());
        transformLife_ = transform_->Life().lock();
    }
    return *transform_;
}

void Renderer::FollowSortingOrderOf(Renderer* leader) {
    for (const Renderer* at = leader; at != nullptr; at = at->sortingLeader_.Get()) {
        if (at == this) {
            leader = nullptr;
            break;
        }
    }
    // Left on its own, it keeps the order it was drawn at.
    if (leader == nullptr) {
        sortingOrder_ = sortingOrder();
    }
    sortingLeader_ = leader;
}

void Renderer::CopyRendererSettingsFrom(const Renderer& other) {
    SetSortingLayerName(other.sortingLayer_.name());
    sortingOrder_ = other.sortingOrder();
    sharedMaterials_ = other.sharedMaterials_;
    ownMaterials_.assign(sharedMaterials_.size(), nullptr);
    SetEnabled(other.enabled());
}

void Renderer::NoteVisibility() {
    PassScratch& scratch = Scratch();
    std::vector<View>& views = scratch.views;
    CameraViews(views);
    std::vector<std::pair<Ref<Renderer>, bool>>& changed = scratch.changed;
    changed.clear();
    LastViews& last = Last();
    // Renderers to ask besides the stale and the every-pass ones.
    std::vector<Renderer*>& due = scratch.due;
    due.clear();
    // A renderer off the grid and the wide list was not drawn at its last
    // answer, and one on a cell strictly inside a view before and a view
    // after met both: neither answer changes. The rest of the cells the views
    // cover, before or after, hold the boxes that may have crossed an edge.
    const auto whereViewsDiffer = [&](const std::vector<View>& before, const std::vector<View>& after) {
        std::vector<CellRange>& was = scratch.was;
        std::vector<CellRange>& is = scratch.is;
        was.clear();
        is.clear();
        for (const auto& [from, to] : {std::pair{&before, &was}, std::pair{&after, &is}}) {
            for (const View& v : *from) {
                CellRange range{};
                if (!CellsOf(v.minX, v.minY, v.maxX, v.maxY, range)) {
                    return false;
                }
                to->push_back(range);
            }
        }
        if (was.empty() && is.empty()) {
            return true;
        }
        CellRange span = was.empty() ? is.front() : was.front();
        for (const std::vector<CellRange>* ranges : {&was, &is}) {
            for (const CellRange& r : *ranges) {
                span = CellRange{std::min(span.x0, r.x0), std::min(span.y0, r.y0), std::max(span.x1, r.x1),
                                 std::max(span.y1, r.y1)};
            }
        }
        if (span.Count() > kMaxCellsOfWalk) {
            return false;
        }
        VisibilityGrid& grid = TheGrid();
        const std::uint64_t walk = ++grid.walks;
        const auto give = [&](Renderer* r) {
            if (r != nullptr && r->walkMark_ != walk) {
                r->walkMark_ = walk;
                due.push_back(r);
            }
        };
        const auto any = [](const std::vector<CellRange>& ranges, auto test) {
            return std::any_of(ranges.begin(), ranges.end(), test);
        };
        const auto mayHaveCrossed = [&](int x, int y) {
            const auto holds = [&](const CellRange& r) { return r.Holds(x, y); };
            const auto inside = [&](const CellRange& r) { return r.HoldsInside(x, y); };
            return (any(was, holds) || any(is, holds)) && !(any(was, inside) && any(is, inside));
        };
        WalkCells(span, mayHaveCrossed, give);
        ComponentList& wide = Wide();
        for (std::size_t i = 0; i < wide.Size(); ++i) {
            give(static_cast<Renderer*>(wide.At(i)));
        }
        return true;
    };
    const bool everyone = !last.known || (views != last.views && !whereViewsDiffer(last.views, views));
    last.views = views;
    last.known = true;
    const auto ask = [&](Renderer* renderer) {
        if (renderer == nullptr || renderer->IsDestroyed()) {
            return;
        }
        // One on the grid and not marked stale since its last answer has
        // the box and the drawing it had then (its object's Transform was
        // worked out then, so a move since would have marked it): a panning
        // camera asks the renderers at the views' edges about the box kept.
        if (renderer->placed_ == Placed::OnGrid && renderer->staleSlot_ == ComponentList::kNoSlot) {
            const bool seen = Meets(renderer->placedBox_, views);
            if (seen != renderer->visible_) {
                renderer->visible_ = seen;
                changed.emplace_back(renderer, seen);
            }
            return;
        }
        // The box is read even when nothing is drawn: it leaves the object's
        // Transform worked out, so its next move marks it stale (and this
        // renderer with it) again.
        const Bounds box = renderer->bounds();
        const bool drawn = renderer->IsDrawn();
        if (!renderer->TellsChanges()) {
            EveryPass().Add(renderer, renderer->everyPassSlot_);
        } else {
            renderer->Place(box, drawn);
        }
        const bool seen = drawn && Meets(box, views);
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
        // With the stale and the every-pass ones, in the order made, as the
        // walk of every renderer would meet them.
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
    // The drawer may walk every renderer: with a still camera the
    // holes of destroyed ones are closed here once they are many.
    if (ComponentList& renderers = Renderers(); !everyone && renderers.Holes() * 4 > renderers.Size()) {
        renderers.Compact();
    }
    // The wide boxes are walked by every draw and view change; a large sprite
    // switched on and off leaves a hole each time.
    if (ComponentList& wide = Wide(); wide.Holes() * 4 > wide.Size()) {
        wide.Compact();
    }
    // Told only once every renderer has its answer, so a listener asking
    // any of them reads this frame's.
    for (const auto& [ref, seen] : changed) {
        Renderer* renderer = ref.Get();
        if (renderer == nullptr) {
            continue;
        }
        // A listener may add or destroy components of the object meanwhile.
        std::vector<Ref<Component>>& listeners = scratch.listeners;
        listeners.clear();
        renderer->gameObject().ForEachComponent<Component>(
            [&listeners](Component& component) { listeners.emplace_back(&component); });
        for (const Ref<Component>& listener : listeners) {
            if (Component* component = listener.Get()) {
                component->RunBecameVisible(seen);
            }
        }
    }
    // Nothing is held past the pass.
    changed.clear();
    scratch.listeners.clear();
}

}  // namespace engine
