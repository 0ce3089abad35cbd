#pragma once

#include <cstddef>
#include <functional>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Subscription.h"

// What the client asked the content for and did not find: pictures it draws
// as the placeholder, text keys it shows in their missing-text form and
// sounds it would have played and could not (silence tells nobody). Each
// name is kept once; its first report writes one warning line, later ones
// only count, so a lookup that misses every frame costs a hash lookup and
// nothing more. Lookups that probe for optional art (and fall back to
// something else) do not report; only a miss the player sees does. Main
// thread only. A raw image drawn without a texture is a picture too, one
// nobody asked for: it is reported under its place in the scene. Kept for
// the whole process run, like the record of what is
// not in the client: a restart inside the run does not forget it. A
// figure's part its skeleton lacks is a picture too, reported as the
// skeleton's name and the part's ("character_postman_SkeletonData/cap").
// A clip the mixer cannot decode is a sound missing too, under its name.
class MissingContent {
public:
    enum class Kind { Picture, Text, Sound };

    // `name` is the picture's resource path ("Images/Icons/wheat").
    static void ReportPicture(std::string_view name);
    // `key` is the text key as the client asked for it.
    static void ReportText(std::string_view key);
    // `name` is the sound's name as the client asked for it ("ui_click").
    static void ReportSound(std::string_view name);

    // The names reported since the last reset, in order of first report.
    static const std::vector<std::string>& Pictures();
    static const std::vector<std::string>& Texts();
    static const std::vector<std::string>& Sounds();
    static const std::vector<std::string>& Labels(Kind kind);
    // How often `name` was reported since the last reset (0: never).
    static std::size_t Count(Kind kind, std::string_view name);
    static bool WasReported(Kind kind, std::string_view name) { return Count(kind, name) > 0; }

    static void ResetStaticParams();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    struct Names {
        std::vector<std::string> order;
        std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> counts;
    };
    // The class-level state, as a fresh process has it; ResetStaticParams
    // replaces it whole.
    struct State {
        State();
        Names pictures;
        Names texts;
        Names sounds;
        // Hears the drawer's raw images drawn without a texture.
        engine::Subscription drawnWithoutTexture;
        // Hears the figures whose data lacks a part an attachment shows.
        engine::Subscription missingFigurePart;
        // Hears the sounds whose clip the mixer could not decode.
        engine::Subscription clipUndecodable;
        // Their labels by image, worked out the first frame each is drawn so:
        // the frames after cost a lookup.
        std::unordered_map<std::uint64_t, std::string> placesWithoutPicture;
    };
    static State state;

    static void Report(Names& names, std::string_view name, const char* what);
    static const Names& Of(Kind kind);
};
