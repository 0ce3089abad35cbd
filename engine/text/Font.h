#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font;

// A glyph drawn as 8-bit coverage, rows top to bottom. left and top place
// the bitmap's top-left corner relative to the pen on the baseline (top
// counts up from the baseline).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

enum class FontError {
    None,
    FileMissing,      // no file at the path
    NotAFont,         // FreeType cannot read it
    BadFaceIndex,     // the collection has no face with that index
    NotScalable,      // bitmap-only faces cannot be measured at every size
    LibraryFailure,   // FreeType itself could not start
};

const char* FontErrorName(FontError error);

struct FontLoadResult {
    std::shared_ptr<Font> font;  // null unless error == None
    FontError error = FontError::None;
    std::string message;

    explicit operator bool() const { return font != nullptr; }
};

// One scalable font face, measured with FreeType at integer pixel sizes.
//
// Advances are unhinted (fractional pixels), so they scale linearly with the
// size and layout does not depend on the hinting of the machine. Glyph
// indices and per-size advances are cached: best fit measures the same text
// at several sizes, and every text of a window shares the same few faces.
//
// Not thread-safe (the caches and the FreeType face are shared state): use a
// Font on the main thread only, like the rest of the UI.
class Font {
public:
    static FontLoadResult Load(const std::filesystem::path& path, int faceIndex = 0);
    // For fonts that arrive in bundles; the bytes are kept for the face's life.
    static FontLoadResult LoadFromMemory(std::vector<unsigned char> bytes, int faceIndex = 0,
                                         std::string sourceName = "<memory>");

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Source() const;
    std::string FamilyName() const;
    std::string StyleName() const;
    bool IsBold() const;
    bool IsItalic() const;
    int FaceCount() const;  // faces in the file (a collection has several)

    bool HasGlyph(char32_t codePoint) const;
    // Glyph index in this face, 0 (the "missing glyph") when absent.
    std::uint32_t GlyphIndex(char32_t codePoint) const;

    // Horizontal advance in pixels at `pixelSize`; a code point the face lacks
    // measures as the face's missing-glyph box. Sizes below 1 measure 0.
    float Advance(char32_t codePoint, int pixelSize) const;
    float GlyphAdvance(std::uint32_t glyphIndex, int pixelSize) const;

    bool HasKerning() const;
    // Pair adjustment in pixels (negative pulls the pair closer); 0 when the
    // face has no kerning or either glyph is missing.
    float Kerning(char32_t left, char32_t right, int pixelSize) const;

    // Vertical metrics in pixels: distance between baselines, height above
    // the baseline, and depth below it (negative).
    float LineHeight(int pixelSize) const;
    float Ascender(int pixelSize) const;
    float Descender(int pixelSize) const;

    // The glyph of the code point drawn at `pixelSize` (anti-aliased); empty
    // for blanks, sizes below 1 and glyphs FreeType cannot draw.
    GlyphBitmap RasterizeGlyph(char32_t codePoint, int pixelSize) const;

    // Number of cached (size, glyph) advances, for tests and diagnostics.
    std::size_t CachedAdvanceCount() const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    static FontLoadResult Open(std::unique_ptr<Impl> impl, const std::string& path, int faceIndex);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
