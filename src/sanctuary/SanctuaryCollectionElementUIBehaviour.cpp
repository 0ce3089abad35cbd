/*
 * Fills one page of a book of animals, fades it in and out, and lets the player take an animal
 * whose collection is ready. Initialize prepares the widgets, SetCollectionData then binds a
 * record and loads its pictures, and UpdateValues chooses between progress, take button and mark.
 * Taking an animal changes the record and the island before the server answers, and OnTakeRefused
 * reverses both if the server says no. The page keeps only a raw pointer to the class-wide record,
 * so the take handler and its answers check that it is still listed before reading it.
 */
#include "src/sanctuary/SanctuaryCollectionElementUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/Item.h"
#include "src/net/api/WWWManager.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"
#include "src/sanctuary/SanctuaryCollectionUIBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

// Named apart: the folder's sources compile in batches.
namespace book_page {

// Accepts null, so optional widgets can be passed straight from their references, and leaves an
// object alone that is already in the wanted state.
void Shown(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

void Shown(engine::Component* component, bool shown) {
    if (component != nullptr) {
        Shown(&component->gameObject(), shown);
    }
}

// The collection a page still shows: the class-wide records are only ever
// dropped all at once by the reset, so a pointer that is no longer listed
// must not be read.
bool StillListed(const SanctuaryManager::Collection* data) {
    return data != nullptr && std::find(SanctuaryManager::collectionList.begin(), SanctuaryManager::collectionList.end(),
                                        data) != SanctuaryManager::collectionList.end();
}

}  // namespace book_page

using namespace book_page;

}  // namespace

// Can be called again: the old subscriptions and cone cells are dropped before new ones are made.
// The widget references must be assigned beforehand, as a missing one is simply skipped.
void SanctuaryCollectionElementUIBehaviour::Initialize(SanctuaryCollectionUIBehaviour* parent) {
    parentUI = parent;
    m_Subscriptions.clear();
    const engine::Ref<SanctuaryCollectionElementUIBehaviour> self(this);
    if (engine::Button* button = collectButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            if (SanctuaryCollectionElementUIBehaviour* page = self.Get()) {
                page->CollectButtonHandler();
            }
        }));
        if (engine::Text* caption = button->gameObject().GetComponentInChildren<engine::Text>(true)) {
            BuiltInLook::SetText(caption, LocalizationManager::GetText("WINDOW_TAKE_BUTTON"));
        }
    }
    if (FillUIBehaviour* bar = progressBar.Get()) {
        // Only the lower end of the range is fixed here; the upper one depends on the collection
        // and is set with each fill.
        bar->minValue = 0.0f;
        bar->Initialize();
    }
    // Gathers the parts that alpha() fades later, so it has to run before the first transition.
    TargetUIBehaviour::CollectFadeParts(gameObject(), m_TargetsUI, m_CanvasRenderers);
    if (engine::GameObject* mark = markImage.Get()) {
        // An image that already has a sprite keeps it; only an empty one is loaded.
        if (auto* image = mark->GetComponent<engine::Image>(); image != nullptr && image->sprite() == nullptr) {
            MainManagerSprites::LoadSpriteBaseAsync(SanctuaryCollectionUIBehaviour::kMarkSprite,
                                                    SanctuaryManager::sanctuaryIconSpriteDir,
                                                    engine::Ref<engine::Image>(image),
                                                    SanctuaryCollectionUIBehaviour::kBundle, false);
        }
    }
    coneItemUIs.clear();
    if (engine::GameObject* panel = conePanel.Get()) {
        // Each child of the panel becomes one cell worth a single pinecone. A bonus is shown by
        // the number of visible cells, so they all start hidden.
        for (engine::GameObject* cell : panel->children()) {
            ItemCountElementUIBehaviour* cone = ItemCountElementUIBehaviour::OfTemplateCell(*cell);
            cone->SetItem(MainManager::Item(SanctuaryManager::NAME_ID_WILD_SANCTUARY_PINECONE, 1));
            Shown(cell, false);
            coneItemUIs.emplace_back(cone);
        }
    }
}

engine::Task<void> SanctuaryCollectionElementUIBehaviour::SetCollectionData(Collection* data, int pageNumber) {
    m_CollectionData = data;
    // Raised even for null data, so that pictures still loading for the previous animal are
    // dropped when they arrive.
    ++m_FillNumber;
    if (data == nullptr) {
        co_return;
    }
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetTextByNameId(data->animalSname));
    // Hidden until their own sprites arrive; otherwise the last animal's pictures would stand
    // under the new name.
    Shown(animalImage.Get(), false);
    Shown(animalCardImage.Get(), false);
    const int cones = std::max(0, data->bonusConeCount);
    for (std::size_t i = 0; i < coneItemUIs.size(); ++i) {
        // With a bonus of 3 and 5 cells the first three are shown; a bonus of 7 shows all 5, since
        // no cells are added. A negative bonus counts as 0.
        Shown(coneItemUIs[i].Get(), static_cast<int>(i) < cones);
    }
    if (engine::GameObject* panel = conePanel.Get()) {
        if (auto* rect = engine::RectTransform::Find(*panel)) {
            // The number of visible cones has just changed, so the row is laid out at once and not
            // on a later pass.
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    }
    if (FillUIBehaviour* bar = progressBar.Get()) {
        // Set before UpdateValues, so the new value is applied against this collection's range and
        // not the last one's.
        bar->maxValue = static_cast<float>(std::max(0, data->cardsToBuy));
    }
    BuiltInLook::SetText(pageText.Get(), std::to_string(pageNumber));
    UpdateValues();
    co_await LoadPictures(data);
}

engine::Task<void> SanctuaryCollectionElementUIBehaviour::LoadPictures(Collection* data) {
    // The page can be destroyed while a sprite loads, so after each wait the code goes through
    // this reference and no longer touches its own members directly. The two sprite names are
    // copied for the same reason: the record is not read after a wait.
    const engine::Ref<SanctuaryCollectionElementUIBehaviour> self(this);
    // Remembers which fill asked for the pictures. If fill 4 is still loading when the page turns
    // and becomes fill 5, the numbers differ and the late sprite is thrown away.
    const int fill = m_FillNumber;
    const std::string card = data->cardIconName;
    const std::string animal = data->animalInBookImageName;
    // Both loads are asked in turn: the card first, as the page reads it first.
    for (const bool isCard : {true, false}) {
        auto load = MainManagerSprites::LoadSpriteBaseAsync(isCard ? card : animal, SanctuaryManager::sanctuaryIconSpriteDir,
                                                            SanctuaryCollectionUIBehaviour::kBundle, false);
        const MainManagerSprites::SpritePtr sprite = co_await load;
        SanctuaryCollectionElementUIBehaviour* page = self.Get();
        if (page == nullptr || page->m_FillNumber != fill) {
            // The page went, or shows another animal since.
            co_return;
        }
        engine::Image* image = isCard ? page->animalCardImage.Get() : page->animalImage.Get();
        if (image == nullptr) {
            continue;
        }
        const bool real = MainManagerSprites::IsRealSprite(sprite);
        // When no real sprite came back the image stays hidden.
        if (real) {
            image->SetSprite(sprite);
        }
        Shown(image, real);
    }
}

void SanctuaryCollectionElementUIBehaviour::UpdateValues() {
    const Collection* data = m_CollectionData;
    if (data == nullptr) {
        return;
    }
    if (FillUIBehaviour* bar = progressBar.Get()) {
        bar->SetValue(static_cast<float>(data->cardsCollected));
    }
    BuiltInLook::SetText(progressText.Get(),
                         std::to_string(data->cardsCollected) + "/" + std::to_string(data->cardsToBuy));
    // At 3 of 5 cards the bar and its text are shown. At 5 of 5 they give way, to the button if
    // the record can be collected, and to the mark once it has been.
    const bool gathering = !data->isCollected && data->cardsCollected < data->cardsToBuy;
    Shown(progressBar.Get(), gathering);
    Shown(progressText.Get(), gathering);
    const bool takeable = data->canCollect();
    Shown(collectButton.Get(), takeable);
    if (takeable) {
        if (engine::Button* button = collectButton.Get()) {
            if (auto* target = button->gameObject().GetComponent<TargetUIBehaviour>()) {
                target->SetState(TargetUIBehaviour::State::Selected);
            }
        }
    }
    Shown(markImage.Get(), data->isCollected);
}

void SanctuaryCollectionElementUIBehaviour::CollectButtonHandler() {
    Collection* data = m_CollectionData;
    // The order of the tests matters: canCollect reads the record, so it may be asked only after
    // StillListed has found the pointer.
    if (data == nullptr || !StillListed(data) || !data->canCollect()) {
        return;
    }
    if (SanctuaryCollectionUIBehaviour* book = parentUI.Get()) {
        if (BaseUIBehaviour* window = book->baseUI.Get(); window != nullptr && window->isActive()) {
            window->Hide();
        }
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play(std::string(AudioManager::WS_GET_ANIMAL));
    }
    const std::string card = data->cardSname;
    const std::string animal = data->animalSname;
    // The landing runs over frames; a refusal that comes first lifts the
    // animal once it has landed.
    auto landing = std::make_shared<std::optional<engine::Task<>>>();
    // The answer only feeds the common handler; a refusal takes the animal
    // back off the island and reloads the sanctuary, whose answer the
    // wallet and the book follow.
    WWWManager::Singleton().SanctuaryAnimal_Unlock(
        card, [data](const engine::JSONNode& answer) {
            // The records may have been reset while the answer was on its way, so the pointer is
            // checked again before use.
            if (StillListed(data)) {
                data->OnCollectAnimal(answer);
            }
        },
        [card, landing] { OnTakeRefused(card, landing->has_value() ? &**landing : nullptr); });
    // Asked right after the unlock, without waiting for its answer.
    WWWManager::Singleton().SanctuaryAnimal_GetOrder(card, [data](const engine::JSONNode& answer) {
        if (StillListed(data)) {
            data->OnGetAnimalOrder(answer);
        }
    });
    // Marked as taken before the server has answered, so the count refreshed on the next line sees
    // the new state. OnTakeRefused takes the flag back.
    data->isCollected = true;
    SanctuaryManager::CheckReadyToCollectAnimalsCount(false);
    // Fills the slot the refusal callback shares, which had to exist before the landing itself.
    // Without an island the slot stays empty, and a refusal then lifts the animal at once.
    if (SanctuaryMapObjectManager* island = SanctuaryMapObjectManager::Singleton()) {
        *landing = island->PlaceAnimal(animal);
    }
}

// Needs no page, as the book may be long closed when the refusal comes. It finds the record by
// card name, clears the flag and recounts, takes the animal off the island and asks for the
// sanctuary's data again.
void SanctuaryCollectionElementUIBehaviour::OnTakeRefused(const std::string& card, const engine::Task<>* landing) {
    const auto found = SanctuaryManager::collectionDict.find(card);
    if (found == SanctuaryManager::collectionDict.end()) {
        return;
    }
    found->second.isCollected = false;
    SanctuaryManager::CheckReadyToCollectAnimalsCount(false);
    const std::string animal = found->second.animalSname;
    // Captures its strings by value because it may run only when the landing ends, after this
    // method has returned. The island is looked up at that time too.
    const auto lift = [card, animal] {
        SanctuaryMapObjectManager* island = SanctuaryMapObjectManager::Singleton();
        if (island == nullptr) {
            return;
        }
        // The animal may be registered under its card name or its own name, so both keys are
        // tried.
        for (const std::string& key : {card, animal}) {
            const auto placed = island->animalsDict.find(key);
            if (placed == island->animalsDict.end()) {
                continue;
            }
            SanctuaryAnimalBehaviour* walker = placed->second.Get();
            // The walker is read first, as erasing the entry invalidates the iterator. The entry
            // goes even when the walker no longer exists.
            island->animalsDict.erase(placed);
            if (walker == nullptr) {
                continue;
            }
            // Its map object takes it off the grid and out of the registry.
            if (auto* object = walker->gameObject().GetComponentInParent<SanctuaryMapObjectBehaviour>()) {
                object->Remove();
            } else {
                walker->OnRemove();
                engine::Object::Destroy(&walker->gameObject());
            }
        }
    };
    if (landing != nullptr) {
        landing->Then(lift);
    } else {
        lift();
    }
    // Asked straight away, even when the lift still waits for the landing to end.
    if (SanctuaryManager* sanctuary = SanctuaryManager::Singleton()) {
        sanctuary->GetSanctuaryData();
    }
}

void SanctuaryCollectionElementUIBehaviour::AnimateShow(const engine::AnimationCurve& easying, float duration) {
    StartTransition(easying, duration, true);
}

void SanctuaryCollectionElementUIBehaviour::AnimateHide(const engine::AnimationCurve& easying, float duration) {
    StartTransition(easying, duration, false);
}

void SanctuaryCollectionElementUIBehaviour::alpha(float value) {
    // A curve may overshoot, so 1.2 becomes 1. NaN needs its own test because clamp would let it
    // through.
    m_Alpha = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    TargetUIBehaviour::ApplyFadeAlpha(m_TargetsUI, m_CanvasRenderers, m_Alpha);
}

void SanctuaryCollectionElementUIBehaviour::StopFade() {
    if (m_TransitionCoroutine.IsValid()) {
        StopRoutine(m_TransitionCoroutine);
        m_TransitionCoroutine = {};
    }
}

void SanctuaryCollectionElementUIBehaviour::StartTransition(const engine::AnimationCurve& easying, float duration,
                                                            bool show) {
    // The page is activated for a hide as well, since the fade has to be seen; Transition switches
    // it off at the end. The old fade is stopped before the new one starts, or both would write
    // the alpha.
    Shown(&gameObject(), true);
    StopFade();
    m_TransitionCoroutine = StartRoutine(Transition(easying, duration, show));
}

// The flag decides only whether the page stays active afterwards. The alpha follows the curve from
// 0 to 1 in both directions, so a hide needs a curve that falls.
engine::Routine SanctuaryCollectionElementUIBehaviour::Transition(engine::AnimationCurve easying, float duration,
                                                                  bool show) {
    float t = 0.0f;
    while (t < 1.0f) {
        // A zero duration ends the fade in its first step.
        const float step = duration > 0.0f ? static_cast<float>(engine::Time::deltaTime()) / duration : 1.0f;
        // With a duration of 0.5 s and frames of 0.1 s each step adds 0.2, giving about five
        // steps. The cap makes the last one evaluate the curve exactly at 1, however long the
        // frame was.
        t = std::min(t + step, 1.0f);
        alpha(easying.Evaluate(t));
        // The first step is applied before any wait, and nothing is waited for after the last one.
        if (t < 1.0f) {
            co_await engine::Wait::Frames(1);
        }
    }
    // Cleared before the page may be switched off, so StopFade does not try to stop a routine that
    // has done its work.
    m_TransitionCoroutine = {};
    Shown(&gameObject(), show);
}
