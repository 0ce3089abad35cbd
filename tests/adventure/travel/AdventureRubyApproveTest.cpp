// The ruby confirmation on an island the client sailed to from the farm:
// the island's start-up makes its own interface raise the confirmation's
// text, at the offset, size, time and outline the island's maker sets.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace adventure_ruby_approve_test {

using Adventures::AdventureMainManager;
using Adventures::AdventureUIManager;

class AdventureRubyApprove : public adventuretest::AdventureOnTheFarm {
protected:
    AdventureRubyApprove() : AdventureOnTheFarm("adventure-ruby-approve") {}
};

TEST_F(AdventureRubyApprove, TheIslandsStartUpRaisesTheTextWithItsOwnMaker) {
    SailToTheIsland("campaign_1");
    // A fatal assertion inside a helper only returns from that helper, so this check is what stops
    // the body from going on without an island.
    ASSERT_FALSE(HasFatalFailure());
    AdventureUIManager* island = AdventureUIManager::Singleton();
    ASSERT_NE(island, nullptr);
    ASSERT_TRUE(MainManager::myUserInfo);
    // Set before the first press: with this flag on, a press asks for confirmation before the
    // callback runs.
    MainManager::myUserInfo->ruby_approve = true;

    // A ruby button on the island's canvas, 100 high.
    engine::GameObject* parent = island->canvasRectTransform ? &island->canvasRectTransform->gameObject()
                                 : island->screenCanvas       ? &island->screenCanvas->gameObject()
                                                              : &island->gameObject();
    engine::GameObject* root = parent->CreateChild("IslandRubyButton");
    BuiltInLook::Place(*root, {0.0f, 0.0f}, {300.0f, 100.0f});
    auto* button = root->AddComponent<engine::Button>();
    auto* approve = root->AddComponent<RubyApproveBehaviour>();
    approve->button = button;
    // The pivot is the button's own object, so the text's start is measured from the root's
    // position below.
    approve->pivot = root;
    int spent = 0;
    // The callback holds a reference to a local of this test, so it must not run once the body has
    // returned.
    approve->Initialize([&spent] { ++spent; });
    // The offset is a fixed 25 plus half the button's height: 25 + 100 / 2 = 75.
    EXPECT_FLOAT_EQ(approve->pixelsOffset(), 25.0f + 50.0f);

    // The first press only raises the text, so the count stays at 0.
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(spent, 0);
    FlyingTextBehaviour* text = approve->flyingTextBehaviour();
    ASSERT_NE(text, nullptr) << "the island's start-up bound its maker";
    // The island's maker, not the farm's: the text rises over the island's interface.
    bool underTheIsland = false;
    // Climbs from the text's own object to the top of its tree; once the island's object is met,
    // the flag stays true.
    for (const engine::GameObject* up = &text->gameObject(); up != nullptr; up = up->parent()) {
        underTheIsland = underTheIsland || up == &island->gameObject();
    }
    EXPECT_TRUE(underTheIsland);
    const float scale = island->screenCanvas ? island->screenCanvas->scaleFactor() : 1.0f;
    const engine::Vector3 at = engine::Transform::Of(*root)->position();
    EXPECT_FLOAT_EQ(text->startPosition.x - at.x, 0.0f);
    // Only the height is shifted, and the whole sum is scaled: (75 + 150) * scale, which is 225 at
    // scale 1 and 450 at scale 2.
    EXPECT_FLOAT_EQ(text->startPosition.y - at.y, (approve->pixelsOffset() + 150.0f) * scale);
    EXPECT_EQ(text->fontSize, 66);
    EXPECT_FLOAT_EQ(text->time, 2.0f);
    EXPECT_FLOAT_EQ(text->startDelay, 0.0f);
    ASSERT_TRUE(text->textUI);
    EXPECT_EQ(text->textUI->text().find('\n'), std::string::npos);
    EXPECT_FALSE(text->textUI->text().empty());
    // The defaults are crossed: the letters are compared with the default outline colour, and the
    // outline further down with the default text colour. Alpha is not compared.
    const engine::Color white = FlyingTextBehaviour::defaultOutlineColor();
    EXPECT_EQ(text->textUI->color().r, white.r);
    EXPECT_EQ(text->textUI->color().g, white.g);
    EXPECT_EQ(text->textUI->color().b, white.b);
    ASSERT_TRUE(text->textOutline);
    EXPECT_FLOAT_EQ(text->textOutline->effectDistance().x, 3.0f);
    EXPECT_FLOAT_EQ(text->textOutline->effectDistance().y, -3.0f);
    const engine::Color ink = FlyingTextBehaviour::defaultTextColor();
    EXPECT_EQ(text->textOutline->effectColor().r, ink.r);
    EXPECT_EQ(text->textOutline->effectColor().g, ink.g);
    EXPECT_EQ(text->textOutline->effectColor().b, ink.b);

    // The second press confirms and runs the callback exactly once, taking the count from 0 to 1.
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(spent, 1);
    engine::Object::Destroy(root);
    // Runs a frame after the destroy, while the harness and the island are still up.
    harness->Step();
}

}  // namespace adventure_ruby_approve_test
