#pragma once

// A bound of so many seconds on the server clock (TimeManager::currentTime),
// started when made. Answers re-synchronise that clock, backwards too: a
// clock set back restarts the bound rather than ending it or stretching it.
class ServerClockBound {
public:
    explicit ServerClockBound(double seconds);

    // Whether the bound has passed; asked once a frame by a waiting routine.
    bool Passed();

private:
    double m_Seconds;
    double m_Since;
};
