#pragma once

class BaseUIBehaviour;
class CompetitionEventFinishUIBehaviour;

// The finish window's body as it is before a competition's layout record
// moves its parts: the character at the left with its speech bubble, and a
// parchment panel with the title, the description, the prize row with its
// caption and the close button. The records place each part in its parent.
class CompetitionEventFinishWindowLook {
public:
    // How many prizes the row can show.
    static constexpr int kRewardSlots = 4;

    static void Build(BaseUIBehaviour& window, CompetitionEventFinishUIBehaviour& finish);
};
