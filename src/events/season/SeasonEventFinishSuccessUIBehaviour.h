#pragma once

#include "src/events/season/SeasonEventFinishUIBehaviour.h"

// The all-prizes-collected window: the finish window with its own texts.
class SeasonEventFinishSuccessUIBehaviour : public SeasonEventFinishUIBehaviour {
public:
    SeasonEventFinishSuccessUIBehaviour()
        : SeasonEventFinishUIBehaviour({&Locales::locale_all_decorations_collected_window_title,
                                        &Locales::locale_all_decorations_collected_window_text,
                                        &Locales::locale_all_decorations_collected_window_ok_button}) {}

    // The component on the registry's window, or null.
    static SeasonEventFinishSuccessUIBehaviour* Current();
};
