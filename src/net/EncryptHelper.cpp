/*
 * Stateless text wrappers over engine::Crypto for Base64 and MD5.
 */
#include "src/net/EncryptHelper.h"

#include "engine/net/Crypto.h"

std::string EncryptHelper::Encode64(std::string_view text) {
    return engine::Crypto::Base64Encode(engine::Crypto::Utf8Bytes(text));
}

std::string EncryptHelper::Decode64(std::string_view text) {
    // Bad input and encoded empty text both come back empty, so callers cannot tell them apart.
    return engine::Crypto::Base64Decode(text).value_or(std::string());
}

std::string EncryptHelper::Md5Sum(std::string_view text) {
    return engine::Crypto::Md5Hex(engine::Crypto::Utf8Bytes(text));
}
