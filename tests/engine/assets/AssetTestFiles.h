/*
 * Makes the inputs of the asset tests: byte vectors from text, a minimal PNG, zip archives built
 * in memory with libzip, and a private folder on disk. Everything passes around as a vector of
 * bytes, so what one helper builds can be written to the folder by another and read back for
 * comparison.
 */
#pragma once

#include <zip.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

namespace assettest {

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Just enough of a PNG for the size to be read from its header.
inline std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height}) {
        // PNG stores numbers with the highest byte first, so a width of 64 is pushed as 0, 0, 0,
        // 64.
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    // Five bytes complete the 13 of the header chunk (4 for width, 4 for height, 5 more); the last
    // four fill the place of its checksum.
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return png;
}

// A folder of its own under the system temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        std::random_device rd;
        // The counter separates folders within one process, the process id separates test programs
        // running at once, and the random number avoids folders left by an earlier run.
        path_ = std::filesystem::temp_directory_path() /
                ("farm-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                 std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would name the same folder, and the first one destroyed would delete it under the
    // other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Missing parent folders are created and an existing file is replaced. The path must be
    // relative, since joining an absolute one would discard path_. The stream closes on return, so
    // the caller finds the file complete.
    std::filesystem::path Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    std::filesystem::path Write(const std::string& relative, std::string_view text) const {
        return Write(relative, Bytes(text));
    }

private:
    std::filesystem::path path_;
};

// A file that can't be opened gives an empty vector, the same as an empty file.
inline std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes a zip with exactly the given entries (names unchecked), for archives
// our own writer would refuse to make.
inline std::vector<std::uint8_t> RawZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    // zip_close drops the archive's reference to the buffer. This extra one keeps the buffer alive
    // to be read back afterwards, and zip_source_free releases it at the end.
    zip_source_keep(buffer);
    for (const auto& [name, content] : entries) {
        // The final 0 leaves the content owned by the caller. libzip doesn't copy it and reads it
        // only in zip_close, so entries must live until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_RAW);
    }
    zip_close(archive);
    zip_source_open(buffer);
    zip_stat_t st;
    zip_source_stat(buffer, &st);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.size));
    zip_source_read(buffer, bytes.data(), st.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

}  // namespace assettest
