/*
 * Finds UCI engine programs, keeps one entry per path and asks each engine to identify itself.
 * Commands from installed or commandFor can be stored with add, and askAll starts an engine for
 * every entry not yet asked, holding it in m_asking. Its handlers lead to answered, which settles
 * the entry, ends the engine and posts its removal; m_alive tells that late task whether the
 * catalogue still exists.
 */
#include "game/EngineCatalog.h"

#include "game/EngineTexts.h"

#include <climits>
#include <cstdlib>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace skaki {

namespace {

struct KnownEngine {
    const char* file;
    std::vector<std::string> args;
};

// Debian's UCI engines by the name of their program.
const KnownEngine KnownEngines[] = {
    {"stockfish", {}}, {"gnuchess", {"--uci"}}, {"fairy-stockfish", {}}, {"ethereal-chess", {}},
    {"toga2", {}},     {"glaurung", {}},        {"fruit", {}},
};

std::string FileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Paths that reach one file through different links resolve to the same text, which lets installed
// list a program once. A path that cannot be resolved is returned as given.
std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

} // namespace

std::string EngineCatalog::Entry::shownName() const {
    return ShownEngineName(identity.name.empty() ? FileName(command.path) : identity.name);
}

EngineCatalog::EngineCatalog(PostToGuiThread post, OutsideEngine::Bounds bounds)
    : m_post(std::move(post)), m_bounds(bounds), m_alive(std::make_shared<EngineCatalog*>(this)) {}

EngineCatalog::~EngineCatalog() {
    m_alive.reset();
}

// stat follows links, so a link to a program passes. The regular-file test is needed because
// folders usually carry execute permission too.
bool EngineCatalog::isProgram(const std::string& path) {
    struct stat info {};
    return !path.empty() && path.front() == '/' && ::stat(path.c_str(), &info) == 0 &&
           S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::vector<EngineCommand> EngineCatalog::installed(const std::string& pathVariable,
                                                    const std::vector<std::string>& extraFolders) {
    std::vector<std::string> folders;
    // "/usr/bin:.:/usr/games" yields two folders, as the dot is dropped. At the last entry end
    // becomes the size, so start moves past it and the loop ends.
    for (size_t start = 0; start <= pathVariable.size();) {
        size_t end = pathVariable.find(':', start);
        if (end == std::string::npos) end = pathVariable.size();
        const std::string folder = pathVariable.substr(start, end - start);
        // A relative entry ("." or empty) would run whatever lies in the
        // folder the program happens to start in.
        if (!folder.empty() && folder.front() == '/') folders.push_back(folder);
        start = end + 1;
    }
    folders.insert(folders.end(), extraFolders.begin(), extraFolders.end());

    std::vector<EngineCommand> found;
    std::set<std::string> programs;
    for (const KnownEngine& known : KnownEngines)
        for (const std::string& folder : folders) {
            const std::string path = folder + '/' + known.file;
            if (!isProgram(path)) continue;
            // The first folder holding the name wins, and the search for that name ends there even
            // when the same file is already listed under another name.
            if (programs.insert(RealPath(path)).second) found.push_back({path, known.args});
            break;
        }
    return found;
}

// Matches on the file name alone, so a gnuchess in any folder gets "--uci"; an unknown program
// gets no arguments.
EngineCommand EngineCatalog::commandFor(const std::string& path) {
    const std::string file = FileName(path);
    for (const KnownEngine& known : KnownEngines)
        if (file == known.file) return {path, known.args};
    return {path, {}};
}

// A path already present keeps its arguments, state and identity. addedByUser can only turn true,
// so adding a user's engine again from a search does not lose the mark. Either way the entry's
// index is returned.
int EngineCatalog::add(const EngineCommand& command, bool addedByUser) {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].command.path == command.path) {
            m_entries[i].addedByUser = m_entries[i].addedByUser || addedByUser;
            return static_cast<int>(i);
        }
    Entry entry;
    entry.command = command;
    entry.addedByUser = addedByUser;
    m_entries.push_back(std::move(entry));
    return static_cast<int>(m_entries.size()) - 1;
}

const EngineCatalog::Entry* EngineCatalog::find(const std::string& path) const {
    for (const Entry& e : m_entries)
        if (e.command.path == path) return &e;
    return nullptr;
}

void EngineCatalog::askAll() {
    for (Entry& entry : m_entries) {
        if (entry.state != Entry::State::Unasked) continue;
        entry.state = Entry::State::Asking;
        const std::string path = entry.command.path;
        auto engine = std::make_unique<OutsideEngine>(entry.command, m_post, m_bounds);
        OutsideEngine* asked = engine.get();
        OutsideEngine::Handlers handlers;
        handlers.identified = [this, path](const UciIdentity& identity) {
            answered(path, &identity, {});
        };
        handlers.fault = [this, path, asked](OutsideEngine::Fault fault,
                                             const std::string& detail) {
            answered(path, nullptr, EngineFaultText(fault, asked->name(), detail));
        };
        engine->setHandlers(std::move(handlers));
        // Stored before start, so that answered can find the engine however soon a handler runs.
        m_asking[path] = std::move(engine);
        asked->start();
    }
}

void EngineCatalog::answered(const std::string& path, const UciIdentity* identity,
                             const std::string& failure) {
    for (Entry& entry : m_entries) {
        // Only the first answer settles an entry: once its state has left Asking, a later fault
        // does not overwrite the identity.
        if (entry.command.path != path || entry.state != Entry::State::Asking) continue;
        if (identity) {
            entry.state = Entry::State::Known;
            entry.identity = *identity;
        } else {
            entry.state = Entry::State::Failed;
            entry.failure = failure;
        }
    }
    // The engine is ended later, not inside its own handler; until then it
    // only waits.
    if (const auto at = m_asking.find(path); at != m_asking.end()) at->second->end();
    m_post([alive = std::weak_ptr<EngineCatalog*>(m_alive), path] {
        if (const auto catalog = alive.lock()) (*catalog)->m_asking.erase(path);
    });
    if (m_changed) m_changed();
}

} // namespace skaki
