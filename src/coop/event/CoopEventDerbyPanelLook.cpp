/*
 * Builds the race tab's object tree in code and hands the objects to the behaviour fields that
 * will drive them. Small helpers make a lane, an icon and a milestone mark; Build joins them into
 * a panel with the own row on top and two lists over one shared area below it, one of lanes and
 * one of icons. The lists and the panel receive helpers as factories for their cells and marks.
 * BuildKiteRow needs a panel that Build has already filled, because it takes the strip and the
 * track list from it.
 */
#include "src/coop/event/CoopEventDerbyPanelLook.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventDerbyAnimatedElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyCoopElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyCoopIconElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyKiteElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyMilestoneElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/core/MainManager.h"
#include "src/ui/ScrollRect2DimensionUIBehaviour.h"

namespace {

using coop_event::kClear;
using coop_event::kLeftMiddle;
using engine::Vector2;
using DerbyLook = CoopEventDerbyPanelLook;
using engine::kWhite;
constexpr engine::Color kSea{0.16f, 0.38f, 0.58f, 1.0f};
constexpr engine::Color kFoam{0.85f, 0.94f, 0.98f, 1.0f};
constexpr engine::Color kOwnSea{0.36f, 0.69f, 0.86f, 1.0f};
constexpr engine::Color kStart{0.96f, 0.96f, 0.92f, 1.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                          Vector2 position, Vector2 size) {
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, anchor, pivot, position, size);
    return *object;
}

engine::Image* Picture(engine::GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                       Vector2 position, Vector2 size, const std::string& icon, engine::Color colour = kWhite) {
    engine::Image* image = BuiltInLook::Image(parent, name, anchor, pivot, position, size, colour);
    if (!icon.empty()) {
        BuiltInLook::SetIcon(image, icon);
    }
    return image;
}

// The looks of a lane, on a lane or on a kite: the water (the player's looks
// and the others'), the start line, the boat in its eight looks with the
// co-op's logo on its sail. Returns the two water pictures.
template <typename Sailing>
std::pair<engine::Image*, engine::Image*> LaneLooks(engine::GameObject& root, Sailing* lane) {
    // The water is 190 - 36 = 154 high. The wave strips, 12 high and centred at -154 / 2 - 6 =
    // -83, run from -77 to -89, right under the water and still above the row's lower edge at -95.
    const Vector2 water{DerbyLook::kLaneLength, DerbyLook::kRow - 36.0f};
    engine::Image* my = BuiltInLook::Image(root, "BackgroundMy", kLeftMiddle, kLeftMiddle, {0.0f, 0.0f}, water, kWhite);
    engine::Image* other =
        BuiltInLook::Image(root, "BackgroundOther", kLeftMiddle, kLeftMiddle, {0.0f, 0.0f}, water, kWhite);
    // Under the pictures, the water's own colour where a picture is missing.
    engine::Image* waveMy = BuiltInLook::Image(root, "WaveMy", kLeftMiddle, kLeftMiddle, {0.0f, -water.y / 2 - 6.0f},
                                               {DerbyLook::kLaneLength, 12.0f}, kFoam);
    engine::Image* waveOther = BuiltInLook::Image(root, "WaveOther", kLeftMiddle, kLeftMiddle,
                                                  {0.0f, -water.y / 2 - 6.0f}, {DerbyLook::kLaneLength, 12.0f}, kFoam);
    my->SetColor(kWhite);
    my->gameObject().SetSiblingIndex(0);
    lane->backgroundMy = &my->gameObject();
    lane->backgroundOther = &other->gameObject();
    lane->waveMy = &waveMy->gameObject();
    lane->waveOther = &waveOther->gameObject();
    // The line stands 60 to the left of the offset that UpdateBoatPosition adds to a boat's x, so
    // a change to that offset has to be made from the same two constants.
    BuiltInLook::Image(root, "StartLine", kLeftMiddle, kCentre,
                       {static_cast<float>(CoopEventDerbyPanelUIBehaviour::verticalDelimiterPosition +
                                           CoopEventDerbyAnimatedElementUIBehaviour::baseXMargin - 60),
                        0.0f},
                       {8.0f, water.y}, kStart);
    engine::GameObject& boat = Child(root, "Boat", kLeftMiddle, kCentre, {0.0f, -8.0f}, {150.0f, 150.0f});
    lane->BoatObject = engine::RectTransform::Of(boat);
    // All eight boats lie on the same spot and fill boats[0] to boats[7], so picture number k is
    // found at index k - 1. Moving BoatObject, their parent, carries them and the logo along
    // together.
    for (int k = 1; k <= 8; ++k) {
        lane->boats[static_cast<std::size_t>(k - 1)] =
            Picture(boat, "boat_" + std::to_string(k), kCentre, kCentre, {0.0f, 0.0f}, {150.0f, 150.0f},
                    "ui_coop_event_derby_boat_" + std::to_string(k));
    }
    lane->coopImage = Picture(boat, "Logo", kCentre, kCentre, {4.0f, 18.0f}, {44.0f, 44.0f}, "");
    return {my, other};
}

CoopEventDerbyAnimatedElementUIBehaviour* Lane(engine::GameObject& root) {
    auto* lane = root.AddComponent<CoopEventDerbyAnimatedElementUIBehaviour>();
    const auto [my, other] = LaneLooks(root, lane);
    lane->backgroundImageMy = my;
    lane->backgroundImageOther = other;
    return lane;
}

// A kite has no pictures loaded for it by the race: its water takes the
// lanes' pictures once, where the world has them.
CoopEventDerbyKiteElementUIBehaviour* Kite(engine::GameObject& root) {
    auto* kite = root.AddComponent<CoopEventDerbyKiteElementUIBehaviour>();
    const auto [my, other] = LaneLooks(root, kite);
    for (const auto& [image, picture] : {std::pair<engine::Image*, const char*>{my, "ui_coop_event_derby_line_bg"},
                                        {other, "ui_coop_event_derby_line_bg_other"}}) {
        // Each picture is looked for on its own. Where one is not found, its image gets a flat
        // colour instead of staying white: kOwnSea for the player's water, kSea for the other.
        auto sprite = MainManager::LoadSpriteBase(picture, "UIAssets", true);
        if (sprite) {
            image->SetSprite(std::move(sprite));
        } else {
            image->SetColor(image == my ? kOwnSea : kSea);
        }
    }
    kite->background = my;
    kite->elementRectTransform = engine::RectTransform::Of(root);
    return kite;
}

// The looks of an icon, on an icon or on a kite's row: the logo at the
// track's left, its place under it, the cup of the first three, and the
// points bubble over the boat. Returns the logo's holder.
template <typename Row>
engine::GameObject& IconLooks(engine::GameObject& root, Row* icon) {
    // The plate spans x 4 to 108 of the row. Measured from its centre, the logo takes y -20 to 68
    // and the place text -80 to -32, both within the half height of 85; the cup reaches 3 above
    // the top and 8 past the right side, like a badge on the corner.
    engine::Image* plate = BuiltInLook::Image(root, "Plate", kLeftMiddle, kCentre, {56.0f, 0.0f},
                                              {104.0f, DerbyLook::kRow - 20.0f}, BuiltInLook::kPaper);
    engine::GameObject& logo = Child(plate->gameObject(), "LogoButton", kCentre, kCentre, {0.0f, 24.0f},
                                     {88.0f, 88.0f});
    icon->coopImage = BuiltInLook::Image(logo, "Logo", {0.0f, 0.0f}, {88.0f, 88.0f}, kWhite, true);
    icon->positionText = BuiltInLook::AddText(plate->gameObject(), "Place", {0.0f, -56.0f}, {96.0f, 48.0f}, 40,
                                              BuiltInLook::kTitleInk);
    engine::GameObject& cup = Child(plate->gameObject(), "Cup", kCentre, kCentre, {34.0f, 62.0f}, {52.0f, 52.0f});
    icon->cupBackground = &cup;
    icon->cupImage = BuiltInLook::Image(cup, "CupImage", {0.0f, 0.0f}, {52.0f, 52.0f}, kWhite);
    engine::Image* bubble = BuiltInLook::Image(root, "PointsBubble", kLeftMiddle, kLeftMiddle, {300.0f, 62.0f},
                                               {90.0f, 46.0f}, kWhite);
    icon->pointsPanel = &bubble->rectTransform();
    // A 14 by 14 square turned by 45 degrees makes the bubble's point. Its half diagonal is about
    // 10, so from its centre at -26 it reaches down to about -36, while its upper part overlaps
    // the white bubble, whose lower edge is at -23.
    engine::Image* tail = BuiltInLook::Image(bubble->gameObject(), "Tail", kLeftMiddle, kCentre, {22.0f, -26.0f},
                                             {14.0f, 14.0f}, kWhite);
    tail->rectTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    engine::Text* points = BuiltInLook::AddText(bubble->gameObject(), "Points", {0.0f, 0.0f}, {60.0f, 40.0f}, 30,
                                                BuiltInLook::kInk);
    // AddText is given no anchor here, so the text is placed again from the bubble's left edge: it
    // starts at 20 and, being 60 wide, ends at 80, which leaves 10 of the bubble's 90.
    BuiltInLook::Place(points->gameObject(), kLeftMiddle, kLeftMiddle, {20.0f, 0.0f}, {60.0f, 40.0f});
    icon->pointsText = points;
    return logo;
}

CoopEventDerbyCoopIconElementUIBehaviour* Icon(engine::GameObject& root) {
    auto* icon = root.AddComponent<CoopEventDerbyCoopIconElementUIBehaviour>();
    // The button goes on the logo's holder that IconLooks returns. BuildKiteRow drops that return
    // value, so a kite's row gets no button here.
    icon->coopImageButton = IconLooks(root, icon).AddComponent<engine::Button>();
    return icon;
}

// Factory for one cell of the track list. The cell is only as wide as the panel, 1520, while its
// water runs on for 9000, so most of a lane lies outside the cell and comes into view as the track
// scrolls sideways.
engine::GameObject* LaneCell(engine::GameObject& holder) {
    engine::GameObject& root =
        Child(holder, "Lane", kTopLeft, kTopLeft, {0.0f, 0.0f}, {DerbyLook::kPanelSize.x, DerbyLook::kRow});
    Lane(root);
    return &root;
}

engine::GameObject* IconCell(engine::GameObject& holder) {
    engine::GameObject& root =
        Child(holder, "CoopIcon", kTopLeft, kTopLeft, {0.0f, 0.0f}, {DerbyLook::kPanelSize.x, DerbyLook::kRow});
    Icon(root);
    return &root;
}

CoopEventDerbyMilestoneElementUIBehaviour* Mark(engine::GameObject& container) {
    engine::GameObject& root = Child(container, "Milestone", kLeftMiddle, kCentre, {0.0f, 0.0f}, {90.0f, 170.0f});
    auto* mark = root.AddComponent<CoopEventDerbyMilestoneElementUIBehaviour>();
    mark->milestoneObject = engine::RectTransform::Of(root);
    Picture(root, "Buoy", kCentre, kCentre, {0.0f, 10.0f}, {90.0f, 90.0f}, "ui_coop_event_derby_milestone");
    engine::Image* lit = Picture(root, "Reached", kCentre, kCentre, {0.0f, 10.0f}, {90.0f, 90.0f},
                                 "ui_coop_event_derby_milestone_reached");
    // The reached picture lies exactly over the buoy and starts hidden; the component holds it as
    // markObject, so switching that one object on is enough to change the look.
    lit->gameObject().SetActive(false);
    mark->markObject = &lit->gameObject();
    engine::Image* label = BuiltInLook::Image(root, "Label", {0.0f, -60.0f}, {90.0f, 36.0f}, BuiltInLook::kPaper);
    mark->pointsText = BuiltInLook::AddText(label->gameObject(), "Points", {0.0f, 0.0f}, {84.0f, 32.0f}, 26,
                                            BuiltInLook::kTitleInk);
    return mark;
}

// Builds one of the two lists that share the area under the own row. The view is 1520 by 3 * 190 =
// 570 and starts 190 below the panel's top, so it ends at 760, the panel's full height.
ScrollRect2DimensionUIBehaviour& List(engine::GameObject& panel, const std::string& name, bool takesDrags,
                                      ScrollRect2DimensionUIBehaviour::ElementTemplate cells) {
    const Vector2 view{DerbyLook::kPanelSize.x, DerbyLook::kRow * DerbyLook::kVisibleLanes};
    engine::GameObject& object = Child(panel, name, kTopLeft, kTopLeft, {0.0f, -DerbyLook::kRow}, view);
    if (takesDrags) {
        // The clear image gives the track list a surface for pointer drags. The icon list covers
        // the same area and gets none; the panel's OnScrollView2D moves it after the track
        // instead.
        object.AddComponent<engine::Image>()->SetColor(kClear);
    }
    object.AddComponent<engine::RectMask2D>();
    engine::GameObject& content = Child(object, "Content", kTopLeft, kTopLeft, {0.0f, 0.0f}, view);
    auto* list = object.AddComponent<ScrollRect2DimensionUIBehaviour>();
    list->fill = ScrollRect2DimensionUIBehaviour::Fill::Vertical;
    list->contentRectTransform = engine::RectTransform::Of(content);
    list->elementsCount = {1, DerbyLook::kVisibleLanes};
    list->elementPrefab = std::move(cells);
    list->crossAxisAlwaysScrolls = true;
    if (takesDrags) {
        // Both ways: along the track and across the lanes.
        list->sensitivity = {1.0f, 1.0f};
        list->inertia = 0.1f;
    }
    return *list;
}

}  // namespace

CoopEventDerbyPanelUIBehaviour* CoopEventDerbyPanelLook::Build(engine::GameObject& parent) {
    engine::GameObject* object = parent.CreateChild("CoopEventDerbyPanel");
    engine::RectTransform* rect = BuiltInLook::Place(*object, {0.0f, 0.0f}, kPanelSize);
    auto* panel = object->AddComponent<CoopEventDerbyPanelUIBehaviour>();
    panel->panelTransform = rect;
    engine::Image* sea = BuiltInLook::Image(*object, "Sea", {0.0f, 0.0f}, kPanelSize, kSea);
    object->AddComponent<engine::RectMask2D>();
    engine::Image* strip = BuiltInLook::Image(sea->gameObject(), "Track", kTopLeft, kTopLeft, {0.0f, 0.0f},
                                              {kLaneLength, kPanelSize.y}, kSea);
    panel->scrollBackgroundTransform = &strip->rectTransform();

    // The player's lane above the others, its holder moved along with the track.
    engine::GameObject& myRow = Child(*object, "MyCoopRow", kTopLeft, kTopLeft, {0.0f, 0.0f}, {kPanelSize.x, kRow});
    // This parent stands half of verticalDelimiterPosition to the left, and OnScrollView2D gives
    // the holder inside it the track's x plus the same half. The two cancel out, so the own lane
    // lands at the track's x; change one only together with the other.
    engine::GameObject& holderParent = Child(myRow, "MyLaneOffset", kTopLeft, kTopLeft,
                                             {-CoopEventDerbyPanelUIBehaviour::verticalDelimiterPosition / 2.0f, 0.0f},
                                             {kLaneLength, kRow});
    engine::GameObject& holder = Child(holderParent, "MyLaneHolder", kTopLeft, kTopLeft, {0.0f, 0.0f},
                                       {kLaneLength, kRow});
    panel->myCoopScrollRect = engine::RectTransform::Of(holder);
    engine::GameObject& myLaneRoot = Child(holder, "MyLane", kTopLeft, kTopLeft, {0.0f, 0.0f}, {kLaneLength, kRow});
    CoopEventDerbyAnimatedElementUIBehaviour* myLane = Lane(myLaneRoot);
    myLane->backgroundImageMy->SetColor(kWhite);
    engine::GameObject& marks = Child(myLaneRoot, "Milestones", kLeftMiddle, kLeftMiddle, {0.0f, 0.0f},
                                      {kLaneLength, kRow});
    // Initialize hands this container to milestonePrefab, so the marks become children of the own
    // lane and travel with it.
    myLane->milestoneContainer = &marks;
    panel->myAnimatedElement = myLane;
    engine::GameObject& myIconRoot = Child(myRow, "MyCoopIcon", kTopLeft, kTopLeft, {0.0f, 0.0f}, {kPanelSize.x, kRow});
    panel->myCoopElement2 = Icon(myIconRoot);
    // The own row's colour sets it apart from the race below.
    BuiltInLook::Image(myRow, "Divider", kTopLeft, kTopLeft, {0.0f, -kRow + 3.0f}, {kPanelSize.x, 6.0f}, kOwnSea);

    ScrollRect2DimensionUIBehaviour& track = List(*object, "OtherLanes", true, LaneCell);
    panel->otherCoopAnimatedScrollRect2D = &track;
    // The icons are made after the lanes so that they lie on top. SetElementCounts gives both
    // lists the same count, which keeps an icon level with its lane.
    ScrollRect2DimensionUIBehaviour& icons = List(*object, "OtherIcons", false, IconCell);
    panel->otherCoopScrollRect2D = &icons;
    // The largest index asks for the last place among the siblings, which lifts the own row above
    // both lists although it was made before them.
    myRow.SetSiblingIndex(static_cast<std::size_t>(-1));

    panel->milestonePrefab = [](engine::GameObject& container) { return Mark(container); };
    engine::GameObject& added = Child(*object, "AddedPoints", kCentre, kCentre, {0.0f, 0.0f}, kPanelSize);
    panel->addedPointsTransform = engine::RectTransform::Of(added);
    return panel;
}

CoopEventDerbyCoopElementUIBehaviour* CoopEventDerbyPanelLook::BuildKiteRow(CoopEventDerbyPanelUIBehaviour& panel) {
    // The kite sails on the track's strip, which moves along with the lanes
    // when the track scrolls; its row's plate and bubble stand over the lists.
    engine::RectTransform* strip = panel.scrollBackgroundTransform.Get();
    // Without a strip the kite hangs on the panel itself and is then not carried by the strip's
    // movement.
    engine::GameObject& track = strip != nullptr ? strip->gameObject() : panel.gameObject();
    // With the pivot at the middle of its left side and y at -95, the kite covers 0 to -190, the
    // same band as the row object below, which is placed by its top left corner.
    engine::GameObject& kiteRoot =
        Child(track, "CoopKite", kTopLeft, kLeftMiddle, {0.0f, -kRow / 2}, {kLaneLength, kRow});
    CoopEventDerbyKiteElementUIBehaviour* kite = Kite(kiteRoot);
    engine::GameObject& rowRoot =
        Child(panel.gameObject(), "CoopKiteRow", kTopLeft, kTopLeft, {0.0f, 0.0f}, {kPanelSize.x, kRow});
    auto* row = rowRoot.AddComponent<CoopEventDerbyCoopElementUIBehaviour>();
    IconLooks(rowRoot, row);
    row->elementRectTransform = engine::RectTransform::Of(rowRoot);
    row->scrollView = panel.otherCoopAnimatedScrollRect2D;
    row->ConnectToKite(kite);
    kite->setBackground(false);
    kite->ResetPosition();
    return row;
}
