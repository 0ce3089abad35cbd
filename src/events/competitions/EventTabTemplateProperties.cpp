/*
 * Turns a tab's template block into a state graphic on the tab's own image. Register ties the
 * reader to the block's key; for such a block the reader checks the names, adds the state
 * component with one target and starts two picture loads. The normal picture goes straight to the
 * image, while the selected one comes through a callback that writes it into the stored target.
 */
#include "src/events/competitions/EventTabTemplateProperties.h"

#include <string>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Image.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using Problems = engine::ObjectTemplateBuilder::Problems;

// A value that is not text, or is empty, is reported under its key and leaves into as it was.
bool ReadName(const engine::JSONNode& block, const char* key, std::string& into, Problems& problems) {
    const engine::JSONNode value = block[key];
    if (!value.IsString() || value.Value().empty()) {
        problems.Add(key, "is no picture name");
        return false;
    }
    into = value.Value();
    return true;
}

void ReadEventTab(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    engine::Image* face = object.GetComponent<engine::Image>();
    if (face == nullptr) {
        problems.Add(EventTabTemplateProperties::kBlock, "has no face to show the tab's state on");
        return;
    }
    std::string normal;
    std::string selected;
    std::string type;
    std::string bundle;
    // The checks stop at the first bad name, so that one alone is reported. Returning before
    // AddComponent leaves the tab without a half-made state.
    if (!ReadName(block, "normal", normal, problems) || !ReadName(block, "selected", selected, problems) ||
        !ReadName(block, "type", type, problems) || !ReadName(block, "bundle", bundle, problems)) {
        return;
    }
    auto* state = object.AddComponent<TargetUIBehaviour>();
    TargetUIBehaviour::Target look;
    look.hasSprite = true;
    look.graphic = face;
    // Without a picture of its own a state shows the face's, the normal one.
    for (TargetUIBehaviour::Effect* effect : {&look.normalEffect, &look.selectedEffect, &look.highlightedEffect,
                                              &look.pressedEffect, &look.disabledEffect}) {
        effect->mute = false;
    }
    // The list takes a copy of look, so a later change must go through state->targets.
    state->targets.push_back(look);
    (void)MainManagerSprites::LoadSpriteBaseAsync(normal, type, engine::Ref<engine::Image>(face), bundle, false);
    // The load can finish after the tab is gone, so the callback holds a Ref and checks it instead
    // of using the raw pointer.
    const engine::Ref<TargetUIBehaviour> ref(state);
    (void)MainManagerSprites::LoadSpriteBaseAsync(
        selected, type,
        [ref](MainManagerSprites::SpritePtr sprite) {
            TargetUIBehaviour* tab = ref.Get();
            if (tab == nullptr || tab->targets.empty() || !sprite) {
                return;
            }
            tab->targets.front().selectedEffect.sprite = sprite;
            tab->targets.front().pressedEffect.sprite = sprite;
            // A tab selected before its picture came shows it now.
            if (tab->state() == TargetUIBehaviour::State::Selected) {
                tab->SetState(TargetUIBehaviour::State::Selected);
            }
        },
        bundle, false);
}

}  // namespace

void EventTabTemplateProperties::Register() {
    engine::ObjectTemplateBuilder::RegisterProperties(kBlock, &ReadEventTab);
}
