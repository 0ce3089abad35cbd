#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The device key-value store (strings, ints and floats), kept in one JSON
// file. Changes live in memory until Save(), which replaces the file
// atomically: a crash at any point leaves either the old or the new file.
//
// Until Open() is called the store uses Paths::DataFolder() / "settings.json",
// loaded on first use. A file that cannot be parsed is moved aside with a
// ".corrupt" suffix and the store starts empty. Reading a value under another
// kind converts it: an int read as a string gives its text, a numeric string
// read as an int gives the number; a text that is no number reads as the
// fallback. Thread-safe.
class StoredSettings {
public:
    // Loads `file` (forgetting what was in memory); false if it had to start empty.
    static bool Open(const std::filesystem::path& file);

    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes a temporary file beside the store (mode 0600), flushes it to disk
    // and renames it over the store. False (and the old file kept) on failure.
    static bool Save();

    static std::filesystem::path File();

    // Forgets everything in memory and which file was open; touches no file.
    static void ResetStaticParams();
};

}  // namespace engine
