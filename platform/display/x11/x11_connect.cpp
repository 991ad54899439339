#include "platform/display/x11/x11_connect.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace display::x11 {
namespace {

// libxcb writes the server's refusal straight to standard error. While it
// connects, standard error is a pipe of ours, and the words become part of
// our one line.
class StderrCatcher {
public:
    StderrCatcher()
    {
        if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
            pipe_[0] = pipe_[1] = -1;
            return;
        }
        saved_ = dup(STDERR_FILENO);
        if (saved_ < 0 || dup2(pipe_[1], STDERR_FILENO) < 0) {
            if (saved_ >= 0)
                close(saved_);
            saved_ = -1;
        }
    }
    // What was written meanwhile; standard error is ours again.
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
            ssize_t n = 0;
            while ((n = read(pipe_[0], buf, sizeof buf)) > 0)
                said.append(buf, static_cast<std::size_t>(n));
            close(pipe_[0]);
            close(pipe_[1]);
            pipe_[0] = pipe_[1] = -1;
        }
        while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == ' '))
            said.pop_back();
        for (char& ch : said)
            if (ch == '\n')
                ch = ' ';
        return said;
    }
    ~StderrCatcher() { end(); }

private:
    int pipe_[2] = {-1, -1};
    int saved_ = -1;
};

std::string Reason(const std::string& name, int error, const std::string& serverSaid)
{
    if (error == XCB_CONN_CLOSED_PARSE_ERR)
        return "\"" + name + "\" is not an X display name";
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
        return "the X display \"" + name + "\" has no such screen";
    if (!serverSaid.empty())
        return "cannot open the X display \"" + name + "\": refused by its access control (\"" + serverSaid + "\")";
    char* host = nullptr;
    int number = 0;
    if (!xcb_parse_display(name.c_str(), &host, &number, nullptr))
        return "\"" + name + "\" is not an X display name";
    const std::string h = host ? host : "";
    std::free(host);
    if (h.empty() || h == "unix") {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        struct stat st{};
        if (stat(socket.c_str(), &st) != 0)
            return "cannot open the X display \"" + name + "\": no such socket (" + socket + ")";
        return "cannot open the X display \"" + name + "\": no X server answers at " + socket;
    }
    return "cannot open the X display \"" + name + "\": " + h + " is unreachable (port " +
           std::to_string(6000 + number) + ")";
}

}  // namespace

xcb_connection_t* Connect(int* screen, std::string* whyNot)
{
    const char* env = std::getenv("DISPLAY");
    if (!env || !*env) {
        if (whyNot)
            *whyNot = "no X display (DISPLAY is not set)";
        return nullptr;
    }
    const std::string name = env;
    StderrCatcher catcher;
    xcb_connection_t* c = xcb_connect(name.c_str(), screen);
    const std::string said = catcher.end();
    const int error = xcb_connection_has_error(c);
    if (!error)
        return c;
    xcb_disconnect(c);
    if (whyNot)
        *whyNot = Reason(name, error, said);
    return nullptr;
}

}  // namespace display::x11
