#pragma once

// The sanctuary's collection book (sanctuary); answers neutrally until that
// subsystem is built.
class SanctuaryCollectionUIBehaviour {
public:
    // Opens the book once the sanctuary's objects are placed.
    static void Show();
};
