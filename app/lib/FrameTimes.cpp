/*
 * Collects frame times in milliseconds and turns them into summaries. Every frame goes into the
 * run's list and, with a period set, also into the current stretch's list, which is summed up and
 * emptied when the period has passed. Both kinds of summary come from the same function, which
 * sorts its own copy, so the run's list keeps its order.
 */
#include "app/lib/FrameTimes.h"

#include <algorithm>
#include <cstdio>
#include <utility>

FrameTimes::FrameTimes(double periodSeconds) : period_(periodSeconds) {}

bool FrameTimes::Add(double seconds, double now) {
    const auto ms = static_cast<float>(seconds * 1000.0);
    run_.push_back(ms);
    if (period_ <= 0.0) {
        return false;
    }
    if (stretchBegan_ < 0.0) {
        // A frame is reported at its end, so the stretch began one frame length earlier: 0.016 s
        // ending at 10.0 gives 9.984. The floor of 0 keeps an early start from looking like the
        // negative "not begun" mark.
        stretchBegan_ = std::max(0.0, now - seconds);
    }
    current_.push_back(ms);
    if (now - stretchBegan_ < period_) {
        return false;
    }
    stretch_ = Of(std::move(current_));
    // A moved-from vector has no promised content, so it is emptied before the next stretch fills
    // it.
    current_.clear();
    stretchBegan_ = now;
    return true;
}

FrameTimes::Summary FrameTimes::Run() const {
    return Of(run_);
}

FrameTimes::Summary FrameTimes::Of(std::vector<float> milliseconds) {
    Summary s;
    s.frames = static_cast<std::int64_t>(milliseconds.size());
    if (milliseconds.empty()) {
        return s;
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    // The ceil(percent / 100 * n)-th smallest, counted in whole numbers.
    const auto rank = [&milliseconds](std::size_t percent) {
        // With 10 frames, p50 gives (500 + 99) / 100 = 5, the fifth smallest, and p95 gives (950 +
        // 99) / 100 = 10, the largest.
        const std::size_t at = std::max<std::size_t>(1, (percent * milliseconds.size() + 99) / 100);
        return static_cast<double>(milliseconds[at - 1]);
    };
    s.p50 = rank(50);
    s.p95 = rank(95);
    s.p99 = rank(99);
    s.max = static_cast<double>(milliseconds.back());
    return s;
}

std::string FrameTimes::Describe(const Summary& s) {
    char line[160];
    std::snprintf(line, sizeof line, "%lld frames, p50 %.3f ms, p95 %.3f ms, p99 %.3f ms, max %.3f ms",
                  static_cast<long long>(s.frames), s.p50, s.p95, s.p99, s.max);
    return line;
}
