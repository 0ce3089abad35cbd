/*
 * Recomputes the MD5 of a submitted adventure save and compares it with the one the form carries.
 * Matches decodes the data values through Decode64 and joins them before hashing, while
 * IsSaveCommand tells which commands count as saves.
 */
#include "tools/testserver/lib/AdventureSaveCheck.h"

#include <openssl/evp.h>

#include <algorithm>

#include "tools/testserver/lib/Md5.h"

namespace testserver {

bool AdventureSaveCheck::Decode64(const std::string& text, std::string& out) {
    if (text.size() % 4 != 0) return false;
    std::string buffer(text.size() / 4 * 3 + 1, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(buffer.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) return false;
    std::size_t size = static_cast<std::size_t>(length);
    // EVP_DecodeBlock counts the padding as zero bytes.
    if (!text.empty() && text.back() == '=') --size;
    // Each padding sign takes off one byte: "TQ==" is counted as 3 bytes, loses two, and leaves
    // the single byte "M".
    if (text.size() > 1 && text[text.size() - 2] == '=') --size;
    out.assign(buffer.data(), size);
    return true;
}

bool AdventureSaveCheck::IsSaveCommand(const std::string& command) {
    return command == "Adventures/save" || command == "AdventuresCompetitions/save";
}

// Decoded values are joined as they come, so reordering fields can change the digest. "hs" and
// "ht" are picked out by name wherever they stand, the last duplicate winning.
bool AdventureSaveCheck::Matches(const std::vector<std::pair<std::string, std::string>>& formFields,
                                 const std::string& key) {
    std::string checked;
    std::string hs;
    std::string ht;
    for (const auto& [name, value] : formFields) {
        if (name == "hs") {
            hs = value;
        } else if (name == "ht") {
            ht = value;
        } else {
            std::string decoded;
            // One undecodable value fails the whole form.
            if (!Decode64(value, decoded)) return false;
            checked += decoded;
        }
    }
    const bool sixDigits =
        ht.size() == 6 && std::all_of(ht.begin(), ht.end(), [](char c) { return c >= '0' && c <= '9'; });
    return sixDigits && !hs.empty() && hs == Md5Hex(checked + key + ht);
}

}  // namespace testserver
