#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Ref.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/SortingLayerName.h"

namespace engine {

class SortingGroup;
class Transform;

// What every drawing component of the scene has in common, so code that
// orders or hides an object's pictures walks GetComponentsInChildren<Renderer>
// and treats sprites, meshes and particles alike.
//
// Sorting: a layer (by name; its id is its place in SortingLayer's table)
// and an order in the layer; the frame drawer draws every renderer back to
// front by layer, order, distance from the camera, creation.
//
// Visibility: isVisible() is whether a camera saw the renderer in the last
// frame drawn: at the end of every frame's Render stage (headless too) each
// renderer that is drawn at all (active, enabled, with something to draw)
// is tested against the views of the active cameras. A renderer whose
// answer changed tells its object's components through OnBecameVisible or
// OnBecameInvisible, after every renderer has its new answer. A renderer
// made during a frame reads as not visible until the end of that frame.
// The pass asks again only what may have changed its answer: renderers
// whose object or an ancestor moved, that were switched on or off, whose
// content changed (those that say they tell, see TellsChanges), and those
// that cannot tell (particles, meshes posed by their players) every frame;
// and, when a camera's view changed, those whose box lies where the views
// before and after differ: the pass keeps the boxes it found on a grid of
// the world, so a panning camera asks the renderers at the views' edges,
// not all of them. A still farm costs nothing.
//
// Materials: a list, one per sub-mesh (a sprite has one). sharedMaterials()
// is what it was given and may share with others; materials() makes it its
// own copies on first use, so changing a copy touches this renderer alone,
// and the copies are its shared materials from then on until new shared
// ones are given. sharedMaterial()/material() are the list's first entry.
class Renderer : public Component {
public:
    ~Renderer() override;

    static constexpr const char* kDefaultSortingLayer = "Default";

    const std::string& sortingLayerName() const { return sortingLayer_.name(); }
    void SetSortingLayerName(std::string name) { sortingLayer_.Set(std::move(name)); }
    int sortingLayerID() const;
    // Its layer's place back to front, kept until the name or the layer
    // table changes.
    int sortingLayerValue() const { return sortingLayer_.value(); }
    // An id the layer table lacks puts the renderer on Default.
    void SetSortingLayerID(int id);
    // A renderer that follows another reads that one's order, whatever was
    // set on it, until the other is gone: a part drawn with its owner keeps
    // its place however the owner is sorted, without looking each frame.
    int sortingOrder() const {
        const Renderer* leader = sortingLeader_.Get();
        return leader != nullptr ? leader->sortingOrder() : sortingOrder_;
    }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Null, or itself, or one that follows this one stops following.
    void FollowSortingOrderOf(Renderer* leader);

    // The world box of what it draws (a point at its position when it has
    // nothing to draw).
    virtual Bounds bounds() const = 0;

    // It draws at all: not destroyed, active and enabled, with something
    // to draw.
    bool IsDrawn() const;
    bool isVisible() const { return visible_; }
    // Whether it is drawn and its box meets an active camera's view now; a
    // box that only touches the edge counts as seen, culling errs towards
    // drawing. isVisible() is this as the last frame's end found it.
    bool IsInCameraView() const;

    const std::shared_ptr<const Material>& sharedMaterial() const;
    // Drops the renderer's own copies, if it had any; the list becomes the one
    // material.
    void SetSharedMaterial(std::shared_ptr<const Material> material);
    // The renderer's own copy of its shared material ("Default" when it had
    // none), made on first use and kept as its shared material from then on.
    const std::shared_ptr<Material>& material();

    const std::vector<std::shared_ptr<const Material>>& sharedMaterials() const { return sharedMaterials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials);
    // Own copies of every shared material (one "Default" copy when there
    // were none); copies already made are kept.
    std::vector<std::shared_ptr<Material>> materials();
    // Whether the entry is this renderer's own copy rather than a shared one.
    bool HasOwnMaterial(std::size_t index = 0) const;

    Transform& transform() const;

    // The enabled sorting groups it sorts under, outermost first: those on
    // its object and above, the nearest two and the outermost when more nest
    // (deeper ones sort by those). Found again only after its object or one
    // above it moved under another parent (each tells it through its
    // Transform, see OnTransformChanged) or any group came, went or was
    // switched on or off; a frame of still groups searches no parents.
    static constexpr int kMaxSortingGroups = 3;
    struct SortingGroups {
        std::array<const SortingGroup*, kMaxSortingGroups> outermostFirst{};
        int count = 0;
    };
    const SortingGroups& sortingGroups() const;

    // Forgets the frame hook; the next renderer made subscribes again.
    static void ResetStaticParams();

    // Every live renderer in the order made (holes for gone ones read as
    // null), so a drawer finds what to draw without walking every component.
    static const ComponentList& allRenderers();

    // Every renderer that may be drawn inside the world box [x0, x1] x
    // [y0, y1] now, each once, in the order made: those the last pass found
    // drawn there, and every one whose box or drawing it could not keep since
    // (moved, switched, given other content, made since, or never telling).
    // What is not given is not drawn or lies wholly outside. False (nothing
    // given) before a pass has placed them, or for a box too large or not
    // finite: only a walk of every renderer answers then.
    static bool CollectMaybeIn(float x0, float y0, float x1, float y1, std::vector<Renderer*>& out);

protected:
    Renderer();

    // There is something to draw (a sprite, a mesh, a live particle).
    virtual bool HasContent() const = 0;
    // The sorting, the enabled flag and the shared material of `other`.
    void CopyRendererSettingsFrom(const Renderer& other);
    // Whether bounds() and HasContent() change only through this renderer's
    // own setters (each calling MarkVisibilityStale) and its Transform; the
    // others are asked every pass.
    virtual bool TellsChanges() const { return false; }
    // Its box or content may have changed: the next pass asks it again.
    void MarkVisibilityStale();

    void OnEnable() override { MarkVisibilityStale(); }
    void OnDisable() override { MarkVisibilityStale(); }
    // Its box is asked again at the next pass; a parent changed above it
    // comes this way too, so its groups are searched again.
    void OnTransformChanged() override {
        MarkVisibilityStale();
        groupsStale_ = true;
    }
    void OnParentChanged() override { groupsStale_ = true; }

private:
    // The end-of-frame visibility pass.
    static void NoteVisibility();
    static void EnsureVisibilityPass();
    // Keeps the box the pass found on the grid while the renderer is drawn
    // (boxes too wide or not finite go on a list asked on every view change).
    void Place(const Bounds& box, bool drawn);
    void Unplace();

    enum class Placed : std::uint8_t { Nowhere, OnGrid, Wide };

    std::size_t visibilitySlot_ = ComponentList::kNoSlot;
    std::size_t staleSlot_ = ComponentList::kNoSlot;
    std::size_t everyPassSlot_ = ComponentList::kNoSlot;
    std::size_t wideSlot_ = ComponentList::kNoSlot;
    // The grid cells its box covers, first and last column and row.
    int cellX0_ = 0;
    int cellY0_ = 0;
    int cellX1_ = -1;
    int cellY1_ = -1;
    Placed placed_ = Placed::Nowhere;
    // The box it was placed on the grid with.
    Bounds placedBox_{};
    // The walk that last gave this renderer, so a walk gives it once.
    std::uint64_t walkMark_ = 0;
    SortingLayerName sortingLayer_;
    int sortingOrder_ = 0;
    Ref<Renderer> sortingLeader_;
    std::vector<std::shared_ptr<const Material>> sharedMaterials_;
    // Parallel to sharedMaterials_: the copy made for that entry, or null.
    std::vector<std::shared_ptr<Material>> ownMaterials_;
    bool visible_ = false;
    // The object's Transform, found once: every draw and visibility pass
    // reads it for each renderer. Its life record tells when it was
    // destroyed, and it is found again then.
    mutable Transform* transform_ = nullptr;
    mutable std::shared_ptr<const ObjectLife> transformLife_;
    // The groups as last found, good while groupsStale_ is off and no group
    // changed since groupsStamp_ (SortingGroup::changes()).
    mutable SortingGroups groups_;
    mutable bool groupsStale_ = true;
    mutable std::uint64_t groupsStamp_ = 0;
};

}  // namespace engine
