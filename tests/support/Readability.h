#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/FrameDrawer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Shadow.h"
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
    // weakest, 2.3 (white on their green buttons): no text reads worse than
    // that. Below 2 a text melts into what is behind it: white on yellow, on
    // cream, on pale grass.
    static constexpr double kLeastContrast = 2.3;

    struct Reading {
        std::string path;  // the text's object, from the tree's root
        std::string text;
        double contrast = 0.0;
        int pixels = 0;  // glyph pixels seen; 0 when nothing of it shows
        // How much of it reaches the frame, 0 to 1 (see Shown), asked only
        // of a text that reads poorly: near 1 for one in the open, low for
        // one that something translucent lies over (a window's curtain) or
        // that is fading in or out.
        double shown = 1.0;
    };

    // Below this a text is taken as pushed back on purpose, not as shown:
    // the windows' curtains leave the texts under them a third or so.
    static constexpr double kLeastShown = 0.6;
    // Fewer glyph pixels than this are a sliver of a text peeping out from
    // under a window, or a bubble's text still growing in from nothing, not
    // a text anyone reads; the smallest real one, a lone "?", shows 33.
    static constexpr int kLeastPixels = 24;

    // WCAG's contrast ratio of two colours: 1 (the same) to 21 (black on white).
    static double Contrast(Rgb a, Rgb b) {
        const double la = Luminance(a);
        const double lb = Luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    // Every active, non-empty text under root that shows in the frame.
    static std::vector<Reading> Read(OffscreenFrame& frames, const engine::GameObject& root) {
        return Read(frames.drawer(), root);
    }
    static std::vector<Reading> Read(engine::FrameDrawer& drawer, const engine::GameObject& root) {
        // Drawn and read straight from the target: a window's drawer hands
        // out the frame it kept at its last step, not one drawn since.
        const auto draw = [&drawer] {
            drawer.DrawFrame();
            return drawer.target().ReadPixels();
        };
        const std::vector<std::uint8_t> whole = draw();
        std::vector<Reading> readings;
        for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
            if (text->text().empty() || !text->enabled() || text->color().a <= 0.0f) continue;
            if (IsDropShadow(*text)) continue;
            const engine::Color tint = text->canvasRendererColor();
            text->SetCanvasRendererAlpha(0.0f);
            const std::vector<std::uint8_t> without = draw();
            text->SetCanvasRendererColor(tint);
            Reading reading{PathOf(text->gameObject(), root), text->text()};
            std::vector<double> contrasts;
            double behindR = 0.0, behindG = 0.0, behindB = 0.0;
            for (std::size_t at = 0; at + 3 < whole.size(); at += 4) {
                const Rgb with{whole[at], whole[at + 1], whole[at + 2]};
                const Rgb behind{without[at], without[at + 1], without[at + 2]};
                if (with.Near(behind, 24)) continue;
                contrasts.push_back(Contrast(with, behind));
                behindR += behind.r;
                behindG += behind.g;
                behindB += behind.b;
            }
            reading.pixels = static_cast<int>(contrasts.size());
            if (!contrasts.empty()) {
                // The glyphs' cores, not the soft edges every text has.
                const auto core = contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() * 9 / 10);
                std::nth_element(contrasts.begin(), core, contrasts.end());
                reading.contrast = *core;
                const double n = static_cast<double>(contrasts.size());
                const Rgb behind{static_cast<int>(behindR / n), static_cast<int>(behindG / n),
                                 static_cast<int>(behindB / n)};
                reading.contrast = std::max(reading.contrast, AgainstRim(*text, tint, behind));
            }
            if (reading.pixels >= kLeastPixels && reading.contrast < kLeastContrast) {
                reading.shown = Shown(*text, draw);
            }
            readings.push_back(std::move(reading));
        }
        drawer.DrawFrame();
        return readings;
    }

    // The shown texts that cannot be read, for a test's message.
    static std::vector<Reading> Unreadable(OffscreenFrame& frames, const engine::GameObject& root) {
        return Unreadable(frames.drawer(), root);
    }
    static std::vector<Reading> Unreadable(engine::FrameDrawer& drawer, const engine::GameObject& root) {
        std::vector<Reading> unreadable;
        for (Reading& reading : Read(drawer, root)) {
            if (reading.pixels >= kLeastPixels && reading.shown >= kLeastShown &&
                reading.contrast < kLeastContrast) {
                unreadable.push_back(std::move(reading));
            }
        }
        return unreadable;
    }

    // The shown texts of the whole interface that cannot be read: every
    // active root canvas's tree, as the frame draws them now.
    static std::vector<Reading> UnreadableOnScreen(engine::FrameDrawer& drawer) {
        std::vector<Reading> unreadable;
        for (const engine::GameObject* root : RootCanvases()) {
            for (Reading& reading : Unreadable(drawer, *root)) {
                reading.path = root->name() + "/" + reading.path;
                unreadable.push_back(std::move(reading));
            }
        }
        return unreadable;
    }

    // A screenshot test's check of the picture it keeps: the test fails,
    // naming the picture and each text, when a shown text cannot be read.
    static void ExpectReadable(engine::FrameDrawer& drawer, const std::string& picture) {
        const std::vector<Reading> unreadable = UnreadableOnScreen(drawer);
        if (!unreadable.empty()) {
            ADD_FAILURE() << "texts that cannot be read in " << picture << ":" << Describe(unreadable);
        }
    }
    static void ExpectReadable(OffscreenFrame& frames, const std::string& picture) {
        ExpectReadable(frames.drawer(), picture);
    }

    static std::string Describe(const std::vector<Reading>& readings) {
        std::string out;
        for (const Reading& r : readings) {
            out += "\n  " + r.path + " \"" + r.text + "\": contrast " + std::to_string(r.contrast) +
                   " over " + std::to_string(r.pixels) + " pixels, shown " + std::to_string(r.shown);
        }
        return out;
    }

private:
    // The objects of the canvases that are no other's part, active now.
    static std::vector<const engine::GameObject*> RootCanvases() {
        std::vector<const engine::GameObject*> roots;
        const engine::ComponentList& canvases = engine::Canvas::allCanvases();
        for (std::size_t i = 0; i < canvases.Size(); ++i) {
            const auto* canvas = static_cast<const engine::Canvas*>(canvases.At(i));
            if (!canvas || !canvas->isActiveAndEnabled() || &canvas->rootCanvas() != canvas) continue;
            roots.push_back(&canvas->gameObject());
        }
        return roots;
    }

    // A dark copy of a text laid just under it (a logo's drop shadow) is
    // part of that text's look, not a text of its own: a sibling drawn
    // after it shows the same words.
    static bool IsDropShadow(const engine::Text& text) {
        const engine::GameObject* parent = text.gameObject().parent();
        if (parent == nullptr) return false;
        bool after = false;
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            const engine::GameObject* sibling = parent->GetChild(i);
            if (sibling == &text.gameObject()) {
                after = true;
                continue;
            }
            if (!after || sibling == nullptr || !sibling->activeInHierarchy()) continue;
            const engine::Text* over = sibling->GetComponent<engine::Text>();
            if (over != nullptr && over->enabled() && over->text() == text.text()) return true;
        }
        return false;
    }

    // A text with a rim of its own (an outline, a shadow) is read against
    // the rim as much as against what is behind it: dark letters in a white
    // rim read on any sea. The rim as drawn over what is behind; 0 when the
    // text has none worth the name.
    static double AgainstRim(const engine::Text& text, engine::Color tint, Rgb behind) {
        const engine::Shadow* rim = text.gameObject().GetComponent<engine::Shadow>();
        if (rim == nullptr || !rim->enabled()) return 0.0;
        const engine::Color edge = rim->effectColor();
        const engine::Vector2 away = rim->effectDistance();
        if (edge.a < 0.5f || std::max(std::abs(away.x), std::abs(away.y)) < 1.0f) return 0.0;
        const auto over = [&](float c, int under) {
            const float drawn = std::clamp(c, 0.0f, 1.0f) * 255.0f * edge.a + under * (1.0f - edge.a);
            return static_cast<int>(std::lround(drawn));
        };
        const Rgb drawnRim{over(edge.r, behind.r), over(edge.g, behind.g), over(edge.b, behind.b)};
        const engine::Color own = text.color();
        const auto lit = [](float c, float t) {
            return static_cast<int>(std::lround(std::clamp(c * t, 0.0f, 1.0f) * 255.0f));
        };
        return Contrast(Rgb{lit(own.r, tint.r), lit(own.g, tint.g), lit(own.b, tint.b)}, drawnRim);
    }

    // How much of the text reaches the frame, 0 to 1: the text drawn once
    // black and once at full brightness, each glyph pixel's change against
    // the most a pixel can change. Whatever lies over it (a curtain, a veil
    // of any colour) or a fade takes its share away; what is behind it does
    // not. A black text cannot be brightened and counts as shown.
    template <typename Draw>
    static double Shown(engine::Text& text, const Draw& draw) {
        const engine::Color tint = text.canvasRendererColor();
        const engine::Color own = text.color();
        const int lit = (own.r > 0.0f) + (own.g > 0.0f) + (own.b > 0.0f);
        if (lit == 0) return 1.0;
        text.SetCanvasRendererColor({0.0f, 0.0f, 0.0f, tint.a});
        const std::vector<std::uint8_t> dark = draw();
        // Far past 1: every channel the text has at all is drawn at its full.
        text.SetCanvasRendererColor({1000.0f, 1000.0f, 1000.0f, tint.a});
        const std::vector<std::uint8_t> bright = draw();
        text.SetCanvasRendererColor(tint);
        int most = 0;
        for (std::size_t at = 0; at + 3 < dark.size() && at + 3 < bright.size(); at += 4) {
            int change = 0;
            for (std::size_t c = 0; c < 3; ++c) change += std::abs(bright[at + c] - dark[at + c]);
            most = std::max(most, change);
        }
        return std::min(1.0, most / (255.0 * lit));
    }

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
