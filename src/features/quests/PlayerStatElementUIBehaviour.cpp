/*
 * Fills one ranking line from a player's record and numbers the places of a sorted list. Place
 * runs on the whole list before its entries are passed to data, which shows the place it finds.
 */
#include "src/features/quests/PlayerStatElementUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/ui/BuiltInLook.h"

PlayerStatElementUIBehaviour::Data::Data(std::string uid, int rankValue) : value(rankValue) {
    user = MainManager::UserData::GetUserData(uid);
    // An unknown player gets a new record, so user is set after construction.
    if (!user) {
        user = std::make_shared<MainManager::UserData>(std::move(uid));
    }
}

void PlayerStatElementUIBehaviour::Data::Place(std::vector<Data>& list) {
    if (list.empty()) {
        return;
    }
    int place = 1;
    int previous = list.front().value;
    for (Data& entry : list) {
        if (entry.value < previous) {
            // Values 50, 50, 30 get places 1, 1, 2, so a tie leaves no gap.
            ++place;
        }
        previous = entry.value;
        entry.place = place;
    }
}

void PlayerStatElementUIBehaviour::data(const Data& d) {
    if (engine::Text* text = placeText.Get()) {
        BuiltInLook::SetText(text, d.place > maxPlace ? std::to_string(maxPlace) + "+" : std::to_string(d.place));
        text->gameObject().SetActive(d.place > 0);
    }
    BuiltInLook::SetText(valueText.Get(), std::to_string(d.value));
    // The previous player's record is released from the name and avatar before another one takes
    // them over.
    if (m_Data && m_Data->user != d.user && m_Data->user) {
        m_Data->user->UnsetUserInfo(playerText.Get(), avatarImage.Get());
    }
    m_Data = d;
    if (d.user) {
        d.user->SetUserInfo(playerText.Get(), avatarImage.Get());
    }
    if (engine::Image* paper = background.Get(); paper != nullptr && !colors.empty()) {
        const bool inTable = d.place >= 0 && static_cast<std::size_t>(d.place) < colors.size();
        paper->SetColor(inTable ? colors[static_cast<std::size_t>(d.place)] : colors[0]);
    }
}
