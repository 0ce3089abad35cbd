/*
 * Measures elapsed server seconds from m_Since, which Passed moves back whenever the clock reads
 * earlier than it.
 */
#include "src/core/ServerClockBound.h"

#include "src/core/TimeManager.h"

ServerClockBound::ServerClockBound(double seconds) : m_Seconds(seconds), m_Since(TimeManager::currentTime()) {}

bool ServerClockBound::Passed() {
    const double now = TimeManager::currentTime();
    if (now < m_Since) {
        m_Since = now;
    }
    // Strictly greater: at exactly m_Seconds the bound has not passed yet.
    return now - m_Since > m_Seconds;
}
