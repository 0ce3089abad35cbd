// The radial menu over a fruit tree: the harvest on a ripe tree, the ruby and
// video speed-ups of a growing fruit, the axe and the help request on a
// withered tree.
#include <string>

#include "engine/core/GameObject.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/FruitBehaviour.h"
#include "src/farm/production/MapObjectSpeedupByAdInfo.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"

namespace {

// Inactive children are searched too. A null object and an object without a tree both give null,
// so callers need only one check.
TreeBehaviour* TreeOf(engine::GameObject* object) {
    return object != nullptr ? object->GetComponentInChildren<TreeBehaviour>(true) : nullptr;
}

}  // namespace

// Opening is filled in step by step, and a return before open is set leaves that flag as the
// caller passed it. A living tree gives the harvest or the speed-up, a withered one the axe,
// unless helperUid shows that a helper has been.
void RadialUIBehaviour::TreeRow(RadialUIBehaviour& /*menu*/, Opening& opening) {
    TreeBehaviour* tree = TreeOf(opening.root);
    if (tree == nullptr || opening.base == nullptr) {
        return;
    }
    opening.target = opening.root;
    opening.pressNameId = opening.base->name_id();
    if (!tree->isWithered()) {
        opening.open = true;
        if (tree->canHarvest()) {
            // Visitors get the harvest on a ripe tree as well; the speed-up, the video target and
            // the hint panel below are kept from them.
            opening.items.emplace_back("harvest", 1);
        } else if (!opening.visiting) {
            opening.panel.isSpeedup = true;
            opening.panel.isSpeedupAdActive = MapObjectSpeedupByAdInfo::IsActive();
            opening.video = tree;
        }
        if (!opening.visiting) {
            opening.showPanel = true;
            // The tree's own harvests come first and the figure from its info second, so 2 and 5
            // are passed as "2", "5". A ripe tree shows this hint too, without the speed-up.
            opening.panel.desc = LocalizationManager::GetText("MAP_OBJECT_HINT_TREE_HARVEST_EST",
                                                              std::to_string(tree->harvests),
                                                              std::to_string(tree->info().harvests));
        }
        return;
    }
    if (!tree->helperUid.empty()) {
        // A friend chopped it already: the help bubble accepts that; the
        // menu opens with nothing on it.
        opening.open = true;
        return;
    }
    // A visitor may use the axe only once help has been asked for; on the player's own farm the
    // axe is offered either way.
    if (!tree->help() && opening.visiting) {
        return;
    }
    opening.open = true;
    opening.items.emplace_back("recipe_axe", 1);
    opening.showHelp = !tree->help() && !opening.visiting;
}

// The main timer keeps its default when there is no tree, no fruit or a ripe one, so only a
// growing fruit reports time left.
RadialUIBehaviour::SpeedupTimers RadialUIBehaviour::TreeTimers(const RadialUIBehaviour& /*menu*/,
                                                                engine::GameObject& press) {
    SpeedupTimers timers;
    const TreeBehaviour* tree = TreeOf(&press);
    const FruitBehaviour* growing = tree != nullptr ? tree->fruit.Get() : nullptr;
    if (growing != nullptr && !tree->canHarvest()) {
        timers.main = growing->CurrentLeftTime();
    }
    return timers;
}

RadialUIBehaviour::SpeedupResult RadialUIBehaviour::TreeSpeedup(RadialUIBehaviour& /*menu*/, engine::GameObject& press) {
    TreeBehaviour* tree = TreeOf(&press);
    // Asked again at the press, because the tree may have changed since the menu opened. None
    // means that nothing was done, Close that the speed-up was called.
    if (tree == nullptr || !tree->canSpeedUp()) {
        return SpeedupResult::None;
    }
    tree->SpeedUp(std::nullopt);
    return SpeedupResult::Close;
}

void RadialUIBehaviour::UpdateTreeShield(engine::GameObject* mapObject) {
    // The tag decides before any component is searched for, so a tree beneath an object with
    // another tag is left alone.
    if (mapObject == nullptr || !mapObject->CompareTag("Tree")) {
        return;
    }
    if (TreeBehaviour* tree = TreeOf(mapObject)) {
        tree->UpdateShield();
    }
}

void RadialUIBehaviour::HelpRequest() {
    TreeBehaviour* tree = TreeOf(m_Press.Get());
    const BaseMapObjectBehaviour* base =
        m_Press ? m_Press->GetComponentInChildren<BaseMapObjectBehaviour>(true) : nullptr;
    if (tree == nullptr || base == nullptr) {
        return;
    }
    // Set before the requests go out: from here on TreeRow hides the help button from the owner
    // and offers visitors the axe.
    tree->help(true);
    WWWManager& www = WWWManager::Singleton();
    www.Help_Tree(base->map_id);
    if (CoopHouseBehaviour::data->CurrentCoop() == nullptr) {
        return;
    }
    // The co-op command carries the server's id for the tree, not the local map id. Without an
    // entry in the table it is still sent, with an empty string.
    const auto serverId = www.map_id_server_id.find(base->map_id);
    CoopHouseBehaviour::SendCommand("help_tree_remove",
                                    {serverId != www.map_id_server_id.end() ? serverId->second : std::string()});
}
