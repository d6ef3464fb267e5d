#pragma once
// skaki-engine as a chess GUI meets it: a child process spoken to through
// pipes, every read bounded in time so that a hang fails the test instead
// of stopping it.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace skaki {}
using namespace skaki;

class EngineProcess {
public:
    using Lines = std::vector<std::string>;

    explicit EngineProcess(const std::vector<std::string>& args = {}) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            ADD_FAILURE() << "no pipes";
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            std::vector<char*> argv{const_cast<char*>(SKAKI_ENGINE_PATH)};
            for (const std::string& arg : args)
                argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        m_in = toChild[1];
        m_out = fromChild[0];
        signal(SIGPIPE, SIG_IGN); // a dead engine fails the test, not the runner
    }
    // A crash or a sanitizer's report ends the engine with a status other than 0.
    ~EngineProcess() {
        if (m_in >= 0) close(m_in);
        if (m_pid > 0) {
            const int status = Finish(std::chrono::seconds(10));
            if (status == -1) ADD_FAILURE() << "engine hung";
            if (status > 0) ADD_FAILURE() << "engine ended with status " << status;
        }
        if (m_out >= 0) close(m_out);
    }
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    void Send(const std::string& line) {
        const std::string text = line + "\n";
        if (write(m_in, text.data(), text.size()) != ssize_t(text.size()))
            ADD_FAILURE() << "could not send '" << line << "'";
    }

    // The lines up to and including the first that starts with `prefix`;
    // a failure, and what came, when none does within the time.
    Lines ReadUntil(const std::string& prefix,
                    std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        Lines lines;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::string line;
        while (NextLine(line, deadline)) {
            lines.push_back(line);
            if (line.rfind(prefix, 0) == 0) return lines;
        }
        ADD_FAILURE() << "no line starting '" << prefix << "' within " << timeout.count()
                      << " ms; got:\n"
                      << Join(lines);
        return lines;
    }
    // Every line that comes within the time.
    Lines ReadFor(std::chrono::milliseconds time) {
        Lines lines;
        const auto deadline = std::chrono::steady_clock::now() + time;
        for (std::string line; NextLine(line, deadline);)
            lines.push_back(line);
        return lines;
    }
    // Closes the engine's input and waits for it to end: its exit status,
    // or -1 when it had to be killed.
    int Finish(std::chrono::milliseconds timeout) {
        if (m_in >= 0) close(m_in);
        m_in = -1;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
                m_pid = -1;
                return -1;
            }
            usleep(2000);
        }
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    static std::string Join(const Lines& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    }

private:
    bool NextLine(std::string& line, std::chrono::steady_clock::time_point deadline) {
        for (;;) {
            const size_t end = m_buffer.find('\n');
            if (end != std::string::npos) {
                line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || m_out < 0) return false;
            pollfd ready{m_out, POLLIN, 0};
            const int polled = poll(&ready, 1, int(left.count()));
            if (polled < 0 && errno == EINTR) continue;
            if (polled <= 0) return false;
            char chunk[4096];
            const ssize_t got = read(m_out, chunk, sizeof chunk);
            if (got <= 0) return false; // the engine closed its output
            m_buffer.append(chunk, size_t(got));
        }
    }

    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_buffer;
};
