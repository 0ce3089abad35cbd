#include "src/features/tutorial/TutorialArrowUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "src/core/NotInClient.h"

void TutorialArrowUIBehaviour::ShowMap(engine::GameObject* target, Side side, bool center, int repeats,
                                       Pointer pointer, float delay) {
    NotInClient::Reached("TutorialArrowUIBehaviour::ShowMap");
    mapRequests.push_back({engine::Ref<engine::GameObject>(target), side, center, repeats, pointer, delay});
}
