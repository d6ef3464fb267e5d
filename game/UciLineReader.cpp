/*
 * Collects bytes in m_partial until a newline completes a line, and counts lines and bytes in
 * windows of one second. The first fault is kept and returned by every later call.
 */
#include "game/UciLineReader.h"

namespace skaki {

UciLineReader::Fault UciLineReader::feed(std::string_view bytes, std::int64_t nowMs,
                                         std::vector<std::string>& lines) {
    if (m_fault != Fault::None) return m_fault;
    if (!m_windowOpen || nowMs - m_windowStart >= 1000) {
        m_windowOpen = true;
        m_windowStart = nowMs;
        m_windowBytes = m_windowLines = 0;
    }
    m_windowBytes += bytes.size();
    if (m_windowBytes > m_bounds.maxBytesPerSecond) return m_fault = Fault::Flood;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        // The unfinished part from earlier calls counts too, so a line that never ends cannot grow
        // past maxLine. Lines completed before a fault stay in `lines`.
        if (m_partial.size() + piece.size() > m_bounds.maxLine) return m_fault = Fault::LineTooLong;
        m_partial += piece;
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
        if (!m_partial.empty() && m_partial.back() == '\r') m_partial.pop_back();
        if (++m_windowLines > m_bounds.maxLinesPerSecond) return m_fault = Fault::Flood;
        lines.push_back(std::move(m_partial));
        m_partial.clear();
    }
    return Fault::None;
}

} // namespace skaki
