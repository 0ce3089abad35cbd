#include "src/events/competitions/CompetitionWheelElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/services/Tween.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

// A slot made from a template finds its two item widgets by name: each an
// object with an "Icon" picture and a "Count" text.
engine::Ref<ItemCountElementUIBehaviour> Widget(engine::GameObject& root, const char* name) {
    engine::GameObject* object = EventWindowParts::FindObject(root, name);
    if (object == nullptr) {
        return {};
    }
    ItemCountElementUIBehaviour* widget = object->GetComponent<ItemCountElementUIBehaviour>();
    if (widget == nullptr) {
        widget = object->AddComponent<ItemCountElementUIBehaviour>();
    }
    if (!widget->itemImage) {
        widget->itemImage = EventWindowParts::Find<engine::Image>(*object, "Icon");
    }
    if (!widget->countText) {
        widget->countText = EventWindowParts::Find<engine::Text>(*object, "Count");
    }
    return widget;
}

void StopOnRegistry(engine::RoutineHandle& handle) {
    if (handle.IsValid()) {
        if (UIManager* ui = UIManager::Singleton()) {
            ui->StopRoutine(handle);
        }
        handle = {};
    }
}

}  // namespace

void CompetitionWheelElementUIBehaviour::Awake() { BindParts(); }

void CompetitionWheelElementUIBehaviour::BindParts() {
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    engine::GameObject& root = gameObject();
    if (!rectTransform) {
        rectTransform = engine::RectTransform::Find(root);
    }
    if (!itemCountUI) {
        itemCountUI = Widget(root, "Item");
    }
    if (!prevItemCountUI) {
        prevItemCountUI = Widget(root, "PrevItem");
    }
    if (!itemImageRT) {
        if (ItemCountElementUIBehaviour* item = itemCountUI.Get(); item != nullptr && item->itemImage) {
            itemImageRT = engine::RectTransform::Find(item->itemImage->gameObject());
        }
    }
    if (ItemCountElementUIBehaviour* previous = prevItemCountUI.Get()) {
        previous->gameObject().SetActive(false);
    }
}

void CompetitionWheelElementUIBehaviour::OnDestroy() { StopChange(); }

void CompetitionWheelElementUIBehaviour::Initialize(ICompetitionWheelUI* wheel, engine::Component* host, int index) {
    // A slot of a panel not shown yet has had no Awake.
    BindParts();
    parentWheel = wheel;
    m_Host = host;
    virtualNumber = index;
}

void CompetitionWheelElementUIBehaviour::SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic != nullptr) {
        engine::Color colour = graphic->color();
        colour.a = alpha;
        graphic->SetColor(colour);
    }
}

void CompetitionWheelElementUIBehaviour::SetWidgetAlpha(ItemCountElementUIBehaviour* widget, float alpha) {
    if (widget != nullptr) {
        SetAlpha(widget->itemImage.Get(), alpha);
        SetAlpha(widget->countText.Get(), alpha);
    }
}

void CompetitionWheelElementUIBehaviour::StopChange() { StopOnRegistry(changeCoroutine); }

void CompetitionWheelElementUIBehaviour::UpdateElement(bool immediate) {
    // A host that went answers nothing any more.
    const MainManager::Item* record = parentWheel != nullptr && m_Host ? parentWheel->GetItem(virtualNumber) : nullptr;
    if (record == lastRecord && (record != nullptr) == lastItem.has_value()) {
        return;
    }
    StopChange();
    ItemCountElementUIBehaviour* current = itemCountUI.Get();
    ItemCountElementUIBehaviour* previous = prevItemCountUI.Get();
    const std::optional<MainManager::Item> incoming =
        record != nullptr ? std::optional<MainManager::Item>(*record) : std::nullopt;
    const auto show = [current, &incoming] {
        if (current == nullptr) {
            return;
        }
        if (incoming) {
            current->gameObject().SetActive(true);
        }
        current->SetItem(incoming);
    };
    if (!lastItem || immediate) {
        if (previous != nullptr) {
            previous->gameObject().SetActive(false);
        }
        SetWidgetAlpha(current, 1.0f);
        lastItem = incoming;
        lastRecord = record;
        show();
        return;
    }
    if (previous != nullptr) {
        previous->gameObject().SetActive(true);
        previous->SetItem(lastItem);
    }
    lastItem = incoming;
    lastRecord = record;
    show();
    if (UIManager* ui = UIManager::Singleton()) {
        const engine::RoutineHandle started = ui->StartRoutine(ChangeItemCoroutine());
        changeCoroutine = engine::RoutineScheduler::IsRunning(started) ? started : engine::RoutineHandle{};
    }
    if (!changeCoroutine.IsValid()) {
        // Nobody to run the fade: the new item at once.
        if (previous != nullptr) {
            previous->gameObject().SetActive(false);
        }
        SetWidgetAlpha(current, 1.0f);
    }
}

engine::Routine CompetitionWheelElementUIBehaviour::ChangeItemCoroutine() {
    SetWidgetAlpha(prevItemCountUI.Get(), 1.0f);
    SetWidgetAlpha(itemCountUI.Get(), 0.0f);
    const engine::Ref<CompetitionWheelElementUIBehaviour> self(this);
    // The four fades share one clock: the outgoing picture and count along
    // alphaEasyingOff, the incoming ones along alphaEasyingOn.
    auto fade = [self](float t) {
        if (CompetitionWheelElementUIBehaviour* slot = self.Get()) {
            SetWidgetAlpha(slot->prevItemCountUI.Get(), slot->alphaEasyingOff.Evaluate(t));
            SetWidgetAlpha(slot->itemCountUI.Get(), slot->alphaEasyingOn.Evaluate(t));
        }
    };
    auto done = [self] {
        CompetitionWheelElementUIBehaviour* slot = self.Get();
        if (slot == nullptr) {
            return;
        }
        if (ItemCountElementUIBehaviour* previous = slot->prevItemCountUI.Get()) {
            previous->gameObject().SetActive(false);
        }
        SetWidgetAlpha(slot->itemCountUI.Get(), 1.0f);
        // The routine calling this ends right after: forget it, do not stop it.
        slot->changeCoroutine = {};
    };
    return Tween::Base(kChangeSeconds, std::move(fade), std::nullopt, std::move(done));
}
