/*
 * Builds and runs the exchange window of season event types 1 and 2, with m_Type choosing the
 * configuration, event record and texts. PreInitialize builds the panel and its prize list once,
 * and Initialize wires the handlers. On every show the list receives its prize count and scrolls
 * to the first prize not yet collected. PrizeRow builds the cards through the factory handed to
 * the scroll list. While the window is active, Update shows the time left and closes the window
 * once the running event has none.
 */
#include "src/events/season/SeasonEventTypeUIBehaviour.h"

#include <string>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/season/SeasonEventElementPriceItemUIBehaviour.h"
#include "src/events/season/SeasonEventElementUIBehaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using engine::Vector2;
using ElementType = SeasonEventElementUIBehaviour::ElementType;

constexpr Vector2 kPanelSize{1400.0f, 940.0f};
// The prizes stand as cards side by side, in their order from the left.
constexpr Vector2 kListView{1300.0f, 660.0f};
// Four cards fill the list's width, 1300 / 325 = 4, and BuildLook derives its column count from
// these two sizes. A width that does not divide the view evenly would leave a gap or cut a card.
constexpr Vector2 kCardSize{325.0f, 650.0f};
constexpr Vector2 kLineSize{280.0f, 74.0f};
// The prize picture stands in a holder drawn at this scale: the picture's
// own default layout (a 480 square) then fills the card's picture place.
constexpr float kPictureScale = 0.46f;
// At kPictureScale the holder covers 640 * 0.46 = 294.4 units, which fits inside the 325 wide
// card.
constexpr Vector2 kPictureHolder{640.0f, 640.0f};
constexpr const char* kAttentionClip = "season_exchange_button_attention";
constexpr engine::Color kRowPaper{0.99f, 0.95f, 0.86f, 1.0f};
constexpr engine::Color kLinePaper{0.95f, 0.88f, 0.72f, 1.0f};
constexpr engine::Color kTimeInk{0.62f, 0.20f, 0.14f, 1.0f};
// Dark enough to read on a collected prize's greyed card.
constexpr engine::Color kCollectedInk{0.16f, 0.40f, 0.10f, 1.0f};

// Any number other than 1 counts as type 2, here and in the other helpers that take a type.
ElementType TypeOf(int type) { return type == 1 ? ElementType::EventType1 : ElementType::EventType2; }

// Both types share one record type, so the window code reads either without a cast. The result is
// null while that type has no configuration.
const SeasonEventManager::EventType1Data* ConfigOf(int type) {
    return type == 1 ? SeasonEventManager::eventType1Data.get() : SeasonEventManager::eventType2Data.get();
}

double LeftTimeOf(int type) {
    return type == 1 ? OutmapSeasonEventType1Behaviour::leftTime() : OutmapSeasonEventType2Behaviour::leftTime();
}

SeasonEventElementPriceItemUIBehaviour* PriceLine(engine::GameObject& card, int index) {
    const float y = -40.0f - static_cast<float>(index) * (kLineSize.y + 6.0f);
    engine::GameObject* root = card.CreateChild("Price" + std::to_string(index));
    BuiltInLook::Place(*root, {0.0f, y}, kLineSize);
    auto* line = root->AddComponent<SeasonEventElementPriceItemUIBehaviour>();
    // The line's own hit area, clear: a special text's tooltip stands beside
    // the whole line and shows only while the finger is on it.
    auto* area = root->AddComponent<engine::Image>();
    area->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    area->SetRaycastTarget(true);
    engine::Image* face = BuiltInLook::Image(*root, "Background", {0.0f, 0.0f}, kLineSize, kLinePaper, true);
    line->itemBackground = face;
    // The hold area over the line takes both its taps and its long press.
    line->itemTargetUIBehaviour = BuiltInLook::HoldableIcon(*face);
    // The button is looked up on the object HoldableIcon returned, so the target has to be
    // assigned first.
    line->itemButton = line->itemTargetUIBehaviour->gameObject().GetComponent<engine::Button>();
    line->itemImage = BuiltInLook::Image(*root, "Icon", {-102.0f, 0.0f}, {60.0f, 60.0f}, engine::kWhite);
    line->itemText = BuiltInLook::AddText(*root, "Name", {18.0f, 18.0f}, {190.0f, 30.0f}, 22, BuiltInLook::kInk);
    line->countText = BuiltInLook::AddText(*root, "Count", {18.0f, -14.0f}, {190.0f, 44.0f}, 26,
                                           BuiltInLook::kTitleInk);
    engine::Image* tick = BuiltInLook::Image(*root, "Tick", {120.0f, 20.0f}, {34.0f, 34.0f}, engine::kWhite);
    BuiltInLook::SetIcon(tick, "ui_check_mark");
    line->tick = &tick->gameObject();
    line->colorFill = SeasonEventElementPriceItemUIBehaviour::ColorFill::Missing;
    return line;
}

// The exchange button's call to the player while its prize can be taken:
// a slow swell and back, over and over.
std::shared_ptr<const engine::AnimationClip> AttentionClip() {
    // The static local is built on the first call, and every exchange button then shares the one
    // clip.
    static const std::shared_ptr<const engine::AnimationClip> clip = [] {
        auto made = std::make_shared<engine::AnimationClip>(kAttentionClip);
        made->length = 1.2f;
        made->isLooping = true;
        // The scale goes from 1 to 1.08 at 0.6 seconds and back to 1 at 1.2. It ends at the value
        // it starts from, so the loop repeats without a jump; the last key has to agree with the
        // clip's length.
        const engine::AnimationCurve swell{
            {0.0f, 1.0f, 0.0f, 0.0f}, {0.6f, 1.08f, 0.0f, 0.0f}, {1.2f, 1.0f, 0.0f, 0.0f}};
        // Width and height follow the same curve, so the button keeps its proportions as it
        // swells.
        for (const auto property :
             {engine::AnimationClip::Property::LocalScaleX, engine::AnimationClip::Property::LocalScaleY}) {
            made->curves.push_back(engine::AnimationClip::Curve{"", property, swell});
        }
        return made;
    }();
    return clip;
}

// Builds one empty card and returns its root to the scroll list. From the top it holds the
// picture, the count, the name, the price lines and the exchange button; the parts are stored in
// the row component, which is how they are reached later.
engine::GameObject* PrizeRow(engine::GameObject& holder, ElementType type) {
    engine::GameObject* root = holder.CreateChild("Prize");
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, kCardSize);
    auto* row = root->AddComponent<SeasonEventElementUIBehaviour>();
    row->elementType = type;
    engine::Image* paper = BuiltInLook::Image(*root, "Paper", {0.0f, 0.0f}, {kCardSize.x - 16.0f, kCardSize.y - 10.0f},
                                              kRowPaper);
    row->arrowPanel = BuiltInLook::ColourStates(paper->gameObject(), *paper, kRowPaper, kRowPaper,
                                                engine::Color{0.86f, 0.84f, 0.80f, 1.0f});
    engine::GameObject* pictures = root->CreateChild("PictureHolder");
    BuiltInLook::Place(*pictures, {0.0f, 175.0f}, kPictureHolder);
    // The holder is scaled and not the picture, so the picture's position and size stay in
    // unscaled units: a width of 480 is drawn as 480 * 0.46 = 220.8.
    engine::Transform::Of(*pictures)->SetLocalScale({kPictureScale, kPictureScale, 1.0f});
    // Anchored so that the default layout centres the picture in the holder.
    row->itemImage = BuiltInLook::Image(
        *pictures, "Picture",
        {(kPictureHolder.x * 0.5f - SeasonEventElementUIBehaviour::defaultPosition.x) / kPictureHolder.x,
         (kPictureHolder.y * 0.5f - SeasonEventElementUIBehaviour::defaultPosition.y) / kPictureHolder.y},
        {0.5f, 0.5f}, SeasonEventElementUIBehaviour::defaultPosition, SeasonEventElementUIBehaviour::defaultSize,
        engine::kWhite);
    row->itemCountText = BuiltInLook::AddText(*root, "Count", {105.0f, 90.0f}, {90.0f, 44.0f}, 34, BuiltInLook::kInk);
    row->itemText = BuiltInLook::AddText(*root, "Name", {0.0f, 25.0f}, {290.0f, 40.0f}, 28, BuiltInLook::kTitleInk);
    // The centre lies at 162.5 - 4 = 158.5, so the 40 wide arrow reaches from 138.5 to 178.5,
    // across the card's edge at 162.5 towards the next prize.
    engine::Image* arrow = BuiltInLook::Image(*root, "Arrow", {kCardSize.x * 0.5f - 4.0f, 175.0f}, {40.0f, 40.0f},
                                              engine::kWhite);
    BuiltInLook::SetIcon(arrow, "island_market_arrow");
    // Every card gets the full kPriceLines lines up front, whatever its prize costs.
    for (int i = 0; i < SeasonEventTypeUIBehaviour::kPriceLines; ++i) {
        row->m_Elements.emplace_back(PriceLine(*root, i));
    }
    // This is 52 units above the card's lower edge, -325 + 52 = -273. The button and the collected
    // text share it, since they take the same place on the card.
    const float buttonY = -kCardSize.y * 0.5f + 52.0f;
    BuiltInLook::StateButton exchange = BuiltInLook::TintedButton(*root, "ExchangeButton", {0.0f, buttonY},
                                                                  {230.0f, 76.0f}, BuiltInLook::kGreen);
    row->exchangeButton = exchange.button;
    row->exchangeButtonTarget = exchange.target;
    auto* attention = exchange.button->gameObject().AddComponent<engine::Animation>();
    attention->AddClip(kAttentionClip, AttentionClip(), engine::Animation::WrapMode::Loop);
    row->exchangeButtonAnimation = attention;
    row->exchangeButtonText = BuiltInLook::AddText(exchange.button->gameObject(), "Caption", {0.0f, 0.0f},
                                                   {210.0f, 64.0f}, 34, engine::kWhite);
    row->collectedText = BuiltInLook::AddText(*root, "Collected", {0.0f, buttonY}, {260.0f, 70.0f}, 36,
                                              kCollectedInk);
    // A new card starts with the button showing and the collected text off, or the two would be
    // drawn over each other.
    row->collectedText->gameObject().SetActive(false);
    return root;
}

// The top pictures hang from the panel's top edge: a layout's position is
// measured down from there, so a picture placed at (0, 0) crowns the window
// instead of sinking behind the prize cards.
engine::Image* TopImage(engine::GameObject& panel, const std::string& name, Vector2 position, Vector2 size) {
    engine::Image* image = BuiltInLook::Image(panel, name, {0.5f, 1.0f}, {0.5f, 1.0f}, position, size, engine::kWhite);
    image->SetRaycastTarget(false);
    // Nothing shows until a layout gives it a picture.
    image->SetEnabled(false);
    return image;
}

}  // namespace

// Gives null when there is no UIManager yet or the window of that type is not set, so callers have
// to check the result.
SeasonEventTypeUIBehaviour* SeasonEventTypeUIBehaviour::Of(int type) {
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        return nullptr;
    }
    BaseUIBehaviour* window = type == 1 ? ui->seasonEventType1UI.Get() : ui->seasonEventType2UI.Get();
    return window != nullptr ? window->gameObject().GetComponent<SeasonEventTypeUIBehaviour>() : nullptr;
}

void SeasonEventTypeUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    // The panel goes under the window's body child when there is one, and directly under the
    // window otherwise.
    engine::GameObject& panel = BuiltInLook::Panel(body != nullptr ? *body : window.gameObject(), "WindowPanel",
                                                   {0.0f, 0.0f}, kPanelSize);
    const float top = kPanelSize.y * 0.5f;
    panelTopBackImage1 = TopImage(panel, "TopBack1", {0.0f, -8.0f}, {kPanelSize.x - 16.0f, 170.0f});
    panelTopBackImage2 = TopImage(panel, "TopBack2", {0.0f, -8.0f}, {kPanelSize.x - 16.0f, 170.0f});
    panelTopOverImage1 = TopImage(panel, "TopOver1", {-560.0f, -10.0f}, {180.0f, 160.0f});
    panelTopOverImage2 = TopImage(panel, "TopOver2", {560.0f, -10.0f}, {180.0f, 160.0f});
    titleText = BuiltInLook::AddText(panel, "Title", {0.0f, top - 64.0f}, {900.0f, 84.0f}, 56, BuiltInLook::kTitleInk);
    engine::Image* clock = BuiltInLook::Image(panel, "TimeIcon", {-120.0f, top - 140.0f}, {52.0f, 52.0f},
                                              engine::kWhite);
    BuiltInLook::SetIcon(clock, "ui_clock");
    timeText = BuiltInLook::AddText(panel, "Time", {40.0f, top - 140.0f}, {260.0f, 52.0f}, 38, kTimeInk);
    const ElementType type = TypeOf(m_Type);
    // The list hangs 180 units below the panel's top edge, leaving room for the title and the
    // clock. With top at 470 its centre is 470 - 180 - 330 = -40, so it reaches from 290 down to
    // -370.
    const float listY = top - 180.0f - kListView.y * 0.5f;
    // The column count is 1300 / 325 rounded to the nearest whole number, 4. The factory captures
    // the type by value, because the list may call it after this method has returned. Setting
    // mainScrollRectUI also marks the look as built for PreInitialize.
    mainScrollRectUI = &BuiltInLook::ScrollList(
        panel, "Prizes", {0.0f, listY}, kListView, true,
        {static_cast<int>(kListView.x / kCardSize.x + 0.5f), 1},
        [type](engine::GameObject& holder) { return PrizeRow(holder, type); });
    window.UpdateVisuals();
}

void SeasonEventTypeUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A list that is already set means the look exists, so a repeated call just stores the window
    // again and builds no second panel.
    if (!mainScrollRectUI) {
        BuildLook(window);
    }
}

void SeasonEventTypeUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // Called again here so that the title and the rows used below exist even if PreInitialize has
    // not run yet.
    PreInitialize(window);
    // Initialize can be called more than once; without this flag each call would add another set
    // of handlers.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    const engine::Ref<BaseUIBehaviour> base(&window);
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([base] {
            // Presses are ignored while the window is inactive or already hiding, so a double tap
            // starts one hide. Update closes the window through this same handler.
            if (BaseUIBehaviour* w = base.Get(); w != nullptr && w->isActive() && !w->isHiding()) {
                w->Hide();
            }
        }));
    }
    const engine::Ref<SeasonEventTypeUIBehaviour> self(this);
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        SeasonEventTypeUIBehaviour* w = self.Get();
        if (w == nullptr) {
            return;
        }
        if (!w->isContentInited) {
            w->InitializeContent();
        }
        // The order matters: the list is initialized first, then told how many prizes there are,
        // and only then scrolled below. The count is set on every show, as the prizes may differ
        // from the last time.
        if (ScrollRectUIBehaviour* list = w->mainScrollRectUI.Get()) {
            if (!list->isInited()) {
                list->Initialize();
            }
            list->realElementsCount(static_cast<int>(SeasonEventElementUIBehaviour::PrizeCount(TypeOf(w->m_Type))));
        }
        w->ScrollToCurrentIndex();
    }));
    m_Subscriptions.push_back(window.ShowCallback.Subscribe([] {
        UIManager* ui = UIManager::Singleton();
        HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
        // The flag is raised only around the one UpdateInventoryButton call and lowered straight
        // after, so other updates of the button are not affected. The update itself runs even
        // without a HUD.
        if (hud != nullptr) {
            hud->inventoryButtonIgnoreHudActivity = true;
        }
        InventoryUIBehaviour::UpdateInventoryButton();
        if (hud != nullptr) {
            hud->inventoryButtonIgnoreHudActivity = false;
        }
    }));
    const SeasonEventManager::EventLocalesData& locales = SeasonEventManager::Locales();
    if (engine::Text* title = titleText.Get()) {
        title->SetText(LocalizationManager::GetText(m_Type == 1 ? locales.locale_type_1_exchange_window_title
                                                                : locales.locale_type_2_exchange_window_title));
    }
    for (SeasonEventElementUIBehaviour* row : gameObject().GetComponentsInChildren<SeasonEventElementUIBehaviour>(true)) {
        row->Initialize(0, TypeOf(m_Type));
    }
}

void SeasonEventTypeUIBehaviour::InitializeContent() {
    // Set before the configuration is looked up, so the show handler calls this once. Without a
    // configuration the top pictures stay disabled, as TopImage made them.
    isContentInited = true;
    const SeasonEventManager::EventType1Data* config = ConfigOf(m_Type);
    if (config == nullptr) {
        return;
    }
    const std::pair<const ConfigData::UIImageElementConfig*, engine::Image*> pairs[] = {
        {&config->windowTopBackImageConfig1, panelTopBackImage1.Get()},
        {&config->windowTopBackImageConfig2, panelTopBackImage2.Get()},
        {&config->windowTopOverImageConfig1, panelTopOverImage1.Get()},
        {&config->windowTopOverImageConfig2, panelTopOverImage2.Get()},
    };
    // Every layout applies, one without a sprite too: it places, shows or
    // hides and colours the designed picture; a layout the configuration
    // lacks hides its picture.
    for (const auto& [layout, image] : pairs) {
        if (image != nullptr) {
            layout->Apply(image);
        }
    }
}

// Refreshes only the cards on view. Before the first show the list is not initialized and there is
// nothing to refresh; the show handler prepares it then.
void SeasonEventTypeUIBehaviour::UpdateNodes() {
    if (ScrollRectUIBehaviour* list = mainScrollRectUI.Get(); list != nullptr && list->isInited()) {
        list->RefreshVisible();
    }
}

// Finds the first prize not yet collected: with the first two collected it gives 2. When all are
// collected, or there are no prizes, it gives 0, so the window opens at the start of the list.
int SeasonEventTypeUIBehaviour::CurrentIndex() const {
    const ElementType type = TypeOf(m_Type);
    const std::size_t count = SeasonEventElementUIBehaviour::PrizeCount(type);
    for (std::size_t i = 0; i < count; ++i) {
        if (!SeasonEventElementUIBehaviour::PrizeAt(type, i)->isCollected) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void SeasonEventTypeUIBehaviour::ScrollToCurrentIndex() {
    const bool hasRecord = m_Type == 1 ? OutmapSeasonEventType1Behaviour::m_Data != nullptr
                                       : OutmapSeasonEventType2Behaviour::m_Data != nullptr;
    ScrollRectUIBehaviour* list = mainScrollRectUI.Get();
    // Without a running event's record the list stays where it is, since there is no progress to
    // scroll to.
    if (!hasRecord || list == nullptr) {
        return;
    }
    list->MoveToElement(CurrentIndex(), true, false, true, false, 0);
}

void SeasonEventTypeUIBehaviour::Update() {
    BaseUIBehaviour* window = baseUI.Get();
    if (window == nullptr || !window->isActive()) {
        return;
    }
    const double left = LeftTimeOf(m_Type);
    // The text is formatted and set only when the time differs from the value shown last, not on
    // every update.
    if (engine::Text* text = timeText.Get(); text != nullptr && left != m_ShownLeft) {
        m_ShownLeft = left;
        text->SetText(MainManager::SecondsAuto2MaxNoLeadingZeroes(left));
    }
    // The count-down is the running event's: a window shown with no event of
    // its type has nothing to run out.
    const bool hasRecord = m_Type == 1 ? OutmapSeasonEventType1Behaviour::m_Data != nullptr
                                       : OutmapSeasonEventType2Behaviour::m_Data != nullptr;
    // During a transition nothing happens and the next update tries again, so an event that ends
    // while the window is still opening closes it after the opening is done.
    if (left == 0 && hasRecord && !window->isInTransition()) {
        // Pressing the back button takes the same path as a player closing the window, with every
        // handler on that button. Only a window without one is hidden directly.
        if (engine::Button* back = window->backButton.Get()) {
            back->Press();
        } else {
            window->Hide();
        }
    }
}
