#include "src/outmap/wheel/FortuneWheelElementUIBehaviour.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/scene/Animation.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"

// Named, not anonymous: the folder's units are compiled together.
namespace FortuneWheelSlotParts {

using Parts = BaseWindowPrefabUIBehaviour;

// One of the slot's two stack widgets: an "Icon" picture over a "Count"
// text, with an optional "Background".
engine::Ref<ItemCountElementUIBehaviour> Widget(engine::GameObject& root, const char* name) {
    engine::GameObject* object = Parts::FindPart(root, name);
    if (object == nullptr) {
        return {};
    }
    return engine::Ref<ItemCountElementUIBehaviour>(ItemCountElementUIBehaviour::OfTemplateCell(*object));
}

void WidgetAlpha(ItemCountElementUIBehaviour* widget, float alpha) {
    if (widget != nullptr) {
        FortuneWheelElementUIBehaviour::SetAlpha(widget->itemImage.Get(), alpha);
        FortuneWheelElementUIBehaviour::SetAlpha(widget->countText.Get(), alpha);
        FortuneWheelElementUIBehaviour::SetAlpha(widget->itemBackground.Get(), alpha);
    }
}

engine::Ref<engine::Graphic> GraphicRef(engine::Graphic* graphic) {
    return engine::Ref<engine::Graphic>(graphic);
}

}  // namespace FortuneWheelSlotParts

namespace fws = FortuneWheelSlotParts;

void FortuneWheelElementUIBehaviour::BindParts() {
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    engine::GameObject& root = gameObject();
    if (!rectTransform) {
        rectTransform = engine::RectTransform::Of(root);
    }
    if (!itemCountUI) {
        itemCountUI = fws::Widget(root, "itemCountUI");
    }
    if (!prevItemCountUI) {
        prevItemCountUI = fws::Widget(root, "prevItemCountUI");
    }
    if (!itemImageRT) {
        if (engine::GameObject* part = fws::Parts::FindPart(root, "itemImageRT")) {
            itemImageRT = engine::RectTransform::Of(*part);
        } else if (ItemCountElementUIBehaviour* item = itemCountUI.Get();
                   item != nullptr && item->itemImage) {
            itemImageRT = engine::RectTransform::Of(item->itemImage->gameObject());
        }
    }
    if (!animatedBonusParticles) {
        animatedBonusParticles =
            fws::Parts::PartOf<engine::CanvasParticleSystem>(root, "animatedBonusParticles");
    }
    if (animatedBonusParticlesList.empty()) {
        if (animatedBonusParticles) {
            animatedBonusParticlesList.push_back(animatedBonusParticles);
        }
        for (int i = 0;; ++i) {
            auto* part = fws::Parts::PartOf<engine::CanvasParticleSystem>(
                root, "animatedBonusParticlesList" + std::to_string(i));
            if (part == nullptr) {
                break;
            }
            animatedBonusParticlesList.emplace_back(part);
        }
    }
    if (!bonusAnimation) {
        bonusAnimation = fws::Parts::PartOf<engine::Animation>(root, "bonusAnimation");
    }
    if (ItemCountElementUIBehaviour* previous = prevItemCountUI.Get()) {
        previous->gameObject().SetActive(false);
    }
}

void FortuneWheelElementUIBehaviour::Initialize(IWheelUI* wheel, int index) {
    // A slot of a wheel not shown yet has had no Awake.
    BindParts();
    parentWheel = wheel;
    virtualNumber = index;
}

void FortuneWheelElementUIBehaviour::SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic != nullptr) {
        engine::Color colour = graphic->color();
        colour.a = alpha;
        graphic->SetColor(colour);
    }
}

void FortuneWheelElementUIBehaviour::StopChange() {
    UIManager* ui = UIManager::Singleton();
    if (changeCoroutine.IsValid()) {
        if (ui != nullptr) {
            ui->StopRoutine(changeCoroutine);
        }
        changeCoroutine = {};
    }
    for (const engine::RoutineHandle& fade : m_Fades) {
        if (ui != nullptr && fade.IsValid()) {
            ui->StopRoutine(fade);
        }
    }
    m_Fades.clear();
}

void FortuneWheelElementUIBehaviour::UpdateElement(bool immediate) {
    BindParts();
    const Stack item = parentWheel != nullptr ? parentWheel->GetItem(virtualNumber) : nullptr;
    if (item != lastItem || !m_Applied) {
        m_Applied = true;
        StopChange();
        ItemCountElementUIBehaviour* current = itemCountUI.Get();
        ItemCountElementUIBehaviour* previous = prevItemCountUI.Get();
        const std::optional<MainManager::Item> shown =
            item ? std::optional<MainManager::Item>(*item) : std::nullopt;
        // A widget that showed no stack was hidden by it.
        if (current != nullptr && item) {
            current->gameObject().SetActive(true);
        }
        if (!lastItem || immediate) {
            if (previous != nullptr) {
                previous->gameObject().SetActive(false);
            }
            fws::WidgetAlpha(current, 1.0f);
            if (current != nullptr) {
                current->SetItem(shown);
            }
        } else {
            if (previous != nullptr) {
                previous->gameObject().SetActive(true);
                previous->SetItem(*lastItem);
            }
            if (current != nullptr) {
                current->SetItem(shown);
            }
            UIManager* ui = UIManager::Singleton();
            if (ui != nullptr && item) {
                const engine::RoutineHandle started =
                    ui->StartRoutine(ChangeItemCoroutine(engine::Ref<FortuneWheelElementUIBehaviour>(this)));
                changeCoroutine =
                    engine::RoutineScheduler::IsRunning(started) ? started : engine::RoutineHandle{};
            }
            if (!changeCoroutine.IsValid()) {
                // Nobody to run the fade, or nothing to fade to: the new stack at once.
                if (previous != nullptr) {
                    previous->gameObject().SetActive(false);
                }
                fws::WidgetAlpha(current, 1.0f);
            }
        }
        lastItem = item;
    }
    if (!animatedBonusParticlesList.empty() || bonusAnimation) {
        SetHighlight(parentWheel != nullptr && item != nullptr && parentWheel->IsWaitToCollect(item));
    }
}

void FortuneWheelElementUIBehaviour::SetHighlight(bool on) {
    m_Highlighted = on;
    for (const auto& ref : animatedBonusParticlesList) {
        if (engine::CanvasParticleSystem* particles = ref.Get()) {
            if (particles->gameObject().activeSelf() != on) {
                particles->gameObject().SetActive(on);
            }
            if (on && !particles->isPlaying()) {
                particles->Play();
            }
        }
    }
    if (engine::Animation* animation = bonusAnimation.Get()) {
        if (animation->gameObject().activeSelf() != on) {
            animation->gameObject().SetActive(on);
        }
        if (on && !animation->isPlaying()) {
            animation->Play();
        } else if (!on && animation->isPlaying()) {
            animation->Stop();
        }
    }
}

engine::Routine FortuneWheelElementUIBehaviour::ChangeItemCoroutine(
    engine::Ref<FortuneWheelElementUIBehaviour> slot) {
    FortuneWheelElementUIBehaviour* self = slot.Get();
    UIManager* ui = UIManager::Singleton();
    if (self == nullptr || ui == nullptr) {
        co_return;
    }
    const OutmapFortuneWheelBehaviour::Info& times = OutmapFortuneWheelBehaviour::info();
    const float timeOn = times.wheelElementsChangeTimeOn;
    const float timeOff = times.wheelElementsChangeTimeOff;
    const float delayOn = times.wheelElementsChangeDelayOn;
    ItemCountElementUIBehaviour* previous = self->prevItemCountUI.Get();
    ItemCountElementUIBehaviour* current = self->itemCountUI.Get();
    engine::Ref<engine::Graphic> currentPicture;
    if (previous != nullptr) {
        SetAlpha(previous->itemImage.Get(), 1.0f);
        SetAlpha(previous->countText.Get(), 1.0f);
        if (engine::Image* background = previous->itemBackground.Get()) {
            SetAlpha(background, 1.0f);
            self->m_Fades.push_back(
                ui->StartRoutine(Tween::Alpha(timeOff, fws::GraphicRef(background), self->alphaEasyingOff)));
        }
        self->m_Fades.push_back(
            ui->StartRoutine(Tween::AlphaText(timeOff, previous->countText, self->alphaEasyingOff)));
        self->m_Fades.push_back(ui->StartRoutine(
            Tween::Alpha(timeOff, fws::GraphicRef(previous->itemImage.Get()), self->alphaEasyingOff)));
    }
    if (current != nullptr) {
        SetAlpha(current->itemImage.Get(), 0.0f);
        SetAlpha(current->countText.Get(), 0.0f);
        if (engine::Image* background = current->itemBackground.Get()) {
            SetAlpha(background, 0.0f);
            self->m_Fades.push_back(ui->StartRoutine(
                Tween::Alpha(timeOn, fws::GraphicRef(background), self->alphaEasyingOn, {}, 0.0f, delayOn)));
        }
        self->m_Fades.push_back(ui->StartRoutine(
            Tween::AlphaText(timeOn, current->countText, self->alphaEasyingOn, {}, 0.0f, delayOn)));
        currentPicture = fws::GraphicRef(current->itemImage.Get());
    }
    const Tween::Easing on = self->alphaEasyingOn;
    // The routine ends with the incoming picture's fade.
    co_await Tween::Alpha(timeOn, currentPicture, on, {}, 0.0f, delayOn);
    FortuneWheelElementUIBehaviour* after = slot.Get();
    if (after == nullptr) {
        co_return;
    }
    if (ItemCountElementUIBehaviour* gone = after->prevItemCountUI.Get()) {
        gone->gameObject().SetActive(false);
    }
    fws::WidgetAlpha(after->itemCountUI.Get(), 1.0f);
    // This routine ends right after: forgotten, not stopped; its fades are done.
    after->changeCoroutine = {};
    after->m_Fades.clear();
}

void FortuneWheelElementUIBehaviour::UpdateParticleScale(float k) {
    particleMultiplier = k;
    const float scale = defaultParticleScale * k;
    for (const auto& ref : animatedBonusParticlesList) {
        if (engine::CanvasParticleSystem* particles = ref.Get()) {
            if (engine::Transform* transform = engine::Transform::Of(particles->gameObject())) {
                transform->SetLocalScale(engine::Vector3{scale, scale, scale});
            }
        }
    }
}
