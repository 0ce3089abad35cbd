#include <algorithm>
#include <cmath>

#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/coop/event/CoopEventHelpers.h"

namespace {

using coop_event::W;

// Rounds to the nearest integer, halves to the even one, within the int range.
int RoundEven(double v) {
    if (!std::isfinite(v)) {
        return 0;
    }
    v = std::clamp(v, -2147483648.0, 2147483647.0);
    return static_cast<int>(std::nearbyint(v));
}

// The stepped scale needs three steps rising strictly: a step of no width
// would stretch its points over an infinite track.
bool SteppedUsable(const CoopEventDerbyPanelUIBehaviour::Scale& s) {
    const auto& S = s.pointsSteps;
    const auto& K = s.scaleSteps;
    if (S.size() < 3 || K.size() != S.size() || S[2] <= 0) {
        return false;
    }
    for (std::size_t i = 1; i < S.size(); ++i) {
        if (S[i] <= S[i - 1] || !std::isfinite(K[i]) || !(K[i] > 0.0f)) {
            return false;
        }
    }
    return true;
}

float Linear(float pointsToPixel, int points) { return pointsToPixel * static_cast<float>(points); }

}  // namespace

CoopEventDerbyPanelUIBehaviour::Scale CoopEventDerbyPanelUIBehaviour::BuildScale(
    const std::vector<int>& milestonePoints, int highestPoints) {
    Scale scale;
    if (milestonePoints.empty()) {
        return scale;
    }
    auto& S = scale.pointsSteps;
    auto& K = scale.scaleSteps;
    for (const int points : milestonePoints) {
        S.push_back(points);
        if (S.size() <= 2) {
            K.push_back(1.0f);
        } else {
            const int width = S[S.size() - 1] - S[S.size() - 2];
            K.push_back(width > 0 ? W / static_cast<float>(width) : 0.0f);
        }
    }
    const int c = std::max(*std::max_element(S.begin(), S.end()), highestPoints);
    // A single milestone has no step before it: it counts as its own.
    const int L = S.back();
    const int P = S.size() >= 2 ? S[S.size() - 2] : 0;
    if (L < c && c - L > L - P) {
        S.push_back(c);
        K.push_back(W * 0.5f / static_cast<float>(c - L));
    } else {
        int E = L < c ? c : L + (L - P) / 2;
        if (E <= L) {
            // Milestones of equal points (or one at 0): close on one more
            // point rather than a step of no width.
            E = L + 1;
        }
        S.push_back(E);
        K.push_back(W / static_cast<float>(E - L));
    }
    scale.maxPoints = c;
    return scale;
}

float CoopEventDerbyPanelUIBehaviour::XForPoints(const Scale& scale, bool stepped, float pointsToPixel, int p) {
    if (!stepped || !SteppedUsable(scale)) {
        return Linear(pointsToPixel, p);
    }
    const auto& S = scale.pointsSteps;
    const auto& K = scale.scaleSteps;
    const std::size_t n = S.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (S[k] >= p) {
            if (k <= 2) {
                return W * static_cast<float>(p) / static_cast<float>(S[2]);
            }
            return W * static_cast<float>(k - 2) + K[k] * static_cast<float>(p - S[k - 1]);
        }
    }
    return W * static_cast<float>(n - 2) + K[n - 1] * static_cast<float>(p - S[n - 1]);
}

int CoopEventDerbyPanelUIBehaviour::PointsForX(const Scale& scale, bool stepped, float pointsToPixel, float x) {
    if (!stepped || !SteppedUsable(scale)) {
        return pointsToPixel > 0.0f ? RoundEven(x / pointsToPixel) : 0;
    }
    const auto& S = scale.pointsSteps;
    const auto& K = scale.scaleSteps;
    const long n = static_cast<long>(S.size());
    const double i = std::ceil(static_cast<double>(x) / W);
    if (i > static_cast<double>(n - 2)) {
        return S[n - 1] + RoundEven((x - W * static_cast<float>(n - 2)) / K[n - 1]);
    }
    if (i < 1) {
        return 0;
    }
    if (i == 1) {
        return RoundEven(static_cast<double>(x) / W * S[2]);
    }
    const long k = static_cast<long>(i);
    return S[k] + RoundEven((x - W * static_cast<float>(k - 1)) / K[k + 1]);
}

float CoopEventDerbyPanelUIBehaviour::ScrollLength(const Scale& scale) {
    const auto& S = scale.pointsSteps;
    const float n = static_cast<float>(S.size());
    if (S.empty()) {
        return W + 150 + 100 + 250;
    }
    if (!SteppedUsable(scale)) {
        // One milestone, or steps of no width: the boats sit on the linear
        // scale, which puts the highest points two screens along.
        const float end = scale.maxPoints > 0 ? 2.0f * W : 0.0f;
        return 150 + (end - W) + 100 + 250 + 600;
    }
    if (S.back() < scale.maxPoints) {
        return 150 + W * (n - 3) + 100 + 250 + 600;
    }
    return 150 + W * (n - 3.5f) + 100 + 250 + 600;
}
