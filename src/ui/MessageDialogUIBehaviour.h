#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/Vector.h"
#include "src/ui/MessageDialogBaseUIBehaviour.h"

namespace engine {
class Button;
class ContentSizeFitter;
class SkeletonGraphic;
}  // namespace engine
class GrassBehaviour;
class StorageEntity;

// The general dialog: a header, a description, up to three buttons with
// their actions, and a still picture or an animated character. Each fill
// replaces the last; the caller then asks the registry to show it by its
// object name (UIManager::Show). It sits beside the window component and
// reacts to its show start and hide end.
//
// A dialog whose scene references are not set gets the built-in look
// (MessageDialogLook) when it initialises.
class MessageDialogUIBehaviour : public MessageDialogBaseUIBehaviour {
public:

    // Seconds a still picture shows before the animated character replaces it.
    static constexpr float kCharacterDelay = 0.4f;
    static constexpr int kDefaultFontSize = 44;

    // --- scene references ----------------------------------------------------
    engine::Ref<engine::Button> defaultButton;
    engine::Ref<engine::Button> defaultButton2;
    engine::Ref<engine::Button> backButton2;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    engine::Ref<engine::ContentSizeFitter> descriptionImageSizeFitter;

    // --- run-time ---------------------------------------------------------------
    engine::Ref<engine::Text> m_DefaultButtonText;
    engine::Ref<engine::Text> m_DefaultButton2Text;
    // The character the skeletal graphic holds.
    std::string lastSkeletonNameId;
    // A character animation was prepared for this show.
    bool needStartCoroutine = false;

    // --- operations -------------------------------------------------------------
    void Initialize(BaseUIBehaviour& window) override;

    // Fills the dialog; `OnDefault2` and `curtain` have no effect here. It
    // does not show it.
    void SetBase(const std::string& header, const std::string& description, const std::string& okText,
                 const std::string& defaultText, const std::string& defaultText2, Action OnOk, Action OnDefault,
                 Action OnDefault2, Action HideCallback, bool curtain, Sprite sprite, const std::string& character,
                 bool backButton2, int descFontSize, bool isTopPosition, GrassBehaviour* grassBehaviour);
    void Set(const std::string& header, const std::string& description, const std::string& okText,
             const std::string& defaultText, Action OnOk = {}, Action OnDefault = {}, Action HideCallback = {},
             bool curtain = true, Sprite sprite = {}, const std::string& character = {},
             int descFontSize = kDefaultFontSize, bool isTopPosition = false);
    // A land zone that is not available yet: texts only, the second back
    // button, the zone kept selected while the dialog shows.
    void SetLand(const std::string& header, const std::string& description, GrassBehaviour* grassBehaviour);
    // The storage-full notice for that storage, with its upgrade button;
    // closes what the "default" queue shows and queues the notice.
    void SetStorageEntity(const std::shared_ptr<StorageEntity>& storage);

    void Hide() override;

    // Where each listed character's skeletal graphic sits (anchored position
    // and scale, x mirrored); other characters keep theirs.
    struct CharacterPlacement {
        const char* character;
        engine::Vector2 position;
        engine::Vector3 scale;
    };
    static const std::vector<CharacterPlacement>& CharacterPlacements();

private:
    void OnShowStart() override;
    void OnHideEnd() override;

    engine::RoutineHandle m_CharacterRoutine;
};
