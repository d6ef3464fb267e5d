#pragma once

#include "game/EngineProcess.h"

#include <cerrno>
#include <sys/wait.h>

// Every outside engine's process has been ended and reaped.
inline bool NoProcessLeft() {
    if (!skaki::EngineProcess::waitUntilAllEnded(3000)) return false;
    errno = 0;
    return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}
