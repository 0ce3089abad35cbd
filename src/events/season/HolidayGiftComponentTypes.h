#pragma once

// The holiday gift's window bodies by the names their templates in the
// bundle "holiday_gift" give them. Registered once when the client starts
// (ClientComponentTypes); again is harmless.
class HolidayGiftComponentTypes {
public:
    static void Register();
};
