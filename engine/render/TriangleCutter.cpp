#include "engine/render/TriangleCutter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

namespace engine {
namespace {

// Colours count as texels: they are interpolated by the same products.
constexpr int kColourSteps = 256;
// Deeper than this, a triangle is drawn as it is: only a non-finite or
// absurd one gets here, and its pieces would only multiply.
constexpr int kMaxDepth = 10;
// Grid lines per side, at most.
constexpr std::int64_t kMaxLines = std::int64_t{1} << 24;
// Pieces of one quad looked at, at most; past it the quad goes as
// triangles, clipped to what is seen.
constexpr double kMaxPieces = 65536.0;
// SDL cuts a texture coordinate down to a whole texel: a whole one is given a
// little over, so a float a hair under it does not lose a texel.
constexpr float kTexelBias = 1.0f / 256.0f;

struct Frame {
    float left, top, right, bottom;
};

bool Finite(const SDL_Vertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.tex_coord.x) &&
           std::isfinite(v.tex_coord.y);
}

bool Finite(const SDL_Vertex* t) {
    return Finite(t[0]) && Finite(t[1]) && Finite(t[2]);
}

// The box's area, a pixel more each way: SDL rounds corners outwards.
double BoxArea(float x0, float y0, float x1, float y1) {
    return (static_cast<double>(x1) - x0 + 2.0) * (static_cast<double>(y1) - y0 + 2.0);
}

bool TooBig(const SDL_Vertex* t, int weight) {
    const auto [x0, x1] = std::minmax({t[0].position.x, t[1].position.x, t[2].position.x});
    const auto [y0, y1] = std::minmax({t[0].position.y, t[1].position.y, t[2].position.y});
    return BoxArea(x0, y0, x1, y1) * weight >= TriangleCutter::kMaxProduct;
}

bool Meets(float x0, float y0, float x1, float y1, const Frame& f) {
    return x1 >= f.left && x0 <= f.right && y1 >= f.top && y0 <= f.bottom;
}

bool Close(float a, float b, float scale) {
    return std::fabs(a - b) <= 1e-4f * std::max(1.0f, scale);
}

// The point between two vertices, the same whichever way round they come,
// so two triangles sharing an edge cut it at the same point.
SDL_Vertex Between(const SDL_Vertex& first, const SDL_Vertex& second, float t) {
    const bool swap = std::make_tuple(second.position.x, second.position.y, second.tex_coord.x, second.tex_coord.y) <
                      std::make_tuple(first.position.x, first.position.y, first.tex_coord.x, first.tex_coord.y);
    const SDL_Vertex& a = swap ? second : first;
    const SDL_Vertex& b = swap ? first : second;
    const float s = swap ? 1.0f - t : t;
    const auto mix = [s](float x, float y) { return x + (y - x) * s; };
    const auto mixColour = [s](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * s));
    };
    SDL_Vertex v;
    v.position = SDL_FPoint{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)};
    v.tex_coord = SDL_FPoint{mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)};
    v.color = SDL_Color{mixColour(a.color.r, b.color.r), mixColour(a.color.g, b.color.g),
                        mixColour(a.color.b, b.color.b), mixColour(a.color.a, b.color.a)};
    return v;
}

// A parallelogram in position, texture and colour: corner `a`, with `b`
// and `d` along its sides.
struct Quad {
    SDL_Vertex a, b, d;
};

bool ColourOpposite(Uint8 c, Uint8 a, Uint8 b, Uint8 d) {
    return std::abs(static_cast<int>(c) - (static_cast<int>(b) + static_cast<int>(d) - static_cast<int>(a))) <= 1;
}

// `a`, `b`, `d` and the corner `c` across from `a`.
bool AsQuad(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& d, const SDL_Vertex& c, Quad& quad) {
    const float size = std::max({std::fabs(b.position.x - a.position.x), std::fabs(b.position.y - a.position.y),
                                 std::fabs(d.position.x - a.position.x), std::fabs(d.position.y - a.position.y)});
    const bool opposite = Close(c.position.x, b.position.x + d.position.x - a.position.x, size) &&
                          Close(c.position.y, b.position.y + d.position.y - a.position.y, size) &&
                          Close(c.tex_coord.x, b.tex_coord.x + d.tex_coord.x - a.tex_coord.x, 1.0f) &&
                          Close(c.tex_coord.y, b.tex_coord.y + d.tex_coord.y - a.tex_coord.y, 1.0f) &&
                          ColourOpposite(c.color.r, a.color.r, b.color.r, d.color.r) &&
                          ColourOpposite(c.color.g, a.color.g, b.color.g, d.color.g) &&
                          ColourOpposite(c.color.b, a.color.b, b.color.b, d.color.b) &&
                          ColourOpposite(c.color.a, a.color.a, b.color.a, d.color.a);
    if (!opposite) {
        return false;
    }
    quad = Quad{a, b, d};
    return true;
}

// Where the grid's lines fall along one side of a quad: evenly, or on whole
// texels when the texture coordinate that changes along the side is one
// (`span` texels from `from`) and each piece is a texel or more.
class Lines {
public:
    Lines(std::int64_t count, bool onTexels, double from, double span)
        : count_(count), onTexels_(onTexels && std::fabs(span) >= static_cast<double>(count)), from_(from),
          span_(span) {}

    std::int64_t count() const { return count_; }
    // The side's parameter of line i, and the whole texel it falls on.
    double At(std::int64_t i) const {
        if (i <= 0) {
            return 0.0;
        }
        if (i >= count_) {
            return 1.0;
        }
        const double even = static_cast<double>(i) / static_cast<double>(count_);
        return onTexels_ ? (Texel(i) - from_) / span_ : even;
    }
    bool OnTexel(std::int64_t i) const { return onTexels_ && i > 0 && i < count_; }
    double Texel(std::int64_t i) const {
        return std::round(from_ + span_ * static_cast<double>(i) / static_cast<double>(count_));
    }

private:
    std::int64_t count_;
    bool onTexels_;
    double from_;
    double span_;
};

class QuadGrid {
public:
    QuadGrid(const Quad& q, int width, int height, int weight, const Frame& frame, std::vector<SDL_Vertex>& out)
        : q_(q), width_(width), height_(height), frame_(frame), out_(out) {
        eb_ = SDL_FPoint{q.b.position.x - q.a.position.x, q.b.position.y - q.a.position.y};
        ed_ = SDL_FPoint{q.d.position.x - q.a.position.x, q.d.position.y - q.a.position.y};
        // Which texture coordinate runs along which side.
        const double ub = (q.b.tex_coord.x - q.a.tex_coord.x) * width;
        const double vb = (q.b.tex_coord.y - q.a.tex_coord.y) * height;
        const double ud = (q.d.tex_coord.x - q.a.tex_coord.x) * width;
        const double vd = (q.d.tex_coord.y - q.a.tex_coord.y) * height;
        const double u0 = static_cast<double>(q.a.tex_coord.x) * width;
        const double v0 = static_cast<double>(q.a.tex_coord.y) * height;
        uAlongB_ = ud == 0.0 && vb == 0.0;
        const bool uAlongD = ub == 0.0 && vd == 0.0;
        const bool snap = uAlongB_ || uAlongD;
        const double spanB = uAlongB_ ? ub : vb;
        const double spanD = uAlongB_ ? vd : ud;
        // A piece's share of its side: a line moved to a whole texel makes
        // the piece beside it up to a texel longer.
        const auto share = [snap](std::int64_t n, double span) {
            const double even = 1.0 / static_cast<double>(n);
            return snap && std::fabs(span) >= static_cast<double>(n) ? even + 1.0 / std::fabs(span) : even;
        };
        // Pieces along each side: doubled on the longer piece side until a
        // piece is small enough.
        std::int64_t nb = 1;
        std::int64_t nd = 1;
        while (true) {
            const double fb = share(nb, spanB);
            const double fd = share(nd, spanD);
            const double bx = std::fabs(eb_.x) * fb;
            const double by = std::fabs(eb_.y) * fb;
            const double dx = std::fabs(ed_.x) * fd;
            const double dy = std::fabs(ed_.y) * fd;
            if ((bx + dx + 2.0) * (by + dy + 2.0) * weight < TriangleCutter::kMaxProduct ||
                (nb >= kMaxLines && nd >= kMaxLines)) {
                break;
            }
            if ((bx * bx + by * by >= dx * dx + dy * dy && nb < kMaxLines) || nd >= kMaxLines) {
                nb *= 2;
            } else {
                nd *= 2;
            }
        }
        lb_ = Lines(nb, snap, uAlongB_ ? u0 : v0, spanB);
        ld_ = Lines(nd, snap, uAlongB_ ? v0 : u0, spanD);
    }

    // False, adding nothing, when more pieces than kMaxPieces would have to
    // be looked at (a long sliver across the screen).
    bool Emit() {
        // The sides' parameters of the visible area's corners bound the
        // pieces worth looking at.
        const double det = static_cast<double>(eb_.x) * ed_.y - static_cast<double>(eb_.y) * ed_.x;
        if (det == 0.0 || !std::isfinite(det)) {
            return true;  // a quad with no area draws nothing
        }
        double s0 = 1.0;
        double s1 = 0.0;
        double t0 = 1.0;
        double t1 = 0.0;
        for (const auto& [x, y] : {std::pair{frame_.left, frame_.top}, std::pair{frame_.right, frame_.top},
                                   std::pair{frame_.left, frame_.bottom}, std::pair{frame_.right, frame_.bottom}}) {
            const double px = static_cast<double>(x) - q_.a.position.x;
            const double py = static_cast<double>(y) - q_.a.position.y;
            const double s = (px * ed_.y - py * ed_.x) / det;
            const double t = (py * eb_.x - px * eb_.y) / det;
            s0 = std::min(s0, s);
            s1 = std::max(s1, s);
            t0 = std::min(t0, t);
            t1 = std::max(t1, t);
        }
        const auto range = [](const Lines& lines, double from, double to) {
            const double n = static_cast<double>(lines.count());
            const std::int64_t lo = static_cast<std::int64_t>(std::clamp(std::floor(from * n) - 1.0, 0.0, n));
            const std::int64_t hi = static_cast<std::int64_t>(std::clamp(std::ceil(to * n) + 1.0, 0.0, n));
            return std::pair{lo, hi};
        };
        const auto [ib0, ib1] = range(lb_, s0, s1);
        const auto [id0, id1] = range(ld_, t0, t1);
        if (static_cast<double>(ib1 - ib0) * static_cast<double>(id1 - id0) > kMaxPieces) {
            return false;
        }
        for (std::int64_t j = id0; j < id1; ++j) {
            for (std::int64_t i = ib0; i < ib1; ++i) {
                const SDL_Vertex p00 = Corner(i, j);
                const SDL_Vertex p10 = Corner(i + 1, j);
                const SDL_Vertex p01 = Corner(i, j + 1);
                const SDL_Vertex p11 = Corner(i + 1, j + 1);
                const auto [x0, x1] = std::minmax({p00.position.x, p10.position.x, p01.position.x, p11.position.x});
                const auto [y0, y1] = std::minmax({p00.position.y, p10.position.y, p01.position.y, p11.position.y});
                if (!Meets(x0, y0, x1, y1, frame_)) {
                    continue;
                }
                out_.insert(out_.end(), {p01, p00, p10, p10, p11, p01});
            }
        }
        return true;
    }

private:
    SDL_Vertex Corner(std::int64_t i, std::int64_t j) const {
        const double s = lb_.At(i);
        const double t = ld_.At(j);
        SDL_Vertex v;
        v.position = SDL_FPoint{static_cast<float>(q_.a.position.x + s * eb_.x + t * ed_.x),
                                static_cast<float>(q_.a.position.y + s * eb_.y + t * ed_.y)};
        double u = q_.a.tex_coord.x + s * (q_.b.tex_coord.x - q_.a.tex_coord.x) +
                   t * (q_.d.tex_coord.x - q_.a.tex_coord.x);
        double w = q_.a.tex_coord.y + s * (q_.b.tex_coord.y - q_.a.tex_coord.y) +
                   t * (q_.d.tex_coord.y - q_.a.tex_coord.y);
        // A line on a whole texel gives that coordinate exactly.
        const bool uOnB = uAlongB_ ? lb_.OnTexel(i) : ld_.OnTexel(j);
        const bool vOnD = uAlongB_ ? ld_.OnTexel(j) : lb_.OnTexel(i);
        if (uOnB) {
            u = ((uAlongB_ ? lb_.Texel(i) : ld_.Texel(j)) + kTexelBias) / width_;
        }
        if (vOnD) {
            w = ((uAlongB_ ? ld_.Texel(j) : lb_.Texel(i)) + kTexelBias) / height_;
        }
        v.tex_coord = SDL_FPoint{static_cast<float>(u), static_cast<float>(w)};
        const auto colour = [s, t](Uint8 a, Uint8 b, Uint8 d) {
            const double c = a + s * (static_cast<double>(b) - a) + t * (static_cast<double>(d) - a);
            return static_cast<Uint8>(std::clamp(std::lround(c), 0L, 255L));
        };
        v.color = SDL_Color{colour(q_.a.color.r, q_.b.color.r, q_.d.color.r),
                            colour(q_.a.color.g, q_.b.color.g, q_.d.color.g),
                            colour(q_.a.color.b, q_.b.color.b, q_.d.color.b),
                            colour(q_.a.color.a, q_.b.color.a, q_.d.color.a)};
        return v;
    }

    Quad q_;
    int width_;
    int height_;
    Frame frame_;
    std::vector<SDL_Vertex>& out_;
    SDL_FPoint eb_{};
    SDL_FPoint ed_{};
    bool uAlongB_ = false;
    Lines lb_{1, false, 0.0, 0.0};
    Lines ld_{1, false, 0.0, 0.0};
};

void Quarter(const SDL_Vertex* t, int weight, const Frame& frame, int depth, std::vector<SDL_Vertex>& out) {
    const auto [x0, x1] = std::minmax({t[0].position.x, t[1].position.x, t[2].position.x});
    const auto [y0, y1] = std::minmax({t[0].position.y, t[1].position.y, t[2].position.y});
    if (!Meets(x0, y0, x1, y1, frame)) {
        return;
    }
    if (depth >= kMaxDepth || !TooBig(t, weight)) {
        out.insert(out.end(), t, t + 3);
        return;
    }
    const SDL_Vertex ab = Between(t[0], t[1], 0.5f);
    const SDL_Vertex bc = Between(t[1], t[2], 0.5f);
    const SDL_Vertex ca = Between(t[2], t[0], 0.5f);
    const std::array<SDL_Vertex, 12> pieces{t[0], ab, ca, ab, t[1], bc, ca, bc, t[2], ab, bc, ca};
    for (std::size_t i = 0; i < pieces.size(); i += 3) {
        Quarter(pieces.data() + i, weight, frame, depth + 1, out);
    }
}

// The polygon left of a convex one inside one side of the frame.
// `side`: 0 left, 1 right, 2 top, 3 bottom.
std::vector<SDL_Vertex> ClipSide(const std::vector<SDL_Vertex>& in, int side, float edge) {
    const auto distance = [side, edge](const SDL_Vertex& v) {
        switch (side) {
        case 0: return v.position.x - edge;
        case 1: return edge - v.position.x;
        case 2: return v.position.y - edge;
        default: return edge - v.position.y;
        }
    };
    std::vector<SDL_Vertex> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % in.size()];
        const float da = distance(a);
        const float db = distance(b);
        if (da >= 0) {
            out.push_back(a);
        }
        if ((da >= 0) != (db >= 0)) {
            out.push_back(Between(a, b, da / (da - db)));
        }
    }
    return out;
}

void CutTriangle(const SDL_Vertex* t, int weight, const Frame& frame, std::vector<SDL_Vertex>& out) {
    std::vector<SDL_Vertex> polygon{t[0], t[1], t[2]};
    polygon = ClipSide(polygon, 0, frame.left);
    polygon = ClipSide(polygon, 1, frame.right);
    polygon = ClipSide(polygon, 2, frame.top);
    polygon = ClipSide(polygon, 3, frame.bottom);
    for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
        const std::array<SDL_Vertex, 3> fan{polygon[0], polygon[k], polygon[k + 1]};
        Quarter(fan.data(), weight, frame, 0, out);
    }
}

int Weight(int textureWidth, int textureHeight) {
    return std::max({textureWidth, textureHeight, kColourSteps});
}

Frame Around(const SDL_FRect& visible) {
    // A pixel of margin keeps cut edges off the visible ones.
    return Frame{visible.x - 1.0f, visible.y - 1.0f, visible.x + visible.w + 1.0f, visible.y + visible.h + 1.0f};
}

}  // namespace

bool TriangleCutter::MayNeedCut(float width, float height) {
    return BoxArea(0.0f, 0.0f, width, height) * kMaxTextureSide >= kMaxProduct;
}

bool TriangleCutter::NeedsCut(const SDL_Vertex* vertices, std::size_t count, int textureWidth, int textureHeight) {
    const int weight = Weight(textureWidth, textureHeight);
    for (std::size_t i = 0; i + 3 <= count; i += 3) {
        if (Finite(vertices + i) && TooBig(vertices + i, weight)) {
            return true;
        }
    }
    return false;
}

bool TriangleCutter::CutQuad(const SDL_Vertex* q, int textureWidth, int textureHeight, const SDL_FRect& visible,
                             std::vector<SDL_Vertex>& out) {
    Quad quad;
    const bool laidOut = std::memcmp(&q[3], &q[2], sizeof(SDL_Vertex)) == 0 &&
                         std::memcmp(&q[5], &q[0], sizeof(SDL_Vertex)) == 0;
    if (!laidOut || !Finite(q) || !Finite(q + 3) || !AsQuad(q[1], q[2], q[0], q[4], quad)) {
        return false;
    }
    const std::size_t before = out.size();
    if (!QuadGrid(quad, std::max(textureWidth, 1), std::max(textureHeight, 1), Weight(textureWidth, textureHeight),
                  Around(visible), out)
             .Emit()) {
        out.resize(before);
        return false;
    }
    return true;
}

bool TriangleCutter::Cut(const SDL_Vertex* vertices, std::size_t count, int textureWidth, int textureHeight,
                         const SDL_FRect& visible, std::vector<SDL_Vertex>& out) {
    if (!NeedsCut(vertices, count, textureWidth, textureHeight)) {
        return false;
    }
    const int weight = Weight(textureWidth, textureHeight);
    const Frame frame = Around(visible);
    out.clear();
    for (std::size_t i = 0; i + 3 <= count; i += 3) {
        const SDL_Vertex* t = vertices + i;
        if (Finite(t) && TooBig(t, weight)) {
            CutTriangle(t, weight, frame, out);
        } else {
            out.insert(out.end(), t, t + 3);
        }
    }
    return true;
}

}  // namespace engine
