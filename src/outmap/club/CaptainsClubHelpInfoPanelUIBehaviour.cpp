#include "src/outmap/club/CaptainsClubHelpInfoPanelUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/TargetUIBehaviour.h"

namespace ClubHelpParts {

constexpr engine::Color kDotSelected{0.98f, 0.80f, 0.25f, 1.0f};
constexpr engine::Color kDotNormal{0.55f, 0.47f, 0.38f, 1.0f};

int PageCount() {
    return static_cast<int>(CaptainsClubManager::chapterList.size());
}

template <typename T>
void Bind(engine::Ref<T>& field, engine::GameObject& root, const char* name) {
    if (!field) {
        field = BaseWindowPrefabUIBehaviour::PartOf<T>(root, name);
    }
}

}  // namespace ClubHelpParts

void CaptainsClubHelpInfoPanelUIBehaviour::Initialize() {
    engine::GameObject& root = gameObject();
    if (!dotsPanel) {
        dotsPanel = BaseWindowPrefabUIBehaviour::FindPart(root, kDotsName);
    }
    ClubHelpParts::Bind(titleText, root, "Title");
    ClubHelpParts::Bind(descText, root, "Desc");
    ClubHelpParts::Bind(prevButton, root, "PrevButton");
    ClubHelpParts::Bind(nextButton, root, "NextButton");
    dotTargets.clear();
    if (engine::GameObject* dots = dotsPanel.Get()) {
        for (engine::GameObject* dot : dots->children()) {
            TargetUIBehaviour* target = dot->GetComponent<TargetUIBehaviour>();
            if (target == nullptr) {
                if (engine::Image* image = dot->GetComponent<engine::Image>()) {
                    target = BuiltInLook::ColourStates(*dot, *image, ClubHelpParts::kDotNormal,
                                                       ClubHelpParts::kDotSelected);
                }
            }
            if (target != nullptr) {
                dotTargets.emplace_back(target);
            }
        }
    }
    m_Clicks.clear();
    if (engine::Button* prev = prevButton.Get()) {
        m_Clicks.push_back(prev->onClick().Subscribe([this] { PrevChapter(); }));
    }
    if (engine::Button* next = nextButton.Get()) {
        m_Clicks.push_back(next->onClick().Subscribe([this] { NextChapter(); }));
    }
}

void CaptainsClubHelpInfoPanelUIBehaviour::Set() {
    const int pages = ClubHelpParts::PageCount();
    for (std::size_t k = 0; k < dotTargets.size(); ++k) {
        BuiltInLook::SetShown(dotTargets[k].Get(), static_cast<int>(k) < pages);
    }
    ChangeChapter(0);
}

void CaptainsClubHelpInfoPanelUIBehaviour::ChangeChapter(int index) {
    const int pages = ClubHelpParts::PageCount();
    const int i = std::min(std::max(index, 0), pages - 1);
    currentChapterIndex = i;
    BuiltInLook::SetShown(prevButton.Get(), i > 0);
    BuiltInLook::SetShown(nextButton.Get(), i < pages - 1);
    if (i >= 0 && i < pages) {
        const CaptainsClubManager::HelpChapterInfo& page =
            CaptainsClubManager::chapterList[static_cast<std::size_t>(i)];
        BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText(page.localeTitle));
        BuiltInLook::SetText(descText.Get(), LocalizationManager::GetText(page.localeDesc));
    }
    for (std::size_t k = 0; k < dotTargets.size(); ++k) {
        if (TargetUIBehaviour* dot = dotTargets[k].Get()) {
            dot->SetState(static_cast<int>(k) == i ? TargetUIBehaviour::State::Selected
                                                   : TargetUIBehaviour::State::Normal);
        }
    }
}

void CaptainsClubHelpInfoPanelUIBehaviour::PrevChapter() {
    ChangeChapter(currentChapterIndex - 1);
}

void CaptainsClubHelpInfoPanelUIBehaviour::NextChapter() {
    ChangeChapter(currentChapterIndex + 1);
}
