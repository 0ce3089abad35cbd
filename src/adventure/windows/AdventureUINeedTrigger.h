#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/adventure/story/AdventureActionsManager.h"

namespace engine {
class GameObject;
}

namespace Adventures {
class AdventureObject;
}

namespace Adventures::UIComponents {

// The window telling what an object still waits for: per entry the picture
// and name of what it waits on, the count done of the count asked (from
// amountOnStart and the remaining amount) and a check mark once done.
class AdventureUINeedTrigger {
public:
    using Entry = AdventureActionsManager::ActionTrigger;
    struct Row {
        std::string type;
        std::string target;
        int done = 0;
        int asked = 0;
        bool checked = false;
        // What the row reads: the target's name and "done/asked".
        std::string caption;
    };
    static constexpr const char* kObjectName = "AdventureUINeedTrigger";

    static void ResetStaticParams() { state = State{}; }
    // Holds the entries and asks the island's window turn for the window; when
    // it holds entries already (shown or waiting for its turn) it shows the
    // new ones in place.
    static void Set(const std::vector<Entry>& entries, const std::string& header, AdventureObject* origin);
    // The window shows this object: its rows again; another object's: it closes.
    static void TryReshow(AdventureObject& object, const std::vector<Entry>& entries);
    static void Close();
    // Holds entries: shown, or waiting for its turn.
    static bool IsOpen() { return state.open; }
    // On screen (its turn came).
    static bool IsShown() { return state.open && state.shown; }
    static AdventureObject* origin() { return state.origin.Get(); }
    static const std::vector<Row>& rows() { return state.rows; }
    static const std::string& header() { return state.header; }
    // The drawn window under the island's windows; none without the interface.
    static engine::GameObject* root() { return state.root.Get(); }

private:
    static std::vector<Row> RowsOf(const std::vector<Entry>& entries);
    // Builds the drawn window when it opens and puts the rows on it.
    static void Draw();
    struct State {
        bool open = false;
        bool shown = false;
        int requestSerial = 0;
        std::string header;
        std::vector<Row> rows;
        engine::Ref<AdventureObject> origin;
        engine::Ref<engine::GameObject> root;
        std::vector<engine::Subscription> clicks;
    };
    static State state;
};
inline AdventureUINeedTrigger::State AdventureUINeedTrigger::state;

}  // namespace Adventures::UIComponents
