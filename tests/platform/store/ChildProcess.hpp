// ChildProcess: a forked copy of the test running one function, reporting numbers through a pipe.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace rd::test {

// The child runs `body` and ends with _exit, never returning into the test framework.
class ChildProcess {
  public:
    explicit ChildProcess(const std::function<void(ChildProcess&)>& body) {
        int ends[2];
        if (::pipe(ends) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ends[0]);
            writeEnd_ = ends[1];
            body(*this);
            ::_exit(0);
        }
        ::close(ends[1]);
        readEnd_ = ends[0];
    }
    ~ChildProcess() {
        Kill();
        if (readEnd_ >= 0) ::close(readEnd_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // Child side.
    void Report(std::uint64_t number) const {
        [[maybe_unused]] const auto written = ::write(writeEnd_, &number, sizeof number);
    }

    // Parent side: the next number, or nothing once the child has gone without sending more.
    std::optional<std::uint64_t> NextReport() const {
        std::uint64_t number = 0;
        auto* bytes = reinterpret_cast<char*>(&number);
        std::size_t got = 0;
        while (got < sizeof number) {
            const auto read = ::read(readEnd_, bytes + got, sizeof number - got);
            if (read <= 0) return std::nullopt;
            got += static_cast<std::size_t>(read);
        }
        return number;
    }

    // SIGKILL, then waits for the child to be gone. Safe to call twice.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int readEnd_ = -1;
    int writeEnd_ = -1;
};

}  // namespace rd::test
