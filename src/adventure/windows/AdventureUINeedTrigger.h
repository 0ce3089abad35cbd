#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "src/adventure/story/AdventureActionsManager.h"

namespace Adventures {
class AdventureObject;
}

namespace Adventures::UIComponents {

// The window telling what an object still waits for: per entry the count
// done of the count asked (from amountOnStart and the remaining amount).
class AdventureUINeedTrigger {
public:
    using Entry = AdventureActionsManager::ActionTrigger;
    struct Row {
        std::string type;
        std::string target;
        int done = 0;
        int asked = 0;
    };

    static void ResetStaticParams() { state = State{}; }
    static void Set(const std::vector<Entry>& entries, const std::string& header, AdventureObject* origin);
    // The window shows this object: its rows again; another object's: it closes.
    static void TryReshow(AdventureObject& object, const std::vector<Entry>& entries);
    static void Close();
    static bool IsOpen() { return state.open; }
    static AdventureObject* origin() { return state.origin.Get(); }
    static const std::vector<Row>& rows() { return state.rows; }
    static const std::string& header() { return state.header; }

private:
    static std::vector<Row> RowsOf(const std::vector<Entry>& entries);
    struct State {
        bool open = false;
        std::string header;
        std::vector<Row> rows;
        engine::Ref<AdventureObject> origin;
    };
    static State state;
};
inline AdventureUINeedTrigger::State AdventureUINeedTrigger::state;

}  // namespace Adventures::UIComponents
