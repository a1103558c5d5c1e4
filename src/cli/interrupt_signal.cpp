#include "interrupt_signal.h"

#include <csignal>

namespace lumora::cli {

namespace {

// A signal handler can reach nothing but a flag of static storage; it is
// written there and only read elsewhere.
volatile std::sig_atomic_t caughtSignal = 0;

void NoteInterruptSignal(int signal)
{
    caughtSignal = signal;
}

} // namespace

void CatchInterruptSignals()
{
    struct sigaction action = {};
    action.sa_handler = NoteInterruptSignal;
    sigemptyset(&action.sa_mask);
    // The first signal asks for a clean stop; the handler then goes, so
    // that a second one ends the process the usual way.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int CaughtInterruptSignal()
{
    return caughtSignal;
}

} // namespace lumora::cli
