#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "src/ui/UIElementConfig.h"

namespace ConfigData {

// A skeletal-animation figure with a still picture from folders of their own,
// optionally from one asset bundle. Applied at once or asynchronously (the
// loads awaited frame by frame); the asynchronous application leaves its
// results in the record, the last one to finish winning.
class UISpineElementConfig : public UIElementConfig {
public:
    explicit UISpineElementConfig(const engine::JSONNode& jsonNode);
    UISpineElementConfig(const UISpineElementConfig& other);
    UISpineElementConfig& operator=(const UISpineElementConfig& other);

    void UpdateParams(const engine::JSONNode& jsonNode) override;
    void Apply(engine::SkeletonGraphic* skeletonGraphic, engine::Image* image, bool& needStartCoroutine) const;
    void Apply(engine::SkeletonGraphic* skeletonGraphic, engine::Image* image, const std::string& lastSkeletonNameIdIn,
               bool& needStartCoroutine, std::string& lastSkeletonNameIdOut, bool& isHaveSkeletonDataAsset) const;
    // The targets are reached through references: one gone by the time a
    // load finishes is skipped. The callback (may be none) runs at the end.
    engine::Task<bool> ApplyAsyncTask(engine::Ref<engine::SkeletonGraphic> skeletonGraphic,
                                      engine::Ref<engine::Image> image, std::string lastSkeletonNameIdIn,
                                      std::function<void()> callback);
    void ApplyAsync(engine::Ref<engine::SkeletonGraphic> skeletonGraphic, engine::Ref<engine::Image> image,
                    std::string lastSkeletonNameIdIn, std::function<void()> callback);

    // The results of the last asynchronous application.
    bool needStartCoroutine() const { return results_->needStartCoroutine; }
    const std::string& lastSkeletonNameId() const { return results_->lastSkeletonNameId; }
    bool isHaveSkeletonDataAsset() const { return results_->isHaveSkeletonDataAsset; }

    std::string sname;
    int speech_y = 0;
    engine::Vector2 sg_pos{};
    engine::Vector2 sg_scale{1.0f, 1.0f};
    std::string sg_data_name;
    std::string sg_animation;
    std::string sg_skin;
    std::string folderNameImage;
    std::string folderNameSpine;
    std::string bundleName;

private:
    // Held apart so a load that finishes after the record is gone writes
    // into something that still exists.
    struct Results {
        bool needStartCoroutine = false;
        std::string lastSkeletonNameId;
        bool isHaveSkeletonDataAsset = false;
    };

    // Steps after both loads: the figure when its skeleton has the
    // animation, else the picture alone.
    void ShowFigure(engine::SkeletonGraphic* graphic, engine::Image* image,
                    const std::shared_ptr<const engine::SkeletonData>& skeleton, bool pictureFound,
                    const std::string& lastSkeletonNameIdIn, Results& results) const;
    static engine::Task<bool> ApplyAsyncBody(UISpineElementConfig self, std::shared_ptr<Results> results,
                                             engine::Ref<engine::SkeletonGraphic> skeletonGraphic,
                                             engine::Ref<engine::Image> image, std::string lastSkeletonNameIdIn,
                                             std::function<void()> callback);

    std::shared_ptr<Results> results_ = std::make_shared<Results>();
};

}  // namespace ConfigData
