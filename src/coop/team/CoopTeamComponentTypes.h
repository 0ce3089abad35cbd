#pragma once

// The co-op house by the name its template gives it, and the reader of its
// template's "coopHouse" block (the logo sign's and the shield's templates
// and places). Registered once when the client starts (ClientComponentTypes);
// again is harmless.
class CoopTeamComponentTypes {
public:
    static void Register();
};
