#pragma once

namespace torvel {

// Thrown by a before-handler to refuse an operation without a further message.
// The cursor catches it, restores its previous state and returns false.
struct QuietAbort {};

[[noreturn]] inline void abortQuietly() { throw QuietAbort{}; }

} // namespace torvel
