/*
 * Builds the widget trees of the island windows in code: market, unlocked slot, key exchange,
 * chart, collection and collection reward. Each Build function lays a panel on the window's body,
 * creates the widgets with fixed places and sizes, hands them to the owner through its fields, and
 * ends with UpdateVisuals. Repeated rows get their own component and are appended to the owner's
 * lists, which are not cleared, so a second build would add a second set. Texts, item pictures and
 * progress are left to the owners. Animation clips find their targets by child name, so those
 * names are part of the contract.
 */
#include "src/features/trade/IslandWindowLook.h"

#include <memory>
#include <string>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/features/trade/IslandKeyListElementUIBehaviour.h"
#include "src/features/trade/IslandKeyListTabUIBehaviour.h"
#include "src/features/trade/IslandKeyListUIBehaviour.h"
#include "src/features/trade/IslandListElementUIBehaviour.h"
#include "src/features/trade/IslandListUIBehaviour.h"
#include "src/features/trade/IslandMarketElementUIBehaviour.h"
#include "src/features/trade/IslandMarketSlotUnlockedUIBehaviour.h"
#include "src/features/trade/IslandMarketUIBehaviour.h"
#include "src/features/trade/IslandTreasureCollectionElementUIBehaviour.h"
#include "src/features/trade/IslandTreasureCollectionRewardUIBehaviour.h"
#include "src/features/trade/IslandTreasureCollectionUIBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::Color;
using engine::kWhite;
using engine::Vector2;
using Clip = engine::AnimationClip;

// Stands in for the chart picture; BuildList switches the image to white once a picture is loaded,
// so that this blue does not tint it.
constexpr Color kSea{0.36f, 0.66f, 0.82f, 1.0f};
constexpr Color kTrack{0.55f, 0.42f, 0.28f, 1.0f};
constexpr Color kReputation{0.93f, 0.62f, 0.18f, 1.0f};
constexpr Color kSpeedup{0.86f, 0.16f, 0.30f, 1.0f};
constexpr Color kShow{0.30f, 0.56f, 0.86f, 1.0f};
// The three tab faces, passed to ColourStates in this order: normal, selected, disabled. The
// disabled grey also serves the chart's islands.
constexpr Color kTabNormal{0.93f, 0.84f, 0.66f, 1.0f};
constexpr Color kTabSelected{0.99f, 0.76f, 0.30f, 1.0f};
constexpr Color kTabDisabled{0.62f, 0.60f, 0.58f, 1.0f};
// Only the market card's disabled state uses this; its button can still take a tap while the card
// looks like this.
constexpr Color kDisabledRow{0.70f, 0.66f, 0.60f, 1.0f};
// Slightly see-through, so the island's picture behind the reputation band still shows a little.
constexpr Color kBand{0.30f, 0.19f, 0.09f, 0.85f};

// Falls back to the window's own object when it has no child with the body's name, so the builders
// have a parent to build on in either case.
engine::GameObject& Body(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    return body != nullptr ? *body : window.gameObject();
}

// Thin wrapper that makes the common ink the default colour; text on dark or tinted backgrounds
// has to pass its own.
engine::Text* Label(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size, int font,
                    Color colour = BuiltInLook::kInk) {
    return BuiltInLook::AddText(parent, name, position, size, font, colour);
}

// A caption on a tinted button, the button's look on the same object.
BuiltInLook::StateButton Captioned(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                                   Color colour, engine::Ref<engine::Text>& caption, int font = 36) {
    BuiltInLook::StateButton made = BuiltInLook::TintedButton(parent, name, position, size, colour);
    // The caption is written to the caller's reference, usually a field of the owner. It is
    // smaller than the button to keep a margin: a 300 by 62 button gets a 280 by 50 caption.
    caption = Label(made.button->gameObject(), "Caption", {0.f, 0.f}, {size.x - 20.f, size.y - 12.f}, font, kWhite);
    return made;
}

// Makes a looping swell of width and height. The curve starts and ends at 1 and peaks halfway, so
// the loop has no jump: with swell 1.08 and length 0.8 the scale is 1 at 0, 1.08 at 0.4 and 1
// again at 0.8. The path names the child to scale, relative to the object with the Animation; an
// empty path means that object itself.
std::shared_ptr<const Clip> PulseClip(const std::string& name, const std::string& path, float swell, float length) {
    auto pulse = std::make_shared<Clip>(name);
    pulse->length = length;
    pulse->isLooping = true;
    const engine::AnimationCurve curve{
        {0.0f, 1.0f, 0.0f, 0.0f}, {length * 0.5f, swell, 0.0f, 0.0f}, {length, 1.0f, 0.0f, 0.0f}};
    // X and Y share one curve, so the object keeps its proportions while it swells.
    for (const auto property : {Clip::Property::LocalScaleX, Clip::Property::LocalScaleY}) {
        pulse->curves.push_back(Clip::Curve{path, property, curve});
    }
    return pulse;
}

// Registers a gentle pulse under the given name but does not play it. It adds a new Animation
// without looking for an existing one, so it is meant for objects just created;
// CollectionButtonAttention handles a button that may already have one.
engine::Animation& Pulsing(engine::GameObject& object, const char* clip) {
    auto* animation = object.AddComponent<engine::Animation>();
    animation->AddClip(clip, PulseClip(clip, "", 1.08f, 0.8f), engine::Animation::WrapMode::Loop);
    return *animation;
}

// The reputation fill: a track with a filled bar growing from its left.
engine::Image* FilledBar(engine::GameObject& parent, Vector2 position, Vector2 size) {
    BuiltInLook::Image(parent, "ReputationTrack", position, size, kTrack);
    // Same centre as the track but 8 smaller each way, which leaves a rim of 4 all round: a 620 by
    // 48 track holds a 612 by 40 bar.
    engine::Image* bar = BuiltInLook::Image(parent, "ReputationFill", position, {size.x - 8.f, size.y - 8.f},
                                            kReputation);
    // The sprite is cleared and the colour set again, so the fill does not depend on what the
    // shared Image helper put there.
    bar->SetSprite(nullptr);
    bar->SetColor(kReputation);
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // Starts at zero; the owner sets the real share through the returned pointer.
    bar->SetFillAmount(0.0f);
    return bar;
}

// A control whose look code sets (a row that still explains a tap while it
// looks disabled, a tab whose grey or selected face follows its island) must
// not tint its target itself: its enable, a press or a new target graphic
// would paint the control's own state over the one code chose.
void LookSetByCode(engine::Button& button) {
    button.SetTransition(engine::Selectable::Transition::None);
}

// --- the market ----------------------------------------------------------------------

void MarketRow(IslandMarketUIBehaviour& owner, engine::GameObject& parent, int index) {
    // One trade card: the given item on the left, the received one on the right, the reputation
    // bonus under them, and at the bottom an exchange button and a speedup button sharing one
    // place.
    const Vector2 size{470.f, 330.f};
    engine::GameObject* object = parent.CreateChild("Slot" + std::to_string(index));
    // Places are centred on three cards: indices 0, 1 and 2 land at -490, 0 and 490. With a width
    // of 470 that leaves gaps of 20, and the 1450 in total fits the 1500 wide holder.
    BuiltInLook::Place(*object, {-490.f + 490.f * static_cast<float>(index), 0.f}, size);
    auto* row = object->AddComponent<IslandMarketElementUIBehaviour>();
    engine::Image* paper = BuiltInLook::Image(*object, "Paper", {0.f, 0.f}, size, BuiltInLook::kPaper, true);
    auto* node = object->AddComponent<engine::Button>();
    // Has to come before SetTargetGraphic below, because a new target graphic would otherwise make
    // the button paint its own state.
    LookSetByCode(*node);
    // Normal and selected are both plain paper, so only the disabled state changes how the card
    // looks.
    TargetUIBehaviour* look =
        BuiltInLook::ColourStates(*object, *paper, BuiltInLook::kPaper, BuiltInLook::kPaper, kDisabledRow);
    node->SetTargetGraphic(look);
    // The link goes both ways: the button has the look as its target graphic, and the look knows
    // the button it belongs to.
    look->selectable = node;
    row->nodeButton = node;
    row->nodeTargetUI = look;

    row->overItemText = Label(*object, "OverItem", {0.f, 130.f}, {440.f, 50.f}, 32, BuiltInLook::kTitleInk);
    // What the player gives, and what for.
    engine::GameObject* given = object->CreateChild("Given");
    BuiltInLook::Place(*given, {-150.f, 40.f}, {130.f, 130.f});
    auto* need = given->AddComponent<ItemCountElementUIBehaviour>();
    need->itemImage = BuiltInLook::Image(*given, "Icon", {0.f, 0.f}, {110.f, 110.f}, kWhite, true);
    // The icon gets a button of its own, separate from the card's, so a tap on the needed item can
    // be told from a tap on the card.
    need->itemButton = need->itemImage->gameObject().AddComponent<engine::Button>();
    need->itemTargetUIBehaviour = BuiltInLook::HoldableIcon(*need->itemImage);
    row->itemNeedElement = need;
    row->itemFromCountText = Label(*object, "GivenCount", {-150.f, -40.f}, {200.f, 44.f}, 32);
    row->arrowImage = BuiltInLook::Image(*object, "Arrow", {-15.f, 40.f}, {70.f, 44.f}, BuiltInLook::kGreen);
    BuiltInLook::SetIcon(row->arrowImage.Get(), "island_market_arrow");

    engine::GameObject* received = object->CreateChild("Received");
    BuiltInLook::Place(*received, {130.f, 40.f}, {140.f, 140.f});
    auto* gets = received->AddComponent<ItemCountElementUIBehaviour>();
    gets->itemImage = BuiltInLook::Image(*received, "Icon", {0.f, 0.f}, {120.f, 120.f}, kWhite);
    gets->itemTargetUIBehaviour = BuiltInLook::HoldableIcon(*gets->itemImage);
    row->itemCountElement = gets;
    // The same image as in the count element, not a second one: a sprite or colour set through
    // either reference changes both.
    row->itemImage = gets->itemImage;
    row->itemText = Label(*object, "ReceivedName", {130.f, -40.f}, {220.f, 44.f}, 30, BuiltInLook::kTitleInk);

    row->reputationImage = BuiltInLook::Image(*object, "Reputation", {-40.f, -80.f}, {44.f, 44.f}, kReputation);
    BuiltInLook::SetIcon(row->reputationImage.Get(), TreasureIslandBehaviour::iconIslandReputation);
    row->itemReputationText = Label(*object, "ReputationBonus", {40.f, -80.f}, {110.f, 40.f}, 30);

    // Captioned fills the row's exchangeButtonText as it builds, so only the button and its state
    // target are left to copy over.
    BuiltInLook::StateButton exchange =
        Captioned(*object, "ExchangeButton", {0.f, -128.f}, {300.f, 62.f}, BuiltInLook::kGreen, row->exchangeButtonText);
    row->exchangeButton = exchange.button;
    row->exchangeButtonTargetUI = exchange.target;
    // The clip scales the button's own object, so the caption, being its child, swells along with
    // it.
    row->exchangeButtonAnimation = &Pulsing(exchange.button->gameObject(), IslandMarketElementUIBehaviour::kExchangeAnimation);

    // Same place and size as the exchange button, so the row must show one of the two at a time.
    engine::Button* speedup = BuiltInLook::Button(*object, "SpeedupButton", {0.f, -128.f}, {300.f, 62.f}, kSpeedup);
    auto* approve = speedup->gameObject().AddComponent<RubyApproveBehaviour>();
    approve->button = speedup;
    // Brighter while armed, under the caption: the next tap spends.
    engine::Image* armed = BuiltInLook::Image(speedup->gameObject(), "Armed", {0.f, 0.f}, {300.f, 62.f},
                                              {1.0f, 0.45f, 0.55f, 1.0f});
    // Hidden until the first tap arms the button. It is created before the caption, cost and ruby
    // so that those siblings lie over it.
    armed->gameObject().SetActive(false);
    approve->approveObject = &armed->gameObject();
    row->speedupButtonText = Label(speedup->gameObject(), "Caption", {-50.f, 0.f}, {180.f, 50.f}, 32, kWhite);
    row->speedupButtonCountText = Label(speedup->gameObject(), "Cost", {80.f, 0.f}, {70.f, 50.f}, 32, kWhite);
    engine::Image* ruby = BuiltInLook::Image(speedup->gameObject(), "Ruby", {125.f, 0.f}, {36.f, 36.f}, kWhite);
    BuiltInLook::SetIcon(ruby, "ruby");
    row->speedupButton = speedup;
    row->rubyApproveBehaviour = approve;
    // A new card therefore starts with the exchange button showing; the speedup appears only when
    // something activates it.
    speedup->gameObject().SetActive(false);
    // Cards are built in ascending order, so on a fresh owner a card's position in the list equals
    // its slot index.
    owner.m_Elements.emplace_back(row);
}

// --- the key exchange ----------------------------------------------------------------

void KeyTab(IslandKeyListUIBehaviour& owner, engine::GameObject& parent, int index) {
    const Vector2 size{220.f, 150.f};
    engine::GameObject* object = parent.CreateChild("Tab" + std::to_string(index));
    // Centred for six tabs: index 0 lies at -575 and index 5 at 575, with gaps of 10 between
    // widths of 220. Another number of islands would need a new start or step to stay centred.
    BuiltInLook::Place(*object, {-575.f + 230.f * static_cast<float>(index), 190.f}, size);
    auto* tab = object->AddComponent<IslandKeyListTabUIBehaviour>();
    engine::Image* face = BuiltInLook::Image(*object, "Face", {0.f, 0.f}, size, kTabNormal, true);
    auto* button = object->AddComponent<engine::Button>();
    // The face follows the island's state, so the button's own tinting is off before it gets the
    // look as its target.
    LookSetByCode(*button);
    // Unlike the market card, a tab has a distinct colour for each of the three states.
    TargetUIBehaviour* look = BuiltInLook::ColourStates(*object, *face, kTabNormal, kTabSelected, kTabDisabled);
    button->SetTargetGraphic(look);
    look->selectable = button;
    tab->button = button;
    tab->targetUI = look;
    tab->keyImage = BuiltInLook::Image(*object, "Key", {0.f, 22.f}, {80.f, 80.f}, kWhite);
    tab->keyCountText = Label(*object, "Count", {0.f, -48.f}, {200.f, 44.f}, 32);
    // The list follows the order of the islands, as BuildKeyList adds one tab per island index.
    owner.m_Tabs.emplace_back(tab);
}

// One offer: the material stack on the left, an arrow, the key with its name and count, and the
// exchange button on the right.
void KeyRow(IslandKeyListUIBehaviour& owner, engine::GameObject& parent, int index) {
    const Vector2 size{1300.f, 200.f};
    engine::GameObject* object = parent.CreateChild("Offer" + std::to_string(index));
    // Rows go downwards in steps of 220: index 0 is centred at -10 and index 1 at -230, with 20
    // between them. A third, at -450, would straddle the lower edge of the 900 high panel.
    BuiltInLook::Place(*object, {0.f, -10.f - 220.f * static_cast<float>(index)}, size);
    auto* row = object->AddComponent<IslandKeyListElementUIBehaviour>();
    BuiltInLook::Image(*object, "Paper", {0.f, 0.f}, size, BuiltInLook::kPaper);

    engine::GameObject* material = object->CreateChild("Material");
    BuiltInLook::Place(*material, {-470.f, 0.f}, {200.f, 190.f});
    auto* stack = material->AddComponent<ItemProgressElementUIBehaviour>();
    stack->itemImage = BuiltInLook::Image(*material, "Icon", {0.f, 20.f}, {120.f, 120.f}, kWhite, true);
    stack->itemButton = stack->itemImage->gameObject().AddComponent<engine::Button>();
    stack->itemTargetUIBehaviour = BuiltInLook::HoldableIcon(*stack->itemImage);
    stack->countText = Label(*material, "Count", {0.f, -68.f}, {200.f, 44.f}, 34);
    // This field takes the whole progress element, not the engine button inside it; needItemImage
    // below is a second reference to that element's icon.
    row->itemButton = stack;
    row->needItemImage = stack->itemImage;

    engine::Image* arrow = BuiltInLook::Image(*object, "Arrow", {-280.f, 10.f}, {90.f, 56.f}, BuiltInLook::kGreen);
    BuiltInLook::SetIcon(arrow, "island_market_arrow");
    row->itemImage = BuiltInLook::Image(*object, "Key", {-110.f, 10.f}, {120.f, 120.f}, kWhite);
    row->itemText = Label(*object, "KeyName", {170.f, 32.f}, {380.f, 56.f}, 40, BuiltInLook::kTitleInk);
    row->itemCountText = Label(*object, "KeyCount", {170.f, -32.f}, {380.f, 50.f}, 34);
    BuiltInLook::StateButton exchange =
        Captioned(*object, "ExchangeButton", {470.f, 0.f}, {300.f, 96.f}, BuiltInLook::kGreen, row->exchangeButtonText, 40);
    row->exchangeButton = exchange.button;
    row->exchangeButtonTargetUI = exchange.target;
    // The pulse sits on the button's object, so the rest of the offer stays still while it plays.
    row->exchangeButtonAnimation =
        &Pulsing(exchange.button->gameObject(), IslandKeyListElementUIBehaviour::kExchangeAnimation);
    owner.m_Elements.emplace_back(row);
}

// --- the chart -----------------------------------------------------------------------

// Where each island lies on the chart, in the islands' order.
constexpr Vector2 kChartPlaces[] = {{-560.f, 170.f}, {-170.f, 230.f}, {230.f, 160.f},
                                    {580.f, 210.f},  {-360.f, -190.f}, {330.f, -200.f}};
// The five chains across an island: place and angle.
constexpr struct {
    // Centre of the link relative to the island's object, not to its picture. ChainFall also
    // starts its fall from this height.
    Vector2 at;
    // Degrees around Z, set once when the link is built; the fall does not animate it.
    float angle;
} kChains[] = {{{-50.f, 30.f}, 35.f}, {{50.f, 30.f}, -35.f}, {{0.f, -5.f}, 0.f}, {{-15.f, 45.f}, 75.f},
               {{30.f, 10.f}, 60.f}};

// Drops and fades the five links together over kChainFallTime. The paths Chain0 to Chain4 must
// match the child names ChartIsland gives the links, or the curves find nothing to move.
std::shared_ptr<const Clip> ChainFall() {
    auto fall = std::make_shared<Clip>(IslandListElementUIBehaviour::kUnlockChainClip);
    const float length = IslandListElementUIBehaviour::kChainFallTime;
    fall->length = length;
    fall->isLooping = false;
    // The count goes with the entries of kChains, the loop in ChartIsland and the row's
    // chainImages; change them together.
    for (int i = 0; i < 5; ++i) {
        const std::string path = "Chain" + std::to_string(i);
        const float y = kChains[i].at.y;
        // Starts at the link's resting height so nothing jumps when the clip begins, and ends 120
        // lower: the first link goes from 30 to -90. X is left alone, so the links fall straight
        // down.
        fall->curves.push_back(Clip::Curve{path, Clip::Property::LocalPositionY,
                                           engine::AnimationCurve::Linear(0.0f, y, length, y - 120.0f)});
        fall->curves.push_back(
            Clip::Curve{path, Clip::Property::ColorAlpha, engine::AnimationCurve::Linear(0.0f, 1.0f, length, 0.0f)});
    }
    return fall;
}

// Builds one island of the chart: picture, tap button, five chains, name and the two clips. The
// index must be below six, the number of entries in kChartPlaces, since it is used without a
// check.
void ChartIsland(IslandListUIBehaviour& owner, engine::GameObject& parent, int index) {
    const Vector2 size{320.f, 300.f};
    engine::GameObject* object = parent.CreateChild("Island" + std::to_string(index));
    BuiltInLook::Place(*object, kChartPlaces[index], size);
    auto* row = object->AddComponent<IslandListElementUIBehaviour>();
    engine::Image* island = BuiltInLook::Image(*object, "Picture", {0.f, 20.f}, {280.f, 220.f}, kWhite, true);
    // Picture names count from 1 while the index counts from 0, so index 0 loads
    // uiIslandListIsland1.
    island->SetSprite(MainManagerSprites::LoadSpriteWindowBackground("uiIslandListIsland" + std::to_string(index + 1), true));
    // Keeps a picture of other proportions from being stretched to the 280 by 220 box.
    island->SetPreserveAspect(true);
    row->islandImage = island;
    auto* button = object->AddComponent<engine::Button>();
    LookSetByCode(*button);
    // White leaves the picture in its own colours; only the disabled state greys it.
    TargetUIBehaviour* look = BuiltInLook::ColourStates(*object, *island, kWhite, kWhite, kTabDisabled);
    button->SetTargetGraphic(look);
    look->selectable = button;
    row->nodeButton = button;
    row->targetUI = look;
    // Loaded once for all five links. It can be null, and then the links are drawn as plain grey
    // bars instead.
    const MainManagerSprites::SpritePtr chain = MainManagerSprites::LoadSpriteWindowBackground("uiIslandListChain", true);
    for (int i = 0; i < 5; ++i) {
        // The tint depends on the sprite: white to show the chain as drawn, grey when there is
        // only a bar.
        engine::Image* link = BuiltInLook::Image(*object, "Chain" + std::to_string(i), kChains[i].at, {180.f, 32.f},
                                                 chain ? kWhite : Color{0.45f, 0.45f, 0.50f, 1.0f});
        if (chain) {
            link->SetSprite(chain);
        }
        engine::Transform::Of(link->gameObject())->SetLocalEulerAngles({0.f, 0.f, kChains[i].angle});
        // Stored in kChains order, so entry i is the child the fall clip moves as Chain followed
        // by i.
        row->chainImages[static_cast<std::size_t>(i)] = link;
    }
    row->islandText = Label(*object, "Name", {0.f, -125.f}, {300.f, 50.f}, 36, BuiltInLook::kTitleInk);
    // One Animation on the island's object holds both clips, and their paths are relative to it.
    // The waiting pulse targets only Picture, so the name and the chains, which are its siblings,
    // do not swell.
    auto* clips = object->AddComponent<engine::Animation>();
    clips->AddClip(IslandListElementUIBehaviour::kWaitVisitingClip,
                   PulseClip(IslandListElementUIBehaviour::kWaitVisitingClip, "Picture", 1.06f, 1.2f),
                   engine::Animation::WrapMode::Loop);
    // Plays a single time, as the links must not come back after falling.
    clips->AddClip(IslandListElementUIBehaviour::kUnlockChainClip, ChainFall(), engine::Animation::WrapMode::Once);
    row->animationChain = clips;
    owner.m_Elements.emplace_back(row);
}

// --- the collection ------------------------------------------------------------------

void CollectionRow(IslandTreasureCollectionUIBehaviour& owner, engine::GameObject& parent, int index) {
    // One item of the collection. The outline, the pieces and the whole picture are stacked on one
    // spot, and the row decides later which of them to show.
    const Vector2 size{260.f, 330.f};
    engine::GameObject* object = parent.CreateChild("Item" + std::to_string(index));
    // Centred for five cards: index 0 lies at -560 and index 4 at 560, with gaps of 20 between
    // widths of 260.
    BuiltInLook::Place(*object, {-560.f + 280.f * static_cast<float>(index), 60.f}, size);
    auto* row = object->AddComponent<IslandTreasureCollectionElementUIBehaviour>();
    engine::Image* paper = BuiltInLook::Image(*object, "Paper", {0.f, 0.f}, size, BuiltInLook::kPaper, true);
    // The whole card is the holdable area, not just the small picture on it.
    row->targetUI = BuiltInLook::HoldableIcon(*paper);
    // At 0.3 alpha it stays a faint shape under the pieces, showing what is still to be found.
    row->templateItemImage = BuiltInLook::Image(*object, "Outline", {0.f, 25.f}, {128.f, 128.f}, {1.f, 1.f, 1.f, 0.3f});
    for (int p = 0; p < IslandWindowLook::kCollectionParts; ++p) {
        // Each piece covers the full 128 by 128 square of the outline, so its sprite has to carry
        // its own position within the item. Names count from 1: Piece1 is entry 0 of the list.
        row->partImageList.emplace_back(
            BuiltInLook::Image(*object, "Piece" + std::to_string(p + 1), {0.f, 25.f}, {128.f, 128.f}, kWhite));
    }
    row->itemImage = BuiltInLook::Image(*object, "Whole", {0.f, 25.f}, {128.f, 128.f}, kWhite);
    // Sits inside the card's upper right corner, reaching 118 of 130 across and 158 of 165 up.
    row->doneImage = BuiltInLook::Image(*object, "Done", {90.f, 130.f}, {56.f, 56.f}, BuiltInLook::kGreen);
    BuiltInLook::SetIcon(row->doneImage.Get(), "island_collection_done");
    row->itemCountText = Label(*object, "Count", {0.f, -125.f}, {220.f, 50.f}, 36);
    owner.m_Elements.emplace_back(row);
}

// Builds a bar of three nested objects: the track, a clipping mask in it, and the fill in the
// mask. The FillUIBehaviour on the track gets both inner rects. The label's reference is handed
// back through the text parameter.
FillUIBehaviour* MaskedBar(engine::GameObject& parent, Vector2 position, Vector2 size, engine::Ref<engine::Text>& text) {
    engine::Image* track = BuiltInLook::Image(parent, "Progress", position, size, kTrack);
    engine::GameObject& holder = track->gameObject();
    auto* bar = holder.AddComponent<FillUIBehaviour>();
    engine::GameObject* maskObject = holder.CreateChild("Mask");
    engine::RectTransform& mask = *engine::RectTransform::Of(*maskObject);
    mask.SetAnchorMin({0.f, 0.f});
    mask.SetAnchorMax({1.f, 1.f});
    // With the pivot at the left middle, a change of width keeps the left edge in place and moves
    // the right one. The fill has the same pivot.
    mask.SetPivot({0.f, 0.5f});
    // Anchors stretched over the parent with no extra size make the mask exactly as large as the
    // track, whatever size the caller chose.
    mask.SetSizeDelta({0.f, 0.f});
    maskObject->AddComponent<engine::RectMask2D>();
    engine::GameObject* fillObject = maskObject->CreateChild("Fill");
    engine::RectTransform& fill = *engine::RectTransform::Of(*fillObject);
    fill.SetAnchorMin({0.f, 0.f});
    fill.SetAnchorMax({1.f, 1.f});
    fill.SetPivot({0.f, 0.5f});
    fill.SetSizeDelta({0.f, 0.f});
    auto* fillImage = fillObject->AddComponent<engine::Image>();
    fillImage->SetColor(BuiltInLook::kGreen);
    // The fill is decoration and must not catch taps.
    fillImage->SetRaycastTarget(false);
    bar->mask = &mask;
    bar->fill = &fill;
    // Hangs on the track, not under the mask, so the text stays whole when the bar is nearly
    // empty.
    text = Label(holder, "Text", {0.f, 0.f}, {size.x - 10.f, size.y}, 30, kWhite);
    return bar;
}

}  // namespace

// Creation order sets the layering: the island's picture first, then texts, the reputation band
// and the cards over it.
void IslandWindowLook::BuildMarket(IslandMarketUIBehaviour& owner, BaseUIBehaviour& window) {
    engine::GameObject& panel = BuiltInLook::Panel(Body(window), "Panel", {0.f, -10.f}, {1560.f, 1000.f});
    // The island's own picture behind everything; the paper stays without one.
    owner.backgroundImage = BuiltInLook::Image(panel, "IslandBackground", {0.f, 0.f}, {1500.f, 940.f}, kWhite);
    owner.titleText = Label(panel, "Title", {0.f, 440.f}, {900.f, 80.f}, 56, BuiltInLook::kTitleInk);
    owner.characterNameText = Label(panel, "Trader", {-560.f, 360.f}, {380.f, 56.f}, 40, BuiltInLook::kTitleInk);
    owner.descriptionText = Label(panel, "Description", {200.f, 360.f}, {1060.f, 60.f}, 34);

    engine::Image* reputation = BuiltInLook::Image(panel, "ReputationPanel", {0.f, 275.f}, {1180.f, 86.f}, kBand);
    owner.reputationBackgroundImage = reputation;
    // The band is the parent of the reputation widgets, so their places are relative to its centre
    // and they move along with it.
    engine::GameObject& bar = reputation->gameObject();
    owner.reputationTitleText = Label(bar, "Title", {-400.f, 0.f}, {340.f, 60.f}, 36, kWhite);
    owner.reputationProgress = FilledBar(bar, {120.f, 0.f}, {620.f, 48.f});
    // Created after the bar and on the same centre, so the numbers read on top of the fill.
    owner.reputationProgressText = Label(bar, "Progress", {120.f, 0.f}, {600.f, 44.f}, 32, kWhite);
    owner.reputationImage = BuiltInLook::Image(bar, "Icon", {490.f, 0.f}, {72.f, 72.f}, kReputation, true);
    BuiltInLook::SetIcon(owner.reputationImage.Get(), TreasureIslandBehaviour::iconIslandReputation);
    owner.reputationTargetUI = BuiltInLook::HoldableIcon(*owner.reputationImage);

    engine::GameObject* rows = panel.CreateChild("Slots");
    BuiltInLook::Place(*rows, {0.f, -100.f}, {1500.f, 400.f});
    for (int i = 0; i < kMarketRows; ++i) {
        MarketRow(owner, *rows, i);
    }
    // Called once the last widget is in place, so the update can take in the whole tree.
    window.UpdateVisuals();
}

// A fixed message window without rows: the trader on the left, the text and a single button on the
// right.
void IslandWindowLook::BuildSlotUnlocked(IslandMarketSlotUnlockedUIBehaviour& owner, BaseUIBehaviour& window) {
    engine::GameObject& panel = BuiltInLook::Panel(Body(window), "Panel", {0.f, 0.f}, {1000.f, 620.f});
    owner.titleText = Label(panel, "Title", {0.f, 240.f}, {900.f, 80.f}, 52, BuiltInLook::kTitleInk);
    owner.characterImage = BuiltInLook::Image(panel, "Trader", {-290.f, -20.f}, {320.f, 380.f}, kWhite);
    owner.descriptionText = Label(panel, "Description", {160.f, 40.f}, {560.f, 240.f}, 38);
    BuiltInLook::StateButton ok =
        Captioned(panel, "OkButton", {160.f, -200.f}, {320.f, 100.f}, BuiltInLook::kGreen, owner.okButtonText, 42);
    // Only the button is kept; the owner has no use here for the state target that comes with it.
    owner.okButton = ok.button;
    window.UpdateVisuals();
}

// Makes one tab per island but a fixed number of offer rows, so the same rows have to be filled
// anew for the selected tab. The tabs end at 115 and the first offer begins at 90, which leaves 25
// between them.
void IslandWindowLook::BuildKeyList(IslandKeyListUIBehaviour& owner, BaseUIBehaviour& window) {
    engine::GameObject& panel = BuiltInLook::Panel(Body(window), "Panel", {0.f, 0.f}, {1500.f, 900.f});
    owner.titleText = Label(panel, "Title", {0.f, 390.f}, {900.f, 80.f}, 56, BuiltInLook::kTitleInk);
    owner.descriptionText = Label(panel, "Description", {0.f, 315.f}, {1300.f, 60.f}, 34);
    for (int i = 0; i < TreasureIslandBehaviour::kIslandCount; ++i) {
        KeyTab(owner, panel, i);
    }
    for (int i = 0; i < kKeyListRows; ++i) {
        KeyRow(owner, panel, i);
    }
    window.UpdateVisuals();
}

void IslandWindowLook::BuildList(IslandListUIBehaviour& owner, BaseUIBehaviour& window) {
    engine::GameObject& panel = BuiltInLook::Panel(Body(window), "Panel", {0.f, 0.f}, {1640.f, 940.f});
    engine::Image* sea = BuiltInLook::Image(panel, "Sea", {0.f, -10.f}, {1580.f, 860.f}, kSea);
    // The plain sea colour stays when no picture is loaded, so the window still has a background.
    if (MainManagerSprites::SpritePtr chart = MainManagerSprites::LoadSpriteWindowBackground("uiIslandListSea", true)) {
        sea->SetSprite(chart);
        sea->SetColor(kWhite);
    }
    for (int i = 0; i < TreasureIslandBehaviour::kIslandCount; ++i) {
        // One index picks the island's place, its picture and its position in the owner's list, so
        // these must keep the same order.
        ChartIsland(owner, panel, i);
    }
    window.UpdateVisuals();
}

void IslandWindowLook::BuildCollection(IslandTreasureCollectionUIBehaviour& owner, BaseUIBehaviour& window) {
    engine::GameObject& panel = BuiltInLook::Panel(Body(window), "Panel", {0.f, 0.f}, {1500.f, 920.f});
    owner.titleText = Label(panel, "Title", {0.f, 400.f}, {1100.f, 80.f}, 54, BuiltInLook::kTitleInk);
    owner.collectedText = Label(panel, "Collected", {0.f, 320.f}, {1300.f, 56.f}, 34);
    engine::GameObject* rows = panel.CreateChild("Items");
    BuiltInLook::Place(*rows, {0.f, 0.f}, {1500.f, 400.f});
    for (int i = 0; i < kCollectionRows; ++i) {
        CollectionRow(owner, *rows, i);
    }
    engine::Image* reward = BuiltInLook::Image(panel, "Reward", {-330.f, -270.f}, {760.f, 250.f}, BuiltInLook::kPaper);
    engine::GameObject& card = reward->gameObject();
    owner.rewardImage = BuiltInLook::Image(card, "Icon", {-270.f, 0.f}, {170.f, 170.f}, kWhite);
    owner.rewardTitleText = Label(card, "Name", {100.f, 70.f}, {520.f, 56.f}, 40, BuiltInLook::kTitleInk);
    // The owner's descriptionText is the bonus line on the reward card, not a text under the
    // window's title.
    owner.descriptionText = Label(card, "Bonus", {100.f, 0.f}, {520.f, 90.f}, 28);
    owner.rewardDescriptionText = Label(card, "Ability", {100.f, -80.f}, {520.f, 60.f}, 28);
    // Fills progressText as well, the label lying over the bar.
    owner.collectionProgress = MaskedBar(panel, {400.f, -200.f}, {560.f, 50.f}, owner.progressText);
    BuiltInLook::StateButton take = Captioned(panel, "TakeButton", {400.f, -320.f}, {360.f, 100.f},
                                              BuiltInLook::kGreen, owner.takeButtonText, 42);
    owner.takeButton = take.button;
    // Shares its place and size with the take button, and neither is hidden here, so the owner has
    // to show just the one that fits the collection's state.
    BuiltInLook::StateButton show =
        Captioned(panel, "ShowButton", {400.f, -320.f}, {360.f, 100.f}, kShow, owner.showButtonText, 42);
    owner.showButton = show.button;
    window.UpdateVisuals();
}

// Shown for the decoration the full collection pays; the picture and its text are blank slots for
// the owner to fill.
void IslandWindowLook::BuildCollectionReward(IslandTreasureCollectionRewardUIBehaviour& owner, BaseUIBehaviour& window) {
    engine::GameObject& panel = BuiltInLook::Panel(Body(window), "Panel", {0.f, 0.f}, {900.f, 640.f});
    owner.titleText = Label(panel, "Title", {0.f, 250.f}, {800.f, 80.f}, 52, BuiltInLook::kTitleInk);
    owner.rewardImage = BuiltInLook::Image(panel, "Reward", {0.f, 40.f}, {240.f, 240.f}, kWhite);
    owner.descriptionText = Label(panel, "Description", {0.f, -135.f}, {780.f, 70.f}, 36);
    BuiltInLook::StateButton ok =
        Captioned(panel, "OkButton", {0.f, -240.f}, {320.f, 96.f}, BuiltInLook::kGreen, owner.okButtonText, 42);
    owner.okButton = ok.button;
    window.UpdateVisuals();
}

// Prepares the attention pulse on an existing button and returns its Animation, which is never
// null. It does not start or stop the clip; the caller does that with the result. Repeated calls
// are fine, as both the component and the clip are added only when absent.
engine::Animation* IslandWindowLook::CollectionButtonAttention(engine::Button& button) {
    engine::GameObject& object = button.gameObject();
    engine::Animation* animation = object.GetComponent<engine::Animation>();
    if (animation == nullptr) {
        animation = object.AddComponent<engine::Animation>();
    }
    // Checked by name apart from the component, because the button may already have an Animation
    // holding other clips. The pulse peaks at 1.15 after 0.45 of its 0.9 length.
    if (!animation->HasClip(kCollectionAttentionClip)) {
        animation->AddClip(kCollectionAttentionClip, PulseClip(kCollectionAttentionClip, "", 1.15f, 0.9f),
                           engine::Animation::WrapMode::Loop);
    }
    return animation;
}
