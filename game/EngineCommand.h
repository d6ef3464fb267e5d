#pragma once

#include <string>
#include <vector>

namespace skaki {

// What starts an outside engine: a program and its arguments, run without a
// shell.
struct EngineCommand {
    std::string path;
    std::vector<std::string> args;
    friend bool operator==(const EngineCommand&, const EngineCommand&) = default;
};

} // namespace skaki
