#pragma once

// The neighbours window on the farm the client opens against the stand-in's
// default world: opened by the HUD's social button, its rows found by the
// record they show and tapped through the real hit test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "src/core/MainManager.h"
#include "src/features/social/SocialElementUIBehaviour.h"
#include "src/features/social/SocialNeighborElementUIBehaviour.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/social/SocialTestHelpers.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace neighbourswindow {

using socialtests::Shows;
using socialtests::Tap;

inline SocialUIBehaviour* Window() { return SocialUIBehaviour::Current(); }

inline std::vector<std::string> Uids(const SocialUIBehaviour::Records& records) {
    std::vector<std::string> uids;
    for (const auto& record : records) {
        uids.push_back(record ? record->uid() : std::string("<null>"));
    }
    return uids;
}

// The shown row of that list bound to that uid, or null.
template <typename Row>
Row* ShownRowOf(ScrollRectUIBehaviour* list, const std::string& uid) {
    if (list == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < list->poolSize(); ++i) {
        auto* row = dynamic_cast<Row*>(list->GetElement(i));
        if (row != nullptr && row->gameObject().activeInHierarchy() && row->userData() &&
            row->userData()->uid() == uid) {
            return row;
        }
    }
    return nullptr;
}

// The neighbours tab's shown row of that uid, or null.
inline SocialNeighborElementUIBehaviour* RowOf(const std::string& uid) {
    SocialUIBehaviour* window = Window();
    return ShownRowOf<SocialNeighborElementUIBehaviour>(window != nullptr ? window->neighboursScrollRect.Get()
                                                                          : nullptr,
                                                        uid);
}

// The shown community or mail row bound to that uid, or null.
inline SocialElementUIBehaviour* PlayerRowOf(ScrollRectUIBehaviour* list, const std::string& uid) {
    return ShownRowOf<SocialElementUIBehaviour>(list, uid);
}

inline const std::vector<std::string> kNeighbours = {"Vov", "100003", "100004", "100005"};

class NeighboursWindow : public testsupport::OpenFarmFixture {
protected:
    NeighboursWindow() : OpenFarmFixture("neighbours-window") {}

    void SetUp() override { OpenTheFarmOnTheStandIn(); }

    MainManager& Main() { return *MainManager::Singleton(); }
    HudUIBehaviour& Hud() { return *UIManager::Singleton()->hudUI.Get(); }
    bool Settled() { return !Main().isLoading && !Main().isVisitRunning(); }

    void OpenByTheHudButton() {
        ASSERT_TRUE(Hud().socialButton);
        ASSERT_TRUE(Tap(*Hud().socialButton)) << "the HUD's social button takes the tap";
        ASSERT_TRUE(StepUntil([] { return Window() != nullptr && Shows(Window()->baseUI.Get()); }, 200));
        harness->Step(30);
    }

    // Hidden and at rest, when it shows.
    void CloseTheWindow() {
        if (Window() != nullptr && Window()->baseUI && Shows(Window()->baseUI.Get())) {
            Window()->baseUI->Hide();
            harness->Step(40);
        }
    }

    // The window opens on the invitations while some wait; a tap on the
    // tab's button shows that tab.
    void OpenOnTab(engine::Ref<engine::Button> SocialUIBehaviour::*tab) {
        OpenByTheHudButton();
        ASSERT_FALSE(HasFatalFailure());
        engine::Button* button = (Window()->*tab).Get();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(Tap(*button));
        harness->Step(5);
    }

    void OpenTheNeighboursTab() {
        OpenOnTab(&SocialUIBehaviour::neighborsButton);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Window()->selectedTab(), SocialUIBehaviour::SelectedTab::Neighbors);
    }
};

}  // namespace neighbourswindow
