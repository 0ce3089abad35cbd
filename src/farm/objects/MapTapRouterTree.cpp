// The fruit trees' answers to taps: a plain tap shows the tree closer, a
// collect swipe harvests every ripe tree it passes, and the axe chops a
// withered one (on a visited farm, one whose owner asked for help).
#include "src/farm/objects/MapTapRouter.h"

#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FarmObjectHelpers.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using FarmObjectHelpers::Visiting;

TreeBehaviour* TreeUnder(engine::GameObject* root) {
    return root != nullptr ? root->GetComponentInChildren<TreeBehaviour>(true) : nullptr;
}

void BringTreeCloser(MapTapContext& context, const TreeBehaviour& tree) {
    const MainManager::Visiting visiting = Visiting();
    if (visiting == MainManager::Visiting::None || visiting == MainManager::Visiting::Coop || tree.isWithered()) {
        MapTapRouter::BringCloser(context, tree.canSpeedUp() ? 1.5f : 1.f);
    }
}

}  // namespace

void MapTapRouter::TreeClick(MapTapContext& context) {
    // Harvests, speed-ups and chopping go through the radial menu and the
    // selection; a plain tap only shows the tree.
    if (const TreeBehaviour* tree = TreeUnder(context.root.Get())) {
        BringTreeCloser(context, *tree);
    }
}

bool MapTapRouter::TreeCollect(SelectedTap& tap) {
    TreeBehaviour* tree = TreeUnder(tap.root);
    if (tree == nullptr || !tree->canHarvest() || !MainManager::TryUse(tap.mapObject, false)) {
        return false;
    }
    // At home the storages must take the fruit; their check shows why not.
    if (Visiting() == MainManager::Visiting::None && !ProfileManager::HasPlaces(tree->drops(), true, 0)) {
        return false;
    }
    tree->Collect(std::nullopt);
    return true;
}

void MapTapRouter::TreeSelected(SelectedTap& tap) {
    if (tap.selection != "recipe_axe" && !tap.selection.empty()) {
        return;
    }
    TreeBehaviour* tree = TreeUnder(tap.root);
    if (tree == nullptr) {
        return;
    }
    MapTapContext context;
    context.hud = &tap.hud;
    context.mapObject = tap.mapObject;
    context.hit = &tap.hit;
    context.root = tap.root;
    BringTreeCloser(context, *tree);
    if (tap.selection != "recipe_axe") {
        return;
    }
    if (Visiting() != MainManager::Visiting::None) {
        if (tree->canChop() && MainManager::TryUse(tap.mapObject, true)) {
            tree->Chop(std::nullopt, false);
        }
    } else if (tree->isWithered() && tree->helperUid.empty() && ProfileManager::TryTakeItem("recipe_axe", 1, true)) {
        const bool inTutorial =
            TutorialManager::currentTutorialType() == TutorialManager::TutorialType::TreeWitheredChopTutorial;
        tree->Chop(std::nullopt, inTutorial);
    }
    // Any use of the axe ends its selection, chopped or not.
    tap.hud.selectedNameId(std::nullopt);
}
