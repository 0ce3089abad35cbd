#pragma once

// The map objects' shared parts and simple kinds by the names their templates
// give them, and the tool panel of the farm interface. Registered once when
// the client starts (ClientComponentTypes); again is harmless.
class FarmObjectComponentTypes {
public:
    static void Register();
};
