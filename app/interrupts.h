#pragma once

#include <atomic>

// While an InterruptCatcher lives, SIGINT and SIGTERM do not end the
// program: they set interrupted(), which a long command looks at to stop
// cleanly (the filler takes it as its Cancel flag). The handlers before it
// come back when it goes. One at a time.
class InterruptCatcher
{
public:
    InterruptCatcher();
    ~InterruptCatcher();
    InterruptCatcher(const InterruptCatcher &) = delete;
    InterruptCatcher &operator=(const InterruptCatcher &) = delete;

    const std::atomic_bool &interrupted() const;
};
