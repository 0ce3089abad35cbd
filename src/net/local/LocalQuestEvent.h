#pragma once

#include <string>

// One quest-relevant thing a local handler did while answering a request.
struct LocalQuestEvent {
    // The event's target name id.
    std::string attached_to;
    // The kind of event ("addToSklad", "collect", ...).
    std::string attach_event;
    int count = 0;
};
