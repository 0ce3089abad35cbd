/*
 * Keeps a race row and its kite in step. Set stores the standings entry and hands its logo to
 * both, so the kite must be connected first to get its sail and boat look. ConnectToKite hooks the
 * row to the kite's callbacks: a boat move redraws the bubble, the points and the cup, and a gain
 * sends up a flying text. UpdateCoopPosition moves row and kite to a place and ends with the same
 * redraw.
 */
#include "src/coop/event/CoopEventDerbyCoopElementUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "src/coop/event/CoopEventDerbyCoopIconElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyKiteElementUIBehaviour.h"
#include "src/coop/event/CoopEventRanking.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRect2DimensionUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using DerbyIcon = CoopEventDerbyCoopIconElementUIBehaviour;

}  // namespace

void CoopEventDerbyCoopElementUIBehaviour::Set(const Entry& entry) {
    // Stored even when it is empty or has no co-op data; the logos and the boat then stay as they
    // were, and later readers test the entry again.
    coopRanking = entry;
    if (!entry || !entry->coopData) {
        return;
    }
    const auto& logo = entry->coopData->logo;
    if (engine::Image* image = coopImage.Get()) {
        image->SetSprite(logo.sprite());
    }
    if (CoopEventDerbyKiteElementUIBehaviour* kite = kiteObject.Get()) {
        if (engine::Image* sail = kite->coopImage.Get()) {
            sail->SetSprite(logo.sprite());
        }
        kite->updateBoatByCoopFlag(logo.localeTitle);
    }
}

void CoopEventDerbyCoopElementUIBehaviour::ConnectToKite(CoopEventDerbyKiteElementUIBehaviour* kite) {
    kiteObject = engine::Ref<CoopEventDerbyKiteElementUIBehaviour>(kite);
    if (kite == nullptr) {
        return;
    }
    // The callbacks are kept by the kite and may run when the row can no longer be reached, so
    // they go through a Ref and do nothing when it gives null.
    engine::Ref<CoopEventDerbyCoopElementUIBehaviour> self(this);
    kite->OnUpdatePosition = [self] {
        if (auto* row = self.Get()) {
            row->OnUpdateKitePostion();
        }
    };
    kite->OnStartAnimateMove = [self](int points) {
        if (auto* row = self.Get()) {
            row->OnStartKiteMoveAnimation(points);
        }
    };
}

void CoopEventDerbyCoopElementUIBehaviour::UpdateCoopPosition(int position) {
    if (position < 0) {
        return;
    }
    if (engine::RectTransform* row = elementRectTransform.Get()) {
        // Places grow downward from 0, so place 3 stands at minus three margins; x is kept.
        row->SetAnchoredPosition(
            {row->anchoredPosition().x,
             -static_cast<float>(CoopEventDerbyPanelUIBehaviour::positionYMargin * position)});
    }
    if (CoopEventDerbyKiteElementUIBehaviour* kite = kiteObject.Get()) {
        kite->UpdateCoopPosition(position);
    }
    if (coopRanking) {
        BuiltInLook::SetText(positionText.Get(), std::to_string(coopRanking->regattaPosition));
        BuiltInLook::SetText(pointsText.Get(),
                             std::to_string(coopRanking->regattaPointsIgnoreAnimatedTaskPoints));
    }
    OnUpdateKitePostion();
}

void CoopEventDerbyCoopElementUIBehaviour::OnUpdateKitePostion() {
    const CoopEventDerbyKiteElementUIBehaviour* kite = kiteObject.Get();
    const int points = kite != nullptr ? kite->currentPoints : 0;
    if (engine::RectTransform* bubble = pointsPanel.Get()) {
        const engine::RectTransform* boat = kite != nullptr ? kite->BoatObject.Get() : nullptr;
        const ScrollRect2DimensionUIBehaviour* view = scrollView.Get();
        const float t = view != nullptr ? view->contentOffset2DNT().x : 0.0f;
        const float b = (boat != nullptr ? boat->anchoredPosition().x : 0.0f) + 220.0f;
        float x = 0;
        bool left = false;
        // b + t is where the boat stands in the scrolled view. With t at 0 and points under 1000
        // (a bubble 90 wide), a boat at x 500 gives 720 and a bubble at 470; at x 1100 it gives
        // 1320, past 1295, so the bubble turns left at 1170. Past 1535 it is pinned at 1385, which
        // is also 1535 - 150, so it does not jump there.
        if (b < -t) {
            x = 135;
        } else if (b + t > 1535) {
            x = 1385;
            left = true;
        } else if (b + t > 1385 - DerbyIcon::BubbleWidth(points)) {
            x = b + t - 150;
            left = true;
        } else {
            x = b + t - 250;
        }
        DerbyIcon::PlaceBubble(bubble, pointsText.Get(), x, left, points);
    }
    BuiltInLook::SetText(pointsText.Get(), std::to_string(points));
    DerbyIcon::ShowCup(cupBackground.Get(), cupImage.Get(), coopRanking ? coopRanking->regattaPosition : 0);
}

void CoopEventDerbyCoopElementUIBehaviour::OnStartKiteMoveAnimation(int points) {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    engine::RectTransform* bubble = pointsPanel.Get();
    if (hud == nullptr || bubble == nullptr) {
        return;
    }
    hud->InstateFlyingWithOffset(
        LocalizationManager::GetText("UI_OBJECT_FLYUP_TEXT_COOP_EVENT_ADD_POINT", points),
        &bubble->gameObject(), 42, 2.0f);
}
