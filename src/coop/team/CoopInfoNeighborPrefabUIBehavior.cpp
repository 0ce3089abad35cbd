/*
 * Runs the body of the neighbour's co-op window around one CoopInfoCard. Initialize builds the
 * card if needed and wires it, AfterInitialize scales it, and Set then fills it and resets the
 * member popup.
 */
#include "src/coop/team/CoopInfoNeighborPrefabUIBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/coop/team/CoopInfoWindowLook.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/coop/team/CoopWindowScale.h"
#include "src/ui/BuiltInLook.h"

CoopHouseBehaviour::UserPtr CoopInfoNeighborPrefabUIBehavior::m_CoopUser() {
    const auto& membership = CoopHouseBehaviour::data;
    return membership != nullptr ? membership->CurrentCoopUser() : nullptr;
}

void CoopInfoNeighborPrefabUIBehavior::Initialize(const InitData& data) {
    // A template brings only the body's frame; its card is built here.
    if (!card.coopTitleText) {
        // Has to come before InitializeCard, which writes to the card's labels and searches the
        // children for cups.
        CoopInfoWindowLook::BuildBody(*this);
    }
    BaseWindowPrefabUIBehaviour::Initialize(data);
    card.needShowParticipanceInEvent = false;
    // This call also applies the canvas scale, which the lines below set back to 1 until
    // AfterInitialize applies it again.
    card.InitializeCard(gameObject());
    // The template's frame is scaled by AfterInitialize, once the window took it in.
    if (engine::RectTransform* body = card.windowPanel.Get()) {
        body->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void CoopInfoNeighborPrefabUIBehavior::AfterInitialize() {
    CoopWindowScale::Apply(card.windowPanel.Get());
}

void CoopInfoNeighborPrefabUIBehavior::Set(const CoopHouseBehaviour::CoopDataPtr& coopData) {
    if (engine::RectTransform* panel = card.mainPanel.Get()) {
        // Hidden only while the values change: SetCard, reached through SetBase, shows the panel
        // again as its last step.
        panel->gameObject().SetActive(false);
    }
    SetBase(coopData);
    if (CoopUserActionsPopupUIBehaviour* popup = CoopUserActionsPopupUIBehaviour::Current()) {
        popup->ResetParams();
    }
}

void CoopInfoNeighborPrefabUIBehavior::SetBase(const CoopHouseBehaviour::CoopDataPtr& coopData) {
    card.SetCard(coopData);
    if (engine::Button* join = joinButton.Get()) {
        join->gameObject().SetActive(false);
    }
}
