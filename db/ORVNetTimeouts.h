#pragma once
// The waits of the network SQL clients, in one place. Tests shorten them so that a
// time-out case never waits out the real limits.

namespace ORVNetTimeouts {

/// Each wait of the GUI thread's network engine (connect, every send, every receive).
constexpr int EngineWaitMs = 10000;
/// Each wait of the connection layer's network driver.
constexpr int DbiWaitMs = 5000;

/// The engine's wait in effect.
int engineWaitMs();
/// The connection layer's wait in effect.
int dbiWaitMs();
/// Tests only: replaces both waits (milliseconds); a value of 0 or less restores the default.
void overrideForTests(int engineMs, int dbiMs);

} // namespace ORVNetTimeouts
