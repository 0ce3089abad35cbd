#include "src/outmap/club/CaptainsClubElementUIBehaviour.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/core/TimeManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"

namespace ClubRowParts {

constexpr engine::Color kDisabledTint{0.55f, 0.55f, 0.55f, 1.0f};

template <typename T>
void Bind(engine::Ref<T>& field, engine::GameObject& root, const char* name) {
    if (!field) {
        field = BaseWindowPrefabUIBehaviour::PartOf<T>(root, name);
    }
}

void ShowObjectOf(engine::Component* component, bool shown) {
    if (component != nullptr && component->gameObject().activeSelf() != shown) {
        component->gameObject().SetActive(shown);
    }
}

}  // namespace ClubRowParts

void CaptainsClubElementUIBehaviour::FindParts() {
    engine::GameObject& root = gameObject();
    ClubRowParts::Bind(titleText, root, kTitleName);
    ClubRowParts::Bind(rewardImage, root, kPictureName);
    ClubRowParts::Bind(buyButton, root, kBuyButtonName);
    ClubRowParts::Bind(buyButtonText, root, kPriceName);
    ClubRowParts::Bind(markImage, root, kMarkName);
    if (!rewardSpineImage) {
        rewardSpineImage = root.GetComponentInChildren<engine::SkeletonGraphic>(true);
    }
}

void CaptainsClubElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    FindParts();
    if (engine::Button* button = buyButton.Get()) {
        m_BuyClick = button->onClick().Subscribe([this] { BuyButtonClick(); });
        // A price the player cannot pay yet reads darkened, not only dead.
        if (button->targetGraphic() == nullptr) {
            button->SetTargetGraphic(button->gameObject().GetComponent<engine::Image>());
        }
        engine::ColorBlock colours = button->colors();
        colours.disabledColor = ClubRowParts::kDisabledTint;
        button->SetColors(colours);
    }
}

void CaptainsClubElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    m_Data = CaptainsClubManager::GetItemAtIndex(realNumber());
    if (m_Data) {
        BuiltInLook::SetText(buyButtonText.Get(), std::to_string(m_Data->pointsToBuy));
        BuiltInLook::SetText(titleText.Get(),
                             m_Data->rewardSname.empty()
                                 ? std::string()
                                 : LocalizationManager::GetTextByNameId(m_Data->rewardSname, false));
        InitRewardImage();
    }
    UpdateElement();
}

void CaptainsClubElementUIBehaviour::InitRewardImage() {
    // The items carry still pictures only: the skeletal graphic stays hidden.
    isHaveSkeletonDataAsset = false;
    ClubRowParts::ShowObjectOf(rewardSpineImage.Get(), false);
    const std::string name = m_Data ? m_Data->rewardSname : std::string();
    if (name == m_PictureName && !name.empty()) {
        return;
    }
    m_PictureName = name;
    engine::RoutineScheduler::Stop(m_PictureRoutine);
    engine::Image* image = rewardImage.Get();
    if (image == nullptr) {
        return;
    }
    image->SetSprite(nullptr);
    ClubRowParts::ShowObjectOf(image, false);
    // A name that is no plain name is no picture of the bundle.
    if (name.empty() || !CaptainsClubManager::IsPlainName(name) || !gameObject().activeInHierarchy()) {
        if (!name.empty() && !gameObject().activeInHierarchy()) {
            m_PictureName.clear();
        }
        return;
    }
    m_PictureRoutine = StartRoutine(LoadPicture(name));
}

engine::Routine CaptainsClubElementUIBehaviour::LoadPicture(std::string name) {
    auto load = MainManagerSprites::LoadSpriteBaseAsync(name, "Outmaps", CaptainsClubManager::kBundle, false);
    auto sprite = co_await load;
    // The row may show another item by now.
    if (name != m_PictureName) {
        co_return;
    }
    if (engine::Image* image = rewardImage.Get()) {
        image->SetSprite(sprite);
        ClubRowParts::ShowObjectOf(image, static_cast<bool>(sprite));
    }
}

void CaptainsClubElementUIBehaviour::UpdateElement() {
    const bool bought = m_Data && m_Data->isCollected;
    if (engine::Button* button = buyButton.Get()) {
        button->SetInteractable(m_Data && m_Data->canCollect());
        ClubRowParts::ShowObjectOf(button, m_Data && !bought);
    }
    ClubRowParts::ShowObjectOf(markImage.Get(), bought);
}

void CaptainsClubElementUIBehaviour::BuyButtonClick() {
    const double now = TimeManager::currentTime();
    if (now - lastClickTime < kClickGuard) {
        return;
    }
    if (!m_Data || !m_Data->canCollect()) {
        return;
    }
    lastClickTime = now;
    const std::weak_ptr<CaptainsClubManager::Item> item = m_Data;
    WWWManager::Singleton().CaptainsClub_BuyItem(m_Data->paramSname, [item](const engine::JSONNode& answer) {
        if (const auto bought = item.lock()) {
            bought->OnBuyItem(answer);
        }
    });
}

void CaptainsClubElementUIBehaviour::UpdateRewardImageDuringWindowTransition(bool isInTransition) {
    engine::SkeletonGraphic* spine = rewardSpineImage.Get();
    engine::Image* still = rewardImage.Get();
    const bool hasPicture = still != nullptr && still->sprite();
    if (isHaveSkeletonDataAsset && spine != nullptr) {
        ClubRowParts::ShowObjectOf(spine, !isInTransition);
        ClubRowParts::ShowObjectOf(still, isInTransition && hasPicture);
        return;
    }
    ClubRowParts::ShowObjectOf(spine, false);
    ClubRowParts::ShowObjectOf(still, hasPicture);
}
