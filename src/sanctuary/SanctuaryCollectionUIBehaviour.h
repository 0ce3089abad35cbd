#pragma once

#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ObjectTemplate;
}  // namespace engine
class SanctuaryCollectionElementUIBehaviour;

// The sanctuary's animal book: every wild animal is a page, two pages a
// spread, fewest cards needed first. Opening turns to the first animal that
// can be taken; turning the page fades the old spread out and the new in.
// Its body (the bundle "sanctuary_island", template kBodyPrefab) is laid
// under the window's body the first time the window initialises with the
// bundle at hand, else at its first opening; its parts are the objects
// named as the fields below, the pages "Page1" to "Page4" in field order.
class SanctuaryCollectionUIBehaviour : public engine::Component,
                                       public BaseUIBehaviour::IPreInitialize,
                                       public BaseUIBehaviour::IInitialize {
public:
    using Collection = SanctuaryManager::Collection;

    static constexpr const char* kBundle = "sanctuary_island";
    static constexpr const char* kBodyPrefab = "SanctuaryCollectionWindow";
    static constexpr const char* kBackgroundSprite = "uiSanctuaryBookBkg";
    // The mark over a taken animal's page.
    static constexpr const char* kMarkSprite = "uiSanctuaryBookMark";

    // The component on the registry's book window, or null.
    static SanctuaryCollectionUIBehaviour* Current();
    // Opens the book, only once the island's objects are placed.
    static void Show();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    // The book's opening: re-reads the collections and may turn to the
    // first animal that can be taken.
    engine::Task<void> OnStartShow();
    // Fills and shows the current spread; a new spread fades in unless the
    // book is opening.
    void UpdatePage();
    void PrevPageButtonClick();
    void NextPageButtonClick();
    // Turns to the spread of the animal with this card name; an unknown
    // name changes nothing.
    void ScrollToAnimal(const std::string& id);

    engine::Ref<engine::Button> prevPageButton;
    engine::Ref<engine::Button> nextPageButton;
    engine::Ref<engine::Image> background;
    // The shown left and right pages.
    engine::Ref<SanctuaryCollectionElementUIBehaviour> currentCollectionElementUI1;
    engine::Ref<SanctuaryCollectionElementUIBehaviour> currentCollectionElementUI2;
    // The other pair, fading out the spread before; the pairs swap at every turn.
    engine::Ref<SanctuaryCollectionElementUIBehaviour> animatedCollectionElementUI1;
    engine::Ref<SanctuaryCollectionElementUIBehaviour> animatedCollectionElementUI2;
    engine::AnimationCurve pageAnimationAlphaEasyingOn;
    engine::AnimationCurve pageAnimationAlphaEasyingOff;
    float pageAnimationDuration = 0.3f;

    std::vector<Collection*> collectionDataList;
    engine::Ref<BaseUIBehaviour> baseUI;
    // Spread g holds the animals 2g and 2g + 1.
    int currentPageGroup = 0;
    int lastPageGroup = -1;
    bool isShowAction = false;

private:
    // Lays the world's body under the window and binds the parts; false
    // while the bundle or its template is not there.
    bool BuildBody(const engine::ObjectTemplate& prefab);
    // Completes once the body is laid and its pages initialised, or cannot be.
    engine::Task<bool> EnsureBody();
    void InitPages();
    void Wire(BaseUIBehaviour& window);
    engine::Task<void> LoadBackground();
    // The shown pair at full alpha (a page without an animal hidden), the other pair hidden.
    void ShowAtOnce();
    void UpdateButtons();

    // An animal asked for before the book was filled.
    std::string m_PendingAnimal;
    bool m_Wired = false;
    bool m_PagesInited = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
