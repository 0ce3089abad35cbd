/*
 * Builds and drives the window that lists the storybook's stories. Show opens the registry's
 * window by name; the window's ShowAction then calls OnShow, which stores the story list, gives
 * the scroll list its count and scrolls to the row TargetIndex picks. PreInitialize creates the
 * parts and Initialize subscribes the handlers, and both can be called again without doing that
 * work twice. Hide closes the window through baseUI, so it does nothing until PreInitialize has
 * stored it.
 */
#include "src/outmap/storybook/StorybookListUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/outmap/storybook/StorybookListElementUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/outmap/storybook/StorybookLook.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/WindowPart.h"

namespace {

constexpr engine::Vector2 kSbListPanel{1180.0f, 900.0f};
constexpr engine::Vector2 kSbListView{1040.0f, 680.0f};

}  // namespace

StorybookListUIBehaviour* StorybookListUIBehaviour::Current() {
    return WindowPart<StorybookListUIBehaviour>(&UIManager::storybookListUI);
}

void StorybookListUIBehaviour::Show(bool afterAnotherWindow) {
    UIManager* ui = UIManager::Singleton();
    // The checks come before the curtain flag is touched, so a call that opens nothing leaves
    // block_curtain_hide as it was.
    if (ui == nullptr || !ui->storybookListUI || ui->storybookListUI->isActive()) {
        return;
    }
    if (afterAnotherWindow) {
        MainManager::block_curtain_hide = true;
    }
    ui->Show(ui->storybookListUI->gameObject().name());
}

void StorybookListUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // An empty mainScrollRect means the parts are not built yet. Initialize calls this method
    // again, and the test keeps a second panel from being added.
    if (!mainScrollRect) {
        BuildLook(window);
    }
}

void StorybookListUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject& frame = StorybookLook::RibbonPanel(window, "Panel", kSbListPanel, titleText, 52);
    BuiltInLook::CornerClose(window, frame, kSbListPanel, 40.0f);
    // The view's height is split evenly: 680 over 4 rows gives rows 170 high.
    const float rowHeight = kSbListView.y / static_cast<float>(kRowsInView);
    ScrollRectUIBehaviour& list = BuiltInLook::ScrollList(
        frame, "Stories", {0.0f, -40.0f}, kSbListView, false, {1, kRowsInView},
        [rowHeight](engine::GameObject& holder) {
            return StorybookListElementUIBehaviour::Build(holder, {kSbListView.x, rowHeight});
        });
    list.moveTime = 0.15f;
    mainScrollRect = &list;
    window.UpdateVisuals();
}

void StorybookListUIBehaviour::Initialize(BaseUIBehaviour& window) {
    PreInitialize(window);
    // Without this guard a second call would subscribe again, and one show would run OnShow twice.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("outmap_storybook"));
    const engine::Ref<StorybookListUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (StorybookListUIBehaviour* list = self.Get()) {
                list->Hide();
            }
        }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (StorybookListUIBehaviour* list = self.Get()) {
            list->OnShow();
        }
    }));
    if (ScrollRectUIBehaviour* list = mainScrollRect.Get(); list != nullptr && !list->isInited()) {
        list->Initialize();
    }
}

int StorybookListUIBehaviour::TargetIndex(
    const std::vector<std::shared_ptr<OutmapStorybookBehaviour::StoryData>>& stories) {
    using Story = OutmapStorybookBehaviour::StoryData;
    // The current story has its own pass, so at index 5 it wins over a startable one at index 2.
    // Stories are matched by pointer, so the list must hold the same objects that currentStory
    // returns.
    if (const std::shared_ptr<Story> current = Story::currentStory()) {
        for (std::size_t i = 0; i < stories.size(); ++i) {
            if (stories[i] == current) {
                return static_cast<int>(i);
            }
        }
    }
    for (std::size_t i = 0; i < stories.size(); ++i) {
        if (stories[i] != nullptr && StorybookListElementUIBehaviour::ListState(*stories[i]) == Story::State::FirstInactive) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void StorybookListUIBehaviour::OnShow() {
    mainScrollRectStoryList = OutmapStorybookBehaviour::Info::storiesList();
    // The search name is spent by this opening, even when there is no scroll list to fill.
    searchStoryName.clear();
    ScrollRectUIBehaviour* list = mainScrollRect.Get();
    if (list == nullptr) {
        return;
    }
    if (!list->isInited()) {
        list->Initialize();
    }
    const int count = static_cast<int>(mainScrollRectStoryList.size());
    list->realElementsCount(count);
    const int target = TargetIndex(mainScrollRectStoryList);
    // TargetIndex returns a found index or 0, so this fails only for an empty list, where 0 is not
    // below a count of 0.
    if (target >= 0 && target < count) {
        // From two rows before the first the list runs to the row, in one frame.
        list->InstantSetItemPosition(-2);
        list->MoveToElement(target, true, false, false, true, 1.0f);
    } else {
        list->MoveToElement(0, true, false, false, true, 1.0f);
    }
}

void StorybookListUIBehaviour::Hide() {
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive()) {
        window->Hide();
    }
}
