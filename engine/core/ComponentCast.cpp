#include "engine/core/ComponentCast.h"

namespace engine {

std::uint32_t ComponentCast::NextNumber() {
    // 0 stays "no number".
    static std::uint32_t last = 0;
    return ++last;
}

}  // namespace engine
