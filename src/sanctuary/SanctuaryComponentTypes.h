#pragma once

// The sanctuary island's component types, by the names its templates use.
class SanctuaryComponentTypes {
public:
    static void Register();
};
