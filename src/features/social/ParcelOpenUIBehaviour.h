#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;

// The envelope-opening window, opened from the post office on the outer
// map: a fixed number of envelopes opens for a bonus the server picks; the
// envelopes short of that can be bought for rubies. It also keeps the
// holding within the configured limit and shows it against that limit.
class ParcelOpenUIBehaviour : public engine::Component,
                              public BaseUIBehaviour::IPreInitialize,
                              public BaseUIBehaviour::IInitialize {
public:
    class Info {
    public:
        Info() = default;
        explicit Info(const engine::JSONNode& node) { UpdateParams(node); }
        // Nothing for a node that is no object; each number keeps its value
        // when the node lacks it.
        void UpdateParams(const engine::JSONNode& node);

        // Envelopes one opening spends.
        int envelopes_to_open = 0;
        // The most envelopes a player holds; 0 or less: no limit.
        int envelopes_limit = 0;
        // What opens the post office on the outer map.
        std::optional<UnlockUIBehaviour::Info> unlock;
    };

    // The configuration's unlock requirement; none before it is loaded.
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    // The component on the registry's window, or null.
    static ParcelOpenUIBehaviour* Current();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::shared_ptr<Info> info;
        int shownEnvelopes = 0;
    };
    static State state;

public:
    // Null until the configuration is loaded.
    static inline std::shared_ptr<Info>& info = state.info;
    // The HUD calls it whenever its counters change; the value is not used:
    // the holding is lowered to the limit and the window's count shows it.
    static void envelopes(int ignored);
    // The holding the count text last showed.
    static int shownEnvelopes() { return state.shownEnvelopes; }
    static void ResetStaticParams() { state = State{}; }

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    void UpdateOpenButton();
    // The opening's answer; null when the request failed.
    void OpenHandler(const engine::JSONNode& answer);
    void Hide();
    // What the action button does.
    void OnButtonClick();

    bool isBonus() const { return m_IsBonus; }
    bool isRubyBuy() const { return m_IsRubyBuy; }
    bool isWaitResponse = false;

    // --- the window's body ---------------------------------------------------
    engine::Ref<ItemCountElementUIBehaviour> itemCountUI;
    engine::Ref<engine::GameObject> itemCountMark;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Animation> buttonAnimation;
    engine::Ref<engine::Text> buttonDescText, buttonCostText;
    engine::Ref<engine::Image> buttonIcon;
    engine::Ref<engine::GameObject> normal;
    engine::Ref<engine::Text> titleText, descriptionText, descriptionTextSunnyEnvelopes, envelopesText;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    // Sends the opening; the answer reaches this window or, once it is
    // gone, credits the bonus by itself.
    void SendOpening(bool bought);
    // The drawn bonus of an opening answer; none when the answer has none.
    static std::optional<MainManager::Item> BonusOf(const engine::JSONNode& answer);
    void BuildLook(BaseUIBehaviour& window);
    void OnShow();
    void TakeBonus();
    void ShowCost(bool shown);
    void UpdateEnvelopesText();

    bool m_IsBonus = false;
    bool m_IsRubyBuy = false;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
inline ParcelOpenUIBehaviour::State ParcelOpenUIBehaviour::state;
