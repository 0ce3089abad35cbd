/*
 * Feeds good and damaged PNG and JPEG bytes to the image decoder, then draws the same kind of
 * bytes in a scene, where a picture that can't be decoded must show as the placeholder. The inputs
 * are encoded in memory, and each damage case edits its own copy of them at known header offsets.
 * The later tests watch the texture cache through its running counters: they take a count, draw or
 * look up, and compare the difference, so uploads, decodes and frees are checked for happening
 * once and not merely for happening.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/render/ImageDecoder.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace rendertest;

// An encoded picture of a solid colour, made with SDL2_image itself.
std::vector<std::uint8_t> Encode(bool jpeg, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 200, 0, 255));
    // The memory stream can't grow, so this fixed 1 MiB is the most an encoded picture may take;
    // the unused tail is cut off below.
    std::vector<std::uint8_t> out(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    if (jpeg) {
        // The 0 after the stream tells SDL_image not to close it, because its position is still
        // needed as the encoded length.
        IMG_SaveJPG_RW(s, rw, 0, 90);
    } else {
        IMG_SavePNG_RW(s, rw, 0);
    }
    // The write position is the number of bytes encoded, and it has to be read before the stream
    // is closed.
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// Writes the low bytes of v at the offset, highest byte first, as PNG and JPEG store their sizes:
// 60000 in 2 bytes becomes EA 60, and 100000 in 4 becomes 00 01 86 A0. There is no bounds check,
// so at + bytes must lie within the vector.
void PutBe(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * (bytes - 1 - i)));
    }
}

// Finds the baseline frame marker FF C0, whose segment holds the JPEG's size. The search starts
// behind the two-byte start marker, so a real find is at least 2 and 0 means none; callers use the
// result as an offset without testing it.
std::size_t JpegFrameAt(const std::vector<std::uint8_t>& b) {
    for (std::size_t i = 2; i + 1 < b.size(); ++i) {
        if (b[i] == 0xFF && b[i + 1] == 0xC0) {
            return i;
        }
    }
    return 0;
}

TEST(ImageDecoder, ReadsSizesFromTheHeaderAndDecodesToRgba) {
    for (bool jpeg : {false, true}) {
        const auto bytes = Encode(jpeg, 24, 12);
        const engine::ImageHeader header = engine::ImageDecoder::ReadHeader(bytes);
        EXPECT_EQ(header.format, jpeg ? engine::ImageFormat::Jpeg : engine::ImageFormat::Png);
        EXPECT_EQ(header.width, 24);
        EXPECT_EQ(header.height, 12);
        const engine::ImageDecodeResult decoded = engine::ImageDecoder::Decode(bytes);
        ASSERT_TRUE(decoded) << engine::ImageErrorName(decoded.error);
        EXPECT_EQ(decoded.image->rgba.size(), 24u * 12u * 4u);
        // Byte 1 is the first pixel's green. JPEG is lossy, so it may differ a little from the 200
        // that was painted.
        EXPECT_NEAR(decoded.image->rgba[1], 200, 3);
    }
}

struct BadPicture {
    // Also the test's name suffix, so it must be unique and hold only letters and digits.
    const char* name;
    // Makes the bytes from a good PNG and a good JPEG.
    std::vector<std::uint8_t> (*make)(std::vector<std::uint8_t> png, std::vector<std::uint8_t> jpeg);
    engine::ImageError error;
};

// GoogleTest finds this by argument type and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const BadPicture& c, std::ostream* out) { *out << c.name; }

// The parameter comes from WithParamInterface because RenderTest already brings the test base;
// TestWithParam would bring a second one.
class BadPictures : public RenderTest, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(BadPictures, FailCleanlyDrawThePlaceholderAndLogOnce) {
    const BadPicture& c = GetParam();
    const std::vector<std::uint8_t> bytes = c.make(Encode(false, 64, 64), Encode(true, 64, 64));
    // Decoded directly before the log sink is set, so the lines counted below come from the
    // drawing alone.
    EXPECT_EQ(engine::ImageDecoder::Decode(bytes).error, c.error);

    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // The texture itself claims no size; the sprite's rectangle gives the 20 by 20 pixels, which
    // at 10 per unit make it 2 units wide.
    auto texture = std::make_shared<engine::Texture>("Bad", 0, 0);
    texture->encoded = bytes;
    engine::GameObject* o = engine::GameObject::Create("S");
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    auto sprite = std::make_shared<engine::Sprite>("Bad", texture, engine::Rect{0, 0, 20, 20});
    sprite->pixelsPerUnit = 10.0f;
    r->SetSprite(sprite);
    // Several frames, so that a failed decode tried again each frame would push the log lines and
    // the failure count past one.
    harness.Step(5);
    // The checker's magenta and black cells cover the sprite's 20 pixels.
    bool magenta = false;
    for (int x = 91; x < 109; ++x) {
        const Rgba p = PixelAt(x, 50);
        magenta = magenta || Near(p, {255, 0, 255, 255});
    }
    EXPECT_TRUE(magenta);
    // An assertion that stops the test, since the next line reads the first element.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Bad"), std::string::npos);
    EXPECT_EQ(renderer->textures().failures(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPictures,
    ::testing::Values(
        BadPicture{"TruncatedPng",
                   [](std::vector<std::uint8_t> png, std::vector<std::uint8_t>) {
                       // The size fields near the front survive, so the header still reads and the
                       // failure comes from the missing data.
                       png.resize(png.size() / 2);
                       return png;
                   },
                   engine::ImageError::Corrupt},
        BadPicture{"PngWithGarbageData",
                   [](std::vector<std::uint8_t> png, std::vector<std::uint8_t>) {
                       // The signature (8 bytes) and the header chunk (25) end at byte 33, so the
                       // declared size stays good and only what follows is spoilt. The pattern is
                       // fixed, which gives the same bytes on every run.
                       for (std::size_t i = 40; i < png.size(); ++i) {
                           png[i] = static_cast<std::uint8_t>(i * 37u);
                       }
                       return png;
                   },
                   engine::ImageError::Corrupt},
        BadPicture{"PngDeclaringAHugeSize",
                   [](std::vector<std::uint8_t> png, std::vector<std::uint8_t>) {
                       // Width and height sit at 16 and 20, after the signature, the chunk's
                       // length and its type. The chunk's checksum is left as it was, so the
                       // expected error needs the size to be judged before the checksum is.
                       PutBe(png, 16, 100000, 4);
                       PutBe(png, 20, 100000, 4);
                       return png;
                   },
                   engine::ImageError::TooLarge},
        BadPicture{"PngJustOverTheLimit",
                   [](std::vector<std::uint8_t> png, std::vector<std::uint8_t>) {
                       // 8193 by 16 is only 131088 pixels, so it is the length of one side that
                       // must be refused, not the area.
                       PutBe(png, 16, 8193, 4);
                       PutBe(png, 20, 16, 4);
                       return png;
                   },
                   engine::ImageError::TooLarge},
        BadPicture{"JpegDeclaringAHugeSize",
                   [](std::vector<std::uint8_t>, std::vector<std::uint8_t> jpeg) {
                       const std::size_t at = JpegFrameAt(jpeg);
                       // Behind the marker come two length bytes and one of precision, so the
                       // height is at +5 and the width at +7, two bytes each; 60000 still fits in
                       // 16 bits.
                       PutBe(jpeg, at + 5, 60000, 2);
                       PutBe(jpeg, at + 7, 60000, 2);
                       return jpeg;
                   },
                   engine::ImageError::TooLarge},
        BadPicture{"JpegCutInsideItsHeader",
                   [](std::vector<std::uint8_t>, std::vector<std::uint8_t> jpeg) {
                       // Keeps the marker and its length field but drops the size behind them.
                       jpeg.resize(JpegFrameAt(jpeg) + 4);
                       return jpeg;
                   },
                   engine::ImageError::BadHeader},
        BadPicture{"JpegSizeDisagreesWithItsData",
                   [](std::vector<std::uint8_t>, std::vector<std::uint8_t> jpeg) {
                       // The frame header is the decoder's too, so a lie about
                       // the size is caught as a corrupt scan or a size mismatch.
                       const std::size_t at = JpegFrameAt(jpeg);
                       // The size fields at +5 and +7 keep their values; the file now ends in 20
                       // bytes of 0xFF, from +200 to +219.
                       for (std::size_t i = at + 200; i < jpeg.size(); ++i) {
                           jpeg[i] = 0xFF;
                       }
                       jpeg.resize(at + 220);
                       return jpeg;
                   },
                   engine::ImageError::Corrupt},
        BadPicture{"NotAPicture",
                   [](std::vector<std::uint8_t>, std::vector<std::uint8_t>) {
                       // A real signature, but of neither format the decoder is tested with, so it
                       // must be told apart from a broken header.
                       return std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0};
                   },
                   engine::ImageError::UnknownFormat},
        BadPicture{"NoBytes", [](std::vector<std::uint8_t>, std::vector<std::uint8_t>) { return std::vector<std::uint8_t>{}; },
                   engine::ImageError::Empty}),
    [](const ::testing::TestParamInfo<BadPicture>& i) { return std::string(i.param.name); });

TEST_F(RenderTest, EncodedPicturesDecodeWhenFirstDrawnAndOnce) {
    auto texture = std::make_shared<engine::Texture>("Good", 20, 20);
    texture->encoded = Encode(false, 20, 20);
    auto sprite = std::make_shared<engine::Sprite>("Good", texture, engine::Rect{0, 0, 20, 20});
    sprite->pixelsPerUnit = 10.0f;
    engine::GameObject::Create("S")->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    // Read after the sprite is set: had setting it made the SDL texture, this count would include
    // it and the +1 below would fail.
    const std::uint64_t before = renderer->textures().created();
    EXPECT_TRUE(Near(Frame(100, 50), {0, 200, 0, 255}));
    harness.Step(3);
    EXPECT_EQ(renderer->textures().created(), before + 1);
    EXPECT_EQ(renderer->textures().size(), 1u);
}

TEST_F(RenderTest, PicturesCutFromAnEncodedAtlasDecodeTheAtlasOnce) {
    auto atlas = std::make_shared<engine::Texture>("Atlas", 20, 20);
    atlas->encoded = Encode(false, 20, 20);
    engine::TextureCache& cache = renderer->textures();
    const std::uint64_t before = cache.decodes();
    for (int i = 0; i < 4; ++i) {
        auto cut = std::make_shared<engine::Texture>("Cut" + std::to_string(i), 10, 10);
        cut->cutFrom = atlas;
        // The four cuts start at (0, 0), (10, 0), (0, 10) and (10, 10). They have no bytes of
        // their own, only the atlas to take them from.
        cut->cutX = (i % 2) * 10;
        cut->cutY = (i / 2) * 10;
        EXPECT_NE(cache.Get(cut), cache.placeholder());
    }
    // Asking for the atlas itself after its cuts must not decode it a second time either.
    EXPECT_NE(cache.Get(atlas), cache.placeholder());
    EXPECT_EQ(cache.decodes(), before + 1);
}

TEST_F(RenderTest, UnloadedAssetsAreFreedOnceAndDrawThePlaceholder) {
    auto texture = SolidTexture("Unloaded", 20, 20, kWhite);
    auto sprite = WholeSprite(texture);
    engine::SpriteRenderer* r = engine::GameObject::Create("S")->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    EXPECT_TRUE(Near(Frame(100, 50), kWhite));
    ASSERT_EQ(renderer->textures().size(), 1u);
    const std::uint64_t destroyedBefore = renderer->textures().destroyed();
    // The test and the sprite still hold the texture, so its copy must be freed because of the
    // mark, not because the last owner let go.
    texture->MarkDestroyed();  // what a bundle unload with its objects does
    bool magenta = false;
    harness.Step();
    for (int x = 91; x < 109; ++x) {
        magenta = magenta || Near(PixelAt(x, 50), {255, 0, 255, 255});
    }
    EXPECT_TRUE(magenta);
    // The placeholder is on screen now and yet is not counted in the cache's size.
    EXPECT_EQ(renderer->textures().size(), 0u);
    harness.Step(3);
    EXPECT_EQ(renderer->textures().destroyed(), destroyedBefore + 1);
}

TEST_F(RenderTest, TenThousandFramesOfChangingContentKeepTheCachesFlat) {
    // Every frame a new picture is drawn and the one before is let go, the
    // way downloaded pictures come and go over a long session.
    engine::SpriteRenderer* r = engine::GameObject::Create("S")->AddComponent<engine::SpriteRenderer>();
    std::size_t peakTextures = 0;
    std::uint64_t createdAt1000 = 0;
    std::uint64_t destroyedAt1000 = 0;
    for (int frame = 0; frame < 10000; ++frame) {
        r->SetSprite(WholeSprite(SolidTexture("Frame" + std::to_string(frame), 4, 4, kWhite)));
        harness.Step();
        peakTextures = std::max(peakTextures, renderer->textures().size());
        // Frame 999 is the thousandth; the counts from here on leave the warm-up out.
        if (frame == 999) {
            createdAt1000 = renderer->textures().created();
            destroyedAt1000 = renderer->textures().destroyed();
        }
    }
    // Room for the live picture and the one it has just replaced.
    EXPECT_LE(peakTextures, 2u);
    // Everything made after the first thousand frames was freed again but
    // for the live picture: no SDL texture is left behind.
    EXPECT_LE((renderer->textures().created() - createdAt1000) - (renderer->textures().destroyed() - destroyedAt1000), 1u);
    EXPECT_EQ(renderer->framesDrawn(), 10000);
}

}  // namespace

// The cache answers a lookup of the picture before without its table; a
// picture released since, whose address a new one may take before any sweep,
// never hands its copy on, and an unloaded one draws the placeholder at once.
TEST_F(RenderTest, TheTextureBeforeIsAnsweredAgainButNeverForAReleasedOrUnloadedOne) {
    engine::TextureCache& cache = renderer->textures();
    auto red = SolidTexture("Red", 4, 4, {255, 0, 0, 255});
    auto blue = SolidTexture("Blue", 4, 4, {0, 0, 255, 255});
    SDL_Texture* redCopy = cache.Get(red);
    SDL_Texture* blueCopy = cache.Get(blue);
    ASSERT_NE(redCopy, nullptr);
    ASSERT_NE(blueCopy, nullptr);
    EXPECT_NE(redCopy, blueCopy);
    EXPECT_EQ(cache.Get(blue), blueCopy);
    EXPECT_EQ(cache.Get(red), redCopy);
    // The lookups run blue, red, red, blue, so both a repeat and a change of picture are asked for
    // in each colour.
    EXPECT_EQ(cache.Get(red), redCopy);
    EXPECT_EQ(cache.Get(blue), blueCopy);

    // Released right after it was answered. Held apart from its count (as
    // a picture made with plain new is), its memory goes at once, and the
    // allocator often gives the next picture that very address.
    const auto apart = [](const char* name, Rgba colour) {
        std::shared_ptr<engine::Texture> texture(new engine::Texture(name, 4, 4));
        texture->pixels = SolidTexture(name, 4, 4, colour)->pixels;
        return texture;
    };
    auto cyan = apart("Cyan", {0, 255, 255, 255});
    cache.Get(cyan);
    // Taken once cyan has its copy, so the +1 below is green's alone.
    const std::uint64_t created = cache.created();
    const std::uint64_t destroyed = cache.destroyed();
    // Kept only to compare addresses; it must not be dereferenced after the reset.
    const engine::Texture* releasedAt = cyan.get();
    cyan.reset();
    auto green = apart("Green", {0, 255, 0, 255});
    cache.Get(green);
    // Holds wherever green was placed: handing it cyan's copy would leave the count unchanged.
    EXPECT_EQ(cache.created(), created + 1);
    // Reuse of the address is up to the allocator, so these checks run only when it happened.
    // Cyan's entry must then have made way for green's, leaving red, blue and green.
    if (green.get() == releasedAt) {
        EXPECT_EQ(cache.destroyed(), destroyed + 1);  // the released picture's copy went
        EXPECT_EQ(cache.size(), 3u);
    }
    engine::GameObject::Create("S")->AddComponent<engine::SpriteRenderer>()->SetSprite(WholeSprite(green));
    EXPECT_TRUE(Near(Frame(100, 50), {0, 255, 0, 255}));

    // Makes red the picture answered last, so the lookup after the mark is the repeated one that
    // could be answered without the table.
    cache.Get(red);
    red->MarkDestroyed();
    EXPECT_EQ(cache.Get(red), cache.placeholder());
}
