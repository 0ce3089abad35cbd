#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/events/season/SeasonEventWindowConfig.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine

// The two small windows that close a season: every prize collected, and the
// events over. One design: a background, the season's character in a frame,
// a title, a description on its panel and an OK button; the season manager
// fills it with Set (layout and character from the season's window layout,
// texts from the season's texts) and shows it. The two windows differ only
// in their texts, which each concrete window hands this one as data.
//
// The body is laid out in code when the window first initialises; its parts
// are named "Background", "CharacterMask" (with "Character" and
// "CharacterSkeleton"), "Title", "DescriptionPanel" (with "Description") and
// "OkButton" (with "Caption"). The pictures are dropped each time the window
// has finished hiding and loaded again by the next Set.
class SeasonEventFinishUIBehaviour : public engine::Component,
                                     public BaseUIBehaviour::IInitialize,
                                     public BaseUIBehaviour::IPreInitialize {
public:
    using Locales = SeasonEventManager::EventLocalesData;
    // The keys of the season's texts that the window's title, description
    // and button show.
    struct TextKeys {
        std::string Locales::*title;
        std::string Locales::*description;
        std::string Locales::*button;
    };

    explicit SeasonEventFinishUIBehaviour(TextKeys keys) : m_Keys(keys) {}

    void PreInitialize(BaseUIBehaviour& window) final;
    void Initialize(BaseUIBehaviour& window) final;
    // Fills the texts; with an initialised layout also the background, the
    // elements' places and the character's portrait.
    void Set(const SeasonEventManager::WindowConfig& windowConfig);
    // The season's kept layout, none while the season has none.
    void Set(const std::shared_ptr<const SeasonEventManager::WindowConfig>& windowConfig);
    void Show();
    void Hide();

    engine::Ref<engine::Text> titleText, descriptionText, okButtonText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Image> backgroundImage, characterImage;
    engine::Ref<engine::RectTransform> characterMask, descriptionPanel;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    engine::Ref<BaseUIBehaviour> baseUI;

    // A picture name as the content's registry holds it: one plain name.
    static bool IsPictureName(const std::string& name);

private:
    void LayOut(engine::GameObject& root);
    void DropPictures();

    TextKeys m_Keys;
    std::vector<engine::Subscription> m_Subscriptions;
};
