/*
 * Makes the outer map known to the template system: Register ties component types to their names,
 * and block names to the reader functions of this unit. A reader gets an object, its block and a
 * problem list, finds its component on the object and copies the block's values into it. Whatever
 * does not fit is added to the problem list, and reading goes on where it can. The component must
 * be on the object before its block is read; otherwise the reader reports that and sets nothing.
 */
#include "src/outmap/OutmapComponentTypes.h"

#include <optional>
#include <string>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/AnimationCurve.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/RectTransform.h"
#include "src/events/competitions/EventTemplateFields.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/objects/MapObjectAnimatorController.h"
#include "src/outmap/BaseOutmapMapObjectBehaviour.h"
#include "src/outmap/fishing/FishingBehaviour.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/OutmapAchievementsBehaviour.h"
#include "src/outmap/OutmapNoticeShield.h"
#include "src/outmap/adventure/OutmapAdventureCollections.h"
#include "src/outmap/adventure/OutmapAdventureCompetition.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStand.h"
#include "src/outmap/adventure/OutmapAdventureTemplates.h"
#include "src/outmap/club/CaptainsClubComponentTypes.h"
#include "src/outmap/club/OutmapCaptainsClubBehaviour.h"
#include "src/outmap/mine/OutmapMineAnimatorController.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/outmap/wheel/FortuneWheelDragUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelElementUIBehaviour.h"
#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/sanctuary/OutmapSanctuaryBoatBehaviour.h"
#include "src/sanctuary/TileBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/SpriteBlockReader.h"

namespace {

using Problems = engine::ObjectTemplateBuilder::Problems;

// A controller a template may name: the map objects' shared one, or the mine's.
std::shared_ptr<engine::RuntimeAnimatorController> ControllerNamed(const std::string& name) {
    // Names are matched exactly, case included. An unknown one gives a null pointer, which
    // ReadOutmapBase turns into a problem.
    if (name == "map_object") {
        return MapObjectAnimatorController::Shared();
    }
    if (name == "outmap_mine") {
        return OutmapMineAnimatorController::Shared();
    }
    return nullptr;
}

// Only stores the fields from which the building later makes its skeletal child; nothing is built
// here. Each key is optional, and a key the loop does not know is skipped without a problem.
void ReadOutmapBase(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    auto* base = object.GetComponent<BaseOutmapMapObjectBehaviour>();
    if (base == nullptr) {
        problems.Add(BaseOutmapMapObjectBehaviour::kTemplateBlock, "has no outer-map building to set");
        return;
    }
    for (const auto& [key, value] : block.Children()) {
        if (key == "spinePrefab") {
            if (!value.IsObject()) {
                problems.Add(key, "is no template");
            } else {
                // Cloned so that the component keeps template data of its own, apart from the
                // block being read.
                base->spinePrefab = value.Clone();
            }
        } else if (key == "spineObjectPosition") {
            // A value that cannot be read as a place leaves the position as it was.
            if (const std::optional<engine::Vector3> place = engine::ObjectTemplateBuilder::ReadPlace(value)) {
                base->spineObjectPosition = *place;
            } else {
                problems.Add(key, "is no place");
            }
        } else if (key == "spineAnimatorController") {
            // The type is checked first, so a number or an object is never looked up as a name. A
            // wrong type and an unknown name end in the same problem: "outmap_mine" finds the
            // mine's controller, while "Outmap_Mine" and 5 both give null and leave the field
            // alone.
            auto controller = value.IsString() ? ControllerNamed(value.Value()) : nullptr;
            if (!controller) {
                problems.Add(key, "names no controller");
            } else {
                base->spineAnimatorController = std::move(controller);
            }
        }
    }
}

void ReadOutmapAchievements(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    auto* sign = object.GetComponent<OutmapAchievementsBehaviour>();
    if (sign == nullptr) {
        problems.Add(OutmapAchievementsBehaviour::kTemplateBlock, "has no achievements sign to set");
        return;
    }
    // The sign's template and position are handed over to be filled in place, so the shield's keys
    // are known to OutmapNoticeShield and not to this reader.
    OutmapNoticeShield::ReadTemplateBlock(block, sign->shieldPrefab, sign->shieldPosition, problems);
}

// A picture under a season stand: its template, or its shape and sprite.
bool ReadStandPicture(const std::string& key, const engine::JSONNode& value, const char* prefabKey,
                      const char* paramKey, engine::JSONNode& prefab, MapObjectBehaviour::MapObjectShadowParam& param,
                      Problems& problems) {
    // The result tells whether the key was one of the two asked about, not whether its value was
    // good. A bad value adds its problem and still returns true, so the caller does not go on to
    // treat the key as something else.
    if (key == prefabKey) {
        if (!value.IsObject()) {
            problems.Add(key, "is no template");
        } else {
            prefab = value.Clone();
        }
        return true;
    }
    if (key == paramKey) {
        // The name is required for a ground as well as for a shadow, since both are stored as a
        // MapObjectShadowParam.
        if (!value.IsObject() || !value["shadow_name"].IsString()) {
            problems.Add(key, "is no picture placement");
        } else {
            param = MapObjectBehaviour::MapObjectShadowParam::From(value);
        }
        return true;
    }
    return false;
}

// The season stand's shadow and (the type-1 stand only) its ground.
void ReadSeasonStand(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    // Looked up by the base class, so stands other than the type-1 stand are read here too.
    auto* stand = object.GetComponent<OutmapSeasonEventBehaviour>();
    if (stand == nullptr) {
        problems.Add(OutmapSeasonEventBehaviour::kTemplateBlock, "has no season stand to set");
        return;
    }
    // Null for a stand of another type. That is no problem in itself; it matters only when the
    // block names a ground, for which such a stand has no fields here.
    auto* marketStand = dynamic_cast<OutmapSeasonEventType1Behaviour*>(stand);
    for (const auto& [key, value] : block.Children()) {
        if (ReadStandPicture(key, value, "shadowPrefab", "shadowParam", stand->shadowPrefab, stand->shadowParam,
                             problems)) {
            continue;
        }
        // Unknown keys are dropped before the type check, so only a ground key on the wrong stand
        // is reported. On a stand that is not type 1, "groundParam" adds a problem, while a key
        // such as "note" adds none.
        if (key != "groundPrefab" && key != "groundParam") {
            continue;
        }
        if (marketStand == nullptr) {
            problems.Add(key, "belongs to the type-1 stand only");
            continue;
        }
        // The result can be ignored: by now the key is known to be one of these two.
        ReadStandPicture(key, value, "groundPrefab", "groundParam", marketStand->groundPrefab,
                         marketStand->groundParam, problems);
    }
}

// A picture of the outer map's atlas by its name, with its drawing layer.
void ReadOutmapSprite(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    // The shared block reader does the parsing; the lambda only tells it where a picture's name is
    // looked up.
    ReadSpriteRendererBlock(object, block, problems, "outmapSprite",
                            [](const std::string& name) { return MainManagerSprites::LoadSpriteOutmap(name); });
}

// Reads in two steps: the plain fields through a table of keys and field addresses, then the
// "pictures" list by hand. A bad list does not undo the fields already read.
void ReadFortuneWheelWindow(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    auto* body = object.GetComponent<FortuneWheelWindowPrefab>();
    if (body == nullptr) {
        problems.Add(FortuneWheelWindowPrefab::kTemplateBlock, "has no fortune wheel window to set");
        return;
    }
    FortuneWheelWindowPrefab& b = *body;
    // The braces form three groups by kind: single numbers, positions and easings. A new field has
    // to go into the group of its kind. The keys repeat the members' spelling, "Easying" included,
    // so templates must write them that way. The pointers lead into the component itself, so Read
    // fills it directly.
    EventTemplateFields{{{"bonusAnimationDurationStep1", &b.bonusAnimationDurationStep1},
                         {"bonusAnimationDurationStep2", &b.bonusAnimationDurationStep2},
                         {"bonusAnimationDurationStep3", &b.bonusAnimationDurationStep3},
                         {"bonusAnimationDurationStep4", &b.bonusAnimationDurationStep4},
                         {"bonusAnimationDurationStep5", &b.bonusAnimationDurationStep5},
                         {"bonusAnimationDurationStep6", &b.bonusAnimationDurationStep6},
                         {"bonusAnimationDurationStep7", &b.bonusAnimationDurationStep7},
                         {"giftImageAnimationParticleScale", &b.giftImageAnimationParticleScale},
                         {"rewardImageAnimationParticleScale", &b.rewardImageAnimationParticleScale},
                         {"wheelAnimationDurationStepStart", &b.wheelAnimationDurationStepStart},
                         {"wheelAnimationDurationStep", &b.wheelAnimationDurationStep},
                         {"wheelAnimationDurationStepFinish", &b.wheelAnimationDurationStepFinish},
                         {"wheelAnimationDuration", &b.wheelAnimationDuration},
                         {"videoCompletePanelYMin", &b.videoCompletePanelYMin},
                         {"videoCompletePanelYMax", &b.videoCompletePanelYMax},
                         {"wheelRotationSpeed", &b.wheelRotationSpeed},
                         {"wheelRotationRoundAngle", &b.wheelRotationRoundAngle}},
                        {{"animatedBonusElementEndPosition", &b.animatedBonusElementEndPosition},
                         {"animatedGiftBonusElementEndPosition", &b.animatedGiftBonusElementEndPosition}},
                        {{"bonusFlyAnimationEasying", &b.bonusFlyAnimationEasying},
                         {"bonusAlphaEasyingOn", &b.bonusAlphaEasyingOn},
                         {"bonusAlphaEasyingOff", &b.bonusAlphaEasyingOff},
                         {"bonusPanelAlphaEasyingOn", &b.bonusPanelAlphaEasyingOn},
                         {"bonusPanelAlphaEasyingOff", &b.bonusPanelAlphaEasyingOff},
                         {"wheelRotateEasyingStart", &b.wheelRotateEasyingStart},
                         {"wheelRotateEasying", &b.wheelRotateEasying},
                         {"wheelRotateEasyingFinish", &b.wheelRotateEasyingFinish}}}
        .Read(block, problems);
    // The list is optional: without it the reader ends quietly, while a value that is no array is
    // reported.
    const engine::JSONNode pictures = block["pictures"];
    if (pictures.IsNull()) {
        return;
    }
    if (!pictures.IsArray()) {
        problems.Add("pictures", "is no list of [part, picture] pairs");
        return;
    }
    // Good pairs are appended in the list's order, and a bad entry is reported without stopping
    // the rest. From [["hub", "wheel_hub"], ["arrow"]] the first pair is stored, and the second,
    // with one element instead of two, adds a problem.
    for (const auto& [index, pair] : pictures.Children()) {
        (void)index;
        if (pair.IsArray() && pair.Count() == 2 && pair[0].IsString() && pair[1].IsString()) {
            b.pictures.emplace_back(pair[0].Value(), pair[1].Value());
        } else {
            problems.Add("pictures", "holds an entry that is no [part, picture] pair");
        }
    }
}

// A slot: its turn on the wheel ("angle", degrees), its particle scale and its fades.
void ReadFortuneWheelSlot(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    auto* slot = object.GetComponent<FortuneWheelElementUIBehaviour>();
    if (slot == nullptr) {
        problems.Add(FortuneWheelElementUIBehaviour::kTemplateBlock, "has no wheel slot to set");
        return;
    }
    // The empty second group must stay: it holds the place of the positions, which a slot does not
    // have, so that the easings remain in third place.
    EventTemplateFields{{{"defaultParticleScale", &slot->defaultParticleScale}},
                        {},
                        {{"alphaEasyingOn", &slot->alphaEasyingOn}, {"alphaEasyingOff", &slot->alphaEasyingOff}}}
        .Read(block, problems);
    // Handled outside the table because the angle is no field of the slot: it goes to the object's
    // rectangle. Without the key the rotation stays as it is.
    const engine::JSONNode angle = block["angle"];
    if (angle.IsNull()) {
        return;
    }
    engine::RectTransform* rect = engine::RectTransform::Find(object);
    if (!angle.IsNumber() || rect == nullptr) {
        // The rectangle is tested first, so an object without one gets that message even if its
        // angle is no number either.
        problems.Add("angle", rect == nullptr ? "has no rectangle to turn" : "is no number");
        return;
    }
    // Only z is replaced, and x and y are written back as they were. The angle is set, not added:
    // a slot at (0, 0, 15) with an angle of 45 ends at (0, 0, 45), not at 60.
    engine::Vector3 euler = rect->localEulerAngles();
    euler.z = angle.AsFloat();
    rect->SetLocalEulerAngles(euler);
}

}  // namespace

// Must run before a template that uses these names is built. Types and blocks are registered
// separately, so a new component with a block of its own needs both calls. The strings are the
// names templates use; when a class is renamed, its string has to stay or the templates must
// change with it.
void OutmapComponentTypes::Register() {
    engine::ComponentTypes::Register<BaseOutmapMapObjectBehaviour>("BaseOutmapMapObjectBehaviour");
    engine::ComponentTypes::Register<OutmapFortuneWheelBehaviour>("OutmapFortuneWheelBehaviour");
    engine::ComponentTypes::Register<OutmapStorybookBehaviour>("OutmapStorybookBehaviour");
    engine::ComponentTypes::Register<FishingBehaviour>("FishingBehaviour");
    engine::ComponentTypes::Register<FishingSpotBehaviour>("FishingSpotBehaviour");
    engine::ComponentTypes::Register<OutmapCaptainsClubBehaviour>("OutmapCaptainsClubBehaviour");
    engine::ComponentTypes::Register<OutmapMineBehaviour>("OutmapMineBehaviour");
    engine::ComponentTypes::Register<OutmapAdventureCollections>("OutmapAdventureCollections");
    engine::ComponentTypes::Register<OutmapAdventureCompetition>("OutmapAdventureCompetition");
    engine::ComponentTypes::Register<OutmapAdventureCompetitionTrophyStand>("OutmapAdventureCompetitionTrophyStand");
    // Registers through a call of its own, as do the fishing spots' blocks and the captains club's
    // types at the end; additions for those belong there.
    OutmapAdventureTemplates::Register();
    engine::ComponentTypes::Register<OutmapSeasonEventType1Behaviour>("OutmapSeasonEventType1Behaviour");
    engine::ComponentTypes::Register<OutmapSeasonEventType2Behaviour>("OutmapSeasonEventType2Behaviour");
    engine::ComponentTypes::Register<OutmapSanctuaryBoatBehaviour>("OutmapSanctuaryBoatBehaviour");
    // The boat's block is read by a function of its own class, unlike the blocks below, which go
    // to the local readers.
    engine::ObjectTemplateBuilder::RegisterProperties(OutmapSanctuaryBoatBehaviour::kTemplateBlock,
                                                      &OutmapSanctuaryBoatBehaviour::ReadTemplateBlock);
    engine::ComponentTypes::Register<TileBehaviour>("TileBehaviour");
    engine::ComponentTypes::Register<FortuneWheelWindowPrefab>("FortuneWheelWindowPrefab");
    engine::ComponentTypes::Register<FortuneWheelElementUIBehaviour>("FortuneWheelElementUIBehaviour");
    engine::ComponentTypes::Register<FortuneWheelDragUIBehaviour>("FortuneWheelDragUIBehaviour");
    engine::ObjectTemplateBuilder::RegisterProperties(BaseOutmapMapObjectBehaviour::kTemplateBlock, &ReadOutmapBase);
    engine::ObjectTemplateBuilder::RegisterProperties(FortuneWheelWindowPrefab::kTemplateBlock, &ReadFortuneWheelWindow);
    engine::ObjectTemplateBuilder::RegisterProperties(FortuneWheelElementUIBehaviour::kTemplateBlock,
                                                      &ReadFortuneWheelSlot);
    engine::ObjectTemplateBuilder::RegisterProperties(OutmapAchievementsBehaviour::kTemplateBlock,
                                                      &ReadOutmapAchievements);
    // The same literal is passed on inside ReadOutmapSprite, so the two must be changed together.
    engine::ObjectTemplateBuilder::RegisterProperties("outmapSprite", &ReadOutmapSprite);
    // Registered under the base class's block name, so one block covers the season stands;
    // ReadSeasonStand sorts out what only the type-1 stand may have.
    engine::ObjectTemplateBuilder::RegisterProperties(OutmapSeasonEventBehaviour::kTemplateBlock, &ReadSeasonStand);
    FishingSpotBehaviour::RegisterTemplateBlocks();
    CaptainsClubComponentTypes::Register();
}
