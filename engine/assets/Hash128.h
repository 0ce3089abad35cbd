#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A 128-bit version hash, written as 32 hexadecimal digits.
class Hash128 {
public:
    constexpr Hash128() = default;

    // Exactly 32 hex digits of either case; anything else is no hash.
    static std::optional<Hash128> Parse(std::string_view hex);

    // 32 lower-case hex digits; Parse(ToString()) gives the same hash.
    std::string ToString() const;

    // The all-zero hash stands for "no version".
    bool IsValid() const;

    const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }

    friend auto operator<=>(const Hash128&, const Hash128&) = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace engine

template <>
struct std::hash<engine::Hash128> {
    std::size_t operator()(const engine::Hash128& hash) const noexcept;
};
