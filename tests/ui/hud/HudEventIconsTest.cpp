// The HUD's event icons on the farm the client opens against the stand-in:
// the layout's icons are event icons, the quest-completed animation fades
// them out and back in, the balloon seller and postman icons stay for a
// reward still to collect, and the bottom-right row gives each adventure
// icon the room its template names (checked on an off-screen frame).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Screen.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/competition/AdventureCompetitionEventIconUI.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/competition/AdventureEventIconUIBehaviour.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/ProfileManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/IconsCountUIBehaviour.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/Readability.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Adventures::AdventureCompetitionEventManager;
using Adventures::AdventureMainManager;
using testsupport::OffscreenFrame;
using testsupport::Rgb;

class HudEventIcons : public testsupport::OpenFarmFixture {
public:
    HudEventIcons() : OpenFarmFixture("hud-event-icons") {}

    void SetUp() override {
        // The size is set before the farm opens so that the layout is worked out for the same
        // dimensions as the off-screen frame. The fixed positions and the pixels read in the row
        // test depend on it.
        engine::Screen::SetSize(OffscreenFrame::kWidth, OffscreenFrame::kHeight);
        OpenTheFarm();
        // A fatal assertion leaves only the function it stands in, so a failed opening has to be
        // noticed here before the HUD is fetched.
        if (HasFatalFailure()) {
            return;
        }
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
    }

    // The five icons the quest-completed animation holds back.
    std::array<BaseEventIconUIBehaviour*, 5> HeldIcons() const {
        // The pointers are read afresh on each call and may be null if the layout leaves a field
        // unbound. The callers dereference them without a check.
        return {hud->seasonEventType1Button.Get(), hud->seasonEventType2Button.Get(),
                hud->seasonEventType3Button.Get(), hud->balloonSellerEventButton.Get(),
                hud->postmanEventButton.Get()};
    }

    // Runs one of the HUD's routines until it ended.
    void Run(engine::Routine routine) { RunToEnd(*hud, std::move(routine)); }

    // Set by SetUp and not owned here; the HUD belongs to the open farm.
    HudUIBehaviour* hud = nullptr;
};

TEST_F(HudEventIcons, TheLayoutsIconsAreEventIconsWithTheirPartsBound) {
    // The fields have different types, so each is held as a pointer to the shared base. One loop
    // can then ask the same of all of them, and the name tells which icon failed.
    const std::vector<std::pair<const char*, BaseEventIconUIBehaviour*>> icons{
        {"offerWithTimerButton", hud->offerWithTimerButton.Get()},
        {"sanctuaryOrdersButton", hud->sanctuaryOrdersButton.Get()},
        {"sanctuaryCollectionsButton", hud->sanctuaryCollectionsButton.Get()},
        {"balloonSellerEventButton", hud->balloonSellerEventButton.Get()},
        {"postmanEventButton", hud->postmanEventButton.Get()},
        {"storybookButton", hud->storybookButton.Get()},
        {"seasonEventType1Button", hud->seasonEventType1Button.Get()},
        {"seasonEventType2Button", hud->seasonEventType2Button.Get()},
        {"seasonEventType3Button", hud->seasonEventType3Button.Get()},
        {"offerPackIcon", hud->offerPackIcon.Get()},
    };
    for (const auto& [name, icon] : icons) {
        SCOPED_TRACE(name);
        ASSERT_NE(icon, nullptr);
        // The bound rectangle must be the icon's own and not that of a child or parent, since
        // moving the icon goes through it.
        EXPECT_EQ(icon->rectTransform.Get(), engine::RectTransform::Of(icon->gameObject()));
        EXPECT_NE(icon->iconImage.Get(), nullptr);
        EXPECT_FLOAT_EQ(icon->alpha(), 1.0f) << "the layout shows it";
        EXPECT_FALSE(icon->m_CanvasRenderers.empty()) << "a fade has its picture to change";
    }
    // Every tappable one keeps its button, and the HUD's wiring reaches it.
    EXPECT_NE(hud->sanctuaryOrdersButton->button.Get(), nullptr);
    EXPECT_NE(hud->seasonEventType3Button->button.Get(), nullptr);
    EXPECT_NE(hud->offerPackIcon->button.Get(), nullptr) << "the offer pack's icon opens its window";
}

TEST_F(HudEventIcons, TheQuestCompletedAnimationFadesTheEventIconsOutAndBackIn) {
    // The visibility is settled before the animation starts, so the fades begin from the state the
    // farm's data calls for.
    hud->UpdateButtonsVisibility();
    hud->QuestCompleteAnimationStart();
    ASSERT_TRUE(hud->completeQuestAnimation->isPlaying());
    // The fade out runs over frames on each icon; active or not, each ends
    // at alpha 0 with its picture.
    ASSERT_TRUE(StepUntil([&] {
        const auto icons = HeldIcons();
        return std::all_of(icons.begin(), icons.end(),
                           [](const BaseEventIconUIBehaviour* icon) { return icon->alpha() <= 0.0f; });
    }, 120));
    for (BaseEventIconUIBehaviour* icon : HeldIcons()) {
        SCOPED_TRACE(icon->gameObject().name());
        // The icon's alpha is its own record of the fade; the renderer's colour is what the
        // picture is drawn with. Checking both shows that the fade reached the picture.
        EXPECT_FLOAT_EQ(icon->iconImage->canvasRendererColor().a, 0.0f);
    }
    // The clip is two seconds long; then they fade back in.
    PassSeconds(3);
    ASSERT_TRUE(StepUntil([&] {
        const auto icons = HeldIcons();
        return std::all_of(icons.begin(), icons.end(),
                           [](const BaseEventIconUIBehaviour* icon) { return icon->alpha() >= 1.0f; });
    }, 120));
    EXPECT_FALSE(hud->completeQuestAnimation->isPlaying());
    // The routine's handle must be empty again, which shows that the wait for the clip has ended
    // and is not still pending.
    EXPECT_FALSE(hud->waitQuestCompleteAnimationCoroutine.IsValid());
    for (BaseEventIconUIBehaviour* icon : HeldIcons()) {
        EXPECT_FLOAT_EQ(icon->iconImage->canvasRendererColor().a, 1.0f) << icon->gameObject().name();
    }
}

// The competitions' own data: the player took part in it or not. The event
// competitions fill the characters' data with their own kinds.
class TakenPart : public BalloonSellerBehaviour::BalloonSellerCompetitionData {
public:
    // Whether the player took part is fixed by the test, so a case needs no real progress in the
    // competition.
    explicit TakenPart(bool participated) : participated_(participated) {}
    bool IsParticipatedMinimal() const override { return participated_; }

private:
    bool participated_;
};

TEST_F(HudEventIcons, TheCharacterIconsStayForARewardStillToCollect) {
    struct Case {
        const char* name;
        // True while the event runs. It sets both the active flag and the side of the current time
        // on which the end lies.
        bool milestone;
        // Whether the seller and the postman are registered on the map.
        bool character;
        bool collected;
        bool shown;
        bool participated;
        // The seller's icon only; the postman's expectation is worked out at the end of the loop.
        bool expected;
    };
    // The cases add up to one rule: the character must be on the farm, and either the event runs
    // or the player took part and the reward is neither collected nor shown. A running event needs
    // no participation, as the first case has none. Each later case that hides the icon fails on
    // one condition alone.
    const Case cases[] = {
        {"a running event", true, true, false, false, false, true},
        {"a running event without its character", true, false, false, false, false, false},
        {"a reward to collect", false, true, false, false, true, true},
        {"no character on the farm", false, false, false, false, true, false},
        {"the reward collected", false, true, true, false, true, false},
        {"the reward shown", false, true, false, true, true, false},
        {"no part taken", false, true, false, false, false, false},
    };
    MapObjectsManager* map = MapObjectsManager::Singleton();
    ASSERT_NE(map, nullptr);
    // Both characters are created once and stay alive through the loop. The cases only put them in
    // the map's registry or take them out.
    engine::GameObject* characters = engine::GameObject::Create("Characters");
    auto* seller = characters->AddComponent<BalloonSellerBehaviour>();
    auto* postman = characters->AddComponent<PostmanBehaviour>();
    HudUIBehaviour::SetShowBottomIcons(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The registry is written for every case, null included, so a character left from the case
        // before cannot keep the icon up.
        map->balloonSeller = c.character ? seller : nullptr;
        map->postman = c.character ? postman : nullptr;
        // Fresh data for each case keeps the collected and shown flags from carrying over.
        auto sellerData = std::make_shared<TakenPart>(c.participated);
        sellerData->isCompetitionRewardCollected = c.collected;
        sellerData->isCompetitionRewardShown = c.shown;
        auto postmanData = std::make_shared<PostmanBehaviour::PostmanCompetitionData>();
        // The two kinds of data share a base, so the same running or ended state is written to
        // both through it.
        for (CompetitionData* data : {static_cast<CompetitionData*>(sellerData.get()),
                                      static_cast<CompetitionData*>(postmanData.get())}) {
            data->active = c.milestone;
            // The end lies 3600 after or before the current time, so it agrees with the active
            // flag and is far enough away that the test's own running time cannot cross it.
            data->endTime = static_cast<std::int64_t>(TimeManager::currentTime()) + (c.milestone ? 3600 : -3600);
        }
        // The competitions keep their data in static members. Both must be replaced before the
        // visibility is updated, because that call decides from them.
        BalloonSellerBehaviour::m_CompetitionData = sellerData;
        PostmanBehaviour::m_CompetitionData = postmanData;
        hud->UpdateButtonsVisibility();
        EXPECT_EQ(hud->balloonSellerEventButton->gameObject().activeSelf(), c.expected);
        // The postman's contest without milestones reached: no part taken,
        // so its icon goes with the end.
        EXPECT_FALSE(postmanData->IsParticipatedMinimal());
        // With no part taken, only the running event counts. In the case with a reward to collect,
        // the seller's icon therefore shows while the postman's does not.
        EXPECT_EQ(hud->postmanEventButton->gameObject().activeSelf(), c.milestone && c.character);
    }
}

TEST_F(HudEventIcons, TheBottomRightRowGivesEachAdventureIconItsRoom) {
    // At the adventure level, an event adventure running and a competition on.
    ProfileManager::SetLevel(std::max(ProfileManager::level(), AdventureMainManager::AdventureAvailableLevel()));
    // The adventure state is static and is filled in by hand, in place of what a loaded list and a
    // running event would provide. It must be complete before the first visibility update.
    AdventureMainManager::isListLoaded = true;
    AdventureMainManager::currentAdventureEventInfo = std::make_shared<AdventureMainManager::AdventureInfo>();
    AdventureMainManager::currentAdventureEventInfo->id = "adv_spring";
    AdventureCompetitionEventManager::info = std::make_shared<AdventureCompetitionEventManager::Info>();
    AdventureCompetitionEventManager::EventData event;
    event.eid = "cup_island_2";
    event.islandId = "island_2";
    event.isActive = true;
    // The event is copied into the shared pointer. Later changes have to go through currentEvent,
    // because the local variable is a separate object used only to create the icon.
    AdventureCompetitionEventManager::currentEvent = std::make_shared<AdventureCompetitionEventManager::EventData>(event);
    hud->UpdateButtonsVisibility();
    // The adventure button does not exist right after the update; it appears some frames later, so
    // the test waits for it before adding its neighbours.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(hud->adventureButton); }));
    // The two creation routines run to their end one after the other, so both icons exist before
    // their margins are read.
    Run(hud->TryCreateAdventureCompetitionEventButton(event));
    Run(hud->TryCreateAdventureEventButton(AdventureMainManager::currentAdventureEventInfo));
    ASSERT_TRUE(hud->adventureCompetitionEventIcon);
    ASSERT_TRUE(hud->adventureEventIcon);
    EXPECT_EQ(hud->adventureCompetitionEventIcon->margin, 150) << "from the icon's template";
    EXPECT_EQ(hud->adventureEventIcon->margin, 150);
    // The icons were created after the last update, so the row has to be laid out again to give
    // them their places.
    hud->UpdateButtonsVisibility();

    // The lookup takes a non-const object, which is why the const is cast away; the position is
    // only read.
    const auto x = [](const engine::Component* part) {
        return engine::RectTransform::Of(const_cast<engine::Component*>(part)->gameObject())->anchoredPosition().x;
    };
    // Positions count leftwards as negative numbers. The event icon stands one margin of 150
    // beyond the competition icon, -509 - 150 = -659, and the inventory button another 140 on, at
    // -799.
    EXPECT_FLOAT_EQ(x(hud->adventureCompetitionEventIcon.Get()), -509);
    EXPECT_FLOAT_EQ(x(hud->adventureEventIcon.Get()), -659);
    EXPECT_FLOAT_EQ(x(hud->inventoryButton.Get()), -799);

    // Drawn: the adventure button, the two icons and the inventory button
    // side by side, none over another, each showing its own colour.
    OffscreenFrame frames;
    // The frames run after the off-screen target is made and before the capture, so the new layout
    // is what gets drawn.
    harness->Step(2);
    const std::vector<std::uint8_t> frame = frames.Capture(*harness);
    const std::filesystem::path picture = folder.Path() / "hud-bottom-right-row.png";
    testsupport::Readability::ExpectReadable(frames, picture.filename().string());
    ASSERT_TRUE(engine::Screenshot::WritePng(picture, OffscreenFrame::kWidth, OffscreenFrame::kHeight, frame));
    // With the variable set, a copy of the picture is kept beside the path it names. Only the
    // folder of that path is used, the file name stays the test's own, and the result of this
    // extra write does not affect the test.
    if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
        engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / picture.filename(),
                                     OffscreenFrame::kWidth, OffscreenFrame::kHeight, frame);
    }
    struct Span {
        const char* name;
        const engine::Component* part;
        float left = 0, right = 0;
    };
    // The order runs from right to left on the screen. The overlap check below compares each entry
    // only with the one before it, so a new entry must go in at its place in the row.
    std::vector<Span> row{{"adventure button", hud->adventureButton.Get()},
                          {"competition icon", hud->adventureCompetitionEventIcon.Get()},
                          {"event icon", hud->adventureEventIcon.Get()},
                          {"inventory button", hud->inventoryButton.Get()}};
    for (Span& span : row) {
        const auto corners =
            engine::RectTransform::Of(const_cast<engine::Component*>(span.part)->gameObject())->GetWorldCorners();
        span.left = corners[0].x;
        span.right = corners[2].x;
        // A left edge at or below 0 would mean that the row had run off the screen, even if
        // nothing overlapped.
        ASSERT_GT(span.left, 0.0f) << span.name << " on the screen";
    }
    for (std::size_t i = 1; i < row.size(); ++i) {
        // Edges may touch; only a right edge beyond the left edge of the neighbour to its right
        // counts as an overlap.
        EXPECT_LE(row[i].right, row[i - 1].left) << row[i].name << " overlaps " << row[i - 1].name;
    }
    const auto middle = [&frame](const engine::Component* part) {
        const auto corners =
            engine::RectTransform::Of(const_cast<engine::Component*>(part)->gameObject())->GetWorldCorners();
        const int px = static_cast<int>((corners[0].x + corners[2].x) / 2);
        // World y grows upwards while the frame's rows are counted from the top, so the row is
        // flipped: y 0 becomes the last row, kHeight - 1.
        const int py = OffscreenFrame::kHeight - 1 - static_cast<int>((corners[0].y + corners[2].y) / 2);
        return OffscreenFrame::At(frame, px, py);
    };
    // The flat colours the HUD gives the adventure icons.
    EXPECT_TRUE(middle(hud->adventureCompetitionEventIcon.Get()).Near(Rgb{242, 140, 51}, 10));
    EXPECT_TRUE(middle(hud->adventureEventIcon.Get()).Near(Rgb{158, 92, 219}, 10));

    // A competition icon about to show (its event on, the player still
    // below its level) keeps its room: the event icon stays where it was.
    AdventureCompetitionEventManager::info->minLevel = ProfileManager::level() + 1;
    hud->UpdateButtonsVisibility();
    // The icon is hidden but its room stays, so the layout must go by whether the event is active
    // and not by whether the icon's object is.
    EXPECT_FALSE(hud->adventureCompetitionEventIcon->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(x(hud->adventureEventIcon.Get()), -659);
    // Its event over, the room goes.
    AdventureCompetitionEventManager::currentEvent->isActive = false;
    hud->UpdateButtonsVisibility();
    // With the event over, the 150 is given back and both neighbours move right by it: -659
    // becomes -509 and -799 becomes -649.
    EXPECT_FLOAT_EQ(x(hud->adventureEventIcon.Get()), -509);
    EXPECT_FLOAT_EQ(x(hud->inventoryButton.Get()), -649);
}

TEST_F(HudEventIcons, TheDimmedIconCountKeepsTheCountedIconsLook) {
    engine::GameObject* row = hud->gameObject().CreateChild("Row");
    std::vector<engine::Image*> images;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* icon = row->CreateChild("Icon" + std::to_string(i));
        icon->SetActive(i != 4);  // an inactive one counts as well
        images.push_back(icon->AddComponent<engine::Image>());
        // An alpha of 0.9 differs from both the dimmed 0.5 and a full 1.0. A counter that reset
        // counted icons to 1.0 instead of their own look would be caught.
        images.back()->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.9f});
    }
    auto* counter = row->AddComponent<IconsCountUIBehaviour>();
    // The dimming strength is set and the five images are in place before Initialize. The images
    // are never handed to the counter, so it has to find them under its own row.
    counter->alpha = 0.5f;
    counter->Initialize();
    EXPECT_EQ(counter->count(), 0);
    // The shared material is compared by pointer, so an icon is grey only if it uses this very
    // one.
    const std::shared_ptr<const engine::Material> grey = UIManager::Singleton()->grayscaleMaterial;
    ASSERT_NE(grey, nullptr);
    const struct {
        bool saturation;
        int count;
    } cases[] = {{false, 2}, {true, 2}, {true, 5}, {true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.saturation ? " grey" : ""));
        // The mode is set before the count, because setting the count is what changes the icons.
        counter->saturation = c.saturation;
        counter->count(c.count);
        for (int i = 0; i < 5; ++i) {
            const bool counted = i < c.count;
            EXPECT_FLOAT_EQ(images[i]->color().a, counted ? 0.9f : 0.5f) << i;
            // The material is checked only with grey turned on, while the alpha must be right in
            // both modes. The check works both ways: icons past the count are grey and counted
            // ones are not.
            if (c.saturation) {
                EXPECT_EQ(images[i]->material() == grey, !counted) << i;
            }
        }
    }
}

TEST_F(HudEventIcons, TheFarmsStartReportsNoBuiltFunctionAsMissing) {
    // The test has no action of its own: opening the farm in SetUp is what would have reached
    // these labels. A label recorded during that start fails here by name.
    for (const char* built : {"BaseMapObjectBehaviour::ResetCollider", "MainManager::LoadSpriteOutmap"}) {
        EXPECT_FALSE(NotInClient::WasReached(built)) << built;
    }
}

}  // namespace
