#include "src/events/competitions/CompetitionWheelElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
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

void CompetitionWheelElementUIBehaviour::Awake() {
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

void CompetitionWheelElementUIBehaviour::StopChange() {
    StopOnRegistry(changeCoroutine);
    for (engine::RoutineHandle& fade : m_Fades) {
        StopOnRegistry(fade);
    }
}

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
        changeCoroutine = ui->StartRoutine(ChangeItemCoroutine());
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
    const engine::Ref<CompetitionWheelElementUIBehaviour> self(this);
    UIManager* ui = UIManager::Singleton();
    {
        ItemCountElementUIBehaviour* previous = prevItemCountUI.Get();
        ItemCountElementUIBehaviour* current = itemCountUI.Get();
        SetWidgetAlpha(previous, 1.0f);
        SetWidgetAlpha(current, 0.0f);
        const auto text = [](ItemCountElementUIBehaviour* w) {
            return w != nullptr ? engine::Ref<engine::Text>(w->countText) : engine::Ref<engine::Text>();
        };
        const auto image = [](ItemCountElementUIBehaviour* w) {
            return w != nullptr ? engine::Ref<engine::Graphic>(w->itemImage.Get()) : engine::Ref<engine::Graphic>();
        };
        if (ui != nullptr) {
            m_Fades[0] = ui->StartRoutine(Tween::AlphaText(kChangeSeconds, text(previous), alphaEasyingOff));
            m_Fades[1] = ui->StartRoutine(Tween::Alpha(kChangeSeconds, image(previous), alphaEasyingOff));
            m_Fades[2] = ui->StartRoutine(Tween::AlphaText(kChangeSeconds, text(current), alphaEasyingOn));
            m_Fades[3] = ui->StartRoutine(Tween::Alpha(kChangeSeconds, image(current), alphaEasyingOn));
        }
    }
    const engine::RoutineHandle last = self ? self->m_Fades[3] : engine::RoutineHandle{};
    co_await engine::WaitUntil([self, last] { return !self || !engine::RoutineScheduler::IsRunning(last); });
    CompetitionWheelElementUIBehaviour* slot = self.Get();
    if (slot == nullptr) {
        co_return;
    }
    if (ItemCountElementUIBehaviour* previous = slot->prevItemCountUI.Get()) {
        previous->gameObject().SetActive(false);
    }
    SetWidgetAlpha(slot->itemCountUI.Get(), 1.0f);
    slot->m_Fades = {};
    slot->changeCoroutine = {};
}
