/*
 * Reads a figure's record from JSON and puts it on screen as a skeletal animation or, failing
 * that, as a still picture. Both ways of applying it load the picture first and the skeleton
 * second, then hand both to ShowFigure, which decides what is visible. The direct way answers
 * through its output parameters; the asynchronous way works on a copy of the record and leaves its
 * answers in a results block shared with the record. Targets may be null or already destroyed, and
 * those are skipped.
 */
#include "src/ui/UISpineElementConfig.h"

#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/services/JSONUtilities.h"

namespace ConfigData {

// The base is built empty, and UpdateParams, which calls the base's own version first, fills both
// parts. Called from a constructor, it resolves to this class's version even if a subclass
// overrides it.
UISpineElementConfig::UISpineElementConfig(const engine::JSONNode& jsonNode) : UIElementConfig() {
    UpdateParams(jsonNode);
}

// The copy gets a results block of its own with the current values, so a load still running for
// the original does not change what the copy reports.
UISpineElementConfig::UISpineElementConfig(const UISpineElementConfig& other)
    : UIElementConfig(other),
      sname(other.sname),
      speech_y(other.speech_y),
      sg_pos(other.sg_pos),
      sg_scale(other.sg_scale),
      sg_data_name(other.sg_data_name),
      sg_animation(other.sg_animation),
      sg_skin(other.sg_skin),
      folderNameImage(other.folderNameImage),
      folderNameSpine(other.folderNameSpine),
      bundleName(other.bundleName),
      results_(std::make_shared<Results>(*other.results_)) {}

UISpineElementConfig& UISpineElementConfig::operator=(const UISpineElementConfig& other) {
    if (this != &other) {
        UISpineElementConfig copy(other);
        UIElementConfig::operator=(copy);
        sname = copy.sname;
        speech_y = copy.speech_y;
        sg_pos = copy.sg_pos;
        sg_scale = copy.sg_scale;
        sg_data_name = copy.sg_data_name;
        sg_animation = copy.sg_animation;
        sg_skin = copy.sg_skin;
        folderNameImage = copy.folderNameImage;
        folderNameSpine = copy.folderNameSpine;
        bundleName = copy.bundleName;
        // The block is replaced, not overwritten: a load started earlier through this record still
        // writes to the old block, so its outcome no longer shows here.
        results_ = copy.results_;
    }
    return *this;
}

void UISpineElementConfig::UpdateParams(const engine::JSONNode& node) {
    UIElementConfig::UpdateParams(node);
    // An absent node leaves this class's fields as they were.
    if (IsAbsent(node)) {
        return;
    }
    sname = JSONUtilities::GetStringFromJson(node, "sname", "");
    speech_y = JSONUtilities::GetIntFromJson(node, "speech_y", 0);
    sg_pos = JSONUtilities::GetVector2FromJson(node, "sg_pos", {});
    sg_scale = JSONUtilities::GetVector2FromJson(node, "sg_scale", {1.0f, 1.0f});
    // Falls back to sname, so sname must be read before it: a node with sname "bear" and no
    // sg_data_name loads the skeleton "bear".
    sg_data_name = JSONUtilities::GetStringFromJson(node, "sg_data_name", sname);
    sg_skin = JSONUtilities::GetStringFromJson(node, "sg_skin", "default");
    sg_animation = JSONUtilities::GetStringFromJson(node, "sg_animation", "idle");
    folderNameImage = JSONUtilities::GetStringFromJson(node, "folder_name", "character");
    folderNameSpine = JSONUtilities::GetStringFromJson(node, "sg_folder_name", "character");
    bundleName = JSONUtilities::GetStringFromJson(node, "bundle_name", "");
}

void UISpineElementConfig::Apply(engine::SkeletonGraphic* skeletonGraphic, engine::Image* image,
                                 bool& needStartCoroutine) const {
    std::string lastOut;
    bool have = false;
    Apply(skeletonGraphic, image, "", needStartCoroutine, lastOut, have);
}

void UISpineElementConfig::Apply(engine::SkeletonGraphic* graphic, engine::Image* image,
                                 const std::string& lastSkeletonNameIdIn, bool& needStartCoroutine,
                                 std::string& lastSkeletonNameIdOut, bool& isHaveSkeletonDataAsset) const {
    // From here on a destroyed target counts as none, so the null checks below are enough.
    if (graphic != nullptr && graphic->IsDestroyed()) {
        graphic = nullptr;
    }
    if (image != nullptr && image->IsDestroyed()) {
        image = nullptr;
    }
    // Starts with the incoming name, so a call that shows no figure hands back the same name it
    // was given.
    Results results{false, lastSkeletonNameIdIn, false};
    if (image != nullptr) {
        image->rectTransform().SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
        UIElementConfig::Apply(&image->rectTransform());
    }
    const auto picture = MainManager::LoadSpriteBase(sname, folderNameImage, true);
    if (image != nullptr) {
        // Set even when nothing was found, which clears a picture left by an earlier record.
        image->SetSprite(picture);
    }
    const auto skeleton = MainManager::LoadSkeletonDataAsset(sg_data_name, folderNameSpine, false);
    ShowFigure(graphic, image, skeleton, picture != nullptr, lastSkeletonNameIdIn, results);
    needStartCoroutine = results.needStartCoroutine;
    lastSkeletonNameIdOut = results.lastSkeletonNameId;
    isHaveSkeletonDataAsset = results.isHaveSkeletonDataAsset;
}

void UISpineElementConfig::ShowFigure(engine::SkeletonGraphic* graphic, engine::Image* image,
                                      const std::shared_ptr<const engine::SkeletonData>& skeleton, bool pictureFound,
                                      const std::string& lastSkeletonNameIdIn, Results& results) const {
    // A skeleton without the wanted animation (negative duration) counts as missing; a duration of
    // 0 still counts as present. The flag speaks of the asset alone, so it can be true with no
    // graphic to show it on.
    results.isHaveSkeletonDataAsset =
        skeleton && engine::SkeletonGraphic::AnimationDuration(*skeleton, sg_animation) >= 0;
    if (results.isHaveSkeletonDataAsset && graphic != nullptr) {
        graphic->Clear();
        graphic->SetSkeletonDataAsset(skeleton);
        graphic->SetStartingLoop(true);
        graphic->SetFreeze(true);
        // A repeat of the same sname only rebuilds the graphic; its starting animation, skin,
        // scale and position are not set again.
        if (lastSkeletonNameIdIn != sname) {
            graphic->SetStartingAnimation(sg_animation);
            if (!sg_skin.empty()) {
                graphic->SetInitialSkinName(sg_skin);
            }
            graphic->Initialize(true);
            graphic->rectTransform().SetLocalScale(engine::Vector3{sg_scale.x, sg_scale.y, 0.0f});
            graphic->rectTransform().SetAnchoredPosition(sg_pos);
            results.lastSkeletonNameId = sname;
        } else {
            graphic->Initialize(true);
        }
        if (image != nullptr) {
            image->gameObject().SetActive(false);
        }
        graphic->gameObject().SetActive(true);
        results.needStartCoroutine = true;
        return;
    }
    if (graphic != nullptr) {
        graphic->gameObject().SetActive(false);
    }
    if (image != nullptr) {
        image->gameObject().SetActive(pictureFound);
    }
}

engine::Task<bool> UISpineElementConfig::ApplyAsyncTask(engine::Ref<engine::SkeletonGraphic> skeletonGraphic,
                                                        engine::Ref<engine::Image> image,
                                                        std::string lastSkeletonNameIdIn,
                                                        std::function<void()> callback) {
    // The coroutine gets the record by value, so later edits to the record or its destruction do
    // not reach a running load. results_ goes along separately because the copy made here has a
    // block of its own, which the getters of this record never read.
    return ApplyAsyncBody(*this, results_, std::move(skeletonGraphic), std::move(image),
                          std::move(lastSkeletonNameIdIn), std::move(callback));
}

void UISpineElementConfig::ApplyAsync(engine::Ref<engine::SkeletonGraphic> skeletonGraphic,
                                      engine::Ref<engine::Image> image, std::string lastSkeletonNameIdIn,
                                      std::function<void()> callback) {
    // The task runs on by itself; nothing waits for it here.
    ApplyAsyncTask(std::move(skeletonGraphic), std::move(image), std::move(lastSkeletonNameIdIn),
                   std::move(callback));
}

engine::Task<bool> UISpineElementConfig::ApplyAsyncBody(UISpineElementConfig self, std::shared_ptr<Results> results,
                                                        engine::Ref<engine::SkeletonGraphic> skeletonGraphic,
                                                        engine::Ref<engine::Image> image,
                                                        std::string lastSkeletonNameIdIn,
                                                        std::function<void()> callback) {
    // Until the loads finish, the getters report no pending start and the name passed in;
    // isHaveSkeletonDataAsset keeps its earlier value.
    results->needStartCoroutine = false;
    results->lastSkeletonNameId = lastSkeletonNameIdIn;
    if (image) {
        image->rectTransform().SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
        self.UIElementConfig::Apply(&image->rectTransform());
    }
    // The load is given no target: the picture is set below, found or not.
    auto pictureLoad = MainManager::LoadSpriteBaseAsync(self.sname, self.folderNameImage,
                                                        engine::Ref<engine::Image>(), self.bundleName, true);
    const auto loaded = co_await pictureLoad;
    // The asynchronous loader answers a missing picture with the placeholder.
    const auto picture = MainManager::IsRealSprite(loaded) ? loaded : nullptr;
    if (image) {
        image->SetSprite(picture);
    }
    auto skeletonLoad =
        MainManager::LoadSkeletonDataAssetAsync(self.sg_data_name, self.folderNameSpine, {}, self.bundleName, false);
    const auto skeleton = co_await skeletonLoad;
    Results shown{false, lastSkeletonNameIdIn, false};
    self.ShowFigure(skeletonGraphic.Get(), image.Get(), skeleton, picture != nullptr, lastSkeletonNameIdIn, shown);
    *results = shown;
    // Runs after the results are stored, so the callback can read them through the record.
    if (callback) {
        callback();
    }
    co_return shown.needStartCoroutine;
}

}  // namespace ConfigData
