#include "engine/assets/Material.h"

namespace engine {

const std::shared_ptr<const Material>& Material::DefaultUI() {
    static const std::shared_ptr<const Material> material = std::make_shared<const Material>("UI/Default");
    return material;
}

}  // namespace engine
