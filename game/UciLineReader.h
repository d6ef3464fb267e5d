#pragma once
// Cuts what an engine writes into lines and keeps it within bounds: a line
// longer than any engine writes, or more lines or bytes in one second than a
// search ever prints, is a fault rather than something to keep buffering.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skaki {

class UciLineReader {
public:
    enum class Fault { None, LineTooLong, Flood };
    struct Bounds {
        std::size_t maxLine = 16 * 1024;
        std::size_t maxBytesPerSecond = 2 * 1024 * 1024;
        std::size_t maxLinesPerSecond = 20000;
    };

    UciLineReader() = default;
    explicit UciLineReader(Bounds bounds) : m_bounds(bounds) {}

    // Takes the bytes read at nowMs (any steady count of milliseconds);
    // every line they complete goes to `lines`, without its "\n" or "\r\n".
    // After a fault nothing more is taken.
    Fault feed(std::string_view bytes, std::int64_t nowMs, std::vector<std::string>& lines);
    Fault fault() const { return m_fault; }

private:
    Bounds m_bounds;
    std::string m_partial;
    std::int64_t m_windowStart = 0;
    std::size_t m_windowBytes = 0, m_windowLines = 0;
    bool m_windowOpen = false;
    Fault m_fault = Fault::None;
};

} // namespace skaki
