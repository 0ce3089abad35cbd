#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ui/PagesElementUIBehaviour.h"
#include "tests/ui/ScrollListFixture.h"

namespace {

using Fill = ScrollRectUIBehaviour::Fill;

class PageStrip : public ScrollListFixture {};

TEST_F(PageStrip, ButtonsNameTheirPagesAndTurnTheMainList) {
    ScrollRectUIBehaviour* main = MakeList(Fill::Horizontal, {2, 1}, {220, 100});
    main->pages = true;
    main->time = 0;
    main->Initialize();
    main->realElementsCount(9);  // five pages of two

    ScrollRectUIBehaviour* strip = MakeList(Fill::Horizontal, {3, 1}, {150, 50}, {50, 50});
    strip->mainScrollRect = main;
    strip->elementPrefab = [](engine::GameObject& parent) {
        engine::GameObject* cell = parent.CreateChild("Page");
        engine::RectTransform::Of(*cell)->SetSizeDelta({50, 50});
        cell->AddComponent<engine::Button>();
        auto* page = cell->AddComponent<PagesElementUIBehaviour>();
        page->nameText = cell->CreateChild("Name")->AddComponent<engine::Text>();
        return cell;
    };
    strip->Initialize();
    strip->realElementsCount(main->pagesCount());

    auto* third = dynamic_cast<PagesElementUIBehaviour*>(strip->GetElementByRealNumber(2));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->pageNumber(), 3);
    EXPECT_EQ(third->nameText->text(), "3");
    third->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(main->pageNumber(), 3);
    EXPECT_FLOAT_EQ(main->contentOffsetX(), -440);
    third->gameObject().GetComponent<engine::Button>()->Press();  // the page it shows: nothing
    EXPECT_FLOAT_EQ(main->contentOffsetX(), -440);

    auto* first = dynamic_cast<PagesElementUIBehaviour*>(strip->GetElementByRealNumber(0));
    first->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(main->pageNumber(), 1);
    EXPECT_FLOAT_EQ(main->contentOffsetX(), 0);
}

}  // namespace
