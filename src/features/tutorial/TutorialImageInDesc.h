#pragma once

#include <vector>

#include "engine/data/JSONNode.h"
#include "src/ui/UIImageElementConfig.h"

// The strip of pictures shown under a tutorial text: whether it shows, the
// width it asks for and one picture configuration per image. The adventure
// mode keeps one per text key; the tutorial window is its reader
// (TutorialUIBehaviour::TutorialImageInDesc).
class TutorialImageInDesc {
public:
    explicit TutorialImageInDesc(const engine::JSONNode& node);
    // Reads the node again; the picture list is emptied first.
    void UpdateParams(const engine::JSONNode& node);

    bool isActive = false;
    float preferredWidth = 0.0f;
    std::vector<ConfigData::UIImageElementConfig> tutorialStepImageConfigs;
};
