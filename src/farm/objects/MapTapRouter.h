#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "src/farm/objects/MapTapContext.h"

namespace engine {
class GameObject;
}
class BaseMapObjectBehaviour;
class HudUIBehaviour;

// Where a tap on the farm map leads. The HUD hands it every tap and every
// frame of a swipe; the router finds the map object under the finger and
// starts its kind's answer by the tag its template gives it: a window, an
// unlock dialog, a request, a camera glide, or the outer map's reactions.
//
// Each kind answers through its own rows of the tables below. A tag without
// a row answers nothing and is logged (once per tag, then counted): a kind
// whose rows are missing is seen at once instead of doing nothing quietly.
class MapTapRouter {
public:
    // One kind's answer to a default tap (nothing selected). The gates are
    // checked before the reaction runs: `home` asks for the own farm,
    // `idle` for the tool panel holding no object.
    struct DefaultRow {
        std::string_view tag;
        bool home = false;
        bool idle = false;
        // The reaction needs the map object the tap found.
        bool needsMapObject = false;
        // None: the tag is known and a default tap on it does nothing.
        void (*react)(MapTapContext& context) = nullptr;
    };

    // A tap (or a frame of a swipe) with an item selected.
    struct SelectedTap {
        HudUIBehaviour& hud;
        engine::GameObject& hit;
        // The map object beside the hit object, or none.
        BaseMapObjectBehaviour* mapObject = nullptr;
        // The placed object the kind components sit under.
        engine::GameObject* root = nullptr;
        std::string tag;
        std::string selection;
    };
    // One kind's answer to a tap with a selection, and to a frame of a
    // collect swipe. A collect reaction answers whether it collected (the
    // swipe then keeps to that kind).
    struct SelectedRow {
        std::string_view tag;
        void (*react)(SelectedTap& tap) = nullptr;
    };
    struct CollectRow {
        std::string_view tag;
        bool (*collect)(SelectedTap& tap) = nullptr;
    };

    // The tables, a block of rows per kind.
    static std::span<const DefaultRow> DefaultRows();
    static std::span<const SelectedRow> SelectedRows();
    static std::span<const CollectRow> CollectRows();
    static const DefaultRow* FindDefault(std::string_view tag);
    static const SelectedRow* FindSelected(std::string_view tag);
    static const CollectRow* FindCollect(std::string_view tag);

    // A tap with nothing selected (none for a tap over the interface).
    static void ClickDefault(HudUIBehaviour& hud, engine::GameObject* hit);
    // A tap or a frame of a swipe with the HUD's selection.
    static void ClickSelected(HudUIBehaviour& hud, engine::GameObject* hit);

    // The map object owning a scene object: the first one on it or below it,
    // then the same one level up, stopping below the map's object roots and
    // the sanctuary's own object.
    static BaseMapObjectBehaviour* GetBaseMapObjectFromClickObject(engine::GameObject* t);
    // What a default tap on `hit` found, before any reaction.
    static MapTapContext MakeContext(HudUIBehaviour& hud, engine::GameObject& hit);

    // Glides the camera part of the way to the tapped object when the touch
    // began near a screen edge.
    static void BringCloser(const MapTapContext& context, float bottomCoefficient);

    // How often a tag without a row reached the router since the last reset.
    static std::size_t UnroutedCount(std::string_view tag);
    static void ResetStaticParams();

    // --- the kinds' reactions -------------------------------------------------
    static void StorageClick(MapTapContext& context);
    static void ChestClick(MapTapContext& context);
    static void ChestGiftClick(MapTapContext& context);
    static void FriendGiftClick(MapTapContext& context);
    static void HurdleClick(MapTapContext& context);
    static void GrassClick(MapTapContext& context);
    static void VisitorClick(MapTapContext& context);
    static void SanctuaryClick(MapTapContext& context);
    static void OutmapClick(MapTapContext& context);
    static void HurdleSelected(SelectedTap& tap);

    // --- fruit trees (MapTapRouterTree.cpp) --------------------------------------
    static void TreeClick(MapTapContext& context);
    static void TreeSelected(SelectedTap& tap);
    static bool TreeCollect(SelectedTap& tap);
    // --- animal houses (MapTapRouterAnimalHouse.cpp) ----------------------------
    // Opens the house's window with its slot rows.
    static void AnimalHouseClick(MapTapContext& context);

    // --- automatic buildings (MapTapRouterAutoBuilding.cpp) ---------------------
    // Collects the product when one is ready.
    static void AutoBuildingClick(MapTapContext& context);
    // --- fields (MapTapRouterField.cpp) ---
    static void FieldClick(MapTapContext& context);
    static void FieldSelected(SelectedTap& tap);
    static bool FieldCollect(SelectedTap& tap);
    // --- production buildings (MapTapRouterProduction.cpp) ---------------------
    static void ProductionClick(MapTapContext& context);
    // A built building: collect what is ready, or open its production window.
    static void ProductionCollectOrOpen(MapTapContext& context);
    // --- animals and rare animals (MapTapRouterAnimal.cpp) -----------------------
    static void AnimalClick(MapTapContext& context);
    static void RareAnimalClick(MapTapContext& context);
    static void AnimalSelected(SelectedTap& tap);
    static bool AnimalCollect(SelectedTap& tap);

private:
    static void Unrouted(std::string_view tag, std::string_view what);

    struct State {
        std::map<std::string, std::size_t, std::less<>> unrouted;
    };
    static State state;
};
