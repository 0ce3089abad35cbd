#pragma once

// Small helpers that several of the social windows need alike. They are kept
// here once, rather than as a copy in each source, so the copies cannot drift
// apart, and so that sources compiled together do not carry two definitions
// of one name.

namespace social_helpers {

// The envelope friends send: the item a parcel is received as and opened
// from, and its icon.
inline constexpr const char* kEnvelope = "envelop";

}  // namespace social_helpers
