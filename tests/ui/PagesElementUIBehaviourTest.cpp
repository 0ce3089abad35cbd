/*
 * Links a strip of page buttons to a paged main list and checks that each tested cell shows its
 * page number and that pressing its button moves the main list there. The strip takes its length
 * from the main list's page count, so the main list has to be filled first.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ui/PagesElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "tests/ui/ScrollListFixture.h"

namespace {

using Fill = ScrollRectUIBehaviour::Fill;

class PageStrip : public ScrollListFixture {};

TEST_F(PageStrip, ButtonsNameTheirPagesAndTurnTheMainList) {
    ScrollRectUIBehaviour* main = MakeList(Fill::Horizontal, {2, 1}, {220, 100});
    main->pages = true;
    // With no turning time the list jumps, so its offset can be read straight after a press
    // without stepping frames.
    main->time = 0;
    main->Initialize();
    main->realElementsCount(9);  // five pages of two

    ScrollRectUIBehaviour* strip = MakeList(Fill::Horizontal, {3, 1}, {150, 50}, {50, 50});
    strip->mainScrollRect = main;
    strip->elementPrefab = [](engine::GameObject& parent) {
        engine::GameObject* cell = parent.CreateChild("Page");
        engine::RectTransform::Of(*cell)->SetSizeDelta({50, 50});
        // A button of its own that is not the state graphic's control: the
        // page is turned by the state graphic's button alone.
        engine::GameObject* other = cell->CreateChild("Other");
        engine::RectTransform::Of(*other)->SetSizeDelta({10, 10});
        other->AddComponent<engine::Button>();
        engine::GameObject* face = cell->CreateChild("Face");
        engine::RectTransform::Of(*face)->SetSizeDelta({50, 50});
        auto* state = face->AddComponent<TargetUIBehaviour>();
        auto* button = face->AddComponent<engine::Button>();
        // The links run both ways: the button draws through the state graphic, and the page gets
        // to its button through the graphic's selectable.
        state->selectable = engine::Ref<engine::Selectable>(button);
        button->SetTargetGraphic(state);
        auto* page = cell->AddComponent<PagesElementUIBehaviour>();
        page->targetUI = state;
        page->nameText = cell->CreateChild("Name")->AddComponent<engine::Text>();
        return cell;
    };
    strip->Initialize();
    strip->realElementsCount(main->pagesCount());

    // Elements count from 0 and pages from 1, so element 2 is page 3.
    auto* third = dynamic_cast<PagesElementUIBehaviour*>(strip->GetElementByRealNumber(2));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->pageNumber(), 3);
    EXPECT_EQ(third->nameText->text(), "3");
    const auto buttonOf = [](PagesElementUIBehaviour* page) {
        return dynamic_cast<engine::Button*>(page->targetUI->selectable.Get());
    };
    third->gameObject().FindChild("Other")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(main->pageNumber(), 1) << "a button that is not the state graphic's turns nothing";
    buttonOf(third)->Press();
    EXPECT_EQ(main->pageNumber(), 3);
    // Page 3 lies two pages along, and 2 times the list's width of 220 gives 440. The content
    // moves left, hence the minus sign.
    EXPECT_FLOAT_EQ(main->contentOffsetX(), -440);
    buttonOf(third)->Press();  // the page it shows: nothing
    EXPECT_FLOAT_EQ(main->contentOffsetX(), -440);

    auto* first = dynamic_cast<PagesElementUIBehaviour*>(strip->GetElementByRealNumber(0));
    buttonOf(first)->Press();
    EXPECT_EQ(main->pageNumber(), 1);
    EXPECT_FLOAT_EQ(main->contentOffsetX(), 0);
}

}  // namespace
