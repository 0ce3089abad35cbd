#pragma once

// Small helpers that several of the co-op's windows and rows need alike. They
// are kept here once, rather than as a copy in each source, so the copies
// cannot drift apart, and so that sources compiled together do not carry two
// definitions of one name.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/net/Url.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/core/UserData.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace coop_team {

// The red of a co-op window's close cross.
inline constexpr engine::Color kClose{0.86f, 0.16f, 0.30f, 1.0f};

// A second tap on a donate button closer than this to the last accepted one
// is a bounce, whether the button is on a chat line or a request row.
inline constexpr double kDonateTapGap = 0.2;

// What the server took in: a refusal carries "error" or a false status. No
// answer at all, or the resent copy's, is a request the server carried out.
inline bool Refused(const engine::JSONNode& answer) {
    return answer.IsObject() && (answer.HasKey("error") || (answer.HasKey("status") && !answer["status"].AsBool()));
}

// The co-op window open now, if any.
inline CoopUnlockedUIBehaviour* Window() { return CoopUnlockedUIBehaviour::Current(); }

// The message dialog shown over the windows.
inline MessageDialogUIBehaviour* OverDialog() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->messageDialogOverUI.Get() : nullptr;
}

// The player's name, escaped as the co-op's commands carry it.
inline std::string MyEscapedName() {
    const auto record = MainManager::UserData::GetUserData(WWWManager::myUID());
    return engine::Url::Encode(record ? record->username() : std::string());
}

// The player's co-op as his membership record holds it.
inline CoopHouseBehaviour::CoopDataPtr CurrentCoop() {
    return CoopHouseBehaviour::data ? CoopHouseBehaviour::data->CurrentCoop() : nullptr;
}

// How many items a member may give to one request; 20 while the co-op's
// configuration is not loaded.
inline int MaxDonateCount() {
    const auto& info = CoopHouseBehaviour::info();
    return info ? info->maxDonateCount : 20;
}

inline void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

inline void ShowObject(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get(); object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

inline void Colour(engine::Text* text, engine::Color colour) {
    if (text != nullptr) {
        text->SetColor(colour);
    }
}

}  // namespace coop_team
