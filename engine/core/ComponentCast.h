#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>


namespace engine {

class Component;

// The type test of every component lookup: the answer dynamic_cast<T*>
// gives for a component, without walking the class hierarchy each time.
//
// A component's exact type never changes while it is in its object's list
// (it is attached complete, and taken out before it is freed), and within an
// object of one exact type the T part, when there is one, always sits at the
// same distance from the Component part. So the answer for each pair of
// (exact type, T) is worked out once, by dynamic_cast, and kept: a lookup
// then costs an index into a small table instead of a hierarchy walk whose
// every step compares type names (they are not merged across this build's
// objects, so each failed step is a string compare).
//
// Every component gets its exact type's number when it is added
// (GameObject::AddComponent); one without a number (none in practice) is
// always cast afresh. The tables hold facts of the program's types, not of
// any scene, so nothing resets them.
class ComponentCast {
public:
    // C is Component or const Component (a template only so that this
    // header needs no complete Component: GameObject's lookups include it).
    template <typename T, typename C>
    static auto To(C* component) -> std::conditional_t<std::is_const_v<C>, const T*, T*> {
        using Plain = std::remove_const_t<C>;
        Plain* from = const_cast<Plain*>(component);
        if constexpr (std::is_base_of_v<T, Plain>) {
            return from;
        } else {
            if (from == nullptr) {
                return nullptr;
            }
            const std::uint32_t number = from->typeNumber_;
            std::vector<std::int64_t>& known = Known<T>::table;
            if (number < known.size()) {
                const std::int64_t at = known[number];
                if (at == kNotOfType) {
                    return nullptr;
                }
                if (at != kUnknown) {
                    return reinterpret_cast<T*>(reinterpret_cast<char*>(from) + at);
                }
            }
            T* cast = dynamic_cast<T*>(from);
            if (number != 0) {
                if (known.size() <= number) {
                    known.resize(number + 1, kUnknown);
                }
                known[number] = cast == nullptr ? kNotOfType
                                                : static_cast<std::int64_t>(reinterpret_cast<char*>(cast) -
                                                                            reinterpret_cast<char*>(from));
            }
            return cast;
        }
    }

    // The number of exact type T, the same for every component of it.
    template <typename T>
    static std::uint32_t NumberOf() {
        static const std::uint32_t number = NextNumber();
        return number;
    }

private:
    static constexpr std::int64_t kUnknown = std::numeric_limits<std::int64_t>::min();
    static constexpr std::int64_t kNotOfType = kUnknown + 1;

    // Per T, indexed by exact type number: where T sits, or one of the marks
    // above. Constant-initialised, so a lookup reads it without a guard.
    template <typename T>
    struct Known {
        static inline std::vector<std::int64_t> table;
    };
    static std::uint32_t NextNumber();
};

}  // namespace engine
