/*
 * Shows a window listing, row by row, what one object still waits for. Set turns the entries into
 * rows, keeps them in the static state and hands the UI manager a callback that draws when the
 * window's turn comes. TryReshow refreshes the rows or closes the window, and Close empties the
 * state. Draw reads only that state, so the state has to be changed before Draw is called. There,
 * open means entries are held, shown means the turn has come, and requestSerial ties a waiting
 * callback to its request.
 */
#include "src/adventure/windows/AdventureUINeedTrigger.h"

#include <algorithm>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureWindowLook.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"

namespace Adventures::UIComponents {

namespace {
namespace need_look {
constexpr engine::Color kPanel{0.14f, 0.20f, 0.26f, 0.96f};
constexpr engine::Color kRowWaiting{0.30f, 0.34f, 0.44f, 1.f};
constexpr engine::Color kRowDone{0.26f, 0.46f, 0.30f, 1.f};
constexpr engine::Color kText{0.96f, 0.96f, 0.92f, 1.f};
constexpr engine::Color kCheck{0.55f, 0.95f, 0.45f, 1.f};
constexpr engine::Vector2 kRowSize{600.f, 86.f};
// Rows are 86 high, so this step leaves a gap of 14 between them.
constexpr float kRowStep = 100.f;
constexpr float kPanelWidth = 720.f;
constexpr float kHeaderRoom = 150.f;
}  // namespace need_look

// The name a player knows the awaited thing by: its template's label (a
// text key, or the name itself), else its id.
std::string TargetName(const std::string& target) {
    if (const AdventureObjectTemplate* found = AdventureMapObjectsManager::GetTemplateByID(target)) {
        if (!found->label.empty()) {
            const std::string text = LocalizationManager::GetText(found->label, true, true);
            return text.empty() ? found->label : text;
        }
    }
    return target;
}

// The picture of the awaited thing: its own icon, else the look of its
// template's first state; none when neither is found.
std::shared_ptr<const engine::Sprite> TargetIcon(const std::string& target) {
    if (auto icon = AdventureBundleManager::GetIcon(target, "")) {
        return icon;
    }
    if (const AdventureObjectTemplate* found = AdventureMapObjectsManager::GetTemplateByID(target)) {
        const std::string sprite = found->GetStateNode(found->firstStateID)["sprite"].Value();
        // A state without a sprite name also ends in null; Draw then leaves out the picture and
        // keeps the caption in its place.
        if (!sprite.empty()) {
            return AdventureBundleManager::GetIcon(sprite, "");
        }
    }
    return nullptr;
}

}  // namespace

std::vector<AdventureUINeedTrigger::Row> AdventureUINeedTrigger::RowsOf(const std::vector<Entry>& entries) {
    std::vector<Row> rows;
    for (const Entry& entry : entries) {
        const int asked = std::max(0, entry.amountOnStart);
        // Keeping asked at zero or more keeps the clamp's range valid. With 5 asked and 2
        // remaining the row reads 3/5; 7 remaining gives 0/5, and -1 gives 5/5. The check mark
        // follows the remaining amount alone, so 0 asked with 3 remaining reads 0/0 unchecked.
        const int done = std::clamp(asked - entry.amount, 0, asked);
        rows.push_back({entry.type, entry.target, done, asked, entry.amount < 1,
                        TargetName(entry.target) + "  " + std::to_string(done) + "/" + std::to_string(asked)});
    }
    return rows;
}

void AdventureUINeedTrigger::Draw() {
    namespace look = need_look;
    // Each drawing starts from nothing: the former window and its click subscriptions go first, so
    // redraws don't pile up windows or handlers.
    if (engine::GameObject* old = state.root.Get()) {
        engine::Object::Destroy(old);
        state.root = nullptr;
    }
    state.clicks.clear();
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    engine::GameObject* parent = ui != nullptr ? ui->windowsRoot.Get() : nullptr;
    // Without a windows root nothing is drawn, but open, shown and the rows stay set, so IsShown
    // can be true while root() returns null.
    if (parent == nullptr) {
        return;
    }
    engine::GameObject* root = parent->CreateChild(kObjectName);
    BuiltInLook::Stretch(*root);
    // The dimmed screen takes the taps meant for the island beneath, and closes the window.
    engine::Button* curtain = BuiltInLook::Button(*root, "Curtain", {0.f, 0.f}, {4000.f, 4000.f}, AdventureWindowLook::kCurtain);
    state.clicks.push_back(curtain->onClick().Subscribe([] { Close(); }));
    // Two rows give 150 + 200 + 40 = 390, so top is 195; the first row's centre falls at 195 - 150
    // - 43 = 2 and the second's at -98.
    const float height = look::kHeaderRoom + look::kRowStep * static_cast<float>(state.rows.size()) + 40.f;
    engine::GameObject* panel = AdventureWindowLook::AddPanel(*root, {look::kPanelWidth, height}, look::kPanel);
    const float top = height / 2.f;
    BuiltInLook::SetText(BuiltInLook::AddText(*panel, "Header", {0.f, top - 60.f}, {look::kPanelWidth - 160.f, 70.f},
                                              44, AdventureWindowLook::kHeader),
                         state.header);
    for (std::size_t i = 0; i < state.rows.size(); ++i) {
        const Row& row = state.rows[i];
        const float y = top - look::kHeaderRoom - look::kRowStep * static_cast<float>(i) - look::kRowSize.y / 2.f;
        engine::Image* back = BuiltInLook::Image(*panel, "Need" + std::to_string(i), {0.f, y}, look::kRowSize,
                                                 row.checked ? look::kRowDone : look::kRowWaiting);
        engine::GameObject& rowObject = back->gameObject();
        const float left = -look::kRowSize.x / 2.f;
        if (auto icon = TargetIcon(row.target)) {
            engine::Image* picture = BuiltInLook::Image(rowObject, "Icon", {left + 50.f, 0.f}, {70.f, 70.f},
                                                        {1.f, 1.f, 1.f, 1.f});
            picture->SetSprite(icon);
        }
        BuiltInLook::SetText(BuiltInLook::AddText(rowObject, "Count", {20.f, 0.f}, {look::kRowSize.x - 180.f, 60.f},
                                                  34, look::kText),
                             row.caption);
        if (row.checked) {
            BuiltInLook::SetText(BuiltInLook::AddText(rowObject, "Check", {look::kRowSize.x / 2.f - 45.f, 0.f},
                                                      {60.f, 60.f}, 44, look::kCheck),
                                 "\xE2\x9C\x93");
        }
    }
    AdventureWindowLook::AddCornerCross(*panel, {look::kPanelWidth, height}, state.clicks, [] { Close(); });
    state.root = root;
}

void AdventureUINeedTrigger::Set(const std::vector<Entry>& entries, const std::string& header,
                                 AdventureObject* origin) {
    // Read before open is set, to tell a new request from a held one. A second Set before the turn
    // comes queues nothing more: the waiting callback reads the state, so it draws the newest
    // entries.
    const bool held = state.open;
    state.open = true;
    state.header = header;
    state.rows = RowsOf(entries);
    state.origin = engine::Ref<AdventureObject>(origin);
    if (held) {
        if (state.shown) {
            Draw();
        }
        return;
    }
    // The open flag alone can't tell requests apart. After Set (1), Close (2) and Set (3), the
    // first callback finds open true again, but its 1 no longer matches 3.
    const int request = ++state.requestSerial;
    auto show = [request] {
        // Closed meanwhile, or its object gone: nothing to show.
        if (!state.open || request != state.requestSerial || state.shown) {
            return false;
        }
        // A null origin passed to Set ends here too. Close is needed besides returning false: if
        // open stayed true, the next Set would count the window as held and never ask for a turn.
        if (state.origin.Get() == nullptr) {
            Close();
            return false;
        }
        state.shown = true;
        Draw();
        return true;
    };
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    if (ui == nullptr) {
        show();
        return;
    }
    ui->ShowWindow(std::move(show));
}

void AdventureUINeedTrigger::TryReshow(AdventureObject& object, const std::vector<Entry>& entries) {
    if (!state.open) {
        return;
    }
    // Another object's window, or one whose object now waits for nothing
    // (a tap on it would open none), closes.
    if (state.origin.Get() != &object || entries.empty()) {
        Close();
        return;
    }
    // Header and origin stay as they were. A window still waiting just gets the new rows and draws
    // them when its turn comes.
    state.rows = RowsOf(entries);
    if (state.shown) {
        Draw();
    }
}

void AdventureUINeedTrigger::Close() {
    if (engine::GameObject* root = state.root.Get()) {
        engine::Object::Destroy(root);
    }
    // A request still waiting for its turn finds a later number and passes.
    const int serial = state.requestSerial + 1;
    state = State{};
    // The reset has put the counter back to zero. Left there, the next Set would take 1 again and
    // match an old callback still holding 1.
    state.requestSerial = serial;
}

}  // namespace Adventures::UIComponents
