#include "src/bank/RubyApproveBehaviour.h"

#include <utility>

#include "src/core/NotInClient.h"

void RubyApproveBehaviour::BindCreateFlyingText() {
    NotInClient::Reached("RubyApproveBehaviour::BindCreateFlyingText");
}

void RubyApproveBehaviour::Initialize(std::function<void()> onSecond, std::function<bool()> skip,
                                      std::function<void()> onFirst) {
    NotInClient::Reached("RubyApproveBehaviour::Initialize");
    onSecondClick = std::move(onSecond);
    skipTest = std::move(skip);
    onFirstClick = std::move(onFirst);
}

void RubyApproveBehaviour::ResetState() { NotInClient::Reached("RubyApproveBehaviour::ResetState"); }
