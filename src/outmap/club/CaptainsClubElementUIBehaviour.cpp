/*
 * Draws one reward row of the club's list and takes on another item whenever the list gives the
 * row a new number. OnVirtualNumberSet picks the item, writes its texts and has InitRewardImage
 * start ShowReward, a coroutine that loads an animated figure or a still picture. Loads can land
 * late, so m_RewardGeneration tells which request is current and m_ShownItem which item the reward
 * area has settled on. A request made while the coroutine runs only raises the generation, and the
 * coroutine then goes round again.
 */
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
#include "src/ui/UISpineElementConfig.h"

namespace ClubRowParts {

constexpr engine::Color kDisabledTint{0.55f, 0.55f, 0.55f, 1.0f};

void ShowObjectOf(engine::Component* component, bool shown) {
    // Null is allowed, so callers can pass parts the row lacks; an object already in the wanted
    // state is left alone.
    if (component != nullptr && component->gameObject().activeSelf() != shown) {
        component->gameObject().SetActive(shown);
    }
}

}  // namespace ClubRowParts

void CaptainsClubElementUIBehaviour::FindParts() {
    engine::GameObject& root = gameObject();
    BaseWindowPrefabUIBehaviour::Bind(titleText, root, kTitleName);
    BaseWindowPrefabUIBehaviour::Bind(rewardImage, root, kPictureName);
    BaseWindowPrefabUIBehaviour::Bind(buyButton, root, kBuyButtonName);
    BaseWindowPrefabUIBehaviour::Bind(buyButtonText, root, kPriceName);
    BaseWindowPrefabUIBehaviour::Bind(markImage, root, kMarkName);
    // The figure is found by its type, not by a name, and a reference already set is kept.
    if (!rewardSpineImage) {
        rewardSpineImage = root.GetComponentInChildren<engine::SkeletonGraphic>(true);
    }
}

void CaptainsClubElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    FindParts();
    if (engine::Button* button = buyButton.Get()) {
        // The handler captures this directly, so the subscription held in m_BuyClick must not
        // outlive the row.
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
    // The item is looked up by realNumber(), not by the virtual number passed in, and only after
    // the base class has handled the new number.
    m_Data = CaptainsClubManager::GetItemAtIndex(realNumber());
    if (m_Data) {
        BuiltInLook::SetText(buyButtonText.Get(), std::to_string(m_Data->pointsToBuy));
        BuiltInLook::SetText(titleText.Get(),
                             m_Data->rewardSname.empty()
                                 ? std::string()
                                 : LocalizationManager::GetTextByNameId(m_Data->rewardSname, false));
        InitRewardImage();
    }
    // Runs without an item too, so that an empty row hides its button and mark.
    UpdateElement();
}

void CaptainsClubElementUIBehaviour::InitRewardImage() {
    const bool running = engine::RoutineScheduler::IsRunning(m_PictureRoutine);
    // A figure applied again would start its animation over at every scroll.
    if (!running && m_Data && m_ShownItem.lock() == m_Data) {
        return;
    }
    // Outdates a load still on its way. With m_ShownItem cleared, even the same item is loaded
    // anew next time.
    ++m_RewardGeneration;
    m_ShownItem.reset();
    HideReward();
    if (running) {
        // The running load lands first; the row's item is shown after it.
        return;
    }
    // An inactive row starts no load; m_ShownItem stays empty, so the next call tries again.
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    m_PictureRoutine = StartRoutine(ShowReward());
}

void CaptainsClubElementUIBehaviour::HideReward() {
    ClubRowParts::ShowObjectOf(rewardSpineImage.Get(), false);
    if (engine::Image* image = rewardImage.Get()) {
        // Hiding alone is not enough: the transition method shows the image whenever it holds a
        // sprite, so the old picture would come back.
        image->SetSprite(nullptr);
        ClubRowParts::ShowObjectOf(image, false);
    }
}

engine::Routine CaptainsClubElementUIBehaviour::ShowReward() {
    const engine::Ref<CaptainsClubElementUIBehaviour> self(this);
    // Each pass serves the item current at its start. If the row moves from one item to the next
    // during a load, the generation goes from 4 to 5, the pass that began with 4 sees the
    // difference and the next pass loads the new item.
    while (true) {
        // An earlier figure's load writes onto the graphic when it lands:
        // the row shows its own item only after that.
        if (m_FigureTask && !m_FigureTask->IsDone()) {
            const engine::Task<bool> pending = *m_FigureTask;
            co_await pending;
        }
        // Taken together with the item, with no wait between, so a later comparison tells whether
        // a newer reward was asked for since.
        const unsigned generation = m_RewardGeneration;
        const CaptainsClubManager::ItemPtr item = m_Data;
        if (item && item->spineElementConfig.IsObject()) {
            // Shared with the callback below, which reads the load's results from it.
            auto config = std::make_shared<ConfigData::UISpineElementConfig>(item->spineElementConfig);
            engine::Task<bool> apply = config->ApplyAsyncTask(rewardSpineImage, rewardImage, lastSkeletonNameId, {});
            // Kept in the row so that a later pass or coroutine can wait for this load before it
            // touches the graphic.
            m_FigureTask = apply;
            // Run as the load lands, before anything is drawn with it.
            apply.Then([self, config, generation, shown = std::weak_ptr(item)](bool) {
                CaptainsClubElementUIBehaviour* row = self.Get();
                if (row == nullptr) {
                    return;
                }
                engine::SkeletonGraphic* spine = row->rewardSpineImage.Get();
                // The graphic holds what the load gave it, whatever the row shows now.
                row->lastSkeletonNameId = config->lastSkeletonNameId();
                // The result of an outdated request is hidden and not marked as shown; only the
                // skeleton name above is kept.
                if (row->m_RewardGeneration != generation) {
                    ClubRowParts::ShowObjectOf(spine, false);
                    ClubRowParts::ShowObjectOf(row->rewardImage.Get(), false);
                    return;
                }
                row->isHaveSkeletonDataAsset = config->isHaveSkeletonDataAsset();
                if (spine != nullptr) {
                    spine->SetFreeze(false);
                }
                row->m_ShownItem = shown;
                // A figure that lands while the window moves must take the transition look at
                // once, or it would run and show until the move ends.
                if (row->m_InTransition) {
                    row->UpdateRewardImageDuringWindowTransition(true);
                }
            });
            // A load that finished at once has already run the callback, and hiding the parts now
            // would undo its result.
            if (!apply.IsDone()) {
                // Nothing of the item before shows while the figure loads.
                ClubRowParts::ShowObjectOf(rewardSpineImage.Get(), false);
                ClubRowParts::ShowObjectOf(rewardImage.Get(), false);
            }
            co_await apply;
            // InitRewardImage starts no second coroutine while this one runs, so the newer item
            // has to be served here.
            if (generation != m_RewardGeneration) {
                continue;
            }
            co_return;
        }
        isHaveSkeletonDataAsset = false;
        ClubRowParts::ShowObjectOf(rewardSpineImage.Get(), false);
        const std::string name = item ? item->rewardSname : std::string();
        engine::Image* image = rewardImage.Get();
        if (image != nullptr) {
            image->SetSprite(nullptr);
            ClubRowParts::ShowObjectOf(image, false);
        }
        // A name that is no plain name is no picture of the bundle.
        if (image == nullptr || name.empty() || !CaptainsClubManager::IsPlainName(name)) {
            // Counts as settled although nothing shows, so the same item is not tried again at
            // each scroll.
            m_ShownItem = item;
            co_return;
        }
        auto load = MainManagerSprites::LoadSpriteBaseAsync(name, "Outmaps", CaptainsClubManager::kBundle, false);
        auto sprite = co_await load;
        // Tested before the image is touched, so a late sprite never appears on a row that has
        // moved on.
        if (generation != m_RewardGeneration) {
            continue;
        }
        if (engine::Image* still = rewardImage.Get()) {
            still->SetSprite(sprite);
            ClubRowParts::ShowObjectOf(still, static_cast<bool>(sprite));
        }
        // Set even when no sprite came: the image stays hidden and the load is not repeated while
        // the row keeps this item.
        m_ShownItem = item;
        co_return;
    }
}

void CaptainsClubElementUIBehaviour::UpdateElement() {
    const bool bought = m_Data && m_Data->isCollected;
    if (engine::Button* button = buyButton.Get()) {
        // An uncollected item shows the button, live only while canCollect() holds; a collected
        // one shows the mark in its place.
        button->SetInteractable(m_Data && m_Data->canCollect());
        ClubRowParts::ShowObjectOf(button, m_Data && !bought);
    }
    ClubRowParts::ShowObjectOf(markImage.Get(), bought);
}

void CaptainsClubElementUIBehaviour::BuyButtonClick() {
    const double now = TimeManager::currentTime();
    // Swallows quick repeats so that one purchase is not sent twice. The time is stored only for
    // clicks that get through, so a refused click starts no wait.
    if (now - lastClickTime < kClickGuard) {
        return;
    }
    if (!m_Data || !m_Data->canCollect()) {
        return;
    }
    lastClickTime = now;
    // The answer goes to the item and not to the row, which may show another item by then; if the
    // item is gone, the answer is dropped.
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
    // Remembered for figures that land during the move; the load callback in ShowReward reads it.
    m_InTransition = isInTransition;
    if (isHaveSkeletonDataAsset && spine != nullptr) {
        // A frozen figure costs nothing while the window moves.
        spine->SetFreeze(isInTransition);
        ClubRowParts::ShowObjectOf(spine, !isInTransition);
        // The still picture, if there is one, stands in for the figure during the move and gives
        // way again afterwards.
        ClubRowParts::ShowObjectOf(still, isInTransition && hasPicture);
        return;
    }
    // Without skeleton data the still picture is the row's only look, moving or not.
    ClubRowParts::ShowObjectOf(spine, false);
    ClubRowParts::ShowObjectOf(still, hasPicture);
}
