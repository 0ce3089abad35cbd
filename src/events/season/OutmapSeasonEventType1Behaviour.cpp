/*
 * Reads the type-1 event's prize prices and tree yield from JSON, announces that a prize can be
 * exchanged, and keeps a ground picture with the building. Prices come from two number fields, and
 * each one above 0 becomes one material item. The building side is a set of overrides: one builds
 * the ground picture, one destroys it, and when the time is over one sets the state to Completed
 * and another reloads the order board.
 */
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"

#include "engine/core/GameObject.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"

// "cost" in the board material, then "cost_2" in the tree material, each when above 0.
template <>
std::vector<MainManager::Item> OutmapSeasonEventReward<1>::ReadPrice(const engine::JSONNode& prize) {
    // With cost 5 and cost_2 0 the list holds a single entry of 5. With neither above 0 it is
    // empty, and the prize row then keeps its exchange closed.
    std::vector<MainManager::Item> price;
    if (const int cost = prize["cost"].AsInt(); cost > 0) {
        price.emplace_back("material_season_event_from_board_orders", cost);
    }
    if (const int cost = prize["cost_2"].AsInt(); cost > 0) {
        price.emplace_back("material_season_event_from_trees", cost);
    }
    return price;
}

// The misspelt key first: where both are named the second wins.
void OutmapSeasonEventType1Data::ReadOwn(const engine::JSONNode& entry, bool) {
    // A count that is not above 0 is ignored, so the field's default of 1 stays when neither key
    // gives one.
    for (const char* key : {"canldes_per_tree", "candles_per_tree"}) {
        if (const int count = entry[key].AsInt(); count > 0) {
            material_from_trees_count = count;
        }
    }
}

void OutmapSeasonEventType1Behaviour::NoteGoalChange() {
    UIManager* ui = UIManager::Singleton();
    if (HudNotificationManager* toasts = ui != nullptr ? ui->hudNotificationManager.Get() : nullptr) {
        toasts->AddNotification(MainManagerSprites::LoadSpriteIcon("outmap_season_event_type_1", true),
                                LocalizationManager::GetText(
                                    SeasonEventManager::Locales().locale_type_1_ready_to_exchange_text),
                                nullptr);
    }
    // The building re-checks even when there was no UI to take the toast.
    if (OutmapSeasonEventBehaviour* building = Standing(1)) {
        building->CheckIsActive();
    }
}

void OutmapSeasonEventType1Behaviour::CreateExtraContent() {
    // An existing picture is kept, so a repeated call does not build a second one.
    if (!groundObject && !groundParam.shadow_name.empty()) {
        groundObject = BuildPicture(groundPrefab, groundParam, true);
    }
}

void OutmapSeasonEventType1Behaviour::RemoveExtraContent() {
    if (engine::GameObject* ground = groundObject.Get()) {
        engine::Object::Destroy(ground);
    }
    // Emptied because CreateExtraContent builds a new picture only while this is unset.
    groundObject = nullptr;
}

void OutmapSeasonEventType1Behaviour::OnTimeOver() { m_State = State::Completed; }

// Its orders lose the event material.
void OutmapSeasonEventType1Behaviour::AfterTimeOver() { OrderBoardBehaviour::LoadData(0); }
