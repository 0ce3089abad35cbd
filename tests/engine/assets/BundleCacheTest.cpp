/*
 * Runs the bundle cache against a real folder: bundles are stored, found again, loaded, cleared
 * and downloaded, and the tests compare error codes and what is left on disk. The base fixture
 * prepares one small bundle, its CRC and an empty place for the cache. The derived fixture adds a
 * download that stays open until the test completes it, so a test decides what happens between
 * request and answer. Each test gets a folder of its own and shares no cached copies with the
 * others.
 */
#include "engine/assets/BundleCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/BundleWriter.h"
#include "engine/assets/Crc32.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/AssetTestFiles.h"

namespace {

using engine::BundleCache;
using engine::CacheError;
using engine::Hash128;

// Pads v to 26 hex digits and appends six zeros, 32 digits in all, plus one char for the
// terminator. Version(4) is 25 zeros, "4" and six zeros. The text always has the right length and
// digits, so the Parse result can be used without a check.
Hash128 Version(unsigned v) {
    char text[33];
    std::snprintf(text, sizeof text, "%026X000000", v);
    return *Hash128::Parse(text);
}

// The asset path is the same in each bundle and only the text differs, so reading the text back
// tells which bundle was loaded.
std::vector<std::uint8_t> MakeBundle(const std::string& text) {
    engine::BundleWriter writer("assetsbundlestart", 1);
    writer.AddAsset("assets/config.txt", engine::AssetKind::Text, assettest::Bytes(text));
    return writer.WriteToMemory().bytes;
}

class BundleCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ResetStaticParams();
        // Swallows log output, as many tests here provoke failures on purpose.
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        // A subfolder and not dir itself, so a test can place files beside the cache and see
        // whether anything was written outside it.
        root = dir.Path() / "cache";
        bundle = MakeBundle("v1");
        crc = engine::Crc32::Of(bundle);
    }
    // The sink is static and would outlive this test, so it is reset for whichever test runs next.
    void TearDown() override { engine::Log::ResetStaticParams(); }

    assettest::TempDir dir;
    std::filesystem::path root;
    std::vector<std::uint8_t> bundle;
    std::uint32_t crc = 0;
};

TEST_F(BundleCacheTest, StoredBundleIsFoundAfterReopeningTheFolder) {
    {
        // The inner scope destroys this cache, so the one opened after it can know the bundle only
        // from the folder.
        BundleCache cache(root);
        ASSERT_TRUE(cache.IsReady());
        EXPECT_FALSE(cache.IsVersionCached("assetsbundlestart", Version(1)));
        EXPECT_EQ(cache.Load("assetsbundlestart", Version(1)).error, CacheError::NotCached);
        EXPECT_EQ(cache.Store("assetsbundlestart", Version(1), crc, bundle), CacheError::None);
    }
    BundleCache reopened(root);  // a restart
    EXPECT_TRUE(reopened.IsVersionCached("assetsbundlestart", Version(1)));
    // A URL works in place of a name: the last path segment counts and the query is dropped, so a
    // changing cache parameter still finds the same copy.
    EXPECT_TRUE(reopened.IsVersionCached("https://assets.invalid/b/assetsbundlestart?cache=1700000000", Version(1)));
    EXPECT_EQ(reopened.CachedCrc("assetsbundlestart", Version(1)), crc);
    const auto loaded = reopened.Load("assetsbundlestart", Version(1));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.bundle->LoadAsset<engine::TextAsset>("assets/config.txt")->text, "v1");
}

TEST_F(BundleCacheTest, CopiesAreKeyedByVersionHashAndCrc) {
    BundleCache cache(root);
    const auto other = MakeBundle("v2");
    const std::uint32_t otherCrc = engine::Crc32::Of(other);
    ASSERT_EQ(cache.Store("assetsbundlestart", Version(1), crc, bundle), CacheError::None);
    // Both the version and the name must match; neither alone finds the copy.
    EXPECT_FALSE(cache.IsVersionCached("assetsbundlestart", Version(2)));
    EXPECT_FALSE(cache.IsVersionCached("assetsbundlemain", Version(1)));

    // Stored again under the same version with other content: one copy, the new one.
    ASSERT_EQ(cache.Store("assetsbundlestart", Version(1), 0, other), CacheError::None);
    // The second Store passed 0 as the expected CRC, which means no check. The cache still works
    // out the CRC of the bytes and reports that, not the 0.
    EXPECT_EQ(cache.CachedCrc("assetsbundlestart", Version(1)), otherCrc);
    EXPECT_EQ(cache.CachedVersions("assetsbundlestart"), std::vector<Hash128>{Version(1)});
    EXPECT_EQ(cache.Load("assetsbundlestart", Version(1)).bundle->LoadAsset<engine::TextAsset>("assets/config.txt")->text,
              "v2");
}

TEST_F(BundleCacheTest, BytesFailingTheirCrcAreNeverKept) {
    BundleCache cache(root);
    // Flipping the lowest bit gives a value that is certain to differ from the real CRC.
    EXPECT_EQ(cache.Store("assetsbundlestart", Version(1), crc ^ 1u, bundle), CacheError::CrcMismatch);
    EXPECT_FALSE(cache.IsVersionCached("assetsbundlestart", Version(1)));

    // A copy damaged on disk is found out when loaded, and dropped.
    ASSERT_EQ(cache.Store("assetsbundlestart", Version(1), crc, bundle), CacheError::None);
    // Damages every file under the root, so the test needn't know how the cache lays out its
    // folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            auto bytes = assettest::ReadAll(entry.path());
            // Inverts the middle byte and keeps the length, so a check of the file size alone
            // would not notice. The file must not be empty.
            bytes[bytes.size() / 2] ^= 0xff;
            // Write wants a path relative to dir, not to root, so the result still begins with
            // "cache". Rewriting an existing file adds no entry to the folder being walked.
            dir.Write(entry.path().lexically_relative(dir.Path()).string(), bytes);
        }
    }
    // The first Load reports the damage and also removes the copy, which is why the next line no
    // longer finds it.
    EXPECT_EQ(cache.Load("assetsbundlestart", Version(1)).error, CacheError::CrcMismatch);
    EXPECT_FALSE(cache.IsVersionCached("assetsbundlestart", Version(1)));
}

TEST_F(BundleCacheTest, ClearsOneVersionTheOthersOrAll) {
    BundleCache cache(root);
    for (unsigned v : {1u, 2u, 3u}) {
        ASSERT_EQ(cache.Store("assetsbundlestart", Version(v), 0, bundle), CacheError::None);
    }
    ASSERT_EQ(cache.Store("assetsbundlemain", Version(1), 0, bundle), CacheError::None);

    EXPECT_TRUE(cache.ClearCachedVersion("assetsbundlestart", Version(2)));
    // The clearing calls return whether they removed anything, so repeating one gives false.
    EXPECT_FALSE(cache.ClearCachedVersion("assetsbundlestart", Version(2)));
    // Compared as a list, so the order counts as well: the lower version comes first.
    EXPECT_EQ(cache.CachedVersions("assetsbundlestart"), (std::vector<Hash128>{Version(1), Version(3)}));

    // Keeps the version it is given and removes the rest, here only Version(1), since Version(2)
    // is already gone.
    EXPECT_TRUE(cache.ClearOtherCachedVersions("assetsbundlestart", Version(3)));
    EXPECT_EQ(cache.CachedVersions("assetsbundlestart"), std::vector<Hash128>{Version(3)});

    EXPECT_TRUE(cache.ClearAllCachedVersions("assetsbundlestart"));
    EXPECT_TRUE(cache.CachedVersions("assetsbundlestart").empty());
    EXPECT_FALSE(cache.ClearAllCachedVersions("assetsbundlestart"));
    EXPECT_TRUE(cache.IsVersionCached("assetsbundlemain", Version(1)));  // other names untouched
}

TEST_F(BundleCacheTest, HostileNamesAndLinksAreRefused) {
    BundleCache cache(root);
    const std::string tooLong(129, 'a');
    // The length 3 is needed for the name with a zero byte: without it the string would end at
    // that byte and be just "a". Each refused name must also count as not cached and as nothing to
    // clear.
    for (const std::string& name : {std::string("../escape"), std::string("a/b"), std::string("/tmp/x"),
                                    std::string("."), std::string(".."), std::string(""), std::string(".hidden"),
                                    std::string("a\\b"), std::string("name with space"), std::string("a\0b", 3),
                                    tooLong}) {
        EXPECT_EQ(cache.Store(name, Version(1), 0, bundle), CacheError::BadName) << name;
        EXPECT_FALSE(cache.IsVersionCached(name, Version(1))) << name;
        EXPECT_FALSE(cache.ClearAllCachedVersions(name)) << name;
    }
    // Ends in a slash, so no name is left after it.
    EXPECT_FALSE(cache.IsVersionCached("https://assets.invalid/../", Version(1)));
    // The query is cut off before the name is judged, which leaves ".." to be refused.
    EXPECT_FALSE(BundleCache::NameFromUrl("https://assets.invalid/b/..?x=1").has_value());
    EXPECT_EQ(BundleCache::NameFromUrl("https://assets.invalid/b/assetsbundlemap#top"), "assetsbundlemap");

    // A link in the cache folder is never followed, and clearing never reaches its target.
    const auto outside = dir.Path() / "outside";
    std::filesystem::create_directories(outside);
    dir.Write("outside/keep.txt", "precious");
    // This throws unless root exists, so the cache must have created its folder when it was
    // opened.
    std::filesystem::create_directory_symlink(outside, root / "linked");
    EXPECT_EQ(cache.Store("linked", Version(1), 0, bundle), CacheError::BadName);
    EXPECT_FALSE(cache.ClearAllCachedVersions("linked"));
    EXPECT_TRUE(std::filesystem::exists(outside / "keep.txt"));
    // Still one entry, keep.txt: the refused Store wrote nothing through the link.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), std::filesystem::directory_iterator()), 1);

    // Nothing was written anywhere but the cache folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 2);
}

// Plays the network for the cache. Download() notes the URL and parks the callback in pending,
// Complete() answers it, and the results collect in the order they arrive.
class CachedDownloadTest : public BundleCacheTest {
protected:
    // An in-memory download that completes when the test says so.
    BundleCache::DownloadFunction Download() {
        return [this](const std::string& url, BundleCache::ProgressFunction progress,
                      std::function<void(BundleCache::DownloadOutcome)> done) {
            urls.push_back(url);
            // Progress is reported at once, while the request is still being made; only the
            // completion waits.
            if (progress) {
                progress(0.5f);
            }
            // Holds one download at a time: a second one started before Complete() would replace
            // the first.
            pending = std::move(done);
        };
    }
    void Complete(bool ok, std::vector<std::uint8_t> bytes) {
        // Taken out and cleared before the call, so a callback that starts another download can
        // set pending again without having it wiped. The explicit nullptr is needed because a
        // moved-from std::function has no defined content.
        auto done = std::move(pending);
        pending = nullptr;
        // Fails the test if no download was waiting. The ASSERT leaves only this method; the
        // calling test runs on.
        ASSERT_TRUE(done);
        done(BundleCache::DownloadOutcome{ok, std::move(bytes), ok ? "" : "timed out"});
    }
    // The version is fixed at 4 and only the expected CRC varies. The bundle is then found under
    // the last segment of the URL, "assetsbundlestart".
    BundleCache::Request Request(std::uint32_t expectedCrc) const {
        return {"https://assets.invalid/b/assetsbundlestart?cache=17", "", Version(4), expectedCrc};
    }

    std::vector<std::string> urls;
    std::vector<float> progress;
    std::function<void(BundleCache::DownloadOutcome)> pending;
    std::vector<BundleCache::DownloadResult> results;
};

TEST_F(CachedDownloadTest, DownloadsOnceThenServesTheCachedCopy) {
    BundleCache cache(root);
    auto onProgress = [this](float p) { progress.push_back(p); };
    auto onDone = [this](BundleCache::DownloadResult r) { results.push_back(std::move(r)); };

    cache.CachedDownload(Request(crc), Download(), onProgress, onDone);
    EXPECT_TRUE(results.empty());  // waits for the download
    Complete(true, bundle);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].error, CacheError::None);
    EXPECT_FALSE(results[0].fromCache);
    ASSERT_TRUE(results[0].bundle);
    EXPECT_TRUE(cache.IsVersionCached("assetsbundlestart", Version(4)));

    cache.CachedDownload(Request(crc), Download(), onProgress, onDone);
    // No Complete() is needed this time, since a cached copy is answered inside the call itself.
    // Callers must therefore be ready for onDone to run before CachedDownload returns.
    ASSERT_EQ(results.size(), 2u);  // answered before returning
    EXPECT_TRUE(results[1].fromCache);
    EXPECT_TRUE(results[1].bundle->LoadAsset<engine::TextAsset>("assets/config.txt"));
    EXPECT_EQ(urls.size(), 1u);
    // Covers both calls together: 0.5 comes from Download(), and 1.0 was sent by the cache, once.
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));

    // A request naming another CRC does not take the cached copy.
    cache.CachedDownload(Request(crc ^ 1u), Download(), onProgress, onDone);
    // The cached copy has the right version but not the CRC asked for, so the cache fetches again.
    // The same bytes arrive, fail the check, and must not replace the stored copy.
    EXPECT_EQ(urls.size(), 2u);
    Complete(true, bundle);
    EXPECT_EQ(results.back().error, CacheError::CrcMismatch);
    EXPECT_EQ(cache.CachedCrc("assetsbundlestart", Version(4)), crc);  // the good copy stays
}

TEST_F(CachedDownloadTest, FailedOrInvalidDownloadsAreReportedAndNotKept) {
    BundleCache cache(root);
    // The last row expects CRC 0, which skips the CRC check, so it is opening the bytes as an
    // archive that has to fail.
    const struct {
        const char* what;
        bool ok;
        std::vector<std::uint8_t> bytes;
        std::uint32_t expectedCrc;
        CacheError error;
    } rows[] = {
        {"network error", false, {}, 0, CacheError::DownloadFailed},
        {"wrong crc", true, bundle, crc ^ 1u, CacheError::CrcMismatch},
        {"not a bundle", true, assettest::Bytes("<html>error page</html>"), 0, CacheError::BadArchive},
    };
    for (const auto& row : rows) {
        cache.CachedDownload(Request(row.expectedCrc), Download(), nullptr,
                             [this](BundleCache::DownloadResult r) { results.push_back(std::move(r)); });
        Complete(row.ok, row.bytes);
        // Stops here if nothing was reported, because back() on an empty vector is undefined.
        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results.back().error, row.error) << row.what;
        EXPECT_FALSE(results.back().bundle) << row.what;
        EXPECT_FALSE(cache.IsVersionCached("assetsbundlestart", Version(4))) << row.what;
    }

    // The last segment of this URL is "..", which is no usable name, so the cache answers with
    // BadName before it starts a download.
    BundleCache::Request hostile = Request(0);
    hostile.url = "https://assets.invalid/b/..";
    cache.CachedDownload(hostile, Download(), nullptr,
                         [this](BundleCache::DownloadResult r) { results.push_back(std::move(r)); });
    EXPECT_EQ(results.back().error, CacheError::BadName);
    // Complete() left pending empty after the last row, so a callback here could only come from
    // this request.
    EXPECT_FALSE(pending);  // nothing was fetched
}

TEST_F(CachedDownloadTest, CacheClosedBeforeTheDownloadEndsReportsNotReady) {
    {
        // The cache is destroyed at the end of this scope while pending still holds its callback.
        // That callback must then work without the cache object and still give the caller an
        // answer.
        BundleCache cache(root);
        cache.CachedDownload(Request(0), Download(), nullptr,
                             [this](BundleCache::DownloadResult r) { results.push_back(std::move(r)); });
    }
    Complete(true, bundle);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].error, CacheError::NotReady);
    // A new cache on the same folder shows that the late bytes were not written either.
    EXPECT_FALSE(BundleCache(root).IsVersionCached("assetsbundlestart", Version(4)));
}

}  // namespace
