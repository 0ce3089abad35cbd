// The radial menu's info panel: its layout, its per-frame refresh of the
// timers and the price, the ruby speed-up by the tag's row and the chaining of
// a crop's speed-up to the next growing field of that crop.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/MapObjectSpeedupByAdData.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using engine::Vector2;

// Clamped at zero so callers can test for "still running" with a plain > 0: a ts of 100 read at
// time 130 gives 0, not -30. The fraction of a second is kept; the price rounds it down later.
double SecondsTo(double ts) {
    const double left = ts - TimeManager::time();
    return left > 0 ? left : 0;
}

// The component on the pressed object itself wins over one found among its children.
const BaseMapObjectBehaviour* BaseOf(const engine::GameObject& press) {
    if (const auto* base = press.GetComponent<BaseMapObjectBehaviour>()) {
        return base;
    }
    return press.GetComponentInChildren<BaseMapObjectBehaviour>(true);
}

// Without a base component the name is empty, which matches none of the outer map names compared
// below, so those branches are passed over rather than failing.
std::string NameOf(const engine::GameObject& press) {
    const BaseMapObjectBehaviour* base = BaseOf(press);
    return base != nullptr ? base->name_id() : std::string{};
}

// --- subsystem 7's rows ---------------------------------------------------------

// A decoration counts down only its removal, when it has a limited life:
// its life runs from when it was built.
RadialUIBehaviour::SpeedupTimers DecorationTimers(const RadialUIBehaviour&, engine::GameObject& press) {
    RadialUIBehaviour::SpeedupTimers timers;
    const auto* decoration = press.GetComponentInChildren<DecorationBehaviour>(true);
    const auto found = StoreManager::decorations_info.find(NameOf(press));
    // A decoration without a positive lifeTime gets no countdown. With one, built at 1000 with a
    // lifeTime of 600 and read at 1300, it has 300 seconds left.
    if (decoration != nullptr && found != StoreManager::decorations_info.end() && found->second.lifeTime > 0) {
        timers.remove = SecondsTo(decoration->data().build_ts + found->second.lifeTime);
    }
    return timers;
}

// The outer map's timed features: the island treasure, the mine, a fishing spot.
RadialUIBehaviour::SpeedupTimers OutmapTimers(const RadialUIBehaviour&, engine::GameObject& press) {
    RadialUIBehaviour::SpeedupTimers timers;
    const std::string name = NameOf(press);
    // The name decides for the treasure and the mine; any other object counts as a fishing spot if
    // it carries that component. OutmapSpeedup branches in the same order, so a new feature has to
    // be added to both.
    if (name == "outmap_island_treasure") {
        // The treasure's time comes from the static island data, not from the pressed object, and
        // there may be no current island.
        if (const TreasureIslandBehaviour::Data* island = IslandContainerBehaviour::currentIslandData) {
            timers.main = SecondsTo(island->treasureData.estTime);
        }
    } else if (name == "outmap_mine") {
        timers.main = SecondsTo(OutmapMineBehaviour::lastMineTime);
    } else if (const auto* spot = press.GetComponentInChildren<FishingSpotBehaviour>(true)) {
        timers.main = spot->leftTime();
    }
    return timers;
}

// Does the work for the object whose time OutmapTimers shows. Close tells SpeedupButtonClick to
// shut the menu; None means nothing was sped up and makes SpeedupButtonApproved give the rubies
// back.
RadialUIBehaviour::SpeedupResult OutmapSpeedup(RadialUIBehaviour&, engine::GameObject& press) {
    const std::string name = NameOf(press);
    if (name == "outmap_island_treasure") {
        TreasureIslandBehaviour::Data* island = IslandContainerBehaviour::currentIslandData;
        if (!island) {
            return RadialUIBehaviour::SpeedupResult::None;
        }
        island->treasureData.Speedup();
        return RadialUIBehaviour::SpeedupResult::Close;
    }
    if (name == "outmap_mine") {
        auto* mine = press.GetComponentInChildren<OutmapMineBehaviour>(true);
        if (mine == nullptr) {
            return RadialUIBehaviour::SpeedupResult::None;
        }
        mine->SpeedupMineTimer();
        return RadialUIBehaviour::SpeedupResult::Close;
    }
    if (auto* spot = press.GetComponentInChildren<FishingSpotBehaviour>(true)) {
        spot->SpeedUp();
        return RadialUIBehaviour::SpeedupResult::Close;
    }
    return RadialUIBehaviour::SpeedupResult::None;
}

// A hurdle's panel shows its name and tools; nothing runs down.
RadialUIBehaviour::SpeedupTimers NoTimers(const RadialUIBehaviour&, engine::GameObject&) { return {}; }

// For kinds that can't be sped up. Answering None keeps a payment from being lost, since the
// rubies are returned on it.
RadialUIBehaviour::SpeedupResult NoSpeedup(RadialUIBehaviour&, engine::GameObject&) {
    return RadialUIBehaviour::SpeedupResult::None;
}

// Anchors and pivot all sit at the centre, so the position is the offset from the parent's centre
// to this part's centre, and the size delta is the size itself.
void Place(engine::RectTransform& rect, Vector2 at, Vector2 size) {
    rect.SetAnchorMin(Vector2{0.5f, 0.5f});
    rect.SetAnchorMax(Vector2{0.5f, 0.5f});
    rect.SetPivot(Vector2{0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
}

// The automatic building's row of products: cells from the left, the time after them.
constexpr int kMultiProductCells = 3;
constexpr float kMultiFirstCellX = -78.0f;
constexpr float kMultiCellStep = 52.0f;
constexpr float kMultiTimeX = 70.0f;

// The speed-up button's centre to the time left's, in the panel's units.
constexpr float kProgressAboveButton = 44.0f;

// Asks the text's generated layout instead of estimating from the string. OnUpdatePosition checks
// the length first, so short texts don't come here.
bool RendersInMoreThanOneLine(const engine::Text& text) { return text.cachedTextGenerator().lines.size() > 1; }

// Moves a part vertically and keeps its x. Null is accepted, so the result of RectOf can be passed
// straight in for widgets the panel may lack.
void SetY(engine::RectTransform* rect, float y) {
    if (rect != nullptr) {
        Vector2 at = rect->anchoredPosition();
        at.y = y;
        rect->SetAnchoredPosition(at);
    }
}

// Gives null for an unset widget, which SetY ignores; callers that read from the result have to
// check it themselves.
template <typename T>
engine::RectTransform* RectOf(const engine::Ref<T>& widget) {
    T* part = widget.Get();
    return part != nullptr ? engine::RectTransform::Of(part->gameObject()) : nullptr;
}

// Called every frame from the panel's refresh, so it touches the object only when its state really
// changes.
void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

// Switches the widget's whole game object, children included, not just the component.
template <typename T>
void Show(const engine::Ref<T>& widget, bool shown) {
    if (T* part = widget.Get()) {
        Show(&part->gameObject(), shown);
    }
}

}  // namespace

RadialUIBehaviour::State RadialUIBehaviour::state;

// The built-in rows, keyed by the pressed object's tag: one function reads the times, the other
// speeds up. Constructing a State is what brings them back after a reset. Both animal tags share
// one pair.
RadialUIBehaviour::State::State()
    : speedupRows{
          {"Decoration", {&DecorationTimers, &NoSpeedup}},
          {"Outmap", {&OutmapTimers, &OutmapSpeedup}},
          {"Hurdle", {&NoTimers, &NoSpeedup}},
          // Fruit trees (RadialUIBehaviourTree.cpp).
          {"Tree", {&RadialUIBehaviour::TreeTimers, &RadialUIBehaviour::TreeSpeedup}},
          {"AutoBuilding", {&RadialUIBehaviour::AutoBuildingTimers, &RadialUIBehaviour::AutoBuildingSpeedup}},
          // A field's menu is open on its crop, which carries the field's tag.
          {"Field", {&RadialUIBehaviour::FieldTimers, &RadialUIBehaviour::FieldSpeedup}},
          {"Animal", {&RadialUIBehaviour::AnimalTimers, &RadialUIBehaviour::AnimalSpeedup}},
          {"RareAnimal", {&RadialUIBehaviour::AnimalTimers, &RadialUIBehaviour::AnimalSpeedup}},
      } {}

// Puts the shared state back to its built-in rows. Rows added through SetSpeedupRow are lost and
// have to be set again, and tags already warned about will be logged once more.
void RadialUIBehaviour::ResetStaticParams() {
    if (state.cancellationTokenSource) {
        // Cancel has to come before the assignment below, which drops this source; afterwards it
        // could no longer be reached from here.
        state.cancellationTokenSource->Cancel();
    }
    state = State{};
}

// Gives null for an unknown tag, and a row may still hold a null function, so callers check both.
// The pointer leads into the shared state: use it at once and don't keep it across
// ResetStaticParams.
const RadialUIBehaviour::SpeedupRow* RadialUIBehaviour::GetSpeedupRow(std::string_view tag) {
    if (auto row = state.speedupRows.find(tag); row != state.speedupRows.end()) {
        return &row->second;
    }
    // The insert succeeds just the first time a tag is seen. The refresh asks every frame, so
    // without this the log would fill with the same warning.
    if (state.loggedTags.insert(std::string(tag)).second) {
        engine::Log::Warning("RadialUIBehaviour: no speed-up row for the tag \"", tag,
                             "\"; its panel shows no timer and offers no speed-up");
    }
    return nullptr;
}

// Adds a row or replaces the one already there for the tag, built-in rows included.
void RadialUIBehaviour::SetSpeedupRow(std::string tag, SpeedupRow row) {
    state.speedupRows[std::move(tag)] = row;
}

// Fills in the widgets the panel still lacks and wires its buttons; widgets already set are kept.
// rubyApproveBehaviour, assigned once the speed-up button is wired, marks the work as done, so a
// later call returns here and doesn't subscribe the handlers twice.
void RadialUIBehaviour::CompleteSpeedupPanel() {
    engine::RectTransform* panelRect = speedupPanel.Get();
    if (panelRect == nullptr || rubyApproveBehaviour) {
        return;
    }
    engine::GameObject& panel = panelRect->gameObject();
    const auto part = [](engine::GameObject& parent, const char* name, Vector2 at, Vector2 size) {
        engine::GameObject* made = parent.CreateChild(name);
        Place(*engine::RectTransform::Of(*made), at, size);
        return made;
    };
    // The panel's texts stand on its parchment board in dark ink.
    const auto text = [&part](engine::GameObject& parent, const char* name, Vector2 at, Vector2 size) {
        engine::Text* made = part(parent, name, at, size)->AddComponent<engine::Text>();
        made->SetFontSize(26);
        made->SetColor(BuiltInLook::kInk);
        made->SetAlignment(engine::TextAnchor::MiddleCenter);
        return made;
    };
    if (!speedupBackground) {
        // A child called Background is taken over if the panel has one, as it does when built by
        // Create; otherwise a small one is made.
        engine::GameObject* background = panel.FindChild("Background");
        speedupBackground = background != nullptr ? background->GetComponent<engine::Image>()
                                                  : part(panel, "Background", Vector2{0, 60}, Vector2{180, 60})
                                                        ->AddComponent<engine::Image>();
    }
    if (!progressText) {
        progressText = text(panel, "Progress", Vector2{0, 40}, Vector2{200, 40});
    }
    // The handlers below may be called after the menu is gone. They hold this reference rather
    // than the bare pointer and check it before each use.
    const engine::Ref<RadialUIBehaviour> self(this);
    if (engine::Button* button = speedupButton.Get()) {
        // The price in white on the green button, the ruby after it.
        if (!speedupButtonCostText) {
            speedupButtonCostText = text(button->gameObject(), "Cost", Vector2{-20, 0}, Vector2{70, 48});
            speedupButtonCostText->SetFontSize(34);
            speedupButtonCostText->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        }
        if (!speedupButtonRubyImage) {
            speedupButtonRubyImage = part(button->gameObject(), "Ruby", Vector2{30, 0}, Vector2{40, 40})
                                         ->AddComponent<engine::Image>();
            // Its picture comes with the menu's look, when it opens.
            speedupButtonRubyImage->SetRaycastTarget(false);
        }
        auto* approve = button->gameObject().AddComponent<RubyApproveBehaviour>();
        approve->button = speedupButton;
        // Payment hangs on this approval callback, not on a click handler of the button, so
        // SpeedupButtonApproved runs when the approval behaviour reports back.
        approve->Initialize([self] {
            if (RadialUIBehaviour* menu = self.Get()) {
                menu->SpeedupButtonApproved();
            }
        });
        rubyApproveBehaviour = approve;
    }
    if (engine::Button* adButton = speedupAdButton.Get()) {
        if (!speedupAdText) {
            speedupAdText = text(adButton->gameObject(), "Cooldown", Vector2{0, 0}, Vector2{100, 40});
            speedupAdText->gameObject().SetActive(false);
        }
        m_AdClick = adButton->onClick().Subscribe([self] {
            if (RadialUIBehaviour* menu = self.Get()) {
                menu->TryShowVideo();
            }
        });
    }
    // One row on the narrowest board: what comes (icon and count), then when.
    if (engine::GameObject* production = productionPanel.Get()) {
        // The three parts sit edge to edge: the icon spans -90 to -50, the count -50 to -10 and
        // the time -10 to 90, inside the 200 units Create gives the panel. Widening one means
        // moving its neighbours.
        if (!productionImage) {
            productionImage = part(*production, "Image", Vector2{-70, 0}, Vector2{40, 40})->AddComponent<engine::Image>();
            productionImage->SetPreserveAspect(true);
        }
        if (!productionCountText) {
            productionCountText = text(*production, "Count", Vector2{-30, 0}, Vector2{40, 40});
        }
        if (!productionTimeText) {
            productionTimeText = text(*production, "Time", Vector2{40, 0}, Vector2{100, 40});
        }
    }
    if (engine::GameObject* multi = multiProductionPanel.Get()) {
        if (!multiProductionText) {
            multiProductionText = text(*multi, "Text", Vector2{0, 0}, Vector2{200, 40});
        }
        if (!multiProductionTimeText) {
            multiProductionTimeText = text(*multi, "Time", Vector2{kMultiTimeX, 0}, Vector2{80, 40});
        }
        // A cell per product, its icon before its count; the rows of the
        // kinds fill the first ones and hide the rest.
        if (multiProductionElements.empty()) {
            // With the constants above the cell centres come to -78, -26 and 26, and the time's
            // centre stands at 70. Changing the number of cells or the step means moving the time
            // as well.
            for (int i = 0; i < kMultiProductCells; ++i) {
                engine::GameObject* cell =
                    part(*multi, ("Product" + std::to_string(i)).c_str(),
                         Vector2{kMultiFirstCellX + kMultiCellStep * static_cast<float>(i), 0}, Vector2{kMultiCellStep, 40});
                engine::Image* icon = part(*cell, "Icon", Vector2{-12, 0}, Vector2{30, 30})->AddComponent<engine::Image>();
                icon->SetPreserveAspect(true);
                icon->SetRaycastTarget(false);
                text(*cell, "Count", Vector2{13, 0}, Vector2{30, 40})->SetFontSize(22);
                // Cells start hidden, so a kind with fewer products than cells shows no empty
                // ones.
                cell->SetActive(false);
                multiProductionElements.emplace_back(cell);
            }
        }
    }
    // The video's panels stay up while the menu itself is closed: the
    // loading one until the ad opens, the blocking one until the speed-up.
    if (engine::GameObject* hud = gameObject().parent()) {
        for (engine::GameObject* overlay : {videoLoadingPanelGO.Get(), videoBlockingPanelGO.Get()}) {
            // Only overlays still under the menu are moved to its parent. Left there, they would
            // vanish with the menu when it is deactivated.
            if (overlay != nullptr && overlay->parent() == &gameObject()) {
                overlay->SetParent(hud);
            }
        }
    }
}

// Lays out the panel from flags saying which rows it shows. Title alone gives a small fixed board;
// otherwise the board's size is summed from the rows, and each row's y is lowered by what stands
// above it. Positions are centres and y grows upwards, so a new row has to enter both the height
// and the shifts.
void RadialUIBehaviour::OnUpdatePosition(const std::string& title, const std::string& desc, bool isFirst,
                                         bool isSpeedup, bool isSpeedupAd, bool isTimerWithoutSpeedup,
                                         bool isTimer2Remove, bool isProduction, int multiProductionCount) {
    engine::RectTransform* panel = speedupPanel.Get();
    engine::RectTransform* background = RectOf(speedupBackground);
    engine::RectTransform* titleRect = RectOf(speedupTitleText);
    engine::RectTransform* descRect = RectOf(speedupDescText);
    // These four parts are needed by every layout, so without one of them nothing is moved. The
    // remaining widgets are optional and are passed through the null-tolerant helpers.
    if (panel == nullptr || background == nullptr || titleRect == nullptr || descRect == nullptr) {
        return;
    }
    const float s = scale;
    Vector2 titleAt = titleRect->anchoredPosition();
    Vector2 titleSize = titleRect->sizeDelta();
    Vector2 panelSize = panel->sizeDelta();
    // Captures by reference: it writes the title and panel values as they stand when it is called,
    // so they have to be changed before the call.
    const auto apply = [&](Vector2 backgroundSize, float descY) {
        background->SetSizeDelta(backgroundSize);
        titleRect->SetAnchoredPosition(titleAt);
        titleRect->SetSizeDelta(titleSize);
        SetY(descRect, descY);
        panel->SetSizeDelta(panelSize);
    };

    // Cleared on every full pass, which also undoes the mark left by ShrinkToTitle;
    // UpdateSpeedupPanel reads it to avoid shrinking twice.
    isShowOnlyTitle = false;
    if (desc.empty() && !isSpeedup && !isTimerWithoutSpeedup && !isTimer2Remove) {
        isShowOnlyTitle = true;
        titleAt.y = 100;
        titleSize.y = 90;
        panelSize.x = 360;
        apply(Vector2{180, 60}, 77);
        Show(progressText, false);
        return;
    }
    titleSize.y = 60;
    // Written at once, ahead of the final apply, because the line test below reads the title's
    // layout and an earlier title-only pass may have left the rect 90 high.
    titleRect->SetSizeDelta(titleSize);

    // On the first pass the title counts as one line whatever its length. Later it must be both
    // long and really broken into lines. Length is in code points, not bytes: ten Cyrillic letters
    // count as 10, though they take 20 bytes in UTF-8.
    const bool twoLineTitle = !isFirst &&
                              engine::Utf8::CountCodePoints(title) > static_cast<std::size_t>(charCountForTwoString) &&
                              RendersInMoreThanOneLine(*speedupTitleText);
    titleAt.y = twoLineTitle ? 100.f : (isSpeedupAd ? 115.f : 125.f);
    titleSize.y = twoLineTitle ? 96.f - (isSpeedupAd ? 10.f : 0.f) : 60.f;

    // The least width of the board. A row of products wider than 375 raises it, and the two rules
    // meet without a jump: 375 / 2.5 is 150, while a row of 450 asks for 180.
    float candidate = 150;
    if (engine::GameObject* multi = multiProductionPanel.Get(); multiProductionCount >= 1 && multi != nullptr) {
        const float multiWidth = engine::RectTransform::Of(*multi)->sizeDelta().x;
        if (multiWidth > 375) {
            candidate = multiWidth / 2.5f;
        }
    }
    // At scale 1 a speed-up asks for 134, which the minimum lifts to 150; at scale 1.3 it asks for
    // 164 and keeps it.
    float width = isSpeedup && multiProductionCount < 1 ? 34 + 100 * s : 150;

    int lines = 0;
    panelSize.x = 360;
    if (!desc.empty()) {
        // A long description widens the board to 164 at scale 1 and narrows the panel a little. It
        // may still fit on one line, so the line count is taken from the layout.
        if (engine::Utf8::CountCodePoints(desc) > static_cast<std::size_t>(charCountForTwoStringDesc)) {
            width = 34 + 100 * s + 30;
            panelSize.x = 346;
            lines = RendersInMoreThanOneLine(*speedupDescText) ? 2 : 1;
        } else {
            lines = 1;
        }
    }
    if (candidate > width) {
        width = candidate;
    }

    // Each visible row adds its share. At scale 1, a one-line title, a one-line description and
    // the speed-up button give 42 + 18 + 40 = 100; the ad button adds another 64 below.
    float height = (twoLineTitle ? 62.f : 42.f) + (lines >= 1 ? 18.f : 0.f) + (lines == 2 ? 16.f : 0.f) +
                   (isSpeedup ? 40 * s : 0.f) + (isTimerWithoutSpeedup ? 16 * s : 0.f) +
                   (isTimer2Remove ? 16 * s : 0.f) + (isProduction ? 24 * s : 0.f);

    // Shifts that the rows above cause for those below. The others are positive and get
    // subtracted; E is already negative and gets added. A second description line costs 40 in both
    // D and E (-48 becomes -88), so keep the two in step.
    const float P = isProduction ? 60.f : 0.f;
    const float T = twoLineTitle ? 45.f : 0.f;
    const float D = lines == 2 ? 40.f : 0.f;
    const float E = lines == 0 ? 0.f : (lines == 2 ? -88.f : -48.f);
    const float R1 = isTimerWithoutSpeedup ? 40.f : 0.f;
    const float R2 = isTimer2Remove ? 40.f : 0.f;

    // Only half of D goes in here: the description is placed by its centre, so 40 units of extra
    // text lower it by 20, from 77 to 57.
    const float descY = (isSpeedupAd ? 57.f : 77.f) - P - T - D / 2;
    const float productionY = 70 - T;
    // At scale 1 with a one-line description and no other rows this gives 40 - 45 = -5, and the
    // time left stands at 39. A running timer row moves both down by 40. Without a description the
    // button rises to 52.
    const float buttonY = (lines == 0 ? 97.f : 40.f) - 45 * s - (isSpeedupAd ? 30.f : 0.f) - T - D - R1 - R2 - P;
    if (isSpeedupAd) {
        height += 64;
        width += 8;
        SetY(RectOf(speedupAdButton), buttonY - 115);
    }
    // Applied this late because the ad branch above still adds to the width and height.
    apply(Vector2{width, height}, descY);
    SetY(RectOf(speedupButton), buttonY);
    // The time left reads just above the button that buys it off.
    SetY(RectOf(progressText), buttonY + kProgressAboveButton);
    Show(progressText, isSpeedup);
    if (isTimerWithoutSpeedup) {
        SetY(RectOf(timerText), 80 - P - T + E);
    }
    if (isTimer2Remove) {
        // The removal timer stands 40 below the main timer when that row is shown and takes its
        // place when it isn't.
        SetY(RectOf(timer2Text), 80 - R1 - P - T + E);
    }
    if (engine::GameObject* production = productionPanel.Get()) {
        engine::RectTransform* rect = engine::RectTransform::Of(*production);
        // Both production rows share one place: the x of the single row is used for the row of
        // several products too.
        const float x = rect->anchoredPosition().x;
        rect->SetAnchoredPosition(Vector2{x, productionY});
        if (engine::GameObject* multi = multiProductionPanel.Get()) {
            engine::RectTransform::Of(*multi)->SetAnchoredPosition(Vector2{x, productionY});
        }
    }
}

// The per-frame refresh. It reads the pressed object's times through its tag's row, updates texts
// and price, and once nothing runs down any more either closes the menu or shrinks the panel to
// its title.
void RadialUIBehaviour::UpdateSpeedupPanel() {
    // Comes before the early returns, so the video is still updated when no object is pressed or
    // the panel is hidden.
    video.Update();

    engine::GameObject* press = m_Press.Get();
    if (press == nullptr) {
        return;
    }
    if (gameObject().activeInHierarchy() && m_RealPress) {
        UpdatePosition(false);
    }
    if (!speedupPanel || !speedupPanel->gameObject().activeSelf()) {
        return;
    }

    // One waiting time for ads, asked for without naming an object, so it holds whichever object
    // is pressed.
    const double videoLeft = MapObjectSpeedupByAdData::GetLeftTime();
    SpeedupTimers timers;
    if (const SpeedupRow* row = GetSpeedupRow(press->tag()); row != nullptr && row->timers != nullptr) {
        timers = row->timers(*this, *press);
    }

    if (timers.remove > 0 && timer2Text) {
        const std::string left = MainManager::SecondsAuto2MaxNoLeadingZeroes(timers.remove);
        const std::string line = LocalizationManager::GetText("MAP_OBJECT_HINT_BUILDING_AUTOPRODUCTION_EXPIRE_ON", left);
        // Without the texts the time alone still says it.
        timer2Text->SetText(line.empty() ? left : line);
    }
    // Visibility follows the timer itself, so the row disappears in the same frame in which its
    // time reaches zero. The production rows below work the same way.
    Show(timer2Text, timers.remove > 0);
    if (timers.production > 0 && productionTimeText) {
        productionTimeText->SetText(MainManager::SecondsAuto2MaxNoLeadingZeroes(timers.production));
    }
    Show(productionPanel.Get(), timers.production > 0);
    if (timers.multiProduction > 0 && multiProductionTimeText) {
        multiProductionTimeText->SetText(MainManager::SecondsAuto2MaxNoLeadingZeroes(timers.multiProduction));
    }
    Show(multiProductionPanel.Get(), timers.multiProduction > 0);

    if (engine::Button* adButton = speedupAdButton.Get()) {
        // While the wait lasts the button is disabled and the remaining time is written on it.
        adButton->SetInteractable(videoLeft <= 0);
    }
    if (engine::Text* cooldown = speedupAdText.Get()) {
        Show(speedupAdText, videoLeft > 0);
        if (videoLeft > 0) {
            cooldown->SetText(MainManager::SecondsAuto2MaxNoLeadingZeroes(videoLeft));
        }
    }

    // A running main timer ends the refresh here, so the closing and shrinking steps further down
    // aren't reached until it has run out.
    if (timers.main > 0) {
        const std::string left = MainManager::SecondsAuto2MaxNoLeadingZeroes(timers.main);
        if (progressText) {
            progressText->SetText(left);
        }
        if (timerText) {
            timerText->SetText(left);
        }
        const bool mainTutorial = TutorialManager::m_IsTutorial() &&
                                  TutorialManager::currentTutorialType() == TutorialManager::TutorialType::MainTutorial;
        // Free during the main tutorial. Otherwise the price goes by whole seconds, rounded down:
        // 59.8 seconds left are priced as 59.
        const int cost = mainTutorial ? 0
                                      : MainManager::GetSpeedupCostByTime(pressNameId.value_or(std::string()),
                                                                          static_cast<int>(std::floor(timers.main)));
        // lastCost is also the amount SpeedupButtonApproved charges, so it has to change together
        // with the text, or the player would pay something other than the price on the button.
        if (cost != lastCost) {
            lastCost = cost;
            if (speedupButtonCostText) {
                speedupButtonCostText->SetText(std::to_string(cost));
            }
        }
        return;
    }
    // Something else is still counting, so the panel stays. For an AutoBuilding the removal time
    // alone doesn't hold it open; its production times do.
    if ((timers.remove > 0 && press->tag() != "AutoBuilding") || timers.production > 0 ||
        timers.multiProduction > 0) {
        return;
    }
    // Nothing is left to wait for: unless updates are stopped, the menu closes itself by the same
    // click(nullptr) that SpeedupButtonClick uses.
    if (!isStopUpdate) {
        click(nullptr);
        return;
    }
    // Shrinking makes sense just when the title is all that remains: not if it was done already, a
    // description is still shown or a removal is counting.
    if (isShowOnlyTitle || (speedupDescText && !speedupDescText->text().empty()) || timers.remove > 0 ||
        !speedupPanel->gameObject().activeSelf()) {
        return;
    }
    ShrinkToTitle();
}

// Brings a panel whose timer has run out close to the title-only layout of OnUpdatePosition: the
// same title height and y, but a narrower board that keeps its height. The flag stops the refresh
// from repeating this every frame.
void RadialUIBehaviour::ShrinkToTitle() {
    isShowOnlyTitle = true;
    if (engine::RectTransform* background = RectOf(speedupBackground)) {
        background->SetSizeDelta(Vector2{154, background->sizeDelta().y});
    }
    if (engine::RectTransform* title = RectOf(speedupTitleText)) {
        SetY(title, 100);
        title->SetSizeDelta(Vector2{title->sizeDelta().x, 90});
    }
}

// Takes the rubies first and speeds up afterwards, so nothing is sped up unpaid. If the payment
// fails or no price is known yet, an open production window is hidden instead.
void RadialUIBehaviour::SpeedupButtonApproved() {
    // A price never shown is never paid: a negative count would give rubies.
    const int cost = lastCost;
    if (cost >= 0 && ProfileManager::TryTakeItem("ruby", cost, true)) {
        // Paid for nothing (the object had nothing left to speed up): the
        // rubies go back.
        if (SpeedupButtonClick() == SpeedupResult::None && cost > 0) {
            ProfileManager::AddItem("ruby", cost);
        }
    } else if (UIManager* ui = UIManager::Singleton()) {
        if (BaseUIBehaviour* production = ui->productionUI.Get(); production != nullptr && production->isActive()) {
            production->Hide();
        }
    }
    // Reached after a failed payment too, where SpeedupButtonClick hasn't run and so hasn't reset
    // the approval.
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->ResetState();
    }
}

// Runs the speed-up of the pressed object's row without taking any payment. The result goes back
// to the caller, which refunds on None, so a row must not answer None after it has done its work.
RadialUIBehaviour::SpeedupResult RadialUIBehaviour::SpeedupButtonClick() {
    engine::GameObject* press = m_Press.Get();
    if (press == nullptr) {
        return SpeedupResult::None;
    }
    SpeedupResult result = SpeedupResult::None;
    if (const SpeedupRow* row = GetSpeedupRow(press->tag()); row != nullptr && row->speedup != nullptr) {
        result = row->speedup(*this, *press);
    }
    // From here on only the result is used, not the pressed object, which the speed-up may have
    // changed. The HUD's selection is cleared before the menu closes.
    if (result == SpeedupResult::Close) {
        if (UIManager* ui = UIManager::Singleton()) {
            if (HudUIBehaviour* hud = ui->hudUI.Get()) {
                hud->selectedNameId(std::nullopt);
            }
        }
        click(nullptr);
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->ResetState();
    }
    return result;
}

// Ranks a direction by the signs of its offsets, as the last tie-break between fields. From
// highest: (+,+) 8, (+,0) 7, (0,+) 6, (+,-) 5, (-,+) 4, (0,-) 3, (-,0) 2; (-,-) and no offset give
// 0. Distance plays no part: (1,5) and (5,1) both rank 8.
int RadialUIBehaviour::GetSectorIndex(int x, int y) {
    // Reduces the offset to its sign: 3 gives 1 - 0 = 1, -3 gives 0 - 1 = -1, and 0 stays 0.
    const int sx = (x > 0) - (x < 0);
    const int sy = (y > 0) - (y < 0);
    if (sx > 0) {
        return sy > 0 ? 8 : (sy == 0 ? 7 : 5);
    }
    if (sx == 0) {
        return sy > 0 ? 6 : (sy < 0 ? 3 : 0);
    }
    return sy > 0 ? 4 : (sy == 0 ? 2 : 0);
}

// True when the candidate should replace the field selected so far. Nearness to the current object
// decides first, then the longer time left, then the direction's rank. On a complete tie the
// answer is false and the earlier field stays.
bool RadialUIBehaviour::ChooseNewMapObjectByPosition(const MapObjectBehaviour& current,
                                                     const MapObjectBehaviour& selected,
                                                     const MapObjectBehaviour& candidate, double selectedLeftTime,
                                                     double candidateLeftTime) {
    const engine::Vector2Int from = current.bottomIndexes();
    const engine::Vector2Int toCandidate{candidate.bottomIndexes().x - from.x, candidate.bottomIndexes().y - from.y};
    const engine::Vector2Int toSelected{selected.bottomIndexes().x - from.x, selected.bottomIndexes().y - from.y};
    // Squared distances compare as the distances do, exactly.
    const long long dc = 1LL * toCandidate.x * toCandidate.x + 1LL * toCandidate.y * toCandidate.y;
    // The leading 1LL makes the products long long, so large offsets don't overflow int. Offsets
    // of (1,2) and (2,2) compare as 5 and 8.
    const long long ds = 1LL * toSelected.x * toSelected.x + 1LL * toSelected.y * toSelected.y;
    if (dc != ds) {
        return dc < ds;
    }
    // Of two equally near fields the one with more time left wins: 90 seconds beat 30.
    if (selectedLeftTime != candidateLeftTime) {
        return selectedLeftTime < candidateLeftTime;
    }
    return GetSectorIndex(toCandidate.x, toCandidate.y) > GetSectorIndex(toSelected.x, toSelected.y);
}

// Scans the fields once and keeps the best match, or gives null when none fits. The sped-up field
// isn't excluded by identity: at distance zero it would beat the others, so its crop must have
// stopped growing before this is called.
MapObjectBehaviour* RadialUIBehaviour::FindNextField(const MapObjectBehaviour& spedUp, std::string_view plantNameId) {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (manager == nullptr) {
        return nullptr;
    }
    HudUIBehaviour* hud = nullptr;
    if (UIManager* ui = UIManager::Singleton()) {
        hud = ui->hudUI.Get();
    }
    // A field without a plant counts as having no time left.
    const auto leftOf = [](const FieldBehaviour& field) {
        const PlantBehaviour* plant = field.plant.Get();
        return plant != nullptr ? SecondsTo(plant->ts) : 0.0;
    };
    MapObjectBehaviour* selected = nullptr;
    const FieldBehaviour* selectedField = nullptr;
    for (MapObjectBehaviour* candidate : manager->GetMapObjectsByName<MapObjectBehaviour>("field")) {
        const FieldBehaviour* field = candidate->gameObject().GetComponent<FieldBehaviour>();
        // The order of these tests matters: the plant is read only after canPlant and canHarvest
        // have both said no, leaving fields with a growing crop. The name is compared as a prefix,
        // so "corn" would also accept "corn_2".
        if (field == nullptr || field->canPlant() || field->canHarvest() ||
            !field->plant->info.name_id.starts_with(plantNameId)) {
            continue;
        }
        // Fields for which the HUD holds a help widget are passed over.
        if (hud != nullptr && hud->GetHelpUIBehaviour(candidate->data().map_id) != nullptr) {
            continue;
        }
        // The first suitable field is taken without comparison, so selectedField is set by the
        // time it is read. Both variables have to change together, or the time compared would
        // belong to another field.
        if (selected == nullptr ||
            ChooseNewMapObjectByPosition(spedUp, *selected, *candidate, leftOf(*selectedField), leftOf(*field))) {
            selected = candidate;
            selectedField = field;
        }
    }
    return selected;
}

// Sends the camera to the next growing field of the same crop and opens the menu there through
// click. True means the move has started, not that the menu is open yet; false means there was no
// such field or no camera, and nothing was changed.
bool RadialUIBehaviour::MoveToNextField(const MapObjectBehaviour& spedUp, std::string_view plantNameId) {
    MapObjectBehaviour* next = FindNextField(spedUp, plantNameId);
    CameraManager* camera = engine::SceneManager::FindObjectOfType<CameraManager>();
    if (next == nullptr || camera == nullptr) {
        return false;
    }
    const engine::Ref<RadialUIBehaviour> self(this);
    // The field may disappear while the camera is under way, so it is held by reference and
    // checked on arrival together with the menu.
    const engine::Ref<engine::GameObject> field(&next->gameObject());
    camera->StartMove(
        next->parentPosition(),
        [self, field] {
            RadialUIBehaviour* menu = self.Get();
            if (menu != nullptr && field) {
                menu->click(field.Get());
            }
        },
        0, 0.5f, 1, false, -1, 1);
    return true;
}
