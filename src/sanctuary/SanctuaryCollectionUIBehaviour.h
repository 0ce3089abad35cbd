#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SanctuaryCollectionElementUIBehaviour;

// The sanctuary's collection book (sanctuary); answers neutrally until that
// subsystem is built. Its component sits on the window's object.
class SanctuaryCollectionUIBehaviour : public engine::Component {
public:
    // Opens the book once the sanctuary's objects are placed.
    static void Show();
    // Turns to the pages of the animal.
    void ScrollToAnimal(const std::string& id);

    // The two open pages.
    engine::Ref<SanctuaryCollectionElementUIBehaviour> currentCollectionElementUI1;
    engine::Ref<SanctuaryCollectionElementUIBehaviour> currentCollectionElementUI2;
};
