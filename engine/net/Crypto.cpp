#include "engine/net/Crypto.h"

#include <openssl/evp.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

bool IsBase64Char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Length of the UTF-8 sequence starting with this byte, or 0 if it cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The bytes the UTF-8 sequence at `at` spans: the whole sequence when it is
// well formed, else its longest well-formed beginning (at least the lead), so
// that a broken sequence counts as one replaced code point the way common
// decoders count it. Overlong forms and surrogates are not well formed.
std::size_t SpanOfSequence(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = SequenceLength(lead);
    if (length <= 1) {
        return 1;
    }
    std::size_t k = 1;
    while (k < length && at + k < text.size()) {
        const auto c = static_cast<unsigned char>(text[at + k]);
        if (!IsContinuation(c)) {
            break;
        }
        if (k == 1 && ((lead == 0xE0 && c < 0xA0) || (lead == 0xED && c > 0x9F) ||
                       (lead == 0xF0 && c < 0x90) || (lead == 0xF4 && c > 0x8F))) {
            break;
        }
        ++k;
    }
    return k;
}

}  // namespace

std::string Crypto::Md5Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0F]);
    }
    return out;
}

std::string Crypto::Base64Encode(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return out;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    if (text.empty()) {
        return std::string{};
    }
    std::size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Char(static_cast<unsigned char>(text[i]))) {
            return std::nullopt;
        }
    }
    // EVP_DecodeBlock skips leading blanks and writes padding as zero bytes;
    // the checks above keep the first from happening and the trim below
    // removes the second.
    std::string out(3 * (text.size() / 4), '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0 || static_cast<std::size_t>(written) < padding) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

std::string Crypto::Utf8Bytes(std::string_view text) { return std::string(text); }

std::string Crypto::AsciiBytes(std::string_view utf8Text) {
    std::string out;
    out.reserve(utf8Text.size());
    std::size_t i = 0;
    while (i < utf8Text.size()) {
        const auto lead = static_cast<unsigned char>(utf8Text[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        out.push_back('?');
        i += SpanOfSequence(utf8Text, i);
    }
    return out;
}

std::string Crypto::DoubleToText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0.0) {
        return "0";
    }
    // Let the C library round to 15 significant digits, then lay the digits
    // out without an exponent.
    std::array<char, 40> buffer{};
    const int n = std::snprintf(buffer.data(), buffer.size(), "%.14e", value);
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) {
        return "0";
    }
    const std::string_view formatted(buffer.data(), static_cast<std::size_t>(n));
    const bool negative = formatted.front() == '-';
    const std::size_t ePos = formatted.find('e');
    const int exponent = std::atoi(formatted.data() + ePos + 1);

    std::string digits;
    for (char c : formatted.substr(0, ePos)) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string out = negative ? "-" : "";
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, integerDigits);
        out += '.';
        out += digits.substr(integerDigits);
    }
    return out;
}

}  // namespace engine
