// The client's test programs build scenes without running the client, so each
// registers the client's component types once before its first test, as the
// client's start does for its run.
#include <gtest/gtest.h>

#include "src/core/ClientComponentTypes.h"

namespace {

class ClientComponentTypesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ClientComponentTypes::Register(); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ClientComponentTypesEnvironment);

}  // namespace
