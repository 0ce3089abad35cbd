#include "src/features/tutorial/TutorialArrowUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/core/NotInClient.h"

void TutorialArrowUIBehaviour::ShowMap(engine::GameObject* target, Side side, bool center, int repeats,
                                       Pointer pointer, float delay) {
    NotInClient::Reached("TutorialArrowUIBehaviour::ShowMap");
    mapRequests.push_back({engine::Ref<engine::GameObject>(target), side, center, repeats, pointer, delay});
}

void TutorialArrowUIBehaviour::ShowUI(engine::RectTransform* target, Side side, int repeats, Pointer pointer,
                                      float delay) {
    NotInClient::Reached("TutorialArrowUIBehaviour::ShowUI");
    uiRequests.push_back({engine::Ref<engine::RectTransform>(target), side, repeats, pointer, delay});
    isShown = true;
}

void TutorialArrowUIBehaviour::Hide() {
    ++hides;
    isShown = false;
}
