/*
 * Sends SIGINT and SIGTERM to a handler that only sets a file-scope flag, which interrupted()
 * exposes. The constructor clears the flag and keeps the handlers it replaces in PreviousInt and
 * PreviousTerm. The destructor puts those back, so the saved state is shared and lifetimes must
 * not overlap.
 */
#include "interrupts.h"

#include <csignal>

namespace {

// A lock-free atomic: storing to it is safe in a signal handler.
std::atomic_bool Interrupted { false };
struct sigaction PreviousInt;
struct sigaction PreviousTerm;

extern "C" void onInterrupt(int)
{
    Interrupted.store(true);
}

} // namespace

InterruptCatcher::InterruptCatcher()
{
    static_assert(std::atomic_bool::is_always_lock_free);
    Interrupted = false;
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &PreviousInt);
    sigaction(SIGTERM, &action, &PreviousTerm);
}

InterruptCatcher::~InterruptCatcher()
{
    sigaction(SIGINT, &PreviousInt, nullptr);
    sigaction(SIGTERM, &PreviousTerm, nullptr);
}

const std::atomic_bool &InterruptCatcher::interrupted() const
{
    return Interrupted;
}
