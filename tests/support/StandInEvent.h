#pragma once

// The stand-in's running event asked for as the pier's load asks for it, and
// read into the shown record as the pier reads it: for the tests that start
// from the stand-in's own board. Header-only, as StandInClient.h.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/net/api/WWWManager.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/StandInClient.h"

namespace testsupport {

// The stand-in's event reply; none when it did not come within `maxFrames`.
inline std::optional<engine::JSONNode> StandInEventReply(FrameHarness& harness, int maxFrames = 3000) {
    std::optional<engine::JSONNode> answer;
    WWWManager::Singleton().CoopEvent_Get([&answer](const engine::JSONNode& reply) { answer = reply; });
    StandInClient::StepUntil(harness, [&answer] { return answer.has_value(); }, maxFrames);
    return answer;
}

// The reply made the shown record; a fatal failure when none came (callers
// wrap it in ASSERT_NO_FATAL_FAILURE).
inline void LoadStandInEvent(FrameHarness& harness, int maxFrames = 3000) {
    const std::optional<engine::JSONNode> reply = StandInEventReply(harness, maxFrames);
    ASSERT_TRUE(reply.has_value()) << "the stand-in's event reply came";
    CoopEventBehaviour::data = std::make_shared<CoopEventBehaviour::Data>(*reply, false);
}

}  // namespace testsupport
