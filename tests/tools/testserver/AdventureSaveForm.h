#pragma once

// The island save's form as the client writes it, for the tests that post
// one to the stand-in: each value Base64, then "hs" (the MD5 of the values
// in form order, the key and "ht") and "ht".
#include <string>
#include <utility>
#include <vector>

#include "tools/testserver/lib/FormCodec.h"
#include "tools/testserver/lib/Md5.h"

namespace testsupport {

inline std::string Base64(const std::string& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6)
            out += kAlphabet[(v >> s) & 63];
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const unsigned v =
            (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// The form body of a save whose fields (plain values) are `fields`, in order,
// checked with `key`.
inline std::string AdventureSaveBody(const std::vector<std::pair<std::string, std::string>>& fields,
                                     const std::string& key) {
    std::string body;
    std::string check;
    for (const auto& [name, value] : fields) {
        check += value;
        body += (body.empty() ? "" : "&") + name + "=" + testserver::FormCodec::Encode(Base64(value));
    }
    const std::string ht = "123456";
    body += "&hs=" + testserver::Md5Hex(check + key + ht) + "&ht=" + ht;
    return body;
}

}  // namespace testsupport
