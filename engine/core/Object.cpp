#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<ObjectLife>()), id_(nextInstanceId++) {}

Object::~Object() = default;

void Object::Destroy(Object* object) {
    if (object != nullptr && !object->IsDestroyed()) {
        object->RequestDestroy();
    }
}

}  // namespace engine
