/*
 * Turns the list of animal collections into spreads of two pages and fades from one spread to the
 * next by using two pairs of page objects in turn. The window's events drive it: initialising
 * wires the callbacks and lays the body when it can, and ShowAction starts OnStartShow, which
 * makes sure of the body, copies the list, picks a spread and fills it. To turn, a method changes
 * currentPageGroup and then calls UpdatePage, which compares it with lastPageGroup to choose
 * between a refill and a mere refresh. A lastPageGroup of -1 matches no spread, so it forces a
 * refill, and it also marks a book not filled yet.
 */
#include "src/sanctuary/SanctuaryCollectionUIBehaviour.h"

#include <algorithm>
#include <utility>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/sanctuary/SanctuaryCollectionElementUIBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/WindowPart.h"

namespace {

// Named apart: the folder's sources compile in batches.
namespace book {

using Parts = BaseWindowPrefabUIBehaviour;

// The page names of the body: the shown pair first, then the pair that fades.
constexpr const char* kPageNames[4] = {"Page1", "Page2", "Page3", "Page4"};

// Takes null, so callers can pass a part the template may lack. SetActive is called only when the
// state really changes.
void Reveal(engine::Component* component, bool shown) {
    if (component != nullptr && component->gameObject().activeSelf() != shown) {
        component->gameObject().SetActive(shown);
    }
}

// A page of the body: its parts are the objects named as its fields.
SanctuaryCollectionElementUIBehaviour* BindPage(engine::GameObject& page) {
    // A page component already on the template's object is kept; one is added only where there is
    // none.
    auto* element = page.GetComponent<SanctuaryCollectionElementUIBehaviour>();
    if (element == nullptr) {
        element = page.AddComponent<SanctuaryCollectionElementUIBehaviour>();
    }
    Parts::Bind(element->titleText, page, "titleText");
    Parts::Bind(element->animalImage, page, "animalImage");
    Parts::Bind(element->animalCardImage, page, "animalCardImage");
    Parts::Bind(element->progressText, page, "progressText");
    Parts::Bind(element->pageText, page, "pageText");
    Parts::Bind(element->collectButton, page, "collectButton");
    // References that are already set win over the lookup by name.
    if (!element->markImage) {
        element->markImage = Parts::FindPart(page, "markImage");
    }
    if (!element->conePanel) {
        element->conePanel = Parts::FindPart(page, "conePanel");
    }
    if (engine::GameObject* panel = element->conePanel.Get();
        panel != nullptr && panel->GetComponent<engine::HorizontalLayoutGroup>() == nullptr) {
        // Only a panel without a row layout gets this one, so a layout from the template keeps its
        // own spacing and alignment.
        auto* row = panel->AddComponent<engine::HorizontalLayoutGroup>();
        row->SetSpacing(6.0f);
        row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    }
    if (!element->progressBar) {
        if (engine::GameObject* bar = Parts::FindPart(page, "progressBar")) {
            auto* fill = bar->GetComponent<FillUIBehaviour>();
            if (fill == nullptr) {
                fill = bar->AddComponent<FillUIBehaviour>();
            }
            // Mask and Fill are looked up from the bar, not the page, and each is set only while
            // the fill component has none.
            if (engine::GameObject* mask = Parts::FindPart(*bar, "Mask"); mask != nullptr && !fill->mask) {
                fill->mask = engine::RectTransform::Find(*mask);
            }
            if (engine::GameObject* inner = Parts::FindPart(*bar, "Fill"); inner != nullptr && !fill->fill) {
                fill->fill = engine::RectTransform::Find(*inner);
            }
            element->progressBar = fill;
        }
    }
    // The take button's state graphic: it shows Selected while the animal can be taken.
    if (engine::Button* button = element->collectButton.Get();
        button != nullptr && button->gameObject().GetComponent<TargetUIBehaviour>() == nullptr) {
        // The link goes both ways: the target knows its button, and the button drives the target
        // as its state graphic. The check above keeps a second bind from adding another.
        auto* target = button->gameObject().AddComponent<TargetUIBehaviour>();
        target->selectable = button;
        button->SetTargetGraphic(target);
    }
    return element;
}

}  // namespace book

using namespace book;

}  // namespace

// Null when there is no UI manager, no registered book window, or no such component on that
// window's object.
SanctuaryCollectionUIBehaviour* SanctuaryCollectionUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->sanctuaryCollectionUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<SanctuaryCollectionUIBehaviour>() : nullptr;
}

void SanctuaryCollectionUIBehaviour::Show() {
    UIManager* ui = UIManager::Singleton();
    const SanctuaryMapObjectManager* island = SanctuaryMapObjectManager::Singleton();
    // The book belongs to the island: not before its objects stand.
    if (ui == nullptr || !ui->sanctuaryCollectionUI || island == nullptr || !island->isMapObjectsPlaced) {
        return;
    }
    // Only the window is asked to open here; the pages are filled by OnStartShow, which Wire ties
    // to the window's ShowAction.
    ui->Show(ui->sanctuaryCollectionUI->gameObject().name());
}

void SanctuaryCollectionUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void SanctuaryCollectionUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // Set before BuildBody, which goes through baseUI to have the window take in the new parts.
    baseUI = &window;
    Wire(window);
    // The body is laid now when its bundle is at hand, else at the first opening.
    if (!currentCollectionElementUI1) {
        // A null prefab is no error here: page 1 stays unset, and EnsureBody loads the body at the
        // opening.
        if (const auto prefab = MainManagerAssetLoaders::LoadPrefab(kBodyPrefab)) {
            BuildBody(*prefab);
        }
    }
    // Does nothing while the body is missing, and leaves its flag unset so that EnsureBody can run
    // it later.
    InitPages();
}

void SanctuaryCollectionUIBehaviour::Wire(BaseUIBehaviour& window) {
    if (m_Wired) {
        return;
    }
    // Guards against a second Initialize, which would otherwise subscribe every callback twice.
    m_Wired = true;
    // The callbacks hold a Ref instead of a bare this and check it on each call, so one that
    // outlives the component does nothing.
    const engine::Ref<SanctuaryCollectionUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (SanctuaryCollectionUIBehaviour* book = self.Get()) {
                // The window is read from baseUI at the click, and a click while it is not active
                // is ignored.
                if (BaseUIBehaviour* shown = book->baseUI.Get(); shown != nullptr && shown->isActive()) {
                    shown->Hide();
                }
            }
        }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (SanctuaryCollectionUIBehaviour* book = self.Get()) {
            book->OnStartShow();
        }
    }));
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (SanctuaryCollectionUIBehaviour* book = self.Get()) {
            // The book's picture is large; it is loaded again at the next opening.
            if (engine::Image* picture = book->background.Get()) {
                picture->SetSprite(nullptr);
            }
        }
    }));
}

bool SanctuaryCollectionUIBehaviour::BuildBody(const engine::ObjectTemplate& prefab) {
    // Without a body container under the window, the template is laid directly under this object.
    engine::GameObject* container = gameObject().FindChild(UIWindowTable::kWindowBody);
    const engine::ObjectTemplateBuilder::Result built =
        engine::ObjectTemplateBuilder::Build(prefab, container != nullptr ? container : &gameObject());
    // Returns before anything is bound, so page 1 stays empty and a later EnsureBody tries again.
    if (built.malformed || built.root == nullptr) {
        engine::Log::Error("the sanctuary book's body \"", kBodyPrefab, "\" is not a template");
        return false;
    }
    engine::GameObject& root = *built.root;
    Parts::Bind(prevPageButton, root, "prevPageButton");
    Parts::Bind(nextPageButton, root, "nextPageButton");
    Parts::Bind(background, root, "background");
    // The order must match kPageNames: Page1 and Page2 become the shown pair, Page3 and Page4 the
    // fading one.
    engine::Ref<SanctuaryCollectionElementUIBehaviour>* fields[4] = {
        &currentCollectionElementUI1, &currentCollectionElementUI2, &animatedCollectionElementUI1,
        &animatedCollectionElementUI2};
    for (int i = 0; i < 4; ++i) {
        // A page missing from the template leaves its field empty, which is why the loops over the
        // pages test for null.
        if (engine::GameObject* page = Parts::FindPart(root, kPageNames[i]); page != nullptr && !*fields[i]) {
            *fields[i] = BindPage(*page);
        }
    }
    const engine::Ref<SanctuaryCollectionUIBehaviour> self(this);
    // The page buttons are subscribed here and not in Wire because they exist only once the body
    // is laid.
    if (engine::Button* prev = prevPageButton.Get()) {
        m_Subscriptions.push_back(prev->onClick().Subscribe([self] {
            if (SanctuaryCollectionUIBehaviour* book = self.Get()) {
                book->PrevPageButtonClick();
            }
        }));
    }
    if (engine::Button* next = nextPageButton.Get()) {
        m_Subscriptions.push_back(next->onClick().Subscribe([self] {
            if (SanctuaryCollectionUIBehaviour* book = self.Get()) {
                book->NextPageButtonClick();
            }
        }));
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        // The window takes in the body's drawn parts for its own fade.
        window->UpdateVisuals();
    }
    return true;
}

void SanctuaryCollectionUIBehaviour::InitPages() {
    // Page 1 stands for the whole body: while it is unset, nothing counts as laid.
    if (m_PagesInited || !currentCollectionElementUI1) {
        return;
    }
    m_PagesInited = true;
    // Only a curve without keys gets a default: the one for showing rises from 0 to 1, the one for
    // hiding falls from 1 to 0.
    if (pageAnimationAlphaEasyingOn.length() == 0) {
        pageAnimationAlphaEasyingOn = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    }
    if (pageAnimationAlphaEasyingOff.length() == 0) {
        pageAnimationAlphaEasyingOff = engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    }
    // All four are initialised, since the pairs swap roles at each turn and the fading pair of now
    // is the shown pair of the next.
    for (const auto* page : {&currentCollectionElementUI1, &currentCollectionElementUI2, &animatedCollectionElementUI1,
                             &animatedCollectionElementUI2}) {
        if (SanctuaryCollectionElementUIBehaviour* element = page->Get()) {
            element->Initialize(this);
        }
    }
}

engine::Task<bool> SanctuaryCollectionUIBehaviour::EnsureBody() {
    if (currentCollectionElementUI1) {
        InitPages();
        co_return true;
    }
    const engine::Ref<SanctuaryCollectionUIBehaviour> self(this);
    auto load = MainManagerAssetLoaders::LoadPrefabAsync(kBodyPrefab, {}, kBundle);
    const auto prefab = co_await load;
    // The component may have gone during the load, so from here on members are reached through the
    // checked Ref and not through this.
    SanctuaryCollectionUIBehaviour* book = self.Get();
    if (book == nullptr) {
        co_return false;
    }
    // Checked again after the wait: the body may have been laid meanwhile, and a second build
    // would put another one under the window.
    if (!book->currentCollectionElementUI1 && prefab) {
        book->BuildBody(*prefab);
    }
    book->InitPages();
    // The answer rests on page 1 and not on BuildBody's result, so a body laid by another call
    // during the wait counts too.
    co_return static_cast<bool>(book->currentCollectionElementUI1);
}

engine::Task<void> SanctuaryCollectionUIBehaviour::OnStartShow() {
    const engine::Ref<SanctuaryCollectionUIBehaviour> self(this);
    auto body = EnsureBody();
    const bool ready = co_await body;
    SanctuaryCollectionUIBehaviour* book = self.Get();
    if (book == nullptr || !ready) {
        co_return;
    }
    book->collectionDataList = SanctuaryManager::collectionList;
    // The count sets the last spread: 5 animals give (5 - 1) / 2 = 2. With none, -1 / 2 truncates
    // to 0, so the spread number never drops below 0.
    const int count = static_cast<int>(book->collectionDataList.size());
    // The first animal that can be taken decides the spread: index 5 gives 5 / 2 = 2, where it is
    // the right page. If none can be taken, the book stays at the spread it had.
    for (int i = 0; i < count; ++i) {
        if (book->collectionDataList[i]->canCollect()) {
            book->currentPageGroup = i / 2;
            break;
        }
    }
    // A list that shrank since the last opening keeps the book on a spread it has.
    book->currentPageGroup = std::clamp(book->currentPageGroup, 0, std::max(0, (count - 1) / 2));
    // The records may have been rebuilt since the last opening: the spread is filled anew.
    book->lastPageGroup = -1;
    // Makes the coming UpdatePage show the spread at once; UpdatePage clears the flag again, so
    // later turns fade.
    book->isShowAction = true;
    book->UpdatePage();
    // Must follow UpdatePage: while lastPageGroup is still -1, ScrollToAnimal would only store the
    // name again. A requested animal thus wins over the first one that can be taken.
    if (!book->m_PendingAnimal.empty()) {
        const std::string animal = std::exchange(book->m_PendingAnimal, std::string());
        book->ScrollToAnimal(animal);
    }
    // Not awaited, as the pages do not depend on the picture.
    book->LoadBackground();
}

engine::Task<void> SanctuaryCollectionUIBehaviour::LoadBackground() {
    if (!background) {
        co_return;
    }
    // The image is held by its own Ref across the wait, so nothing after it touches the book,
    // which may be gone by then.
    const engine::Ref<engine::Image> picture = background;
    auto load = MainManagerSprites::LoadSpriteBaseAsync(kBackgroundSprite, SanctuaryManager::sanctuaryIconSpriteDir,
                                                        kBundle, false);
    const MainManagerSprites::SpritePtr sprite = co_await load;
    if (engine::Image* image = picture.Get()) {
        // A sprite that failed to load is replaced by the shared null sprite.
        image->SetSprite(sprite != nullptr ? sprite : MainManagerSprites::nullSprite());
    }
}

void SanctuaryCollectionUIBehaviour::UpdatePage() {
    const int g = currentPageGroup;
    const int count = static_cast<int>(collectionDataList.size());
    const auto at = [&](int index) -> Collection* { return index >= 0 && index < count ? collectionDataList[index] : nullptr; };
    // Same spread as last time: only the values are refreshed, without refilling the pages, and a
    // fade still running is ended at its final state.
    if (g == lastPageGroup) {
        isShowAction = false;
        for (const auto* page : {&currentCollectionElementUI1, &currentCollectionElementUI2}) {
            if (SanctuaryCollectionElementUIBehaviour* element = page->Get()) {
                element->UpdateValues();
            }
        }
        ShowAtOnce();
        UpdateButtons();
        return;
    }
    const bool fade = !isShowAction;
    isShowAction = false;
    if (fade) {
        // Swapped before the fill, so the old spread keeps its contents while it fades. If Page1
        // and Page2 show spread 0, a turn fills Page3 and Page4 with spread 1 and fades the first
        // two out.
        std::swap(currentCollectionElementUI1, animatedCollectionElementUI1);
        std::swap(currentCollectionElementUI2, animatedCollectionElementUI2);
    }
    lastPageGroup = g;
    // An odd last spread has no animal for its right page: the page stays empty.
    if (SanctuaryCollectionElementUIBehaviour* left = currentCollectionElementUI1.Get()) {
        // Indexes count from 0 and page numbers from 1: spread 2 holds the animals 4 and 5 on
        // pages 5 and 6. Past the end of the list, at() gives null.
        left->SetCollectionData(at(2 * g), 2 * g + 1);
    }
    if (SanctuaryCollectionElementUIBehaviour* right = currentCollectionElementUI2.Get()) {
        right->SetCollectionData(at(2 * g + 1), 2 * g + 2);
    }
    if (fade) {
        for (const auto* page : {&animatedCollectionElementUI1, &animatedCollectionElementUI2}) {
            // A page already hidden, such as the empty right one of an odd last spread, has
            // nothing to fade out.
            if (SanctuaryCollectionElementUIBehaviour* element = page->Get();
                element != nullptr && element->gameObject().activeSelf()) {
                element->AnimateHide(pageAnimationAlphaEasyingOff, pageAnimationDuration);
            }
        }
        for (const auto* page : {&currentCollectionElementUI1, &currentCollectionElementUI2}) {
            if (SanctuaryCollectionElementUIBehaviour* element = page->Get()) {
                // Read right after SetCollectionData, which is not awaited, so that method must
                // store the animal before it first suspends.
                if (element->collectionData() != nullptr) {
                    element->alpha(0.0f);
                    element->AnimateShow(pageAnimationAlphaEasyingOn, pageAnimationDuration);
                } else {
                    element->alpha(0.0f);
                    Reveal(element, false);
                }
            }
        }
    } else {
        ShowAtOnce();
    }
    UpdateButtons();
}

void SanctuaryCollectionUIBehaviour::ShowAtOnce() {
    for (const auto* page : {&animatedCollectionElementUI1, &animatedCollectionElementUI2}) {
        if (SanctuaryCollectionElementUIBehaviour* element = page->Get()) {
            // The fade is stopped before alpha is set; a routine still running would overwrite the
            // value.
            element->StopFade();
            element->alpha(0.0f);
            Reveal(element, false);
        }
    }
    for (const auto* page : {&currentCollectionElementUI1, &currentCollectionElementUI2}) {
        if (SanctuaryCollectionElementUIBehaviour* element = page->Get()) {
            element->StopFade();
            const bool has = element->collectionData() != nullptr;
            element->alpha(has ? 1.0f : 0.0f);
            Reveal(element, has);
        }
    }
}

void SanctuaryCollectionUIBehaviour::UpdateButtons() {
    const int g = currentPageGroup;
    const int count = static_cast<int>(collectionDataList.size());
    Reveal(prevPageButton.Get(), g > 0);
    // There is a next spread when its left animal exists: on spread 1, 5 animals give 4 < 5 and
    // show the button, while 4 animals give 4 < 4 and hide it.
    Reveal(nextPageButton.Get(), g >= 0 && 2 * (g + 1) < count);
}

void SanctuaryCollectionUIBehaviour::PrevPageButtonClick() {
    if (currentPageGroup <= 0) {
        return;
    }
    --currentPageGroup;
    UpdatePage();
}

void SanctuaryCollectionUIBehaviour::NextPageButtonClick() {
    // The same bound as in UpdateButtons, checked again so that a call from elsewhere cannot run
    // past the last spread.
    if (2 * (currentPageGroup + 1) >= static_cast<int>(collectionDataList.size())) {
        return;
    }
    ++currentPageGroup;
    UpdatePage();
}

void SanctuaryCollectionUIBehaviour::ScrollToAnimal(const std::string& id) {
    // True only until the first fill, since OnStartShow resets the number and calls UpdatePage
    // without a wait in between.
    if (lastPageGroup < 0) {
        // The book is still being laid out: it turns there once filled.
        m_PendingAnimal = id;
        return;
    }
    for (std::size_t i = 0; i < collectionDataList.size(); ++i) {
        if (collectionDataList[i]->cardSname == id) {
            // Both animals of a spread lead to the same number: indexes 2 and 3 give spread 1. If
            // that spread is already shown, UpdatePage just refreshes it.
            currentPageGroup = static_cast<int>(i) / 2;
            UpdatePage();
            return;
        }
    }
}
