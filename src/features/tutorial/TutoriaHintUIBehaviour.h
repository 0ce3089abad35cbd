#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The hint window: a title and a description for one topic (feeding the
// animals, materials, the fair) over its pictures. It is opened by choosing
// its topic (`selectedTab`), which queues it in the registry. Once it has
// closed on the materials topic the player's record notes that it was seen.
class TutoriaHintUIBehaviour : public engine::Component,
                               public BaseUIBehaviour::IPreInitialize,
                               public BaseUIBehaviour::IInitialize {
public:
    enum class SelectedTab { Feed = 0, Materials = 1, Fair = 2 };

    // The registry's hint window; none before the interface is built.
    static TutoriaHintUIBehaviour* Current();

    SelectedTab selectedTab() const { return m_SelectedTab; }
    // Shows the topic's texts and content and queues the window. A value
    // outside the three topics shows none of them and keeps the texts.
    void selectedTab(SelectedTab tab);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::GameObject> feedContent, materialsContent, fairContent;
    engine::Ref<engine::Text> titleText, descText, buttonText;
    engine::Ref<engine::Button> closeButton;

private:
    void BuildLook(BaseUIBehaviour& window);
    void OnHidden();

    SelectedTab m_SelectedTab = SelectedTab::Feed;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
