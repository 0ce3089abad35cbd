#pragma once

// The HUD's player, avatar and friend's-help parts by the names its templates
// give them. Registered once when the client starts (ClientComponentTypes);
// again is harmless.
class SocialComponentTypes {
public:
    static void Register();
};
