#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "src/core/Item.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
class Material;
class Text;
}  // namespace engine
class AnimalHouseUIBehaviour;
class RubyApproveBehaviour;

// One slot row of the animal-house window: an animal standing in it, a free
// slot that opens the shop, the next slot for rubies, or a slot still locked
// (grey while the player's level is below what it needs).
class AnimalHouseElementUIBehaviour : public engine::Component {
public:
    // What a refresh decided for the row.
    enum class Kind { Open, Next, Locked };

    // Stores the row's index and wires its buttons; the graphics under the
    // lock cover are collected once.
    void Initialize(int number);
    // Refreshes the row from the window's house and the player's level.
    void UpdateValues();

    AnimalHouseUIBehaviour* animalHouseUI() const;

    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::GameObject> lockCover;
    engine::Ref<engine::Text> requireText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> button;
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;

    std::optional<MainManager::Item> m_Price;
    std::vector<engine::Ref<engine::Graphic>> m_Graphics;
    int m_Number = 0;

    // As the last refresh left it.
    Kind kind = Kind::Locked;
    int requiredLevel = 0;
    bool buyable = false;
    bool grey = false;

    // The row's widgets when the template brings none.
    void MakeParts();

private:
    void OnShopClick();
    void OnRubyApproved();
    void SetGrey(bool value);

    std::vector<std::shared_ptr<const engine::Material>> m_OwnMaterials;
    engine::Subscription m_ButtonClick;
    engine::Subscription m_WindowHide;
};
