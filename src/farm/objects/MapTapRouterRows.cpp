// The tap router's tables: a block of rows per kind. A kind that answers
// taps adds its rows here; a tag that no block names is logged by the router.
// Trees, animals, rare animals, production buildings, animal houses and
// automatic buildings bring their rows with the production side.
#include "src/farm/objects/MapTapRouter.h"

#include <array>

namespace {

using Row = MapTapRouter::DefaultRow;
using Selected = MapTapRouter::SelectedRow;
using Collect = MapTapRouter::CollectRow;

// Default taps: {tag, own farm only, tool panel idle only, needs the map
// object, reaction}.
constexpr std::array kDefaultRows = {
    // The ground: no sound, no reaction.
    Row{"Floor", false, false, false, nullptr},
    // Storages.
    Row{"Storage", true, false, false, &MapTapRouter::StorageClick},
    // Chests and gift chests.
    Row{"Chest", true, true, false, &MapTapRouter::ChestClick},
    Row{"ChestGift", true, true, false, &MapTapRouter::ChestGiftClick},
    // A friend's gift, on visited farms too.
    Row{"FriendGift", false, true, true, &MapTapRouter::FriendGiftClick},
    // Hurdles: shown closer; clearing takes the tool selected.
    Row{"Hurdle", false, true, false, &MapTapRouter::HurdleClick},
    // Land zones.
    Row{"Grass", true, false, false, &MapTapRouter::GrassClick},
    // Visitors.
    Row{"Visitor", false, false, false, &MapTapRouter::VisitorClick},
    // The sanctuary island's animals, ship and keeper.
    Row{"Sanctuary", false, false, false, &MapTapRouter::SanctuaryClick},
    // The outer map's features.
    Row{"Outmap", false, false, false, &MapTapRouter::OutmapClick},
    // Decorations answer through the radial menu alone.
    Row{"Decoration", false, false, false, nullptr},
    // Fruit trees: shown closer; the rest goes through the menu and the selection.
    Row{"Tree", false, true, false, &MapTapRouter::TreeClick},
    // Animal houses open their window even while the tool panel holds an object.
    Row{"AnimalHouse", true, false, false, &MapTapRouter::AnimalHouseClick},
    // Automatic buildings give up a ready product.
    Row{"AutoBuilding", true, true, false, &MapTapRouter::AutoBuildingClick},
    // Fields: shown closer; an empty one at home opens the shop on seeds.
    Row{"Field", false, true, false, &MapTapRouter::FieldClick},
    // Production buildings: built, under construction, on the hill.
    Row{"Production", true, true, false, &MapTapRouter::ProductionClick},
    // Animals: a statue is exchanged, a ready animal collected.
    Row{"Animal", false, true, false, &MapTapRouter::AnimalClick},
    Row{"RareAnimal", false, true, false, &MapTapRouter::RareAnimalClick},
};

// Taps with an item selected. Kinds that take no item answer nothing.
constexpr std::array kSelectedRows = {
    Selected{"Hurdle", &MapTapRouter::HurdleSelected},
    Selected{"Floor", nullptr},
    Selected{"Storage", nullptr},
    Selected{"Chest", nullptr},
    Selected{"ChestGift", nullptr},
    Selected{"FriendGift", nullptr},
    Selected{"Grass", nullptr},
    Selected{"Visitor", nullptr},
    Selected{"Sanctuary", nullptr},
    Selected{"Outmap", nullptr},
    Selected{"Decoration", nullptr},
    // The axe chops a withered tree.
    Selected{"Tree", &MapTapRouter::TreeSelected},
    Selected{"AnimalHouse", nullptr},
    Selected{"AutoBuilding", nullptr},
    // A seed plants an empty field.
    Selected{"Field", &MapTapRouter::FieldSelected},
    Selected{"Production", nullptr},
    // Food feeds the animal it is dropped on.
    Selected{"Animal", &MapTapRouter::AnimalSelected},
    Selected{"RareAnimal", &MapTapRouter::AnimalSelected},
};

// Frames of a collect swipe: the swipe passes over everything that is not
// harvested without effect.
constexpr std::array kCollectRows = {
    Collect{"Floor", nullptr},     Collect{"Storage", nullptr},    Collect{"Chest", nullptr},
    Collect{"ChestGift", nullptr}, Collect{"FriendGift", nullptr}, Collect{"Hurdle", nullptr},
    Collect{"Grass", nullptr},     Collect{"Visitor", nullptr},    Collect{"Sanctuary", nullptr},
    Collect{"Outmap", nullptr},    Collect{"Decoration", nullptr},
    // Every ripe tree the finger passes.
    Collect{"Tree", &MapTapRouter::TreeCollect},
    // A swipe passes over houses and automatic buildings.
    Collect{"AnimalHouse", nullptr}, Collect{"AutoBuilding", nullptr},
    // A grown crop is harvested.
    Collect{"Field", &MapTapRouter::FieldCollect},
    Collect{"Production", nullptr},
    // Animals of both kinds collect in one swipe.
    Collect{"Animal", &MapTapRouter::AnimalCollect}, Collect{"RareAnimal", &MapTapRouter::AnimalCollect},
};

}  // namespace

std::span<const MapTapRouter::DefaultRow> MapTapRouter::DefaultRows() { return kDefaultRows; }
std::span<const MapTapRouter::SelectedRow> MapTapRouter::SelectedRows() { return kSelectedRows; }
std::span<const MapTapRouter::CollectRow> MapTapRouter::CollectRows() { return kCollectRows; }
