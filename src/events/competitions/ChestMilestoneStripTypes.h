#pragma once

// The chest milestone strip's components and template blocks by name.
class ChestMilestoneStripTypes {
public:
    static void Register();
};
