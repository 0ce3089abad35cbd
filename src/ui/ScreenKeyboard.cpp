/*
 * Wraps the platform keyboard and runs a fallback by hit-testing taps against three computed
 * boxes. The on/off switch is shared by all wrappers, while the typed fallback text and the done
 * flag belong to each one.
 */
#include "src/ui/ScreenKeyboard.h"

#include "engine/ui/Image.h"
#include "src/ui/UIManager.h"

ScreenKeyboard::State ScreenKeyboard::state;

namespace {

// Edges count as inside, so neighbouring boxes share a line; OnGUI tests Cancel and Enter only,
// and they do not touch.
bool Inside(const engine::Rect& r, engine::Vector2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

}  // namespace

ScreenKeyboard ScreenKeyboard::Open() { return ScreenKeyboard(); }

ScreenKeyboard::ScreenKeyboard()
    : m_TouchScreenKeyboard(engine::TouchScreenKeyboard::Open("", engine::TouchScreenKeyboard::Type::Default)) {}

bool ScreenKeyboard::visible() { return engine::TouchScreenKeyboard::visible(); }

bool ScreenKeyboard::isDone() const {
    return m_IsDone ||
           (m_TouchScreenKeyboard && m_TouchScreenKeyboard->status() == engine::TouchScreenKeyboard::Status::Done);
}

std::string ScreenKeyboard::text() const { return m_TouchScreenKeyboard ? m_TouchScreenKeyboard->text() : std::string(); }

void ScreenKeyboard::SetIsOnGUIEnabled(bool enabled) {
    m_OnGUIEnabled = enabled;
    // The drawn fallback sits over the whole interface: the debug curtain
    // keeps taps from reaching the windows beneath while it is up.
    if (UIManager* ui = UIManager::Singleton()) {
        if (engine::Image* curtain = ui->curtainDebug.Get()) {
            curtain->SetEnabled(enabled);
        }
    }
}

// The boxes are stacked without gaps and centred: a 1000 x 1000 screen gives w = 800, h = 300, x =
// 100 and tops at 50, 350 and 650, ending at 950.
std::array<engine::Rect, 3> ScreenKeyboard::FallbackLayout(engine::Vector2 screen) {
    const float w = 0.8f * screen.x;
    const float h = 0.3f * screen.y;
    const float x = (screen.x - w) / 2;
    const float y0 = screen.y / 2 - 1.5f * h;
    return {engine::Rect{x, y0, w, h}, engine::Rect{x, y0 + h, w, h}, engine::Rect{x, y0 + 2 * h, w, h}};
}

void ScreenKeyboard::OnGUI(engine::Vector2 screen, std::optional<engine::Vector2> tap, const std::string& typed) {
    if (!m_OnGUIEnabled) {
        return;
    }
    // Added before the tap is handled, so text arriving in the same pass as Enter is kept.
    m_Text += typed;
    if (!tap) {
        return;
    }
    const auto boxes = FallbackLayout(screen);
    if (Inside(boxes[0], *tap)) {
        SetIsOnGUIEnabled(false);
    } else if (Inside(boxes[2], *tap)) {
        m_IsDone = true;
        SetIsOnGUIEnabled(false);
    }
}

void ScreenKeyboard::ResetStaticParams() { state = State{}; }
