#include "src/outmap/wheel/FortuneWheelWindowPrefab.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/OfferPackAnimatedItemUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/EventPrizeFlight.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/TweenQuadraticBezier.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

// The prize and the bonus are credited at the press and the server is told
// after; the animations only show what was credited. Their report to the
// cycle (which stamps the player's record) is due from the press on and is
// made exactly once: by the animation's end, or at once when the window is
// switched off before it, so a window closed mid-flight cannot offer the
// same prize again on its next opening.

namespace {
// Named apart: the folder's sources compile in batches.
namespace collect {

// Presses within this many seconds of the last accepted one are ignored.
constexpr double kPressGuardSeconds = 1.0;
// How long the prize waits, after its flight to the centre, for the server's
// word before the spin is marked collected locally.
constexpr double kAnswerWaitSeconds = 1.0;

template <typename T>
void ShowObject(const engine::Ref<T>& part, bool shown) {
    if (T* object = part.Get()) {
        object->gameObject().SetActive(shown);
    }
}

void ShowObject(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get()) {
        object->SetActive(shown);
    }
}

void ScaleParticles(engine::CanvasParticleSystem* particles, float scale) {
    if (particles != nullptr) {
        engine::Transform::Of(particles->gameObject())->SetLocalScale({scale, scale, scale});
    }
}

// A flight along a Bézier path whose control point is the midpoint: a
// straight line eased by the curve.
std::shared_ptr<const Tween::IPath> MidpointPath(engine::Vector3 from, engine::Vector3 to) {
    return std::make_shared<Tween::QuadraticBezier>(from, (from + to) * 0.5f, to);
}

float HeightRatio(const engine::RectTransform& start, const engine::RectTransform& moved) {
    const float hs = MainManager::GetSize(start).y;
    const float hm = MainManager::GetSize(moved).y;
    return hm > 0.0f && hs > 0.0f ? hs / hm : 1.0f;
}

// A flying bonus stack made from a numbered part of a body built from data:
// the part's own cell, its rectangle, its particles when it has some, and
// the place it stands at as its end offset from the centre.
OfferPackAnimatedItemUIBehaviour* BonusElementOf(engine::GameObject& part, const engine::RectTransform* centre) {
    auto* element = part.GetComponent<OfferPackAnimatedItemUIBehaviour>();
    if (element == nullptr) {
        element = part.AddComponent<OfferPackAnimatedItemUIBehaviour>();
    }
    if (!element->rewardRectTransform) {
        element->rewardRectTransform = engine::RectTransform::Of(part);
        if (const engine::RectTransform* rt = element->rewardRectTransform.Get(); rt != nullptr && centre != nullptr) {
            element->phase2Position = rt->position() - centre->position();
        }
    }
    if (!element->rewardElement) {
        element->rewardElement = ItemCountElementUIBehaviour::OfTemplateCell(part);
    }
    if (!element->rewardParticles) {
        element->rewardParticles = BaseWindowPrefabUIBehaviour::PartOf<engine::CanvasParticleSystem>(part, "rewardParticles");
    }
    return element;
}

}  // namespace collect
}  // namespace

void FortuneWheelWindowPrefab::BindBonusElements() {
    if (!animatedBonusElements.empty()) {
        return;
    }
    for (int i = 0;; ++i) {
        engine::GameObject* part = FindPart(gameObject(), "BonusElement" + std::to_string(i));
        if (part == nullptr) {
            break;
        }
        animatedBonusElements.emplace_back(collect::BonusElementOf(*part, windowPanel.Get()));
    }
}

// Both animations start on the overlay shown, its flying prize and
// particles hidden and its dimming background clear.
void FortuneWheelWindowPrefab::OpenCollectOverlay() {
    collect::ShowObject(animatedBonusPanel, true);
    collect::ShowObject(animatedBonusElement, false);
    collect::ShowObject(animatedBonusParticles, false);
    for (const engine::Ref<engine::CanvasParticleSystem>& particles : animatedBonusParticleList) {
        collect::ShowObject(particles, false);
    }
    Tween::Alpha(animatedBonusPanelBackground.Get(), 0.0f);
}

// --- the presses --------------------------------------------------------------------

void FortuneWheelWindowPrefab::CollectRewardButtonClick() {
    if (windowState != WindowState::WaitCollectReward || !collectedWheelItem) {
        return;
    }
    const double now = TimeManager::currentTime();
    if (lastClickCollectRewardTime > 0.0 && now - lastClickCollectRewardTime < collect::kPressGuardSeconds) {
        return;
    }
    lastClickCollectRewardTime = now;
    Data& cycle = data();
    const Stack prize = collectedWheelItem;
    m_CollectSpin = cycle.GetCurrentSpinData();
    m_RewardReportDue = true;
    isWaitCollectRewardResponse = true;
    (void)StartRoutine(AnimateGetReward(engine::Ref<FortuneWheelWindowPrefab>(this)));
    ProfileManager::AddItem(*prize);
    // The cycle's last spin made after its reset time belongs to the old
    // cycle: without the mark the server would take it for one of the new cycle.
    const bool ignoreTs = cycle.spinCount >= info().totalSpinCount - 1 && now > static_cast<double>(cycle.resetTs);
    const engine::Ref<FortuneWheelWindowPrefab> self(this);
    const MainManager::UserInfo* record = MainManager::myUserInfo.get();
    const double rewardTsBefore = record != nullptr ? record->fortune_wheel_last_reward_ts : 0.0;
    const double rewardCountBefore = record != nullptr ? record->fortune_wheel_total_reward_count : 0.0;
    WWWManager::Singleton().FortuneWheel_Reward(
        [self](const engine::JSONNode& answer) {
            if (FortuneWheelWindowPrefab* body = self.Get()) {
                body->OnCollectReward(answer);
            }
        },
        ignoreTs,
        [self, spin = m_CollectSpin, rewardTsBefore, rewardCountBefore] {
            // Not paid: the re-synchronisation that follows replaces the
            // credit; the spin is due again unless the server counted it.
            const bool due = spin && OutmapFortuneWheelBehaviour::data().spinCount <= spin->orderInList;
            FortuneWheelWindowPrefab* body = self.Get();
            if (body != nullptr) {
                body->isWaitCollectRewardResponse = false;
            }
            if (!due) {
                return;
            }
            spin->isRewardCollected = false;
            if (body != nullptr && body->m_RewardReportDue) {
                // Not reported yet: it never will be, so the spin stays spun
                // and waits to be collected again without another video.
                body->m_RewardReportDue = false;
                body->m_CollectSpin = nullptr;
                return;
            }
            // Already reported: the stamp that marked it collected is taken
            // back, or the next opening would ask for a video for it.
            if (MainManager::UserInfo* user = MainManager::myUserInfo.get();
                user != nullptr && user->fortune_wheel_last_reward_ts > rewardTsBefore) {
                user->fortune_wheel_last_reward_ts = rewardTsBefore;
                user->fortune_wheel_total_reward_count = rewardCountBefore;
                WWWManager::Singleton().SendUser();
            }
        });
}

void FortuneWheelWindowPrefab::CollectBonusButtonClick() {
    if (windowState != WindowState::WaitCollectBonus) {
        return;
    }
    const double now = TimeManager::currentTime();
    if (lastClickCollectBonusTime > 0.0 && now - lastClickCollectBonusTime < collect::kPressGuardSeconds) {
        return;
    }
    lastClickCollectBonusTime = now;
    BindBonusElements();
    m_BonusReportDue = true;
    isWaitCollectBonusResponse = true;
    if (info().bonusItems) {
        ProfileManager::AddItems(*info().bonusItems);
    }
    (void)StartRoutine(AnimateGetBonus(engine::Ref<FortuneWheelWindowPrefab>(this)));
    const engine::Ref<FortuneWheelWindowPrefab> self(this);
    WWWManager::Singleton().FortuneWheel_Bonus(
        [self](const engine::JSONNode& answer) {
            if (FortuneWheelWindowPrefab* body = self.Get()) {
                body->OnCollectBonus(answer);
            }
        },
        [self] {
            // Not paid: the re-synchronisation replaces the credit and the
            // bonus is due again.
            if (FortuneWheelWindowPrefab* body = self.Get()) {
                body->isWaitCollectBonusResponse = false;
            }
            OutmapFortuneWheelBehaviour::data().isBonusCollected = false;
        });
}

// The answer itself reached the cycle through the common answer handler.
void FortuneWheelWindowPrefab::OnCollectReward(const engine::JSONNode& /*answer*/) {
    isWaitCollectRewardResponse = false;
}

void FortuneWheelWindowPrefab::OnCollectBonus(const engine::JSONNode& /*answer*/) { isWaitCollectBonusResponse = false; }

// --- the prize ----------------------------------------------------------------------

engine::Routine FortuneWheelWindowPrefab::AnimateGetReward(engine::Ref<FortuneWheelWindowPrefab> self) {
    FortuneWheelWindowPrefab* body = self.Get();
    if (body == nullptr) {
        co_return;
    }
    if (!body->collectedWheelItem) {
        body->ReportCollectReward();
        co_return;
    }
    body->isWaitGetRewardCoroutine = true;
    body->UpdateUIElements(false);
    body->OpenCollectOverlay();
    if (ItemCountElementUIBehaviour* element = body->animatedBonusElement.Get()) {
        element->SetItem(*body->collectedWheelItem);
    }

    const float step1 = body->bonusAnimationDurationStep1;
    body->RewardStepBonusFlyToCenter(step1);
    (void)body->StartRoutine(Tween::Alpha(step1, engine::Ref<engine::Graphic>(body->animatedBonusPanelBackground.Get()),
                                          0.0f, 0.5f, body->bonusPanelAlphaEasyingOn));
    co_await engine::WaitForSeconds(step1);
    if (!self) {
        co_return;
    }
    if (self->bonusAnimationDurationStep2 > 0.0f) {
        co_await engine::WaitForSeconds(self->bonusAnimationDurationStep2);
        if (!self) {
            co_return;
        }
    }
    // Frame time, not the server clock, which any answer may move.
    double waited = 0.0;
    while (self && self->isWaitCollectRewardResponse && waited < collect::kAnswerWaitSeconds) {
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
    if (!self) {
        co_return;
    }
    body = self.Get();
    body->ReportCollectReward();
    body->RewardStepBonusFlyToInterface(body->bonusAnimationDurationStep3);
    // Collected: no longer in hand, so no later refresh offers it again.
    body->collectedWheelItem = nullptr;
    collect::ShowObject(body->animatedBonusElement, false);
    body->RewardStepBackgroundOff(body->bonusAnimationDurationStep4);
    co_await engine::WaitForSeconds(body->bonusAnimationDurationStep4);
    if (!self) {
        co_return;
    }
    body = self.Get();
    body->MilestoneRewardStepEnd();
    body->isWaitGetRewardCoroutine = false;
    body->UpdateUIElements(false);
}

void FortuneWheelWindowPrefab::RewardStepBonusFlyToCenter(float time) {
    engine::RectTransform* start = animatedBonusElementStartPosition.Get();
    engine::RectTransform* prize = animatedBonusElementRT.Get();
    if (start == nullptr || prize == nullptr) {
        return;
    }
    const engine::Vector3 from = start->position();
    const engine::RectTransform* centre = windowPanel.Get();
    const engine::Vector3 to = (centre != nullptr ? centre->position() : from) + animatedBonusElementEndPosition;
    prize->SetPosition(from);
    prize->SetEulerAngles(start->eulerAngles());
    const float scale = collect::HeightRatio(*start, *prize);
    prize->SetLocalScale({scale, scale, scale});
    collect::ShowObject(animatedBonusElement, true);
    prize->gameObject().SetActive(true);
    const engine::Ref<engine::Transform> moved(prize);
    (void)StartRoutine(Tween::Scale(time, moved, {1.0f, 1.0f, 1.0f}));
    (void)StartRoutine(Tween::Move(time, moved, collect::MidpointPath(from, to), bonusFlyAnimationEasying));
    collect::ShowObject(animatedBonusParticles, true);
    for (const engine::Ref<engine::CanvasParticleSystem>& particles : animatedBonusParticleList) {
        collect::ShowObject(particles, true);
    }
    ParticleIteration(0.0f);
    const engine::Ref<FortuneWheelWindowPrefab> self(this);
    (void)StartRoutine(Tween::Base(
        time,
        [self](float k) {
            if (FortuneWheelWindowPrefab* body = self.Get()) {
                body->ParticleIteration(k);
            }
        },
        bonusAlphaEasyingOn));
}

void FortuneWheelWindowPrefab::RewardStepBonusFlyToInterface(float time) {
    if (collectedWheelItem) {
        FlyStackToHud(*collectedWheelItem, animatedBonusElementRT, time, false);
    }
}

void FortuneWheelWindowPrefab::RewardStepBackgroundOff(float time) {
    (void)StartRoutine(Tween::Alpha(time, engine::Ref<engine::Graphic>(animatedBonusPanelBackground.Get()), 0.5f, 0.0f,
                                    bonusPanelAlphaEasyingOff));
}

void FortuneWheelWindowPrefab::ParticleIteration(float k) {
    const float scale = giftImageAnimationParticleScale * k * particleMultiplier;
    collect::ScaleParticles(animatedBonusParticles.Get(), scale);
    for (const engine::Ref<engine::CanvasParticleSystem>& particles : animatedBonusParticleList) {
        collect::ScaleParticles(particles.Get(), scale);
    }
}

void FortuneWheelWindowPrefab::MilestoneRewardStepEnd() { collect::ShowObject(animatedBonusPanel, false); }

// --- the bonus ----------------------------------------------------------------------

engine::Routine FortuneWheelWindowPrefab::AnimateGetBonus(engine::Ref<FortuneWheelWindowPrefab> self) {
    FortuneWheelWindowPrefab* body = self.Get();
    if (body == nullptr) {
        co_return;
    }
    const std::optional<std::vector<MainManager::Item>>& configured = body->info().bonusItems;
    if (!configured || configured->empty() || configured->front().name_id.empty()) {
        // Nothing to show; the cycle still learns the bonus was asked for,
        // and the window leaves the state whose button would send it again.
        body->ReportCollectBonus();
        body->UpdateUIElements(false);
        co_return;
    }
    // A copy: a new catalogue may replace the configuration mid-flight.
    const std::vector<MainManager::Item> stacks = *configured;
    body->isWaitGetBonusCoroutine = true;
    body->UpdateUIElements(false);
    body->OpenCollectOverlay();
    if (engine::Image* gift = body->animatedGiftBonusElementImage.Get()) {
        gift->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }

    // The gift flies to the centre.
    const float step7 = body->bonusAnimationDurationStep7;
    engine::RectTransform* giftRT = body->animatedGiftBonusElement.Get();
    const engine::RectTransform* centre = body->windowPanel.Get();
    if (giftRT != nullptr) {
        const engine::RectTransform* start = body->animatedGiftBonusElementStartPosition.Get();
        const engine::Vector3 from = start != nullptr ? start->position() : giftRT->position();
        const engine::Vector3 to = (centre != nullptr ? centre->position() : from) + body->animatedGiftBonusElementEndPosition;
        giftRT->SetPosition(from);
        if (start != nullptr) {
            giftRT->SetEulerAngles(start->eulerAngles());
            const float scale = collect::HeightRatio(*start, *giftRT);
            giftRT->SetLocalScale({scale, scale, scale});
        }
        giftRT->gameObject().SetActive(true);
        const engine::Ref<engine::Transform> moved(giftRT);
        (void)body->StartRoutine(Tween::Scale(step7, moved, {1.0f, 1.0f, 1.0f}));
        (void)body->StartRoutine(Tween::Move(step7, moved, collect::MidpointPath(from, to), body->bonusFlyAnimationEasying));
    }
    collect::ShowObject(body->animatedGiftBonusParticles, true);
    for (const engine::Ref<engine::CanvasParticleSystem>& particles : body->animatedGiftBonusParticleList) {
        collect::ShowObject(particles, true);
    }
    (void)body->StartRoutine(Tween::Alpha(step7, engine::Ref<engine::Graphic>(body->animatedBonusPanelBackground.Get()),
                                          0.0f, 0.5f, body->bonusPanelAlphaEasyingOn));
    if (step7 > 0.0f) {
        co_await engine::WaitForSeconds(step7);
        if (!self) {
            co_return;
        }
    }

    // The gift bursts into its stacks; a stack without an element of its own
    // is credited all the same, only not shown.
    body = self.Get();
    const float step5 = body->bonusAnimationDurationStep5;
    giftRT = body->animatedGiftBonusElement.Get();
    centre = body->windowPanel.Get();
    const engine::Vector3 burst = giftRT != nullptr ? giftRT->position() : engine::Vector3{};
    const engine::Vector3 middle = centre != nullptr ? centre->position() : burst;
    std::vector<std::pair<MainManager::Item, engine::Ref<OfferPackAnimatedItemUIBehaviour>>> shown;
    for (std::size_t i = 0; i < stacks.size() && i < body->animatedBonusElements.size(); ++i) {
        OfferPackAnimatedItemUIBehaviour* element = body->animatedBonusElements[i].Get();
        if (stacks[i].name_id.empty() || element == nullptr) {
            continue;
        }
        shown.emplace_back(stacks[i], engine::Ref<OfferPackAnimatedItemUIBehaviour>(element));
        element->gameObject().SetActive(true);
        if (ItemCountElementUIBehaviour* widget = element->rewardElement.Get()) {
            widget->SetItem(stacks[i]);
        }
        if (engine::RectTransform* rt = element->rewardRectTransform.Get()) {
            rt->SetPosition(burst);
            rt->SetLocalScale({0.5f, 0.5f, 0.5f});
            rt->gameObject().SetActive(true);
            const engine::Ref<engine::Transform> moved(rt);
            (void)body->StartRoutine(Tween::Scale(step5, moved, {1.0f, 1.0f, 1.0f}));
            (void)body->StartRoutine(Tween::Move(step5, moved, collect::MidpointPath(burst, middle + element->phase2Position),
                                                 body->bonusFlyAnimationEasying));
        }
        collect::ShowObject(element->rewardParticles, true);
        element->baseBonusAnimationParticleScale = body->rewardImageAnimationParticleScale * body->particleMultiplier;
        element->ParticleIteration(0.0f);
        const engine::Ref<OfferPackAnimatedItemUIBehaviour> flying(element);
        (void)body->StartRoutine(Tween::Base(
            step5,
            [flying](float k) {
                if (OfferPackAnimatedItemUIBehaviour* each = flying.Get()) {
                    each->ParticleIteration(k);
                }
            },
            body->bonusAlphaEasyingOn));
    }
    (void)body->StartRoutine(Tween::Alpha(step5, engine::Ref<engine::Graphic>(body->animatedGiftBonusElementImage.Get()),
                                          body->bonusAlphaEasyingOff));
    collect::ShowObject(body->animatedGiftBonusParticles, false);
    for (const engine::Ref<engine::CanvasParticleSystem>& particles : body->animatedGiftBonusParticleList) {
        collect::ShowObject(particles, false);
    }
    co_await engine::WaitForSeconds(step5);
    if (!self) {
        co_return;
    }
    const double step6 = self->bonusAnimationDurationStep6;
    double waited = 0.0;
    while (self && waited < step6) {
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
    if (!self) {
        co_return;
    }

    // The stacks fly to the HUD; the bonus never waits for its answer.
    body = self.Get();
    for (const auto& [stack, element] : shown) {
        if (OfferPackAnimatedItemUIBehaviour* each = element.Get()) {
            body->FlyStackToHud(stack, each->rewardRectTransform, body->bonusAnimationDurationStep3, true);
            each->gameObject().SetActive(false);
        }
    }
    body->ReportCollectBonus();
    body->RewardStepBackgroundOff(body->bonusAnimationDurationStep4);
    co_await engine::WaitForSeconds(body->bonusAnimationDurationStep4);
    if (!self) {
        co_return;
    }
    body = self.Get();
    body->MilestoneRewardStepEnd();
    body->isWaitGetBonusCoroutine = false;
    body->UpdateUIElements(false);
}

// --- shared steps -------------------------------------------------------------------

void FortuneWheelWindowPrefab::FlyStackToHud(const MainManager::Item& stack, engine::Ref<engine::RectTransform> from,
                                             float time, bool alsoAdventure) {
    const MovingUIBehaviour::Data flight = EventPrizeFlight::Of(stack, std::move(from), time, bonusFlyAnimationEasying);
    UIManager* ui = UIManager::Singleton();
    if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
        hud->InstateMovingBase(flight, nullptr);
    }
    if (!alsoAdventure) {
        return;
    }
    if (Adventures::AdventureUIManager* adventure = Adventures::AdventureUIManager::Singleton()) {
        adventure->InstateMovingBase(flight);
    }
}

void FortuneWheelWindowPrefab::ReportCollectReward() {
    if (!std::exchange(m_RewardReportDue, false)) {
        return;
    }
    data().OnCollectReward(std::exchange(m_CollectSpin, nullptr), !isWaitCollectRewardResponse);
}

void FortuneWheelWindowPrefab::ReportCollectBonus() {
    if (!std::exchange(m_BonusReportDue, false)) {
        return;
    }
    data().OnCollectBonus(!isWaitCollectBonusResponse);
}

void FortuneWheelWindowPrefab::ReportCollectOnDisable() {
    // Switched off mid-flight, the animations stop here with the window's
    // routines; what they were to report is reported now.
    const bool cutShort = isWaitGetRewardCoroutine || isWaitGetBonusCoroutine || m_RewardReportDue || m_BonusReportDue;
    if (m_RewardReportDue) {
        collectedWheelItem = nullptr;
    }
    ReportCollectReward();
    ReportCollectBonus();
    if (cutShort) {
        MilestoneRewardStepEnd();
        isWaitGetRewardCoroutine = false;
        isWaitGetBonusCoroutine = false;
    }
}
