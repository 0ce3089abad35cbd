#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class LevelUpElementUIBehaviour;

// The level information window the HUD's experience star opens: the
// experience still missing for the next level and what that level makes
// available.
class LevelInfoUIBehaviour : public engine::Component,
                             public BaseUIBehaviour::IPreInitialize,
                             public BaseUIBehaviour::IInitialize {
public:
    static constexpr int kColumns = 5;
    static constexpr int kVisibleDecrement = 0;
    static constexpr float kRowPitch = 176.0f;

    // Fills the window; every show does.
    void Fill();
    // The list's x for n rows: a short row centred.
    static float RowPosition(int rows);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    const std::vector<engine::Ref<LevelUpElementUIBehaviour>>& rows() const { return m_Rows; }

    engine::Ref<engine::GameObject> mainScrollRect;
    engine::Ref<engine::RectTransform> mainScrollRectContent;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> titleText, descText;
    engine::Ref<BaseUIBehaviour> baseUI;
    std::vector<std::string> mainScrollRectNameIds;

private:
    void BuildLook(BaseUIBehaviour& window);

    std::vector<engine::Ref<LevelUpElementUIBehaviour>> m_Rows;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
