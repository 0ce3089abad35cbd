/*
 * Teaches the object template builder two named blocks, so that a prize wheel's slots and window
 * take their settings from JSON. Register hands over one reader per block name; a reader gets the
 * object being built, its block and the list of problems. The readers report a value they reject
 * to that list in most cases and carry on with what the object already has, so one bad entry does
 * not cost the rest of the block.
 */
#include "src/events/competitions/CompetitionWheelTemplateProperties.h"

#include <optional>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/RectTransform.h"
#include "src/events/competitions/BalloonSellerCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/CompetitionWheelElementUIBehaviour.h"

namespace {

using Problems = engine::ObjectTemplateBuilder::Problems;
using Body = BalloonSellerCompetitionWindowMainPrefabUIBehaviour;

// Places a slot by its rotation. An object without a rectangle, or a block whose "angle" is no
// number, is reported and left unturned.
void ReadWheelSlot(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    engine::RectTransform* rect = engine::RectTransform::Find(object);
    if (rect == nullptr) {
        problems.Add("wheelSlot", "has no rectangle to turn");
        return;
    }
    const engine::JSONNode angle = block["angle"];
    if (!angle.IsNumber()) {
        problems.Add("angle", "is no number");
        return;
    }
    // The present angles are read first so that x and y survive; the block's angle replaces z and
    // is not added to it.
    engine::Vector3 euler = rect->localEulerAngles();
    euler.z = angle.AsFloat();
    rect->SetLocalEulerAngles(euler);
}

// A duration must be a number of seconds, not below 0.
bool ReadSeconds(const engine::JSONNode& value, const std::string& key, float& into, Problems& problems) {
    // Zero passes. A value of -0.5 is reported and leaves the field as it was, for instance a
    // step's default of 0.75.
    if (!value.IsNumber() || value.AsFloat() < 0.0f) {
        problems.Add(key, "is no duration");
        return false;
    }
    into = value.AsFloat();
    return true;
}

// Sets the window component on the same object, which must be there before this block is read.
// Keys missing from the block keep their values, and a key with no branch here is passed over
// without a report.
void ReadWheelWindow(engine::GameObject& object, const engine::JSONNode& block, Problems& problems) {
    Body* body = object.GetComponent<Body>();
    if (body == nullptr) {
        problems.Add("wheelWindow", "has no wheel window to set");
        return;
    }
    // A reference into the rotation's shared state, so the durations written below apply to the
    // window's own wheel at once.
    CompetitionWheelRotation::Settings& turn = body->wheelRotation().settings();
    for (const auto& [key, value] : block.Children()) {
        if (key == "wheelAnimationDuration") {
            ReadSeconds(value, key, turn.duration, problems);
        } else if (key == "wheelAnimationDurationStepStart") {
            ReadSeconds(value, key, turn.durationStepStart, problems);
        } else if (key == "wheelAnimationDurationStep") {
            ReadSeconds(value, key, turn.durationStep, problems);
        } else if (key == "wheelAnimationDurationStepFinish") {
            ReadSeconds(value, key, turn.durationStepFinish, problems);
        } else if (key == "bonusAnimationDurationStep1") {
            ReadSeconds(value, key, body->bonusAnimationDurationStep1, problems);
        } else if (key == "bonusAnimationDurationStep2") {
            ReadSeconds(value, key, body->bonusAnimationDurationStep2, problems);
        } else if (key == "bonusAnimationDurationStep3") {
            ReadSeconds(value, key, body->bonusAnimationDurationStep3, problems);
        } else if (key == "bonusAnimationDurationStep4") {
            ReadSeconds(value, key, body->bonusAnimationDurationStep4, problems);
        } else if (key == "giftImageAnimationParticleScale") {
            // A scale that is no number is skipped without a report, unlike the durations.
            if (value.IsNumber()) body->giftImageAnimationParticleScale = value.AsFloat();
        } else if (key == "animatedBonusElementEndPosition") {
            if (const std::optional<engine::Vector3> place = engine::ObjectTemplateBuilder::ReadPlace(value)) {
                body->animatedBonusElementEndPosition = *place;
            } else {
                problems.Add(key, "is no place");
            }
        } else if (key == "pictures") {
            for (const auto& [index, pair] : value.Children()) {
                (void)index;
                // The entry must hold exactly two strings, object name first. A bad pair is
                // reported by itself and the pairs around it still count.
                if (pair.IsArray() && pair.Count() == 2 && pair[0].IsString() && pair[1].IsString()) {
                    // Pairs are appended, so a list the window already holds stays in front.
                    body->pictures.emplace_back(pair[0].Value(), pair[1].Value());
                } else {
                    problems.Add(key, "holds an entry that is no [object, picture] pair");
                }
            }
        }
    }
}

}  // namespace

void CompetitionWheelTemplateProperties::Register() {
    engine::ObjectTemplateBuilder::RegisterProperties("wheelSlot", &ReadWheelSlot);
    engine::ObjectTemplateBuilder::RegisterProperties("wheelWindow", &ReadWheelWindow);
}
