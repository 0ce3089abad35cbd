#include "src/features/social/SocialWindowLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/features/social/SocialNeighborElementUIBehaviour.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::Vector2;
using Look = SocialWindowLook;
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

engine::Button* CaptionedButton(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                                engine::Color colour, int fontSize) {
    engine::Button* button = BuiltInLook::TintedButton(parent, name, position, size, colour).button;
    BuiltInLook::AddText(button->gameObject(), "Caption", {0.0f, 0.0f}, {size.x - 20.0f, size.y - 12.0f}, fontSize,
                         kWhite);
    return button;
}

engine::GameObject* NeighbourRow(engine::GameObject& holder) {
    const Vector2 size = Look::kRowSize;
    engine::GameObject* root = holder.CreateChild("Neighbour");
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, size);
    auto* row = root->AddComponent<SocialNeighborElementUIBehaviour>();
    BuiltInLook::Image(*root, "Paper", {0.0f, 0.0f}, {size.x - 20.0f, size.y - 14.0f}, BuiltInLook::kPaper);
    const float left = -size.x * 0.5f;
    engine::Image* frame = BuiltInLook::Image(*root, "AvatarFrame", {left + 100.0f, 0.0f}, {124.0f, 124.0f},
                                              BuiltInLook::kTitleInk);
    engine::GameObject* avatar = frame->gameObject().CreateChild("Avatar");
    BuiltInLook::Place(*avatar, {0.0f, 0.0f}, {112.0f, 112.0f});
    row->avatarImage = avatar->AddComponent<engine::RawImage>();
    row->playerText = BuiltInLook::AddText(*root, "Name", {left + 480.0f, 18.0f}, {560.0f, 60.0f}, 42,
                                           BuiltInLook::kTitleInk);
    engine::Image* star = BuiltInLook::Image(*root, "LevelStar", {left + 250.0f, -36.0f}, {52.0f, 52.0f}, kWhite);
    BuiltInLook::SetIcon(star, "hud_level");
    row->lvlText = BuiltInLook::AddText(*root, "Level", {left + 330.0f, -36.0f}, {100.0f, 50.0f}, 36, BuiltInLook::kInk);
    row->friendTypeImage = BuiltInLook::Image(*root, "FriendType", {left + 170.0f, 48.0f}, {48.0f, 48.0f}, kWhite);
    engine::Image* help = BuiltInLook::Image(*root, "NeedHelp", {left + 820.0f, 0.0f}, {70.0f, 70.0f}, kWhite);
    BuiltInLook::SetIcon(help, "ui_need_help_mark");
    row->needHelpMark = &help->gameObject();
    row->removeButton = CaptionedButton(*root, "RemoveButton", {size.x * 0.5f - 420.0f, 0.0f}, {96.0f, 96.0f},
                                        Look::kRemove, 48);
    BuiltInLook::SetText(row->removeButton->gameObject().GetComponentInChildren<engine::Text>(true), "X");
    row->visitButton = CaptionedButton(*root, "VisitButton", {size.x * 0.5f - 170.0f, 0.0f}, {260.0f, 100.0f},
                                       BuiltInLook::kGreen, 38);
    return root;
}

ScrollRectUIBehaviour& List(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* listObject = parent.CreateChild(name);
    BuiltInLook::Place(*listObject, {0.0f, -110.0f}, Look::kListView);
    // Transparent, to take the drags between the rows; rows scrolled out of
    // the view are cut at its edges.
    listObject->AddComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    listObject->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = listObject->CreateChild("Content");
    BuiltInLook::Place(*content, {0.0f, 0.0f}, Look::kListView);
    auto* list = listObject->AddComponent<ScrollRectUIBehaviour>();
    list->fill = ScrollRectUIBehaviour::Fill::Vertical;
    list->contentRectTransform = engine::RectTransform::Of(*content);
    list->scrollRectTransform = engine::RectTransform::Of(*listObject);
    list->sensitivity = {0.0f, 1.0f};
    list->inertia = 0.1f;
    list->elasticityTime = 0.2f;
    list->elementsCount = {1, 4};
    list->elementPrefab = NeighbourRow;
    return *list;
}

}  // namespace

void SocialWindowLook::Build(BaseUIBehaviour& window, SocialUIBehaviour& social) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    const Vector2 size = kPanelSize;
    engine::GameObject& panel = Panel(parent, "Panel", {0.0f, 0.0f}, size);
    social.titleText = AddText(panel, "Title", {0.0f, size.y * 0.5f - 60.0f}, {900.0f, 80.0f}, 56, kTitleInk);
    social.neighborsButton = CaptionedButton(panel, "NeighborsTab", {-560.0f, size.y * 0.5f - 160.0f},
                                             {300.0f, 84.0f}, kTab, 34);
    social.friendCountText = AddText(panel, "FriendCount", {480.0f, size.y * 0.5f - 160.0f}, {520.0f, 60.0f}, 34,
                                     kInk);
    engine::GameObject* neighbours = panel.CreateChild("NeighborsPanel");
    Place(*neighbours, {0.0f, 0.0f}, size);
    social.neighborsPanel = neighbours;
    social.neighboursScrollRect = &List(*neighbours, "Neighbours");
}
