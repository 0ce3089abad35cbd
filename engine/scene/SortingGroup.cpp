#include "engine/scene/SortingGroup.h"

#include "engine/scene/Transform.h"

namespace engine {

SortingGroup::SortingGroup() {
    Transform::Of(gameObject());
}

}  // namespace engine
