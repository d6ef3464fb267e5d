#pragma once
// The outside engines the user may choose: the known ones installed on the
// system (looked for by name in PATH's folders and in /usr/games) and those
// added by path. Each is started once and asked "uci" for its name and
// options, which are kept for the session; nothing else runs it here.

#include "game/OutsideEngine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace skaki {

class EngineCatalog {
public:
    using PostToGuiThread = EngineProcess::PostToGuiThread;
    struct Entry {
        enum class State { Unasked, Asking, Known, Failed };
        EngineCommand command;
        State state = State::Unasked;
        UciIdentity identity;
        std::string failure; // Greek, when Failed
        bool addedByUser = false;
        // The name it gave, else its file's name.
        std::string shownName() const;
    };

    explicit EngineCatalog(PostToGuiThread post, OutsideEngine::Bounds bounds = {});
    ~EngineCatalog();
    EngineCatalog(const EngineCatalog&) = delete;
    EngineCatalog& operator=(const EngineCatalog&) = delete;

    // The known engines installed: by name in the absolute folders of
    // `pathVariable` (a PATH), then in `extraFolders`; one entry a program.
    static std::vector<EngineCommand> installed(const std::string& pathVariable,
                                                const std::vector<std::string>& extraFolders = {
                                                    "/usr/games"});
    // How the engine at a path starts: a known engine by its file name gets
    // the arguments it needs to speak UCI ("gnuchess --uci").
    static EngineCommand commandFor(const std::string& path);
    // Whether a path names a program the user may run.
    static bool isProgram(const std::string& path);

    // Adds an engine unless its path is listed already; its index.
    int add(const EngineCommand& command, bool addedByUser);
    // Asks every engine not asked yet; `changed` follows each answer or fault.
    void askAll();
    void setChanged(std::function<void()> changed) { m_changed = std::move(changed); }

    const std::vector<Entry>& entries() const { return m_entries; }
    const Entry* find(const std::string& path) const;

private:
    void answered(const std::string& path, const UciIdentity* identity, const std::string& failure);

    PostToGuiThread m_post;
    OutsideEngine::Bounds m_bounds;
    std::vector<Entry> m_entries;
    std::map<std::string, std::unique_ptr<OutsideEngine>> m_asking;
    std::function<void()> m_changed;
    std::shared_ptr<EngineCatalog*> m_alive;
};

} // namespace skaki
