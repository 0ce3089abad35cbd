#pragma once

// The window system's parts and widgets by the names the farm interface and
// the window bodies of the bundles give them. Registered once when the client
// starts (ClientComponentTypes); again is harmless.
class UIComponentTypes {
public:
    static void Register();
};
