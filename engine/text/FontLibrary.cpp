/*
 * Maps font names to files and hands out shared Font objects, opening a file the first time a
 * lookup needs it. A lookup goes from the table entry through LoadFile into one process-wide
 * LibraryState, which remembers failed loads as well as loaded faces. Table changes empty that
 * cache, and they and fallback-order changes raise the generation counter, which TextGenerator
 * compares to decide whether a stored layout still holds. Nothing locks the shared state.
 */
#include "engine/text/FontLibrary.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

// tried set with font null means the load failed; without the flag, a failure would look like a
// file that was not opened yet.
struct Slot {
    bool tried = false;
    std::shared_ptr<Font> font;
};

struct LibraryState {
    std::map<std::string, FontFiles, std::less<>> table = FontLibrary::DefaultTable();
    std::vector<std::string> fallbackOrder = FontLibrary::DefaultFallbackOrder();
    // Loaded faces by file and face index: names that share a file share
    // one face and its caches.
    std::map<std::pair<std::string, int>, Slot> loaded;
    // Raised by the three setters and ResetStaticParams, but not by a lazy load.
    std::uint64_t generation = 1;
};

// Built on the first call, so use during static initialisation does not depend on the order of
// source files.
LibraryState& State() {
    static LibraryState state;
    return state;
}

FontFiles DejaVuSans() {
    const std::string dir = kDejaVuDir;
    return FontFiles{dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf", dir + "DejaVuSans-Oblique.ttf",
                     dir + "DejaVuSans-BoldOblique.ttf", 0};
}

// The name only labels the warning. The cache key is path and face index, so two names on one file
// get the same pointer, which Fallbacks relies on to spot repeats.
std::shared_ptr<Font> LoadFile(std::string_view name, const std::string& path, int faceIndex) {
    if (path.empty()) {
        return nullptr;
    }
    Slot& slot = State().loaded[{path, faceIndex}];
    if (!slot.tried) {
        slot.tried = true;
        auto result = Font::Load(path, faceIndex);
        if (result) {
            slot.font = std::move(result.font);
        } else {
            Log::Warning("FontLibrary: font \"", name, "\" unavailable (", FontErrorName(result.error),
                         "): ", result.message);
        }
    }
    return slot.font;
}

}  // namespace

const std::string& FontFiles::PathFor(FontStyle style) const {
    switch (style) {
        case FontStyle::Normal: return normal;
        case FontStyle::Bold: return bold;
        case FontStyle::Italic: return italic;
        case FontStyle::BoldItalic: return boldItalic;
    }
    return normal;
}

std::map<std::string, FontFiles, std::less<>> FontLibrary::DefaultTable() {
    std::map<std::string, FontFiles, std::less<>> table;
    table.emplace(std::string(kGame), DejaVuSans());
    // WenQuanYi ships one weight; bold and italic fall back to it.
    table.emplace(std::string(kCJK), FontFiles{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "", "", "", 0});
    table.emplace(std::string(kUnicode), DejaVuSans());
    return table;
}

std::vector<std::string> FontLibrary::DefaultFallbackOrder() {
    return {std::string(kCJK), std::string(kUnicode)};
}

void FontLibrary::SetTable(std::map<std::string, FontFiles, std::less<>> table) {
    State().table = std::move(table);
    // Callers that still hold a shared_ptr keep their old face alive; later lookups open the files
    // afresh, including ones that failed before.
    State().loaded.clear();
    ++State().generation;
}

void FontLibrary::SetFiles(std::string_view name, FontFiles files) {
    auto& state = State();
    if (auto it = state.table.find(name); it != state.table.end()) {
        it->second = std::move(files);
    } else {
        state.table.emplace(std::string(name), std::move(files));
    }
    state.loaded.clear();
    ++state.generation;
}

const std::map<std::string, FontFiles, std::less<>>& FontLibrary::Table() { return State().table; }

void FontLibrary::SetFallbackOrder(std::vector<std::string> names) {
    State().fallbackOrder = std::move(names);
    ++State().generation;
}

std::uint64_t FontLibrary::Generation() { return State().generation; }

const std::vector<std::string>& FontLibrary::FallbackOrder() { return State().fallbackOrder; }

std::shared_ptr<Font> FontLibrary::Get(std::string_view name, FontStyle style) {
    auto& state = State();
    const auto entry = state.table.find(name);
    if (entry == state.table.end()) {
        return nullptr;
    }
    const FontFiles& files = entry->second;
    // A missing styled face drops straight to normal: BoldItalic does not try bold or italic
    // first. An empty path does this without a warning.
    if (style != FontStyle::Normal) {
        if (auto font = LoadFile(name, files.PathFor(style), files.faceIndex)) {
            return font;
        }
    }
    return LoadFile(name, files.normal, files.faceIndex);
}

std::vector<std::shared_ptr<Font>> FontLibrary::Fallbacks(std::string_view name, FontStyle style) {
    std::vector<std::shared_ptr<Font>> fonts;
    // Needed only for the pointer comparison below. For an unknown name it is null, and working
    // fallbacks are still returned.
    const auto primary = Get(name, style);
    for (const auto& fallback : State().fallbackOrder) {
        if (fallback == name) {
            continue;
        }
        auto font = Get(fallback, style);
        // A fallback sharing the primary's file would only repeat its misses.
        if (!font || font == primary || std::find(fonts.begin(), fonts.end(), font) != fonts.end()) {
            continue;
        }
        fonts.push_back(std::move(font));
    }
    return fonts;
}

void FontLibrary::ResetStaticParams() {
    auto& state = State();
    state.table = DefaultTable();
    state.fallbackOrder = DefaultFallbackOrder();
    state.loaded.clear();
    ++state.generation;
}

}  // namespace engine
