/*
 * Ties a newspaper offer to its seller's record: the constructor fetches that record by uid, and
 * the uid, name and picture are then read through it. An offer without a record stays usable,
 * since the accessors test the pointer first and then do nothing or answer nullopt.
 */
#include "src/features/trade/NewspaperUIBehaviour.h"

#include "src/core/UserData.h"

NewspaperUIBehaviour::Data::Data(const std::string& uid, const std::string& username, const engine::RawImage* image)
    : userData(MainManager::UserData::GetUserData(uid)) {
    // A name the caller does not know leaves the record's own (or its coming answer's).
    if (userData && !username.empty()) {
        userData->InitParams(username, image);
    }
}

std::optional<std::string> NewspaperUIBehaviour::Data::GetUID() const {
    if (!userData) {
        return std::nullopt;
    }
    return userData->uid();
}

void NewspaperUIBehaviour::Data::SetUserInfo(engine::Text* nameText, engine::RawImage* avatar,
                                             std::function<void()> callback, std::optional<std::string> nameKey) const {
    if (userData) {
        userData->SetUserInfo(nameText, avatar, std::move(callback), std::move(nameKey));
    }
}

void NewspaperUIBehaviour::Data::UnsetUserInfo(engine::Text* nameText, engine::RawImage* avatar) const {
    if (userData) {
        userData->UnsetUserInfo(nameText, avatar);
    }
}

std::shared_ptr<NewspaperUIBehaviour::Data> NewspaperUIBehaviour::Data::visitingData() {
    const MainManager* main = MainManager::Singleton();
    // The uid is tested besides the visit itself, so no record is asked for under an empty uid.
    if (main == nullptr || !main->visitingSomebody() || main->visiting_uid.empty()) {
        return nullptr;
    }
    return std::make_shared<Data>(main->visiting_uid, main->visitingName, nullptr);
}
