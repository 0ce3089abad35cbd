#pragma once

// The storages by the name their template gives them. Registered once when the
// client starts (ClientComponentTypes); again is harmless.
class StorageComponentTypes {
public:
    static void Register();
};
