/*
 * Checks what an Emit does when the set of handlers changes around it or beneath it. Each handler
 * leaves a mark in a counter or a string list, and the test compares those marks after Emit
 * returns. The tokens from Subscribe are held in named variables because a handler stays connected
 * just as long as its token lives. Several handlers unsubscribe, subscribe or destroy the event
 * while the Emit that called them is still running.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::Subscription;
using testing::ElementsAre;

TEST(Event, HandlersRunInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    auto a =
        event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    auto b =
        event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Emit(1, "x");
    EXPECT_THAT(calls, ElementsAre("a1x", "b1x"));
    EXPECT_EQ(event.HandlerCount(), 2u);
}

TEST(Event, HandlerThatUnsubscribesItselfMidCallIsNotCalledAgain) {
    Event<> event;
    int selfCalls = 0, otherCalls = 0;
    // Declared ahead of Subscribe so that the lambda can capture it by reference; the token is
    // assigned before the first Emit runs the handler.
    Subscription self;
    self = event.Subscribe([&] {
        ++selfCalls;
        self.Unsubscribe();
    });
    auto other = event.Subscribe([&] { ++otherCalls; });
    event.Emit();
    event.Emit();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 2) << "handlers after the one that left still run";
}

TEST(Event, HandlerRemovedByAnEarlierOneIsSkippedInTheSameEmit) {
    Event<> event;
    std::vector<std::string> calls;
    Subscription later;
    auto first = event.Subscribe([&] {
        calls.push_back("first");
        later.Unsubscribe();
    });
    later = event.Subscribe([&] { calls.push_back("later"); });
    event.Emit();
    EXPECT_THAT(calls, ElementsAre("first"));
}

TEST(Event, HandlerSubscribedMidCallRunsFromTheNextEmit) {
    Event<> event;
    std::vector<std::string> calls;
    std::vector<Subscription> added;
    auto adder = event.Subscribe([&] {
        calls.push_back("adder");
        // Without this guard each Emit would subscribe one more handler, and the exact lists below
        // would not hold.
        if (added.empty()) {
            added.push_back(event.Subscribe([&] { calls.push_back("added"); }));
        }
    });
    event.Emit();
    EXPECT_THAT(calls, ElementsAre("adder"));
    event.Emit();
    EXPECT_THAT(calls, ElementsAre("adder", "adder", "added"));
}

TEST(Event, TokensDisconnectWhenDestroyedAndMayOutliveTheEvent) {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    {
        auto scoped = event->Subscribe([&] { ++calls; });
        event->Emit();
    }
    // The token died with the scope above, so this Emit finds no handler and calls stays at 1.
    event->Emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event->HandlerCount(), 0u);

    Subscription outliving = event->Subscribe([&] { ++calls; });
    event.reset();
    EXPECT_FALSE(outliving.IsConnected());
    outliving.Unsubscribe();  // harmless
}

TEST(Event, HandlerMayDestroyTheEventItIsCalledFrom) {
    auto event = std::make_unique<Event<>>();
    std::vector<std::string> calls;
    auto killer = event->Subscribe([&] {
        calls.push_back("killer");
        // Frees the event with its own Emit still on the stack: Emit may not touch the event's
        // members once this handler returns.
        event.reset();
    });
    auto next = event->Subscribe([&] { calls.push_back("next"); });
    event->Emit();
    EXPECT_THAT(calls, ElementsAre("killer"));
}
