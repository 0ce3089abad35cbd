#pragma once

// Puts the whole client back to the state of a fresh process, so the next
// cold start in the same process (a test, a benchmark pass) starts as the
// first one did: every class's state, the requests and transfers in flight,
// the socket, the clock, the farm root and the hooks installed on it, and the
// record of subsystems reached but not in the client and of the pictures and
// texts found missing. Main thread only; not
// part of the product's own flow (a restart goes through the cold start's
// reset, which keeps what survives a restart). It runs the cold start's own
// reset table, so a class added there is reset here too; only what a cold
// start keeps on purpose is listed here besides.
class ClientReset {
public:
    static void ResetAll();
};
