/*
 * Fills one recipe cell and resizes and fades it as the list moves. Initialize wires the tap and
 * the position callback and records the resting scale and alphas. OnVirtualNumberSet turns the
 * list position into a recipe, an icon and a lock state, while OnUpdatePositionHandler scales and
 * fades from the recorded values. While selected, the element hands its recipe to the window,
 * which decides whether to take it.
 */
#include "src/farm/production/ProductionElementUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/ScrollRectUIBehaviour.h"

void ProductionElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    const engine::Ref<ProductionElementUIBehaviour> self(this);
    if (engine::Button* tap = button.Get()) {
        m_Click = tap->onClick().Subscribe([self] {
            if (ProductionElementUIBehaviour* element = self.Get()) {
                element->OnPointerClick();
            }
        });
    }
    OnUpdatePosition = [self] {
        if (ProductionElementUIBehaviour* element = self.Get()) {
            element->OnUpdatePositionHandler();
        }
    };
    m_DefaultScale = engine::Transform::Of(gameObject())->localScale();
    m_Graphics.clear();
    m_DefaultAlphas.clear();
    for (engine::Graphic* graphic : gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        m_Graphics.emplace_back(graphic);
        m_DefaultAlphas.push_back(graphic->alpha());
    }
}

void ProductionElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    const ProductionUIBehaviour* owner = window.Get();
    // The conditional makes a temporary list whose life the reference extends to the end of the
    // method. Without a window it is empty, so the range check below refuses every number.
    const auto& names = owner != nullptr ? owner->mainScrollRectNameIds() : std::vector<std::string>{};
    m_Product.reset();
    if (m_RealNumber < 0 || m_RealNumber >= static_cast<int>(names.size())) {
        return;
    }
    const std::string& name_id = names[static_cast<std::size_t>(m_RealNumber)];
    if (engine::Image* image = itemImage.Get()) {
        image->SetSprite(MainManagerSprites::LoadSpriteIcon(name_id));
    }
    if (const auto record = MainManager::products_info.find(name_id); record != MainManager::products_info.end()) {
        m_Product = record->second;
    }
    const bool unlocked = m_Product && ProfileManager::level() >= m_Product->lvl &&
                          OutmapStorybookBehaviour::Info::IsRecipeUnlockedByStory(name_id);
    if (engine::Text* count = countText.Get()) {
        count->SetText(m_Product ? "x" + std::to_string(m_Product->count) : std::string());
        // unlocked can only be true with a record, so the count is compared only when m_Product is
        // set.
        count->gameObject().SetActive(unlocked && m_Product->count > 1);
    }
    if (engine::GameObject* lock = lockMark.Get()) {
        lock->SetActive(!unlocked);
    }
}

void ProductionElementUIBehaviour::OnUpdatePositionHandler() {
    const float distance = k();
    // NaN fails the comparison with itself, so NaN, positive infinity and huge distances all
    // become 1e6 and the curve gets a finite number. With the default curve and factors, a
    // distance of 0.4 gives Evaluate(0.2), a scale of 0.92.
    const float factor = distance == distance && distance < 1e6f ? distance : 1e6f;
    const float scale = animationCurve.Evaluate(factor * scaleK);
    engine::Transform::Of(gameObject())->SetLocalScale(m_DefaultScale * scale);
    const float alpha = animationCurve.Evaluate(factor * alphaK);
    for (std::size_t i = 0; i < m_Graphics.size(); ++i) {
        if (engine::Graphic* graphic = m_Graphics[i].Get()) {
            engine::Color colour = graphic->color();
            // Starts from the recorded alpha, not the current one, so repeated calls do not
            // compound the fade. Both vectors share the index.
            colour.a = m_DefaultAlphas[i] * alpha;
            graphic->SetColor(colour);
        }
    }
    if (isSelected()) {
        if (ProductionUIBehaviour* owner = window.Get()) {
            owner->product(m_Product);
        }
    }
}

void ProductionElementUIBehaviour::OnPointerClick() {
    ScrollRectUIBehaviour* list = scrollRectUI();
    if (list != nullptr && list->m_IsInteractable()) {
        list->MoveToElement(m_RealNumber, false, true, false);
    }
}
