/*
 * Binds a list cell to a co-op's row of the open race panel and draws its logo, place, cup and
 * points bubble. The list's number picks the row, elementData hooks the cell to the callbacks of
 * that row and its boat, and boat updates then move the bubble. Cells can be given other rows, so
 * updates are checked against the entry now shown. A tap trades the event window for the co-op's
 * info window, whose closing brings the Derby tab back.
 */
#include "src/coop/event/CoopEventDerbyCoopIconElementUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "src/coop/event/CoopEventDerbyPanelData.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopInfoUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRect2DimensionUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

int Digits(int points) {
    int digits = 1;
    // Widened before the sign is turned, as the smallest int has no positive int counterpart. A
    // minus sign is not counted, and 0 has one digit.
    for (long long v = points < 0 ? -static_cast<long long>(points) : points; v >= 10; v /= 10) {
        ++digits;
    }
    return digits;
}

void FaceLeft(engine::Transform& t, bool left) {
    // Mirrors through the x scale alone, which drops any other x scale the transform had; y and z
    // are kept.
    const engine::Vector3 s = t.localScale();
    t.SetLocalScale({left ? -1.0f : 1.0f, s.y, s.z});
}

}  // namespace

float CoopEventDerbyCoopIconElementUIBehaviour::BubbleTextWidth(int points) {
    // Fixed at 60 below 1000, then 20 a digit: 1000 takes 80 and 12345 takes 100. BubbleWidth adds
    // 30 to either, so the two must change together.
    return points >= 1000 ? 20.0f * static_cast<float>(Digits(points)) : 60.0f;
}

float CoopEventDerbyCoopIconElementUIBehaviour::BubbleWidth(int points) {
    return points >= 1000 ? BubbleTextWidth(points) + 30.0f : 90.0f;
}

void CoopEventDerbyCoopIconElementUIBehaviour::Initialize(ScrollRect2DimensionUIBehaviour* scrollRectUI) {
    ScrollRect2DimensionElementUIBehaviour::Initialize(scrollRectUI);
    scrollView2D = engine::Ref<ScrollRect2DimensionUIBehaviour>(scrollRectUI);
    InitButton();
}

void CoopEventDerbyCoopIconElementUIBehaviour::InitButton() {
    if (engine::Button* button = coopImageButton.Get()) {
        engine::Ref<CoopEventDerbyCoopIconElementUIBehaviour> self(this);
        // The subscription is held in a member so that it lasts beyond this call; calling
        // InitButton again replaces it.
        m_Click = button->onClick().Subscribe([self] {
            if (auto* icon = self.Get()) {
                icon->OnCoopImageButtonClick();
            }
        });
    }
}

void CoopEventDerbyCoopIconElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRect2DimensionElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    CoopEventDerbyPanelUIBehaviour* panel = CoopEventDerbyPanelUIBehaviour::openPanel();
    // With no open panel, or a number outside its list, the cell keeps the row it had.
    if (panel == nullptr || m_RealNumber < 0 || m_RealNumber >= static_cast<int>(panel->coopElementList.size())) {
        return;
    }
    elementData(panel->coopElementList[static_cast<std::size_t>(m_RealNumber)]);
}

bool CoopEventDerbyCoopIconElementUIBehaviour::Shows(const Entry& entry) const {
    // A row the cell has left still holds callbacks to it, and this comparison drops their
    // updates. It is also false for an empty entry, so callers may read the entry once it has
    // passed.
    return m_ElementData && entry && m_ElementData->ranking == entry;
}

void CoopEventDerbyCoopIconElementUIBehaviour::elementData(const std::shared_ptr<Row>& row) {
    if (!row) {
        return;
    }
    // Stored before the callbacks are set and before UpdateCoopPosition below, since Shows
    // compares against it and would turn the first update away.
    m_ElementData = row;
    const Entry& entry = row->ranking;
    if (engine::Image* image = coopImage.Get(); image && entry && entry->coopData) {
        image->SetSprite(entry->coopData->logo.sprite());
    }
    engine::Ref<CoopEventDerbyCoopIconElementUIBehaviour> self(this);
    row->OnUpdateCoopPosition = [self](const Entry& e) {
        if (auto* icon = self.Get()) {
            icon->UpdateCoopPosition(e);
        }
    };
    // A row may have no boat data; the bubble is then drawn for 0 points with the boat at 0.
    if (const auto& boat = row->animatedData) {
        boat->OnUpdateAnimatedElementPosition = [self](const Entry& e) {
            if (auto* icon = self.Get()) {
                icon->OnUpdateAnimatedElementPosition(e);
            }
        };
        boat->OnStartAnimateMove = [self](int points, const Entry& e) {
            if (auto* icon = self.Get()) {
                icon->OnStartAnimatedElementMoveAnimation(points, e);
            }
        };
        if (boat->OnUpdateCoopElement) {
            boat->OnUpdateCoopElement(entry);
        }
    }
    UpdateCoopPosition(entry);
}

void CoopEventDerbyCoopIconElementUIBehaviour::UpdateCoopPosition(const Entry& entry) {
    if (!Shows(entry)) {
        return;
    }
    BuiltInLook::SetText(positionText.Get(), std::to_string(entry->regattaPosition));
    BuiltInLook::SetText(pointsText.Get(), std::to_string(entry->regattaPointsIgnoreAnimatedTaskPoints));
    OnUpdateAnimatedElementPosition(entry);
}

void CoopEventDerbyCoopIconElementUIBehaviour::OnUpdateAnimatedElementPosition(const Entry& entry) {
    if (!Shows(entry)) {
        return;
    }
    const auto& boat = m_ElementData->animatedData;
    const int points = boat ? boat->currentPoints : 0;
    if (engine::RectTransform* bubble = pointsPanel.Get()) {
        CoopEventDerbyPanelUIBehaviour* panel = CoopEventDerbyPanelUIBehaviour::openPanel();
        ScrollRect2DimensionUIBehaviour* track = panel ? panel->otherCoopAnimatedScrollRect2D.Get() : nullptr;
        const float t = track ? track->contentOffset2DNT().x : 0.0f;
        const float b = (boat ? boat->pos.x : 0.0f) + 220.0f;
        const float bubbleWidth = BubbleWidth(points);
        float x = 0;
        bool left = false;
        // With the default phases and b + t as the boat's place in view: below 375 the bubble is
        // pinned at 135, past 1755 it is pinned at 1385 facing left, and between them it follows
        // the boat. For a bubble 90 wide the turn comes past 1535: 1400 puts it at 1160 facing
        // right, 1600 at 1230 facing left. The pins meet the moving parts, as 375 - 240 is 135 and
        // 1755 - 370 is 1385. The phase4 test must precede the phase3 one, which would also catch
        // those boats and let the bubble run on past 1385.
        if (b - static_cast<float>(phase1) < -t) {
            x = 135;
        } else if (b - static_cast<float>(phase4) + t > 1385) {
            x = 1385;
            left = true;
        } else if (b - static_cast<float>(phase3) + t > 1385 - bubbleWidth) {
            x = b + t - static_cast<float>(phase3_width);
            left = true;
        } else {
            x = b + t - static_cast<float>(phase2);
        }
        PlaceBubble(bubble, pointsText.Get(), x, left, points);
    }
    // The number comes from the boat, not from the standings, so it changes along with the boat's
    // currentPoints.
    BuiltInLook::SetText(pointsText.Get(), std::to_string(points));
    ShowCup(cupBackground.Get(), cupImage.Get(), entry->regattaPosition);
}

void CoopEventDerbyCoopIconElementUIBehaviour::PlaceBubble(engine::RectTransform* bubble, engine::Text* text, float x,
                                                          bool left, int points) {
    if (bubble == nullptr) {
        return;
    }
    const float textWidth = BubbleTextWidth(points);
    bubble->SetAnchoredPosition({x, bubble->anchoredPosition().y});
    bubble->SetSizeDelta({BubbleWidth(points), bubble->sizeDelta().y});
    FaceLeft(*bubble, left);
    if (text != nullptr) {
        auto* rt = engine::RectTransform::Of(text->gameObject());
        // The text is flipped as well as the bubble around it, so the two mirrorings cancel and
        // the digits read the right way. The flip turns the text about its pivot, which is why its
        // x moves by its own width: 20 becomes 80 for a text 60 wide.
        rt->SetAnchoredPosition({left ? textWidth + 20.0f : 20.0f, rt->anchoredPosition().y});
        rt->SetSizeDelta({textWidth, rt->sizeDelta().y});
        FaceLeft(*rt, left);
    }
}

void CoopEventDerbyCoopIconElementUIBehaviour::ShowCup(engine::GameObject* cupBackground, engine::Image* cupImage,
                                                      int place) {
    if (cupBackground == nullptr) {
        return;
    }
    // Places start at 1, so the 0 passed for a missing entry hides the cup. Place 2 loads
    // ui_coop_event_cup_2.
    const bool podium = place >= 1 && place <= 3;
    cupBackground->SetActive(podium);
    if (podium && cupImage != nullptr) {
        cupImage->SetSprite(MainManager::LoadSpriteIcon("ui_coop_event_cup_" + std::to_string(place), true));
    }
}

void CoopEventDerbyCoopIconElementUIBehaviour::OnStartAnimatedElementMoveAnimation(int points, const Entry& entry) {
    if (Shows(entry)) {
        StartRoutine(FlyingTextTask(points, entry));
    }
}

engine::Vector2 CoopEventDerbyCoopIconElementUIBehaviour::GetLocalPosition(engine::Vector2 pos,
                                                                          engine::RectTransform* current,
                                                                          engine::RectTransform* maxParent) {
    // Climbs from current towards maxParent, turning the point into the next parent's space at
    // each step: (10, 5) inside a rect at (100, 20) with scale 2 becomes (120, 30). The scale and
    // position of maxParent itself are left out, and rotation is not considered. If maxParent is
    // not met, the climb ends where there is no parent rect.
    while (current != nullptr && current != maxParent) {
        const engine::Vector3 p = current->localPosition();
        const engine::Vector3 s = current->localScale();
        pos = {p.x + s.x * pos.x, p.y + s.y * pos.y};
        current = current->parentRect();
    }
    return pos;
}

engine::Routine CoopEventDerbyCoopIconElementUIBehaviour::FlyingTextTask(int points, Entry /*entry*/) {
    // The bubble is measured at the end of the frame, after this frame's moves. The objects are
    // looked up after the wait, not before, because the window may have closed meanwhile.
    co_await engine::EndOfFrame();
    engine::RectTransform* bubble = pointsPanel.Get();
    CoopEventDerbyPanelUIBehaviour* panel = CoopEventDerbyPanelUIBehaviour::openPanel();
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui ? ui->hudUI.Get() : nullptr;
    engine::RectTransform* parent = panel ? panel->addedPointsTransform.Get() : nullptr;
    if (bubble == nullptr || hud == nullptr || parent == nullptr) {
        co_return;
    }
    const engine::Vector3 local = bubble->localPosition();
    // The bubble's local position is already in its parent's space, so the climb starts at the
    // parent; starting at the bubble would count its position twice.
    engine::Vector2 offset = GetLocalPosition({local.x, local.y}, bubble->parentRect(), panel->panelTransform.Get());
    const engine::Vector3 added = parent->localPosition();
    // Goes from the panel's space to that of addedPointsTransform. Subtracting the position is
    // enough only while that transform is an unscaled, unrotated direct child of panelTransform.
    offset = {offset.x - added.x, offset.y - added.y};
    const std::string text = LocalizationManager::GetText("UI_OBJECT_FLYUP_TEXT_COOP_EVENT_ADD_POINT", points);
    const engine::Vector2 outline = FlyingTextBehaviour::defaultOutlineEffectDistance();
    hud->InstateFlyingWithOffsetAndOutline(text, &bubble->gameObject(), offset, FlyingTextBehaviour::defaultTextColor(),
                                           FlyingTextBehaviour::defaultOutlineColor(), outline * 3.0f, 50, 2.0f,
                                           parent);
}

void CoopEventDerbyCoopIconElementUIBehaviour::OnCoopImageButtonClick() {
    if (!m_ElementData || !m_ElementData->ranking) {
        return;
    }
    // The curtain stays up for the info window that takes the event window's
    // place; when none opens, the event window stays and the flag as it was.
    const bool blocked = MainManager::block_curtain_hide;
    MainManager::block_curtain_hide = true;
    // The info window may close after this icon is gone, so its callback tests the Ref first.
    engine::Ref<CoopEventDerbyCoopIconElementUIBehaviour> self(this);
    const bool opened = CoopInfoUIBehaviour::Set(
        m_ElementData->ranking->coopData, true,
        [self] {
            if (auto* icon = self.Get()) {
                icon->OnCoopInfoHideCallback();
            }
        },
        false);
    if (!opened) {
        MainManager::block_curtain_hide = blocked;
        return;
    }
    // Hidden only once the info window has opened, so a failed opening never leaves the player
    // with neither.
    if (CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current()) {
        if (BaseUIBehaviour* base = window->baseUI.Get()) {
            base->Hide();
        }
    }
}

void CoopEventDerbyCoopIconElementUIBehaviour::OnCoopInfoHideCallback() {
    MainManager::block_curtain_hide = true;
    if (CoopEventDerbyPanelUIBehaviour* panel = CoopEventDerbyPanelUIBehaviour::openPanel()) {
        // Set before Show, so that the flag is already up when the Derby tab comes back.
        panel->dontReset = true;
    }
    CoopEventUIBehaviour::Show(CoopEventUIBehaviour::SelectedTab::Derby);
}
