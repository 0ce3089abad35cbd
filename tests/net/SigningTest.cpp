/*
 * Checks how request values become a signed query, first as text and then against the test server.
 * The table cases wrap their values into a URL and compare it byte for byte with one built in the
 * test, whose hash is recomputed from the expected query. The fixture tests then send a command
 * through the request manager and step frames until its answer is in. User hash, country, currency
 * and hash prefix are static state, so each case sets what it needs before wrapping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/Crypto.h"
#include "src/core/MigrateData.h"
#include "src/net/EncryptHelper.h"
#include "tests/net/NetTestFixture.h"

namespace {

using nettest::NetFixture;

struct SigningCase {
    const char* name;
    // Keys and values alternate, so {"uid", "7"} becomes uid=7.
    std::vector<std::string> values;
    // Written with at most fifteen significant digits: 1700000000.1234567 goes out as
    // 1700000000.12346, and 0 as plain 0.
    double requestId;
    const char* uhash;
    const char* country;
    const char* currency;
    // The query text the digest covers (characters above 127 already "?"),
    // and the query as sent, both without "&hash=...".
    const char* hashedQuery;
    // Null when both texts are equal. They differ only for characters above 127: the two UTF-8
    // bytes of one such character are sent unchanged but hashed as a single "?".
    const char* sentQuery;
};

// The expected order is the caller's pairs, check_repeat=1 unless the caller gave its own, then
// request_id, uhash, lang, platform and version. Country and currency follow only when not empty,
// while an empty uhash still keeps its key.
const SigningCase kCases[] = {
    {"plain command", {"uid", "7", "url_path", "Orderdesk/list"}, 1700000000.125, "uh", "", "",
     "uid=7&url_path=Orderdesk/list&check_repeat=1&request_id=1700000000.125&uhash=uh&lang=en&platform=android&version=205",
     nullptr},
    {"own check_repeat kept in place", {"uid", "7", "check_repeat", "0", "url_path", "Sklad/get_sklad"}, 12.5, "uh", "",
     "", "uid=7&check_repeat=0&url_path=Sklad/get_sklad&request_id=12.5&uhash=uh&lang=en&platform=android&version=205",
     nullptr},
    {"empty user hash", {"uid", "7"}, 0, "", "", "",
     "uid=7&check_repeat=1&request_id=0&uhash=&lang=en&platform=android&version=205", nullptr},
    {"country and currency", {"uid", "7"}, 3, "uh", "DE", "EUR",
     "uid=7&check_repeat=1&request_id=3&uhash=uh&lang=en&platform=android&version=205&country=DE&currency=EUR",
     nullptr},
    {"currency alone follows the version", {"uid", "7"}, 3, "uh", "", "EUR",
     "uid=7&check_repeat=1&request_id=3&uhash=uh&lang=en&platform=android&version=205&currency=EUR", nullptr},
    {"fifteen significant digits", {"uid", "7"}, 1700000000.1234567, "uh", "", "",
     "uid=7&check_repeat=1&request_id=1700000000.12346&uhash=uh&lang=en&platform=android&version=205", nullptr},
    {"text above 127 hashed as ?", {"uid", "7", "name", "Z\xC3\xBCrich"}, 3, "uh", "", "",
     "uid=7&name=Z?rich&check_repeat=1&request_id=3&uhash=uh&lang=en&platform=android&version=205",
     "uid=7&name=Z\xC3\xBCrich&check_repeat=1&request_id=3&uhash=uh&lang=en&platform=android&version=205"},
};

class SignedQuery : public NetFixture, public ::testing::WithParamInterface<SigningCase> {};

TEST_P(SignedQuery, MatchesTheWireFormatByteForByte) {
    const SigningCase& c = GetParam();
    WWWRequestManager::SetMyUHash(c.uhash);
    MainManager::migrateData = std::make_shared<MainManager::MigrateData>();
    MainManager::migrateData->currentCountryCode = c.country;
    MainManager::migrateData->currentCurrencyCode = c.currency;

    const std::string url = WWWRequestManager::WrapAndGetUrl("http://h/201/over_http.php", c.requestId, c.values);

    const std::string sent = c.sentQuery ? c.sentQuery : c.hashedQuery;
    // The prefix stands directly before the query, with no separator, and the digest covers the
    // "?" form even when the sent text differs.
    const std::string hash = engine::Crypto::Md5Hex(std::string(WWWRequestManager::DEFAULT_HASH_PREFIX) + c.hashedQuery);
    EXPECT_EQ(url, "http://h/201/over_http.php?" + sent + "&hash=" + hash);
}

INSTANTIATE_TEST_SUITE_P(Cases, SignedQuery, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "plain command" becomes plain_command. Case names must stay
                             // distinct after this replacement.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // The cast matters because isalnum is undefined for negative char
                                 // values.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST(EncryptHelper, Md5OfUtf8DiffersFromTheQueryDigestAbove127) {
    EXPECT_EQ(EncryptHelper::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // This helper hashes the UTF-8 bytes as they are, without the "?" replacement that the query
    // digest makes.
    EXPECT_NE(EncryptHelper::Md5Sum("Z\xC3\xBC"), EncryptHelper::Md5Sum("Z?"));
    EXPECT_EQ(EncryptHelper::Encode64("Z\xC3\xBC"), "WsO8");
    EXPECT_EQ(EncryptHelper::Decode64("WsO8"), "Z\xC3\xBC");
    // Malformed input gives an empty string, not an exception.
    EXPECT_EQ(EncryptHelper::Decode64("not base64!"), "");
}

TEST_F(NetFixture, SignedRequestIsAcceptedAndAWrongHashRefused) {
    server.SetAnswer("Test/ok", R"({"status":true,"value":1})");
    engine::JSONNode answer;
    bool done = false;
    WWWRequestManager::Singleton().CreateRequestAPI(
        WWWRequestManager::URL_FOR_API,
        [&](const engine::JSONNode& json) {
            answer = json;
            done = true;
        },
        {}, Command("Test/ok"));
    // The answer arrives during later frames, so the callback's flag is what ends the stepping.
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(answer["value"].AsInt(), 1);

    // The same request signed under another prefix is refused as a whole.
    WWWRequestManager::SetHashPrefix("zzzzzzzzzzzzzzzzzzzz");
    auto data = WWWRequestManager::WWWRequestData::Create();
    data->url = WWWRequestManager::URL_FOR_API;
    data->urlValues = Command("Test/ok");
    auto refused = WWWRequestManager::Singleton().CreateRequestAPIByDataAsync(data, true, false);
    ASSERT_TRUE(StepUntil([&] { return refused.IsDone(); }));
    // A refused request still completes; the refusal is read from the answer's "error" field.
    EXPECT_EQ((*refused.Result())["error"].Value(), "bad hash");
    // The prefix is static and would otherwise stay in force for later tests.
    WWWRequestManager::SetHashPrefix(WWWRequestManager::DEFAULT_HASH_PREFIX);
}

TEST_F(NetFixture, TwoRequestsOfOneFrameGetDistinctIds) {
    const double a = WWWRequestManager::NewRequestId();
    const double b = WWWRequestManager::NewRequestId();
    // The ids must rise strictly even though no frame passes between the two calls.
    EXPECT_LT(a, b);
}

}  // namespace
