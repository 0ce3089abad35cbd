/*
 * Builds small asset bundles in memory and serves them from the test server, so that content
 * loading can be tested without shipped assets. A test fills a BundleContent, whose Write turns it
 * into bytes and a checksum; ContentFixture then either serves these over HTTP through Serve or
 * puts the loaded bundle straight into a record through Loaded. Entry makes the list entry that
 * announces a served bundle, and Downloads tells how often it was requested. The fixture also
 * points the built-in resources at a folder of its own, which WriteResource fills.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Resources.h"
#include "src/core/Settings.h"
#include "src/net/ProfileManager.h"
#include "src/services/Bundle.h"
#include "src/services/PlatformUtilities.h"
#include "tests/net/NetTestFixture.h"

namespace contenttest {

// Copies the characters without a terminating zero, so the asset is exactly as long as the text.
inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Just enough of a PNG for its size to be read from the header.
inline std::vector<std::uint8_t> Png(std::uint32_t width, std::uint32_t height) {
    // The header chunk announces 13 bytes, which the code below completes with the size and five
    // more.
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the highest byte first, hence the shift from 24 down to 0: a width
    // of 256 is written as 0, 0, 1, 0.
    for (std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    // Five bytes complete the 13 of the header, and the last four fill the place of its checksum
    // without being computed, so this suits readers that take just the size.
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return png;
}

// The side file that cuts a picture into named sprites of 8x8 pixels.
inline engine::AssetFile AtlasSide(const std::string& pictureName, const std::vector<std::string>& sprites) {
    // The sprites lie in one row, sprite i starting at x = 8 * i. Three names give a width of 24
    // and rects at 0, 8 and 16. Names go into the JSON unescaped, so they must not contain quotes
    // or backslashes.
    std::string json = "{\"width\":" + std::to_string(8 * sprites.size()) + ",\"height\":8,\"sprites\":[";
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        json += (i ? "," : "") + std::string("{\"name\":\"") + sprites[i] + "\",\"rect\":[" + std::to_string(8 * i) +
                ",0,8,8]}";
    }
    json += "]}";
    // Cuts the extension at the last dot. A name without a dot is kept whole, because rfind then
    // returns npos and substr takes everything.
    const std::string stem = pictureName.substr(0, pictureName.rfind('.'));
    return {stem + ".atlas.json", Bytes(json)};
}

// Content of one bundle: asset paths inside the record's folder.
struct BundleContent {
    // Used both in the bundle's name and in the asset folder, and again in the URL under which
    // Serve offers it.
    std::string sname;
    bool partition = false;
    // Switch this off, or change checkText, to build a bundle whose content check has no file or
    // an unexpected text to read.
    bool withCheck = true;
    std::string checkText = "{\"check\":\"SUCCESS\"}";
    std::map<std::string, std::vector<std::uint8_t>> pictures;       // inner path with extension
    std::map<std::string, std::vector<std::string>> atlases;         // inner path with extension -> sprite names
    std::map<std::string, std::string> texts;                        // inner path with extension -> text
    // Assets of other kinds, each with its kind and its raw content as text.
    std::map<std::string, std::pair<engine::AssetKind, std::string>> others;

    // Every asset path written below starts with this folder, so the partition flag must be set
    // before Write. The record that loads the bundle needs the same flag, which Loaded copies
    // over.
    std::string Folder() const {
        return std::string(MainManager::Bundle::kDefaultAssetPathPrefix) + (partition ? "partition/" : "") + sname + "/";
    }

    // Builds the bundle anew on each call from the current fields. The maps are walked in path
    // order, so the order in which a test filled them does not affect the result.
    engine::BundleWriteResult Write(std::uint32_t version = 1) const {
        engine::BundleWriter writer("assetsbundle" + sname, version);
        if (withCheck) {
            writer.AddAsset(Folder() + "textassets/check_bundle.txt", engine::AssetKind::Text, Bytes(checkText));
        }
        for (const auto& [path, bytes] : pictures) {
            writer.AddAsset(Folder() + path, engine::AssetKind::Picture, bytes);
        }
        for (const auto& [path, names] : atlases) {
            const std::string full = Folder() + path;
            // The picture gets the same 8 pixels per name that AtlasSide assumes, so the rects fit
            // inside it. The side file is named after the last path part alone, without the
            // folder.
            writer.AddAsset(full, engine::AssetKind::Picture, Png(8 * names.size(), 8),
                            AtlasSide(full.substr(full.rfind('/') + 1), names));
        }
        for (const auto& [path, text] : texts) {
            writer.AddAsset(Folder() + path, engine::AssetKind::Text, Bytes(text));
        }
        for (const auto& [path, asset] : others) {
            writer.AddAsset(Folder() + path, asset.first, Bytes(asset.second));
        }
        return writer.WriteToMemory();
    }
};

// The stand-in server, a clean content-loading state, a folder of built-in
// resources and bundles served under <base>/bundles/.
class ContentFixture : public nettest::NetFixture {
protected:
    // The base runs first because the lines below use its data folder and its server's address.
    void SetUp() override {
        NetFixture::SetUp();
        ProfileManager::SetLevel(10);
        resourcesDir = dataDir / "resources";
        std::filesystem::create_directories(resourcesDir);
        engine::Resources::SetRoot(resourcesDir);
        MainManagerAssets::Bundle::bundlePackUrl = server.BaseUrl() + "/bundles";
    }

    // Undoes the resource root before the base takes down what it set up, in the reverse order of
    // SetUp.
    void TearDown() override {
        engine::Resources::ResetStaticParams();
        NetFixture::TearDown();
    }

    void WriteResource(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        const auto file = resourcesDir / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the next line runs.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        // Drops assets that are loaded but unused, so that a file rewritten during a test is not
        // hidden by an earlier load.
        engine::Resources::UnloadUnusedAssets();
    }

    // Serves the bundle's bytes; the first `corrupt` answers are damaged in transit.
    struct Served {
        // Shared between the test and the request handler, which is why the counters are atomic.
        // Atomics can be neither copied nor moved, so the record is held through a pointer.
        std::vector<std::uint8_t> bytes;
        std::uint32_t crc = 0;
        std::atomic<int> answers{0};
        std::atomic<int> corrupt{0};
    };
    // The returned record stays valid for the fixture's lifetime; set its corrupt count before the
    // download starts.
    Served& Serve(const BundleContent& content, std::uint32_t version = 1) {
        auto written = content.Write(version);
        // Each record has its own allocation, so the pointer captured by the handler stays valid
        // when the vector grows with further calls.
        auto& served = *served_.emplace_back(std::make_unique<Served>());
        served.bytes = written.bytes;
        // Taken from the undamaged bytes, so a damaged answer disagrees with it.
        served.crc = written.crc;
        Served* raw = &served;
        server.Handle("/bundles/assetsbundle" + content.sname,
                      [raw](const testserver::RecordedRequest&, int& status, std::string& body, std::string& type) {
                          status = 200;
                          type = "application/octet-stream";
                          body.assign(raw->bytes.begin(), raw->bytes.end());
                          // The count is compared before it is raised: with corrupt at 2, the
                          // first two answers are damaged and the third is whole. Flipping bits of
                          // the middle byte changes the content but not the length, and it touches
                          // the copy in body, not the stored bytes.
                          if (raw->answers++ < raw->corrupt) {
                              body[body.size() / 2] ^= 0x5A;
                          }
                      });
        return served;
    }

    // Counts requests and not successes, so a damaged answer followed by a retry counts as two.
    std::size_t Downloads(const std::string& sname) const {
        return server.RequestsTo("/bundles/assetsbundle" + sname).size();
    }

    // A list entry for the content as served.
    static engine::JSONNode Entry(const std::string& sname, std::uint32_t crc, std::uint32_t version = 1,
                                  double size = 1) {
        engine::JSONNode entry = engine::JSONNode::Object();
        entry["sname"] = sname;
        entry["crc"] = static_cast<std::uint64_t>(crc);
        entry["version"] = static_cast<std::uint64_t>(version);
        entry["size"] = size;
        return entry;
    }

    // Loads the content straight into a record of the registries, without a download.
    static MainManager::BundlePtr Loaded(const BundleContent& content) {
        // The entry carries just the name; what a download would otherwise supply is filled in by
        // hand below.
        engine::JSONNode entry = engine::JSONNode::Object();
        entry["sname"] = content.sname;
        auto record = MainManager::Bundle::GetBundleFromJSON(entry);
        record->isPartition = content.partition;
        // Both the flag and the bundle come from the same content, so the folder the record looks
        // in matches the paths that were written.
        record->bundle = engine::AssetBundle::LoadFromMemory(content.Write().bytes).bundle;
        record->assetBundleProgress = 1.0f;
        return record;
    }

    // Replaces the whole settings record, so call it before changing other settings in a test.
    static void CheckBundleContent(bool on) {
        MainManager::settings = std::make_shared<MainManager::Settings>();
        MainManager::settings->check_bundle_content = on;
    }

    std::filesystem::path resourcesDir;

private:
    // Owns what the handlers reach through raw pointers; entries must not be removed while the
    // server can still answer.
    std::vector<std::unique_ptr<Served>> served_;
};

}  // namespace contenttest
