#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A subsystem that is not built yet is still reached through its own typed
// header; the body gives the neutral answer (false, empty, nothing loaded, a
// callback with none) and reports here, so a run can list what it touched
// that the client does not have. Main thread only.
class NotInClient {
public:
    // Notes that `label` ("OrderBoardBehaviour::LoadData") was reached. The
    // first reach of a label is logged once; later ones only count.
    static void Reached(std::string_view label);

    // The labels reached since the last reset, in order of first reach.
    static const std::vector<std::string>& Labels();
    // How often `label` was reached since the last reset.
    static std::size_t Count(std::string_view label);
    static bool WasReached(std::string_view label) { return Count(label) > 0; }

    static void ResetStaticParams();

    // While one lives, reaches are counted but not logged: the whole-client
    // reset of a test runs every stub's reset and must not write into a log
    // the test is reading.
    class QuietScope {
    public:
        QuietScope();
        ~QuietScope();
        QuietScope(const QuietScope&) = delete;
        QuietScope& operator=(const QuietScope&) = delete;
    };
};
