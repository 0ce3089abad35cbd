/*
 * Initialize records a reference, alpha and material for each picture in three vectors that share
 * an index, and count repaints the row from them, so raising the count restores what a lower one
 * dimmed. Initialize must come first, while the pictures still have their own look.
 */
#include "src/ui/hud/IconsCountUIBehaviour.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/ui/UIManager.h"

void IconsCountUIBehaviour::Initialize() {
    m_Sprites.clear();
    m_Alphas.clear();
    m_Materials.clear();
    for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true)) {
        m_Sprites.emplace_back(image);
        m_Alphas.push_back(image->color().a);
        m_Materials.push_back(image->hasOwnMaterial() ? image->material() : nullptr);
    }
    count(0);
}

void IconsCountUIBehaviour::count(int value) {
    m_Count = value;
    const UIManager* ui = UIManager::Singleton();
    const std::shared_ptr<const engine::Material> grey = ui != nullptr ? ui->grayscaleMaterial : nullptr;
    for (std::size_t i = 0; i < m_Sprites.size(); ++i) {
        engine::Image* image = m_Sprites[i].Get();
        if (image == nullptr) {
            continue;
        }
        // Compared as signed numbers, so a negative value dims the whole row; with 5 icons and a
        // value of 3, indexes 0 to 2 count.
        const bool counted = static_cast<long long>(i) < static_cast<long long>(value);
        engine::Color colour = image->color();
        colour.a = counted ? m_Alphas[i] : alpha;
        image->SetColor(colour);
        if (saturation) {
            image->SetMaterial(counted ? m_Materials[i] : grey);
        }
    }
}
