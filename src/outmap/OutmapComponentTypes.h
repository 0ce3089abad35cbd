#pragma once

// The components of the buildings around the farm by the names their
// templates give them, and the template blocks of their values. Registered
// once when the client starts (ClientComponentTypes).
class OutmapComponentTypes {
public:
    static void Register();
};
