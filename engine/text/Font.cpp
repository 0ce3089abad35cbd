/*
 * Opens scalable fonts with FreeType and answers questions about their glyphs, measures and
 * bitmaps. Load and LoadFromMemory prepare an Impl and hand it to Open, which makes a Font only
 * after the face has passed its checks; failures come back as an error with a message. Afterwards
 * lookups go from code point to glyph index, then to an advance, a kerning value or a bitmap at a
 * pixel size. The face holds one selected size at a time, so code that depends on it goes through
 * SelectSize first. Const methods update the caches and the face, so sharing a Font between
 * threads needs a lock outside it.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <unordered_map>

namespace engine {

const char* FontErrorName(FontError error) {
    switch (error) {
        case FontError::None: return "none";
        case FontError::FileMissing: return "file missing";
        case FontError::NotAFont: return "not a font";
        case FontError::BadFaceIndex: return "bad face index";
        case FontError::NotScalable: return "not scalable";
        case FontError::LibraryFailure: return "library failure";
    }
    // Reached by a value that is none of the enumerators.
    return "?";
}

struct Font::Impl {
    struct LibraryDeleter {
        void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    };
    struct FaceDeleter {
        void operator()(FT_Face face) const { FT_Done_Face(face); }
    };

    // Each font owns its FreeType instance, so faces never share library state
    // and the order of destruction is local: the face goes first (members are
    // destroyed in reverse order).
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library;
    // FreeType reads a memory face in place, so these bytes must stay unchanged while the face is
    // open. Keep them declared before face, so that they are destroyed after it.
    std::vector<unsigned char> bytes;  // backing store for memory faces
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face;
    std::string source;

    // 0 means no size selected yet; SelectSize refuses sizes below 1, so it can't match a request.
    mutable int currentSize = 0;
    mutable std::unordered_map<char32_t, std::uint32_t> glyphIndex;
    // Pixel size first, then glyph index.
    mutable std::unordered_map<int, std::unordered_map<std::uint32_t, float>> advances;

    bool SelectSize(int pixelSize) const {
        if (pixelSize < 1) {
            return false;
        }
        if (currentSize != pixelSize) {
            // A width of 0 tells FreeType to use the height for both.
            if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixelSize)) != 0) {
                return false;
            }
            currentSize = pixelSize;
        }
        return true;
    }

    // Works from the design units, so the result isn't rounded to whole pixels and the selected
    // size is left alone. With 2048 units per em, 2400 units at 32 pixels give 2400 * 32 / 2048 =
    // 37.5. Open refuses faces with 0 units per em, which keeps the division valid.
    float Scaled(long fontUnits, int pixelSize) const {
        if (pixelSize < 1) {
            return 0.0f;
        }
        return static_cast<float>(static_cast<double>(fontUnits) * pixelSize / face->units_per_EM);
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

// An empty path means the font is in impl->bytes. Since impl owns the library and the face as soon
// as each exists, an early return frees both.
FontLoadResult Font::Open(std::unique_ptr<Impl> impl, const std::string& path, int faceIndex) {
    FontLoadResult result;
    // FreeType gives negative indexes a meaning of their own, so they must not reach it.
    if (faceIndex < 0) {
        result.error = FontError::BadFaceIndex;
        result.message = impl->source + ": negative face index";
        return result;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        result.error = FontError::LibraryFailure;
        result.message = "FreeType could not start";
        return result;
    }
    impl->library.reset(library);

    FT_Face face = nullptr;
    FT_Error error = 0;
    // With neither bytes nor path there is nothing to open; this code makes it end as NotAFont
    // below.
    if (impl->bytes.empty() && path.empty()) {
        error = FT_Err_Unknown_File_Format;
    } else if (path.empty()) {
        error = FT_New_Memory_Face(library, impl->bytes.data(), static_cast<FT_Long>(impl->bytes.size()),
                                   faceIndex, &face);
    } else {
        error = FT_New_Face(library, path.c_str(), faceIndex, &face);
    }
    if (error != 0) {
        // FreeType reports a face index past the end of a collection as an
        // invalid argument; tell it apart from a file it cannot read.
        result.error = error == FT_Err_Invalid_Argument ? FontError::BadFaceIndex : FontError::NotAFont;
        result.message = impl->source + ": FreeType error " + std::to_string(error);
        return result;
    }
    // Owned before the checks that follow, so a rejected face is closed as well.
    impl->face.reset(face);
    // Fonts made of fixed bitmaps stop here; the measures below rely on outlines and an em size.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        result.error = FontError::NotScalable;
        result.message = impl->source + ": face has no outlines";
        return result;
    }
    // Without a Unicode map code points cannot be looked up at all.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        result.error = FontError::NotAFont;
        result.message = impl->source + ": face has no Unicode character map";
        return result;
    }
    result.font = std::shared_ptr<Font>(new Font(std::move(impl)));
    return result;
}

FontLoadResult Font::Load(const std::filesystem::path& path, int faceIndex) {
    std::error_code ec;
    // The error_code form doesn't throw, so a path that can't be examined is reported as missing,
    // as is a directory.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        FontLoadResult result;
        result.error = FontError::FileMissing;
        result.message = path.string() + ": no such font file";
        return result;
    }
    auto impl = std::make_unique<Impl>();
    impl->source = path.string();
    return Open(std::move(impl), path.string(), faceIndex);
}

FontLoadResult Font::LoadFromMemory(std::vector<unsigned char> bytes, int faceIndex, std::string sourceName) {
    auto impl = std::make_unique<Impl>();
    // Moved in before Open takes the data pointer. Impl stays at one heap address from then on, so
    // the pointer remains good.
    impl->bytes = std::move(bytes);
    impl->source = std::move(sourceName);
    return Open(std::move(impl), std::string(), faceIndex);
}

const std::string& Font::Source() const { return impl_->source; }

// FreeType leaves the name null when the font has none, and a std::string can't be built from
// null.
std::string Font::FamilyName() const {
    return impl_->face->family_name != nullptr ? impl_->face->family_name : std::string();
}

std::string Font::StyleName() const {
    return impl_->face->style_name != nullptr ? impl_->face->style_name : std::string();
}

bool Font::IsBold() const { return (impl_->face->style_flags & FT_STYLE_FLAG_BOLD) != 0; }

bool Font::IsItalic() const { return (impl_->face->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }

// Counts the faces in the whole file, which is more than one for a collection.
int Font::FaceCount() const { return static_cast<int>(impl_->face->num_faces); }

std::uint32_t Font::GlyphIndex(char32_t codePoint) const {
    auto it = impl_->glyphIndex.find(codePoint);
    if (it == impl_->glyphIndex.end()) {
        const auto index = static_cast<std::uint32_t>(FT_Get_Char_Index(impl_->face.get(), codePoint));
        // Index 0, for a character the font lacks, is cached too, so a miss is looked up once.
        it = impl_->glyphIndex.emplace(codePoint, index).first;
    }
    return it->second;
}

bool Font::HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }

// The advance is unhinted, so it may be a fraction of a pixel. It is computed once for each size
// and glyph.
float Font::GlyphAdvance(std::uint32_t glyphIndex, int pixelSize) const {
    if (pixelSize < 1) {
        return 0.0f;
    }
    auto& perSize = impl_->advances[pixelSize];
    if (auto it = perSize.find(glyphIndex); it != perSize.end()) {
        return it->second;
    }
    float advance = 0.0f;
    FT_Fixed value = 0;
    if (impl_->SelectSize(pixelSize) &&
        FT_Get_Advance(impl_->face.get(), glyphIndex, FT_LOAD_NO_HINTING, &value) == 0) {
        // For example, 819200 / 65536 = 12.5 pixels.
        advance = static_cast<float>(value / 65536.0);  // 16.16 fixed point
    }
    // A failed lookup is stored as 0 as well and isn't tried again.
    perSize.emplace(glyphIndex, advance);
    return advance;
}

float Font::Advance(char32_t codePoint, int pixelSize) const {
    return GlyphAdvance(GlyphIndex(codePoint), pixelSize);
}

bool Font::HasKerning() const { return FT_HAS_KERNING(impl_->face.get()); }

float Font::Kerning(char32_t left, char32_t right, int pixelSize) const {
    if (!HasKerning() || pixelSize < 1) {
        return 0.0f;
    }
    const auto leftIndex = GlyphIndex(left);
    const auto rightIndex = GlyphIndex(right);
    // Index 0 stands for the missing-glyph shape, for which a kerning pair would mean nothing.
    if (leftIndex == 0 || rightIndex == 0 || !impl_->SelectSize(pixelSize)) {
        return 0.0f;
    }
    FT_Vector delta{};
    // The unfitted mode keeps fractions: a delta of -96 is -96 / 64 = -1.5 pixels, which moves the
    // right glyph closer.
    if (FT_Get_Kerning(impl_->face.get(), leftIndex, rightIndex, FT_KERNING_UNFITTED, &delta) != 0) {
        return 0.0f;
    }
    return static_cast<float>(delta.x / 64.0);  // 26.6 fixed point
}

float Font::LineHeight(int pixelSize) const { return impl_->Scaled(impl_->face->height, pixelSize); }

float Font::Ascender(int pixelSize) const { return impl_->Scaled(impl_->face->ascender, pixelSize); }

// Usually negative, as FreeType measures upwards from the baseline.
float Font::Descender(int pixelSize) const { return impl_->Scaled(impl_->face->descender, pixelSize); }

// A character the font lacks is drawn as the font's glyph 0. Glyphs are loaded with FreeType's
// default hinting, so a bitmap's width need not agree with the unhinted GlyphAdvance.
GlyphBitmap Font::RasterizeGlyph(char32_t codePoint, int pixelSize) const {
    GlyphBitmap out;
    // Huge sizes would ask FreeType for bitmaps bigger than any screen.
    if (pixelSize < 1 || pixelSize > 1000 || !impl_->SelectSize(pixelSize)) {
        return out;
    }
    FT_Face face = impl_->face.get();
    if (FT_Load_Glyph(face, GlyphIndex(codePoint), FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return out;
    }
    // The glyph slot belongs to the face and the next load overwrites it, so the pixels must be
    // copied out.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // A space has no pixels and returns here with empty coverage, just like a failure.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) {
        return out;
    }
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    // left runs from the pen position to the first column, top from the baseline up to the first
    // row.
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        // FreeType's rows may be padded while coverage is packed. With width 13 and pitch 16, row
        // 2 is read at offset 32 and written at 26.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return out;
}

// A glyph measured at two sizes counts twice.
std::size_t Font::CachedAdvanceCount() const {
    std::size_t count = 0;
    for (const auto& [size, perSize] : impl_->advances) {
        count += perSize.size();
    }
    return count;
}

}  // namespace engine
