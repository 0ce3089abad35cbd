/*
 * Draws one island on the chart and carries it from locked to open. Binding a record sets the
 * chains, the title, the idle clip and the button's look; a tap then visits the island, explains
 * the missing level or opens the unlock window. When the unlock window answers, OnUnlock raises
 * isWaitAnimation, brings the chart back and sets a time, after which Update starts the chains'
 * fall and later ends it. chained() joins the record's lock with that flag, so the chains stay on
 * an island that is already unlocked until their fall begins.
 */
#include "src/features/trade/IslandListElementUIBehaviour.h"

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/IslandListUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

UnlockUIBehaviour* UnlockWindow() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr && ui->unlockUI ? ui->unlockUI->gameObject().GetComponent<UnlockUIBehaviour>() : nullptr;
}

std::string Upper(std::string text) {
    for (char& c : text) {
        // toupper is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast to unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

void IslandListElementUIBehaviour::Initialize(IslandListUIBehaviour& window) {
    m_Window = &window;
    if (engine::Button* button = nodeButton.Get(); button != nullptr && !m_Click.IsConnected()) {
        const engine::Ref<IslandListElementUIBehaviour> self(this);
        m_Click = button->onClick().Subscribe([self] {
            if (IslandListElementUIBehaviour* row = self.Get()) {
                row->OnClick();
            }
        });
    }
    // The resting places are read once, before a fall has moved the chains. Reading them again
    // after a fall would keep the fallen positions as home.
    if (!m_ChainHomeKept) {
        m_ChainHomeKept = true;
        for (std::size_t i = 0; i < chainImages.size(); ++i) {
            if (engine::Image* chain = chainImages[i].Get()) {
                m_ChainHome[i] = chain->rectTransform().anchoredPosition();
            }
        }
    }
}

bool IslandListElementUIBehaviour::chained() const {
    return m_Data != nullptr && (!m_Data->isUnlocked || isWaitAnimation);
}

void IslandListElementUIBehaviour::ShowChains(bool shown) {
    for (std::size_t i = 0; i < chainImages.size(); ++i) {
        engine::Image* chain = chainImages[i].Get();
        if (chain == nullptr) {
            continue;
        }
        // The fall moves and fades them: a chained island has them back in place.
        if (shown) {
            chain->rectTransform().SetAnchoredPosition(m_ChainHome[i]);
            engine::Color colour = chain->color();
            colour.a = 1.0f;
            chain->SetColor(colour);
        }
        BuiltInLook::SetShown(chain, shown);
    }
}

void IslandListElementUIBehaviour::data(TreasureIslandBehaviour::Data* value) {
    m_Data = value;
    gameObject().SetActive(value != nullptr);
    if (value == nullptr) {
        return;
    }
    const bool isChained = chained();
    engine::Animation* clip = animationChain.Get();
    // The chains' own fall is left to end by itself.
    if (!(clip != nullptr && clip->IsPlaying(kUnlockChainClip))) {
        ShowChains(isChained);
    }
    BuiltInLook::SetText(islandText.Get(), value->islandLocalizedTitle());
    // The idle clip runs only on an island without chains and with no greeting time left. The
    // scale goes back to 1 whether or not the clip was playing, so none from the clip stays
    // behind.
    if (isChained || value->greetingsShowTime > 0) {
        if (clip != nullptr && clip->IsPlaying(kWaitVisitingClip)) {
            clip->Stop();
        }
        if (engine::Image* island = islandImage.Get()) {
            engine::Transform::Of(island->gameObject())->SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    } else if (clip != nullptr && !clip->IsPlaying(kWaitVisitingClip) && !clip->IsPlaying(kUnlockChainClip)) {
        clip->Play(kWaitVisitingClip);
    }
    engine::Button* button = nodeButton.Get();
    TargetUIBehaviour* look = targetUI.Get();
    // No level (0) is reached at once, as the tap below treats it.
    const bool reachable = value->isUnlocked || ProfileManager::level() >= value->unlock.lvl;
    if (look != nullptr) {
        look->SetState(reachable ? TargetUIBehaviour::State::Normal : TargetUIBehaviour::State::Disabled);
    }
    // A disabled look stays while the button still takes the tap that explains it.
    if (button != nullptr) {
        if (reachable && look != nullptr) {
            button->SetTargetGraphic(look);
        } else if (engine::Image* island = islandImage.Get()) {
            button->SetTargetGraphic(island);
        }
    }
}

void IslandListElementUIBehaviour::OnUnlockEnd() {
    if (m_Data != nullptr) {
        m_Data->isUnlockAnimated = true;
    }
    // Binding the same record again, now with isWaitAnimation down, lets an unlocked island drop
    // its chains and take up the idle clip.
    data(m_Data);
}

void IslandListElementUIBehaviour::OnClick() {
    // Between the unlock and the start of the fall, taps are ignored, so the player cannot sail
    // off before the chains go.
    if (isWaitAnimation || m_Data == nullptr) {
        return;
    }
    IslandListUIBehaviour* window = m_Window.Get();
    if (m_Data->isUnlocked) {
        if (window != nullptr) {
            window->Hide();
        }
        IslandContainerBehaviour::VisitIsland(m_Data->serverIslandSname);
        return;
    }
    UIManager* ui = UIManager::Singleton();
    // Only a lower level stops here: asking for 8, level 7 gets the notice and level 8 goes on to
    // the unlock window.
    if (ProfileManager::level() < m_Data->unlock.lvl) {
        if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
            hud->InstateFlyingWithOffset(
                LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", m_Data->unlock.lvl), &gameObject(),
                42, 2.0f);
        }
        return;
    }
    UnlockUIBehaviour* unlock = UnlockWindow();
    if (unlock == nullptr) {
        engine::Log::Warning("IslandListElementUIBehaviour: no unlock window for ", m_Data->serverIslandSname);
        return;
    }
    // An unlock window already open keeps its present content and callback.
    if (unlock->isActive()) {
        return;
    }
    if (window != nullptr) {
        window->Hide();
    }
    // The answer comes after this chart has been hidden, so the row is looked up again through a
    // Ref when it arrives.
    const engine::Ref<IslandListElementUIBehaviour> self(this);
    unlock->Set(
        m_Data->unlock,
        [self](bool bought) {
            if (IslandListElementUIBehaviour* row = self.Get()) {
                row->OnUnlock(bought);
            }
        },
        {}, m_Data->islandLocalizedTitle(),
        LocalizationManager::GetText("UNLOCK_DESCRIPTION_" + Upper(m_Data->serverIslandSname), true, true),
        LocalizationManager::GetText("UNLOCK_FEATURE_BUTTON"));
    // ui cannot be null here, because UnlockWindow found its component through the same manager.
    // The window is filled by Set before it is shown.
    ui->Show(ui->unlockUI->gameObject().name());
}

void IslandListElementUIBehaviour::OnUnlock(bool bought) {
    if (m_Data == nullptr) {
        return;
    }
    // Raised before the chart is shown and the island unlocked. Showing the chart binds the rows
    // again, and without the flag a row bound after the unlock would lose its chains with no fall.
    isWaitAnimation = true;
    UIManager* ui = UIManager::Singleton();
    if (IslandListUIBehaviour* window = m_Window.Get(); window != nullptr && ui != nullptr) {
        ui->Show(window->gameObject().name());
    }
    MapObjectsManager::Unlock(static_cast<MapObjectsManager::MapId>(m_Data->GetMapId()), false, bought);
    // Timed on the frame clock rather than by a routine, which a chart closed
    // meanwhile would end: the chains then fall when it is next shown.
    m_ChainAt = engine::Time::time() + kChainDelay;
}

void IslandListElementUIBehaviour::Update() {
    const double now = engine::Time::time();
    // An unlock at 10.0 s lets the chains fall from 10.7 s.
    if (isWaitAnimation && now >= m_ChainAt) {
        isWaitAnimation = false;
        if (engine::Animation* clip = animationChain.Get()) {
            clip->Play(kUnlockChainClip);
        }
        if (AudioManager* audio = AudioManager::Singleton()) {
            audio->Play("island_unchained");
        }
        // Counted from the actual start, not from m_ChainAt. If the row is first updated again at
        // 15.0 s, the fall ends at 15.6 s and still gets its full time.
        m_FallEndAt = now + kChainFallTime;
    } else if (m_FallEndAt > 0.0 && now >= m_FallEndAt) {
        // Set to 0 first, which marks that no fall is running, so OnUnlockEnd is called once per
        // fall.
        m_FallEndAt = 0.0;
        OnUnlockEnd();
    }
}
