#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/OffscreenFrame.h"

namespace testsupport {

// How well each shown text of a tree stands out from what is drawn behind
// it. Every text is taken out of the frame in turn and the frame drawn again
// as it stands (no step, so nothing else moves): the pixels that change are
// its glyphs, and each glyph pixel is compared with the same pixel drawn
// without it. Header only, like the frame it reads.
class Readability {
public:
    // The windows' own texts read at 7 to 10 (dark brown on cream) and, the
    // weakest, 2.3 (white on their green buttons). Below 2 a text melts into
    // what is behind it: white on yellow, on cream, on pale grass.
    static constexpr double kLeastContrast = 2.0;

    struct Reading {
        std::string path;  // the text's object, from the tree's root
        std::string text;
        double contrast = 0.0;
        int pixels = 0;  // glyph pixels seen; 0 when nothing of it shows
    };

    // WCAG's contrast ratio of two colours: 1 (the same) to 21 (black on white).
    static double Contrast(Rgb a, Rgb b) {
        const double la = Luminance(a);
        const double lb = Luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    // Every active, non-empty text under root that shows in the frame.
    static std::vector<Reading> Read(OffscreenFrame& frames, const engine::GameObject& root) {
        engine::FrameDrawer& drawer = frames.drawer();
        drawer.DrawFrame();
        const std::vector<std::uint8_t> whole = drawer.CaptureFrame();
        std::vector<Reading> readings;
        for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
            if (text->text().empty() || !text->enabled() || text->color().a <= 0.0f) continue;
            const engine::Color tint = text->canvasRendererColor();
            text->SetCanvasRendererAlpha(0.0f);
            drawer.DrawFrame();
            const std::vector<std::uint8_t> without = drawer.CaptureFrame();
            text->SetCanvasRendererColor(tint);
            Reading reading{PathOf(text->gameObject(), root), text->text()};
            std::vector<double> contrasts;
            for (std::size_t at = 0; at + 3 < whole.size(); at += 4) {
                const Rgb with{whole[at], whole[at + 1], whole[at + 2]};
                const Rgb behind{without[at], without[at + 1], without[at + 2]};
                if (with.Near(behind, 24)) continue;
                contrasts.push_back(Contrast(with, behind));
            }
            reading.pixels = static_cast<int>(contrasts.size());
            if (!contrasts.empty()) {
                // The glyphs' cores, not the soft edges every text has.
                const auto core = contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() * 9 / 10);
                std::nth_element(contrasts.begin(), core, contrasts.end());
                reading.contrast = *core;
            }
            readings.push_back(std::move(reading));
        }
        drawer.DrawFrame();
        return readings;
    }

    // The shown texts that cannot be read, for a test's message.
    static std::vector<Reading> Unreadable(OffscreenFrame& frames, const engine::GameObject& root) {
        std::vector<Reading> unreadable;
        for (Reading& reading : Read(frames, root)) {
            if (reading.pixels > 0 && reading.contrast < kLeastContrast) unreadable.push_back(std::move(reading));
        }
        return unreadable;
    }

    static std::string Describe(const std::vector<Reading>& readings) {
        std::string out;
        for (const Reading& r : readings) {
            out += "\n  " + r.path + " \"" + r.text + "\": contrast " + std::to_string(r.contrast) + " over " +
                   std::to_string(r.pixels) + " pixels";
        }
        return out;
    }

private:
    static double Luminance(Rgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    }

    static std::string PathOf(const engine::GameObject& object, const engine::GameObject& root) {
        std::string path = object.name();
        for (const engine::GameObject* up = object.parent(); up && up != &root; up = up->parent()) {
            path = up->name() + "/" + path;
        }
        return path;
    }
};

}  // namespace testsupport
