/*
 * Hashes the bytes in one OpenSSL call and writes each digest byte as two hex digits, high half
 * first, so 0x0a becomes "0a".
 */
#include "tools/testserver/lib/Md5.h"

#include <openssl/evp.h>

namespace testserver {

std::string Md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

}  // namespace testserver
