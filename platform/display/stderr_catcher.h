// Some display libraries write their own lines to standard error when they
// cannot connect (libxcb the X server's refusal, libwayland its complaints).
// While a catcher lives, standard error is a pipe of ours, so that those words
// can become part of our one line instead.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/text/utf8.h"

namespace display {

class StderrCatcher {
public:
    StderrCatcher()
    {
        if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
            pipe_[0] = pipe_[1] = -1;
            return;
        }
        saved_ = dup(STDERR_FILENO);
        if (saved_ >= 0 && dup2(pipe_[1], STDERR_FILENO) < 0) {
            close(saved_);
            saved_ = -1;
        }
    }
    ~StderrCatcher() { end(); }
    StderrCatcher(const StderrCatcher&) = delete;
    StderrCatcher& operator=(const StderrCatcher&) = delete;

    // Standard error is ours again; returns what was written meanwhile (as
    // much as the pipe held), on one line, without its trailing space.
    std::string end()
    {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
        std::string said;
        if (pipe_[0] >= 0) {
            char buf[512];
            for (ssize_t n; (n = read(pipe_[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
            close(pipe_[0]);
            close(pipe_[1]);
            pipe_[0] = pipe_[1] = -1;
        }
        return text::OneLine(said);
    }

private:
    int pipe_[2] = {-1, -1};
    int saved_ = -1;
};

}  // namespace display
