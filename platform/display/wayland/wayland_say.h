// One line to standard error, starting with the program's name: what the
// user must know of what the compositor did.
#pragma once

#include <errno.h>
#include <unistd.h>

#include <string>

namespace wayland {

inline void Say(const std::string& line)
{
    const std::string text = std::string(program_invocation_short_name) + ": " + line + "\n";
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, text.data(), text.size());
}

}  // namespace wayland
