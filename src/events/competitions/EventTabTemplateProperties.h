#pragma once

// The event windows' tabs as their templates give them: the block
// "eventTab" on a tab whose own image is its face,
//   {"normal": picture, "selected": picture, "type": sprite type, "bundle": bundle},
// gives the tab a state graphic that shows the selected picture while the
// tab is selected (or pressed) and the normal one otherwise. The face
// shows the normal picture from the start; the body reads the state
// graphic as the tab's highlight.
class EventTabTemplateProperties {
public:
    static constexpr const char* kBlock = "eventTab";

    static void Register();
};
