#pragma once

// The farm's visitors by the name their template gives them. Registered once
// when the client starts (ClientComponentTypes); again is harmless.
class OrderComponentTypes {
public:
    static void Register();
};
