#pragma once

// The island walkers' templates' property blocks
// ("outmapLeo": the shadow's template; "sanctuaryAnimal": the landing rig's
// and the order shield's templates).
class SanctuaryWalkerComponentTypes {
public:
    static void RegisterTemplateBlocks();
};
