#pragma once

#include <string>
#include <string_view>

// Text forms of digests and encodings used by the server link.
class EncryptHelper {
public:
    // Base64 (standard alphabet, "=" padding) of the text's UTF-8 bytes.
    static std::string Encode64(std::string_view text);
    // The text of the Base64-decoded bytes; empty when the input is not Base64.
    static std::string Decode64(std::string_view text);
    // MD5 of the text's UTF-8 bytes, 32 lower-case hex digits.
    static std::string Md5Sum(std::string_view text);
};
