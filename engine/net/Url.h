#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-encoding for query values and form bodies. Text is taken as UTF-8
// bytes; the unreserved characters (letters, digits, "-", ".", "_", "~") stay
// as they are, a blank becomes "+" as an HTML form writes it, and every other
// byte becomes "%XX" with upper-case hex digits.
class Url {
public:
    static std::string Encode(std::string_view text);

    // The inverse: "+" gives a blank and "%XX" the byte. An escape that is not
    // followed by two hex digits is kept literally rather than rejected, so a
    // stray "%" in a server text survives a round trip.
    static std::string Decode(std::string_view text);

    // Decode for text that is shown: the bytes the escapes give are taken as
    // UTF-8, and whatever is not (a lone "%FF", an escaped half of a
    // character) becomes U+FFFD, so the result is always valid UTF-8.
    static std::string DecodeText(std::string_view text);
};

}  // namespace engine
