#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

// A program run as a child with pipes on its three standard streams, so a test can talk to it the
// way a tool does: send a line, read the answer, decide what to send next. Reads wait at most
// `patience` for a line, so a child that never answers fails the test instead of hanging it.
class ChildProcess {
public:
    struct Ended {
        int status = -1;   // the exit status, or -1 when a signal ended it
        long peakKiB = 0;  // the largest resident size it reached
    };

    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment = {}) {
        int in[2], out[2], err[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
        std::vector<std::string> words{program};
        words.insert(words.end(), args.begin(), args.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            for (const std::string& setting : environment) ::putenv(const_cast<char*>(setting.c_str()));
            std::vector<char*> argv;
            argv.reserve(words.size() + 1);
            for (std::string& w : words) argv.push_back(w.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        for (int fd : {in_, out_, err_})
            if (fd >= 0) ::close(fd);
    }

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    bool send(const std::string& line) {
        const std::string text = line + "\n";
        return in_ >= 0 && ::write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // The end of its input, as when a tool is done.
    void closeInput() {
        if (in_ >= 0) ::close(in_);
        in_ = -1;
    }

    std::optional<std::string> readLine(int patienceMs = 60000) { return lineFrom(out_, outBuffer_, patienceMs); }
    std::optional<std::string> readErrorLine(int patienceMs = 60000) { return lineFrom(err_, errBuffer_, patienceMs); }

    void kill(int signal = SIGKILL) { ::kill(pid_, signal); }

    Ended wait() {
        if (ended_) return result_;
        int raw = 0;
        rusage usage{};
        while (::wait4(pid_, &raw, 0, &usage) < 0 && errno == EINTR) {}
        ended_ = true;
        result_.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result_.peakKiB = usage.ru_maxrss;
        return result_;
    }

private:
    static std::optional<std::string> lineFrom(int fd, std::string& buffer, int patienceMs) {
        for (;;) {
            const auto end = buffer.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                return line;
            }
            pollfd ready{fd, POLLIN, 0};
            const int n = ::poll(&ready, 1, patienceMs);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got <= 0) return std::nullopt;
            buffer.append(chunk, static_cast<std::size_t>(got));
        }
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outBuffer_;
    std::string errBuffer_;
    bool ended_ = false;
    Ended result_;
};
