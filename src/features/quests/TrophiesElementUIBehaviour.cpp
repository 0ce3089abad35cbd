/*
 * Fills one cell of the trophy list whenever the list gives it a new number. The cell's real
 * number picks a name id from the current achievements window, and that id finds the achievement.
 * Its level sets both the caption and the background, and its info names the icon.
 */
#include "src/features/quests/TrophiesElementUIBehaviour.h"

#include "engine/ui/Image.h"
#include "src/features/quests/AchievementsManager.h"
#include "src/features/quests/AchievementsUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"

void TrophiesElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    const AchievementsUIBehaviour* window = AchievementsUIBehaviour::Current();
    // With no window, or a number outside its list, the cell keeps the caption and pictures it
    // had.
    if (window == nullptr || m_RealNumber < 0 ||
        static_cast<std::size_t>(m_RealNumber) >= window->mainScrollRectNameIds.size()) {
        return;
    }
    const AchievementEntity* entity =
        AchievementsManager::Find(window->mainScrollRectNameIds[static_cast<std::size_t>(m_RealNumber)]);
    if (entity == nullptr) {
        return;
    }
    BuiltInLook::SetText(levelText.Get(),
                         LocalizationManager::GetText("ACHIEVEMENTS_WINDOW_NODE_ACHIEVEMENT_LEVEL_TEXT",
                                                      std::to_string(entity->lvl)));
    if (engine::Image* back = trophieBackground.Get()) {
        // The level is part of the sprite name: level 2 loads "trophie_background_2".
        back->SetSprite(MainManagerSprites::LoadSpriteIcon("trophie_background_" + std::to_string(entity->lvl)));
    }
    if (engine::Image* icon = itemImage.Get()) {
        icon->SetSprite(MainManagerSprites::LoadSpriteIcon(entity->info.icon.value_or(std::string())));
    }
}
