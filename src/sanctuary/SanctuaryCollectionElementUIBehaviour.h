#pragma once

#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "src/sanctuary/SanctuaryManager.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine
class FillUIBehaviour;
class ItemCountElementUIBehaviour;
class SanctuaryCollectionUIBehaviour;
class TargetUIBehaviour;

// One page of the sanctuary's animal book: the animal's name, card and
// picture, the cards gathered of those needed, the pinecones its orders pay
// and, once the cards are all there, the button that takes the animal.
class SanctuaryCollectionElementUIBehaviour : public engine::Component {
public:
    using Collection = SanctuaryManager::Collection;

    // Once, by the book: wires the take button, measures the bar, gathers
    // what a fade touches and readies the pinecone icons.
    void Initialize(SanctuaryCollectionUIBehaviour* parent);
    // Fills the page with an animal and its page number; the pictures
    // follow as they load. Null leaves the page empty.
    engine::Task<void> SetCollectionData(Collection* data, int pageNumber);
    // Counts, bar, take button and the taken mark.
    void UpdateValues();
    // Takes the page's animal: the book closes, the server hears of it and
    // the animal lands on the island without waiting for the answer.
    void CollectButtonHandler();
    // The server turned a take down: the animal leaves the island again
    // (once `landing`, its landing, has ended) and the sanctuary reloads,
    // the wallet following its answer.
    static void OnTakeRefused(const std::string& card, const engine::Task<>* landing);

    void AnimateShow(const engine::AnimationCurve& easying, float duration);
    void AnimateHide(const engine::AnimationCurve& easying, float duration);
    // Stops a running fade where it is.
    void StopFade();
    bool isTransitionRunning() const { return m_TransitionCoroutine.IsValid(); }

    // Clamped to 0..1: every drawn part and touch target of the page takes it.
    void alpha(float value);
    float alpha() const { return m_Alpha; }
    Collection* collectionData() const { return m_CollectionData; }
    // The page's animal can be taken now.
    bool canCollect() const { return m_CollectionData != nullptr && m_CollectionData->canCollect(); }

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> animalImage;
    engine::Ref<engine::Image> animalCardImage;
    engine::Ref<FillUIBehaviour> progressBar;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::GameObject> markImage;
    engine::Ref<engine::Text> pageText;
    engine::Ref<engine::GameObject> conePanel;

    engine::Ref<SanctuaryCollectionUIBehaviour> parentUI;
    // Under conePanel, inactive ones included: one pinecone each.
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> coneItemUIs;
    std::vector<engine::Ref<TargetUIBehaviour>> m_TargetsUI;
    std::vector<engine::Ref<engine::Graphic>> m_CanvasRenderers;

private:
    void StartTransition(const engine::AnimationCurve& easying, float duration, bool show);
    engine::Routine Transition(engine::AnimationCurve easying, float duration, bool show);
    // Loads the card, then the animal picture, for the collection shown at the call.
    engine::Task<void> LoadPictures(Collection* data);

    Collection* m_CollectionData = nullptr;
    float m_Alpha = 1.0f;
    // Counts the fills: a picture that arrives for an older fill is dropped.
    int m_FillNumber = 0;
    engine::RoutineHandle m_TransitionCoroutine;
    std::vector<engine::Subscription> m_Subscriptions;
};
