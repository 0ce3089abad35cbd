/*
 * Makes the chest strip, its chests and its prizes known to the engine's object templates by name.
 * Register ties three component types and three property blocks to the engine; each block's reader
 * looks up its component on the object being built and writes the block's values straight into
 * that component's fields through Fields. A reader that finds no such component reports a problem
 * under its block's name and changes nothing. The strip's reader also turns a list of shuffle
 * steps into step data through ReadStep. Nothing is kept here between calls, and faults in a
 * template are gathered in Problems so that reading can go on.
 */
#include "src/events/competitions/ChestMilestoneStripTypes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "src/events/competitions/BalloonSellerChestShuffleStepData.h"
#include "src/events/competitions/BalloonSellerMilestoneChestElementUIBehaviour.h"
#include "src/events/competitions/BalloonSellerMilestoneRewardElementUIBehaviour.h"
#include "src/events/competitions/ChestMilestoneStrip.h"
#include "src/events/competitions/EventTemplateFields.h"
#include "src/services/Tween.h"

namespace {

using Problems = engine::ObjectTemplateBuilder::Problems;

using Fields = EventTemplateFields;

// One step: where each chest goes ("positions", indexes of the chests'
// own places) and whether it passes over the row's centre ("over").
std::optional<BalloonSellerChestShuffleStepData> ReadStep(const engine::JSONNode& value) {
    const engine::JSONNode positions = value["positions"];
    const engine::JSONNode over = value["over"];
    // "over" may be left out of a step, but a value of another kind rejects the step; "positions"
    // has to be there as an array.
    if (!positions.IsArray() || !(over.IsArray() || over.IsNull())) {
        return std::nullopt;
    }
    BalloonSellerChestShuffleStepData step;
    for (std::size_t i = 0; i < positions.Count(); ++i) {
        const engine::JSONNode place = positions[static_cast<int>(i)];
        // One bad place rejects the whole step. Skipping just that entry would move the later ones
        // up: [2, "x", 0] would become [2, 0] and the last index would belong to another chest.
        if (!place.IsNumber()) {
            return std::nullopt;
        }
        step.chestPositionIndexList.push_back(place.AsInt());
    }
    // The flags are read in their own order and their number is not compared with the number of
    // places, so code that walks both lists has to check each length.
    for (std::size_t i = 0; i < over.Count(); ++i) {
        step.chestAnimationOverList.push_back(over[static_cast<int>(i)].AsBool());
    }
    return step;
}

void ReadStrip(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    ChestMilestoneStrip* strip = object.GetComponent<ChestMilestoneStrip>();
    if (strip == nullptr) {
        problems.Add("chestStrip", "has no chest strip to set");
        return;
    }
    // The three groups sort the names by the type of the field they point at, so a new field has
    // to join the group of its type. The strings are the keys a template uses, with the spelling
    // "Easying" as it stands; changing one here without the templates cuts that value off. The
    // pointers lead into the live component, which is filled during Read.
    Fields{{{"animationChestsOpenOnShowDelay", &strip->animationChestsOpenOnShowDelay},
            {"milestoneAnimationDurationChestFly", &strip->milestoneAnimationDurationChestFly},
            {"milestoneAnimationDurationBonusFlyToCenter", &strip->milestoneAnimationDurationBonusFlyToCenter},
            {"milestoneAnimationDurationBonusPause", &strip->milestoneAnimationDurationBonusPause},
            {"milestoneAnimationDurationBonusFlyToInterface", &strip->milestoneAnimationDurationBonusFlyToInterface},
            {"giftImageAnimationParticleScale", &strip->giftImageAnimationParticleScale}},
           {{"animatedMilestoneChestEndPosition", &strip->animatedMilestoneChestEndPosition},
            {"animatedMilestoneRewardEndPosition", &strip->animatedMilestoneRewardEndPosition}},
           {{"bonusFlyAnimationEasying", &strip->bonusFlyAnimationEasying},
            {"bonusAlphaEasyingOn", &strip->bonusAlphaEasyingOn},
            {"bonusPanelAlphaEasyingOn", &strip->bonusPanelAlphaEasyingOn},
            {"bonusPanelAlphaEasyingOff", &strip->bonusPanelAlphaEasyingOff}}}
        .Read(block, problems);
    // A block without this key keeps the steps the strip already has, while an empty list clears
    // them.
    const engine::JSONNode steps = block["chestShuffleParams"];
    if (steps.IsNull()) {
        return;
    }
    if (!steps.IsArray()) {
        problems.Add("chestShuffleParams", "is no list of steps");
        return;
    }
    // Cleared only once the value is known to be a list, so a wrong kind leaves the old steps
    // alone, and a block read twice does not add its steps twice.
    strip->chestShuffleParams.clear();
    for (std::size_t i = 0; i < steps.Count(); ++i) {
        if (std::optional<BalloonSellerChestShuffleStepData> step = ReadStep(steps[static_cast<int>(i)])) {
            strip->chestShuffleParams.push_back(std::move(*step));
        } else {
            // A bad step is reported and left out while the others stay in order: of three steps
            // with a bad second one, the strip gets the first and the third.
            problems.Add("chestShuffleParams", "has a step without a list of places");
        }
    }
}

void ReadChest(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    auto* chest = object.GetComponent<BalloonSellerMilestoneChestElementUIBehaviour>();
    if (chest == nullptr) {
        problems.Add("milestoneChest", "has no chest to set");
        return;
    }
    // The empty braces hold the place of the second group, which the strip and the prize use for
    // their positions. Without them the easing fields would land in the wrong group.
    Fields{{{"animationDurationShow", &chest->animationDurationShow},
            {"animationDurationHide", &chest->animationDurationHide},
            {"animationDurationShowDelay", &chest->animationDurationShowDelay},
            {"animationDurationHideDelay", &chest->animationDurationHideDelay},
            {"chestAlphaClosed", &chest->chestAlphaClosed},
            {"chestAlphaOpened", &chest->chestAlphaOpened},
            {"animationDurationShuffle", &chest->animationDurationShuffle}},
           {},
           {{"animationEasying", &chest->animationEasying}, {"animationEasyingShuffle", &chest->animationEasyingShuffle}}}
        .Read(block, problems);
}

void ReadReward(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    auto* reward = object.GetComponent<BalloonSellerMilestoneRewardElementUIBehaviour>();
    if (reward == nullptr) {
        problems.Add("milestoneReward", "has no prize to set");
        return;
    }
    Fields{{{"defaultParticleScale", &reward->defaultParticleScale},
            {"animationDurationFlyToChest", &reward->animationDurationFlyToChest},
            {"animationDurationFlyFromChest", &reward->animationDurationFlyFromChest}},
           {{"startPosition", &reward->startPosition},
            {"middlePositionOffset", &reward->middlePositionOffset},
            {"endPosition", &reward->endPosition}},
           {{"animationEasying", &reward->animationEasying}}}
        .Read(block, problems);
}

}  // namespace

void ChestMilestoneStripTypes::Register() {
    using engine::ComponentTypes;
    ComponentTypes::Register<ChestMilestoneStrip>("ChestMilestoneStrip");
    ComponentTypes::Register<BalloonSellerMilestoneChestElementUIBehaviour>(
        "BalloonSellerMilestoneChestElementUIBehaviour");
    ComponentTypes::Register<BalloonSellerMilestoneRewardElementUIBehaviour>(
        "BalloonSellerMilestoneRewardElementUIBehaviour");
    // The block names are repeated in the readers' problem reports, so a renamed block needs both
    // places changed.
    engine::ObjectTemplateBuilder::RegisterProperties("chestStrip", &ReadStrip);
    engine::ObjectTemplateBuilder::RegisterProperties("milestoneChest", &ReadChest);
    engine::ObjectTemplateBuilder::RegisterProperties("milestoneReward", &ReadReward);
}
