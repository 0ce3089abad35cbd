#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "src/ui/UIElementConfig.h"

namespace ConfigData {

// A character figure: the character's still portrait, and its skeletal
// figure (of kind `character_type`) playing `sg_animation` in a loop when the
// skeleton has it. The figure is prepared frozen and hidden behind the
// portrait; the window swaps them once it is shown.
class UICharacterElementConfig : public UIElementConfig {
public:
    explicit UICharacterElementConfig(const engine::JSONNode& jsonNode);

    void UpdateParams(const engine::JSONNode& jsonNode) override;
    void Apply(engine::SkeletonGraphic* skeletonGraphic, engine::Image* characterImage,
               bool& needStartCoroutine) const;
    // The same, but the figure's animation, skin, scale and position are
    // kept when the character shown last (lastSkeletonNameIdIn) is this one.
    void Apply(engine::SkeletonGraphic* skeletonGraphic, engine::Image* characterImage,
               const std::string& lastSkeletonNameIdIn, bool& needStartCoroutine,
               std::string& lastSkeletonNameIdOut) const;

    std::string sname;
    // Carried for the window; applying does not use it.
    int speech_y = 0;
    engine::Vector2 sg_pos{};
    engine::Vector2 sg_scale{1.0f, 1.0f};
    std::string character_type;
    std::string sg_data_name;
    std::string sg_animation;
    std::string sg_skin;

private:
    void ApplyFigure(engine::SkeletonGraphic* skeletonGraphic, engine::Image* characterImage, bool setUp,
                     bool& needStartCoroutine, std::string* lastSkeletonNameIdOut) const;
};

}  // namespace ConfigData
