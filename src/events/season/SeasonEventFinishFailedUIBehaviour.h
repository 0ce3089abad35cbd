#pragma once

#include "src/events/season/SeasonEventFinishUIBehaviour.h"

// The event-over window: the finish window with its own texts.
class SeasonEventFinishFailedUIBehaviour : public SeasonEventFinishUIBehaviour {
public:
    SeasonEventFinishFailedUIBehaviour()
        : SeasonEventFinishUIBehaviour({&Locales::locale_is_over_window_title, &Locales::locale_is_over_window_text,
                                        &Locales::locale_is_over_window_ok_button}) {}

    // The component on the registry's window, or null.
    static SeasonEventFinishFailedUIBehaviour* Current();
};
