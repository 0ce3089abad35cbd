#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <type_traits>

// A counter kept XOR-ed with a mask that changes on every write, so the plain
// value never sits in memory where a memory editor could find and change it.
// Read and write it only through Get and Set.
template <typename T>
class Masked {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(std::uint64_t),
                  "Masked holds plain numbers");

public:
    Masked() { Set(T{}); }
    explicit Masked(T value) { Set(value); }
    Masked(const Masked& other) { Set(other.Get()); }
    Masked& operator=(const Masked& other) {
        Set(other.Get());
        return *this;
    }

    T Get() const {
        const std::uint64_t bits = stored_ ^ mask_;
        T value;
        std::memcpy(&value, &bits, sizeof(T));
        return value;
    }

    void Set(T value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof(T));
        mask_ = NextMask();
        stored_ = bits ^ mask_;
    }

    friend bool operator==(const Masked& a, const Masked& b) { return a.Get() == b.Get(); }

private:
    static std::uint64_t NextMask() {
        thread_local std::mt19937_64 generator{std::random_device{}()};
        return generator();
    }

    std::uint64_t stored_ = 0;
    std::uint64_t mask_ = 0;
};
