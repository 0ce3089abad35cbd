/*
 * Builds the framed panel that the storybook windows share, placing the ribbon and title from its
 * top edge and handing the title back through the reference parameter.
 */
#include "src/outmap/storybook/StorybookLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIWindowTable.h"

engine::GameObject& StorybookLook::RibbonPanel(BaseUIBehaviour& window, const char* name, engine::Vector2 size,
                                               engine::Ref<engine::Text>& title, int titleSize) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& frame = BuiltInLook::Panel(body != nullptr ? *body : window.gameObject(), name, {0.0f, 0.0f}, size);
    // Positions count from the panel's centre: at 900 high, top is 450, so the 120 high ribbon
    // centred at 390 just reaches the edge.
    const float top = size.y * 0.5f;
    BuiltInLook::SetIcon(BuiltInLook::Image(frame, "Ribbon", {0.0f, top - 60.0f}, {760.0f, 120.0f}, kWhite),
                         "storybook_window_ribbon");
    title = BuiltInLook::AddText(frame, "Title", {0.0f, top - 56.0f}, {640.0f, 80.0f}, titleSize, kRibbonInk);
    return frame;
}
