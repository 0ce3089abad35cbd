#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/BuiltInLook.h"

class BaseUIBehaviour;
class CoopUnlockedUIBehaviour;

// What the co-op window builds its look from when the scene brings no art:
// the title, the row of tab buttons with their badges, the loading picture,
// and the seven panels (the co-op's header, members and buttons; the cups
// per league; the later tabs' captions).
class CoopUnlockedWindowLook : public BuiltInLook {
public:
    static constexpr engine::Vector2 kPanelSize{1560.0f, 940.0f};
    static constexpr engine::Vector2 kTabSize{236.0f, 84.0f};
    static constexpr engine::Vector2 kMemberListView{1440.0f, 336.0f};
    static constexpr engine::Vector2 kMemberRowSize{1440.0f, 112.0f};
    static constexpr engine::Vector2 kTrophyListView{1200.0f, 480.0f};
    static constexpr engine::Vector2 kTrophyRowSize{1200.0f, 120.0f};
    static constexpr engine::Color kTab{0.80f, 0.64f, 0.40f, 1.0f};
    static constexpr engine::Color kTabSelected{0.99f, 0.76f, 0.30f, 1.0f};
    static constexpr engine::Color kBlue{0.24f, 0.52f, 0.84f, 1.0f};
    static constexpr engine::Color kRed{0.86f, 0.30f, 0.24f, 1.0f};
    static constexpr engine::Color kOwnRow{0.55f, 0.40f, 0.22f, 1.0f};
    // Where the tabs' content starts, under the tab row.
    static constexpr float kContentTop = 260.0f;

    static void Build(BaseUIBehaviour& window, CoopUnlockedUIBehaviour& coop);

    // The left of a member row of type Row (here and on the co-op's card):
    // its paper and the player's own, the avatar in its two frames and the
    // level star; the caller adds the rest.
    template <typename Row>
    static Row& MemberRowStart(engine::GameObject& holder, engine::Vector2 size) {
        engine::GameObject* root = holder.CreateChild("Member");
        engine::RectTransform* rect = Place(*root, {0.0f, 1.0f}, {0.0f, 0.0f}, size);
        auto* row = root->AddComponent<Row>();
        row->elementRectTransform = rect;
        const engine::Vector2 paper{size.x - 20.0f, size.y - 12.0f};
        row->defaultBackground = &Image(*root, "Paper", {0.0f, 0.0f}, paper, kPaper)->gameObject();
        row->myBackground = &Image(*root, "MyPaper", {0.0f, 0.0f}, paper, kOwnRow)->gameObject();
        const float left = -size.x * 0.5f;
        row->defaultAvatarOverlay =
            &Image(*root, "AvatarFrame", {left + 70.0f, 0.0f}, {92.0f, 92.0f}, kTitleInk)->gameObject();
        row->myAvatarOverlay =
            &Image(*root, "MyAvatarFrame", {left + 70.0f, 0.0f}, {92.0f, 92.0f}, kGreen)->gameObject();
        engine::GameObject* avatar = root->CreateChild("Avatar");
        Place(*avatar, {left + 70.0f, 0.0f}, {82.0f, 82.0f});
        row->icon = avatar->AddComponent<engine::RawImage>();
        engine::Image* star =
            Image(*root, "LevelStar", {left + 170.0f, 0.0f}, {60.0f, 60.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
        SetIcon(star, "hud_level");
        row->levelText = AddText(star->gameObject(), "Level", {0.0f, -2.0f}, {52.0f, 40.0f}, 28, kInk);
        return *row;
    }
};
