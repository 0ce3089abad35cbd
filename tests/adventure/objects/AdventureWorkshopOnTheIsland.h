#pragma once

#include <string>

#include "src/adventure/objects/AdventureObjectProduction.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIProduction.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"

namespace adventuretest {

// The default island's workshop, drawn: the island started, the workshop
// repaired stage by stage, its window opened by a tap.
class AdventureWorkshopOnTheIsland : public AdventureOnTheFarmDrawn {
protected:
    using AdventureOnTheFarmDrawn::AdventureOnTheFarmDrawn;

    static constexpr const char* kWorkshop = "workshop_1";

    // The workshop as the island holds it now: looked up again after each
    // change of state, which may have put another object in its place.
    static Adventures::AdventureObjectProduction* Workshop() {
        return dynamic_cast<Adventures::AdventureObjectProduction*>(Object(kWorkshop));
    }

    Adventures::AdventureObjectProduction* OnTheIsland() {
        StartedUpAndSettled("campaign_1");
        if (HasFatalFailure()) return nullptr;
        return Workshop();
    }

    // Both repair stages confirmed with their needs already paid, until
    // the workshop stands in its working state.
    Adventures::AdventureObjectProduction* Repaired() {
        if (OnTheIsland() == nullptr) return nullptr;
        for (const char* next : {"frame", "repaired"}) {
            Adventures::AdventureObjectProduction* workshop = Workshop();
            if (workshop == nullptr) return nullptr;
            workshop->Build(true);
            EXPECT_TRUE(StepUntil([&] {
                Adventures::AdventureObjectProduction* now = Workshop();
                return now != nullptr && now->GetCurrentStateID() == next;
            })) << next;
        }
        Settle();
        return Workshop();
    }

    // A finger's tap on the workshop, the window it opens.
    Adventures::UIComponents::AdventureUIProduction* TapTheWorkshop(Adventures::AdventureObjectProduction& workshop) {
        TapAt(workshop.GetSpriteCenter());
        Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
        Adventures::UIComponents::AdventureUIProduction* window =
            ui != nullptr ? ui->ui_Production.window.Get() : nullptr;
        return window != nullptr && window->isShown() ? window : nullptr;
    }
};

}  // namespace adventuretest
