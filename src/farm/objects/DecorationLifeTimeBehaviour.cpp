/*
 * Gives a decoration an end time and, once it is reached, announces the end in a dialog and
 * removes the object. data and OnBought set removeTs and wake the component; Update then sleeps
 * until shortly before that time. When the dialog hides, its callback runs OnRemove. The shop
 * record and the tile stay with the DecorationBehaviour, so the info must be set before data or
 * OnBought, which read the lifetime from it.
 */
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"

#include <algorithm>

#include "engine/core/DueTimeQueue.h"
#include "engine/core/GameObject.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/FarmPopUpReadiness.h"
#include "src/farm/storage/StoreManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/MessageDialogByDataUIBehaviour.h"
#include "src/ui/UIManager.h"

void DecorationLifeTimeBehaviour::Awake() {
    if (!decorationBehaviour) {
        decorationBehaviour = gameObject().GetComponent<DecorationBehaviour>();
    }
}

const DecorationBehaviour::Info& DecorationLifeTimeBehaviour::info() const {
    // A static empty record lets the function return a valid reference even without a decoration.
    static const DecorationBehaviour::Info none;
    const DecorationBehaviour* decoration = decorationBehaviour.Get();
    return decoration != nullptr ? decoration->info() : none;
}

void DecorationLifeTimeBehaviour::info(const DecorationBehaviour::Info& value) {
    if (DecorationBehaviour* decoration = decorationBehaviour.Get()) {
        decoration->info(value);
        if (decoration->mapObjectBehaviour) {
            decoration->mapObjectBehaviour->UpdateShadowScale();
        }
    }
}

DecorationBehaviour::Data DecorationLifeTimeBehaviour::data() const {
    const DecorationBehaviour* decoration = decorationBehaviour.Get();
    DecorationBehaviour::Data record = decoration != nullptr ? decoration->data() : DecorationBehaviour::Data{};
    // The build time kept here overrides the decoration's own.
    record.build_ts = buildTs;
    return record;
}

void DecorationLifeTimeBehaviour::data(const DecorationBehaviour::Data& record) {
    if (DecorationBehaviour* decoration = decorationBehaviour.Get()) {
        decoration->data(record);
    }
    buildTs = record.build_ts;
    const double lifeTime = info().lifeTime;
    // With a lifetime of 0 removeTs isn't touched, and 0 there means no end. A build time of 1000
    // and a lifetime of 86400 give 87400.
    if (lifeTime > 0) {
        removeTs = record.build_ts + lifeTime;
    }
    engine::DueTimeQueue::WakeNow(this);
}

void DecorationLifeTimeBehaviour::OnBought(double build_ts) {
    buildTs = build_ts;
    if (DecorationBehaviour* decoration = decorationBehaviour.Get()) {
        DecorationBehaviour::Data record = decoration->data();
        record.build_ts = build_ts;
        // False keeps the bought object on its spot, as it is already placed.
        decoration->SetData(record, false);
    }
    const double lifeTime = info().lifeTime;
    if (lifeTime > 0) {
        // Here the life counts from the present clock, not from build_ts as it does for a loaded
        // record.
        removeTs = TimeManager::currentTime() + lifeTime;
    }
    engine::DueTimeQueue::WakeNow(this);
}

void DecorationLifeTimeBehaviour::OnEnable() {
    // Back in the hierarchy it looks at the clock at once.
    SetUpdateWanted(true);
}

void DecorationLifeTimeBehaviour::Update() {
    removeLeftTime = std::max(removeTs - TimeManager::currentTime(), 0.0);
    if (removeTs == 0 || m_Removing) {
        // Nothing happens by the clock: a record or a buy that gives it a
        // life wakes it.
        SetUpdateWanted(false);
        return;
    }
    if (removeLeftTime > 0) {
        // Wakes a little ahead of time, so the last moments are checked by ordinary updates.
        engine::DueTimeQueue::WakeAt(this, removeTs - engine::DueTimeQueue::kEarly);
        return;
    }
    // Its time is up: it asks every frame until the farm is free for the
    // dialog, as nothing tells it when.
    if (!FarmPopUpReadiness::IsReady()) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    MessageDialogByDataUIBehaviour* dialog = ui != nullptr ? ui->messageDialogByDataUI.Get() : nullptr;
    // With no dialog to show, m_Removing stays false, and the next update tries again.
    if (dialog == nullptr) {
        return;
    }
    // Set before the dialog is filled, so that it is asked for once; the next update sees the flag
    // and goes to sleep.
    m_Removing = true;
    const std::string& name_id = info().name_id;
    const std::string name = LocalizationManager::GetTextByNameId(name_id);
    MessageDialogByDataUIBehaviour::Data notice;
    notice.header = name;
    notice.description = LocalizationManager::GetText("DISAPPEAR_BUILDING_WINDOW_DESC", name);
    notice.okText = LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK");
    notice.backButton2 = true;
    notice.sprite = MainManagerSprites::LoadSpriteIcon(name_id, true);
    notice.descFontSize = kDialogFontSize;
    // The dialog may outlast the decoration, so the callback holds a Ref and does nothing once its
    // target is gone.
    const engine::Ref<DecorationLifeTimeBehaviour> self(this);
    notice.HideCallback = [self] {
        if (DecorationLifeTimeBehaviour* decoration = self.Get()) {
            decoration->OnRemove();
        }
    };
    dialog->SetData(std::move(notice));
}

void DecorationLifeTimeBehaviour::OnRemove() {
    DecorationBehaviour* decoration = decorationBehaviour.Get();
    MapObjectBehaviour* mapObject = decoration != nullptr ? decoration->mapObjectBehaviour.Get() : nullptr;
    if (mapObject == nullptr) {
        return;
    }
    // The sale comes first because it needs the map object, which Remove then takes off the map.
    StoreManager::Sell(mapObject, std::nullopt, false, false);
    mapObject->Remove();
}
