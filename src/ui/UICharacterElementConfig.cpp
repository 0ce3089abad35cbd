/*
 * Reads a character figure from JSON and puts it on two scene objects, a still image and a
 * skeleton graphic. The portrait is set first; a skeleton that has the wanted animation is then
 * prepared but left hidden, and needStartCoroutine tells the caller that the swap is still to be
 * made. Both public Apply overloads go through ApplyFigure and differ in whether a full set-up is
 * forced and whether a name is handed back.
 */
#include "src/ui/UICharacterElementConfig.h"

#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/services/JSONUtilities.h"

namespace ConfigData {

// The base starts from its default constructor so that the JSON is read once, by this class's
// UpdateParams.
UICharacterElementConfig::UICharacterElementConfig(const engine::JSONNode& jsonNode) : UIElementConfig() {
    UpdateParams(jsonNode);
}

void UICharacterElementConfig::UpdateParams(const engine::JSONNode& node) {
    UIElementConfig::UpdateParams(node);
    // The base's own early return does not end this method, so the check is repeated; after a null
    // node the strings of a new record stay empty.
    if (IsAbsent(node)) {
        return;
    }
    sname = JSONUtilities::GetStringFromJson(node, "sname", "");
    speech_y = JSONUtilities::GetIntFromJson(node, "speech_y", 0);
    sg_pos = JSONUtilities::GetVector2FromJson(node, "sg_pos", {});
    sg_scale = JSONUtilities::GetVector2FromJson(node, "sg_scale", {1.0f, 1.0f});
    // Falls back to sname, which therefore has to be read first: with sname "ann" and no other
    // keys, the skeleton asked for is "character_ann".
    sg_data_name = JSONUtilities::GetStringFromJson(node, "sg_data_name", sname);
    sg_skin = JSONUtilities::GetStringFromJson(node, "sg_skin", "default");
    sg_animation = JSONUtilities::GetStringFromJson(node, "sg_animation", "idle");
    character_type = JSONUtilities::GetStringFromJson(node, "character_type", "character");
}

void UICharacterElementConfig::Apply(engine::SkeletonGraphic* skeletonGraphic, engine::Image* characterImage,
                                     bool& needStartCoroutine) const {
    ApplyFigure(skeletonGraphic, characterImage, true, needStartCoroutine, nullptr);
}

void UICharacterElementConfig::Apply(engine::SkeletonGraphic* skeletonGraphic, engine::Image* characterImage,
                                     const std::string& lastSkeletonNameIdIn, bool& needStartCoroutine,
                                     std::string& lastSkeletonNameIdOut) const {
    // The old name goes back out unless ApplyFigure completes a full set-up, so a skeleton that
    // could not be used is set up in full the next time it is tried.
    lastSkeletonNameIdOut = lastSkeletonNameIdIn;
    ApplyFigure(skeletonGraphic, characterImage, lastSkeletonNameIdIn != sname, needStartCoroutine,
                &lastSkeletonNameIdOut);
}

void UICharacterElementConfig::ApplyFigure(engine::SkeletonGraphic* graphic, engine::Image* image, bool setUp,
                                           bool& needStartCoroutine, std::string* lastSkeletonNameIdOut) const {
    needStartCoroutine = false;
    if (graphic != nullptr && graphic->IsDestroyed()) {
        graphic = nullptr;
    }
    if (image != nullptr && image->IsDestroyed()) {
        image = nullptr;
    }
    const auto picture = MainManager::LoadSpriteCharacter(sname);
    if (image != nullptr) {
        // The base Apply writes a scale only when the config has one; without this reset the scale
        // of an earlier figure would remain.
        image->rectTransform().SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
        UIElementConfig::Apply(&image->rectTransform());
        image->SetSprite(picture);
    }
    const auto skeleton =
        MainManager::LoadSkeletonDataAsset(character_type + "_" + sg_data_name, character_type, false);
    const bool hasAnimation = skeleton && engine::SkeletonGraphic::AnimationDuration(*skeleton, sg_animation) >= 0;
    if (hasAnimation && graphic != nullptr) {
        graphic->Clear();
        graphic->SetSkeletonDataAsset(skeleton);
        graphic->SetFreeze(true);
        graphic->SetStartingLoop(true);
        if (setUp) {
            graphic->SetStartingAnimation(sg_animation);
            if (!sg_skin.empty()) {
                graphic->SetInitialSkinName(sg_skin);
            }
            graphic->Initialize(true);
            graphic->rectTransform().SetLocalScale(engine::Vector3{sg_scale.x, sg_scale.y, 0.0f});
            graphic->rectTransform().SetAnchoredPosition(sg_pos);
            if (lastSkeletonNameIdOut != nullptr) {
                *lastSkeletonNameIdOut = sname;
            }
        } else {
            graphic->Initialize(true);
        }
        if (image != nullptr) {
            // Overrides the active flag the base Apply has just set: the portrait stands in until
            // the caller swaps.
            image->gameObject().SetActive(true);
        }
        graphic->gameObject().SetActive(false);
        needStartCoroutine = true;
        return;
    }
    if (graphic != nullptr) {
        graphic->gameObject().SetActive(false);
    }
    if (image != nullptr) {
        image->gameObject().SetActive(picture != nullptr);
    }
}

}  // namespace ConfigData
