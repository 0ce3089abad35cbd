#include "src/bank/RubyApproveBehaviour.h"

#include "src/core/NotInClient.h"

void RubyApproveBehaviour::BindCreateFlyingText() {
    NotInClient::Reached("RubyApproveBehaviour::BindCreateFlyingText");
}
