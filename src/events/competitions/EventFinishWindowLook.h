#pragma once

class BaseUIBehaviour;
class EventFinishUIBehaviour;

// The older event finish window's body before a record moves its parts: the
// character in its framed mask at the left, and a parchment panel with the
// title, the description on its own panel and the OK button. The records
// place each part in its parent.
class EventFinishWindowLook {
public:
    static void Build(BaseUIBehaviour& window, EventFinishUIBehaviour& finish);
};
