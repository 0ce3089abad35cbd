// The row the list makes for a line. Until the rows of every kind come, a
// line is drawn plainly: its author, its text and its age, all as typed.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

namespace {

using Look = BuiltInLook;

constexpr float kRowHeight = 130.0f;
constexpr float kNoteHeight = 80.0f;
constexpr engine::Color kOwnPaper{0.80f, 0.92f, 0.72f, 1.0f};
constexpr engine::Color kNotePaper{0.98f, 0.88f, 0.55f, 1.0f};

class PlainChatRow : public CoopChatUIBehaviour::ChatRow {
public:
    void Initialize(const CoopChatUIBehaviour::Data& line) override {
        m_Line = line;
        engine::GameObject& row = gameObject();
        const bool own = line.uid == WWWRequestManager::myUID;
        const float height = line.isCoopEvent ? kNoteHeight : kRowHeight;
        auto* element = row.AddComponent<engine::LayoutElement>();
        element->SetPreferredHeight(height);
        element->SetMinHeight(height);
        engine::Image* paper = row.AddComponent<engine::Image>();
        paper->SetColor(line.isCoopEvent ? kNotePaper : own ? kOwnPaper : Look::kPaper);
        paper->SetRaycastTarget(false);
        engine::GameObject* panel = row.CreateChild("MainPanel");
        m_Panel = panel->AddComponent<engine::RectTransform>();
        m_Panel->SetAnchorMin({0, 0});
        m_Panel->SetAnchorMax({1, 1});
        m_Panel->SetSizeDelta({0, 0});
        const auto text = [&](const char* name, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                              int fontSize, engine::TextAnchor alignment, const std::string& value) {
            engine::Text* t = Look::AddText(*panel, name, position, size, fontSize, Look::kInk);
            engine::RectTransform* rt = engine::RectTransform::Of(t->gameObject());
            rt->SetAnchorMin(anchor);
            rt->SetAnchorMax(anchor);
            t->SetAlignment(alignment);
            // Other players' words and names are drawn as typed, never as markup.
            t->SetSupportRichText(false);
            t->SetText(value);
            return t;
        };
        if (line.isCoopEvent) {
            text("EventText", {0.5f, 0.5f}, {0, 0}, {1200, 60}, 36, engine::TextAnchor::MiddleCenter, line.message);
            return;
        }
        const std::string name = CoopChatUIBehaviour::Data::DisplayName(line.player_name);
        text("Name", {0.0f, 1.0f}, {300, -30}, {560, 44}, 34, engine::TextAnchor::MiddleLeft, name);
        text("Role", {1.0f, 1.0f}, {-420, -30}, {300, 40}, 28, engine::TextAnchor::MiddleRight, line.membership_type);
        const int age = std::max(1, static_cast<int>(std::ceil(TimeManager::currentTime() - line.ts)));
        text("Time", {1.0f, 1.0f}, {-130, -30}, {220, 40}, 28, engine::TextAnchor::MiddleRight,
             LocalizationManager::GetText("COOP_CHAT_WINDOW_NODE_TIME_TEXT", AgeText(age)));
        text("Message", {0.0f, 0.0f}, {640, 42}, {1240, 64}, 38, engine::TextAnchor::MiddleLeft, line.message);
    }
    const CoopChatUIBehaviour::Data& data() const override { return m_Line; }
    engine::RectTransform* MainPanel() const override { return m_Panel.Get(); }

private:
    static std::string AgeText(int seconds) {
        const int minutes = std::max(1, seconds / 60);
        if (seconds >= 86400) {
            return std::to_string(seconds / 86400) + LocalizationManager::GetText("TIME_DAYS");
        }
        if (minutes >= 60) {
            return std::to_string(minutes / 60) + LocalizationManager::GetText("TIME_HOUR");
        }
        return std::to_string(minutes) + LocalizationManager::GetText("TIME_MINUTE");
    }

    CoopChatUIBehaviour::Data m_Line;
    engine::Ref<engine::RectTransform> m_Panel;
};

}  // namespace

CoopChatUIBehaviour::ChatRow& CoopChatUIBehaviour::MakeRow(engine::GameObject& row, const Data&, bool) {
    return *row.AddComponent<PlainChatRow>();
}
