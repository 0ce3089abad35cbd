/*
 * Stores scripted behaviour and fixed answers in two maps keyed by normalised route, both guarded
 * by one mutex. Take turns the first matching script into a step for one request and advances that
 * script's counters, so calling it twice uses the script twice. AnswerFor only reads, and an
 * answer stays until it is replaced or cleared.
 */
#include "tools/testserver/lib/ScriptBook.h"

namespace testserver {

// "Map/update/" and "Map/update" become one key. A lone "/" is kept, so the root route does not
// turn into an empty key.
std::string ScriptBook::Normalize(std::string route) {
    while (route.size() > 1 && route.back() == '/') route.pop_back();
    return route;
}

void ScriptBook::Script(const std::string& routeText, Behaviour behaviour) {
    const std::string route = Normalize(routeText);
    std::lock_guard lock(mutex_);
    // Zero uses means no script, so this is how a test removes one.
    if (behaviour.times == 0) {
        scripts_.erase(route);
        return;
    }
    // Scripting a route again replaces the old entry and starts both counters at zero.
    scripts_[route] = Entry{std::move(behaviour), 0, 0};
}

void ScriptBook::SetAnswer(const std::string& route, std::string body) {
    std::lock_guard lock(mutex_);
    answers_[Normalize(route)] = std::move(body);
}

void ScriptBook::Clear() {
    std::lock_guard lock(mutex_);
    scripts_.clear();
    answers_.clear();
}

std::optional<ScriptStep> ScriptBook::Take(const std::vector<std::string>& routes) {
    std::lock_guard lock(mutex_);
    for (const auto& route : routes) {
        const auto it = scripts_.find(Normalize(route));
        if (it == scripts_.end()) continue;
        Entry& entry = it->second;
        const Behaviour& b = entry.behaviour;

        ScriptStep step;
        step.delayMs = b.delayMs;
        step.hold = b.hold;
        step.route = it->first;
        bool faulty = b.drop || b.dropAfterExecuting || b.malformed || b.tooDeep || b.wrongTypes || b.corrupt || b.refused || b.status != 0;
        if (b.failuresBeforeSuccess > 0) {
            // With failuresBeforeSuccess at 2, the first two takes are faulty and later ones are
            // not. Those later steps still carry the script's delay, hold and body.
            faulty = faulty && entry.failures < b.failuresBeforeSuccess;
            if (faulty) ++entry.failures;
        }
        if (faulty) {
            // When several faults are set, the first in this order wins. Status comes last and
            // also catches a bare refusal, which is sorted out below.
            step.fault = b.drop                 ? ScriptStep::Fault::Drop
                         : b.dropAfterExecuting ? ScriptStep::Fault::DropAfterExecuting
                         : b.malformed  ? ScriptStep::Fault::Malformed
                         : b.tooDeep    ? ScriptStep::Fault::TooDeep
                         : b.wrongTypes ? ScriptStep::Fault::WrongTypes
                         : b.corrupt    ? ScriptStep::Fault::Corrupt
                                        : ScriptStep::Fault::Status;
            step.status = b.status;
        }
        step.body = b.body;
        // A refusal is an answer, not a fault of the transfer; it counts
        // against failuresBeforeSuccess like the faults do.
        if (faulty && b.refused && step.fault == ScriptStep::Fault::Status && b.status == 0) {
            step.fault = ScriptStep::Fault::None;
            step.body = kRefusedAnswer;
        }
        // With times at 3, the third take removes the script; a negative count never runs out. The
        // erase must come last, since `b` and `entry` refer into the erased element, while the
        // step holds its own copies.
        if (b.times > 0 && ++entry.uses >= b.times) scripts_.erase(it);
        return step;
    }
    return std::nullopt;
}

std::optional<std::string> ScriptBook::AnswerFor(const std::vector<std::string>& routes) const {
    std::lock_guard lock(mutex_);
    for (const auto& route : routes) {
        const auto it = answers_.find(Normalize(route));
        if (it != answers_.end()) return it->second;
    }
    return std::nullopt;
}

}  // namespace testserver
