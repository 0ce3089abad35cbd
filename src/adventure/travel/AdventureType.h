#pragma once

namespace Adventures {

// The kind of an island: a campaign island, a timed adventure or a
// competition island. It picks the server controller of the island's loads
// and saves.
enum class AdventureType { Default = 0, TimeLimited = 1, Competition = 2 };

}  // namespace Adventures
