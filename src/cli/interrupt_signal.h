#pragma once
// Ctrl+C (SIGINT) and SIGTERM stop lumora-render cleanly: the signal only
// raises a flag, which the render and the writing of the output ask between
// rows, so that the process ends without leaving a partial file. A second
// signal ends the process at once.

namespace lumora::cli {

// Installs the handlers.
void CatchInterruptSignals();

// The signal number caught, or 0.
int CaughtInterruptSignal();

} // namespace lumora::cli
