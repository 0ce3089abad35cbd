/*
 * Fills a picture strip's settings from JSON, with construction and later refreshes going through
 * the same reader.
 */
#include "src/features/tutorial/TutorialImageInDesc.h"

#include "src/services/JSONUtilities.h"

TutorialImageInDesc::TutorialImageInDesc(const engine::JSONNode& node) { UpdateParams(node); }

void TutorialImageInDesc::UpdateParams(const engine::JSONNode& node) {
    tutorialStepImageConfigs.clear();
    isActive = JSONUtilities::GetBoolFromJson(node, "active", false);
    preferredWidth = JSONUtilities::GetFloatFromJson(node, "image_panel_width", 0.0f);
    const engine::JSONNode images = node["images"];
    // An object's keys are ignored, so both forms give one entry per child; any other kind leaves
    // the list empty.
    if (images.IsObject() || images.IsArray()) {
        for (const auto& [key, image] : images.Children()) {
            tutorialStepImageConfigs.emplace_back(image);
        }
    }
}
