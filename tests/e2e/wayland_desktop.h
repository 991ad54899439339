// A Wayland desktop of a test's own, seen from outside the program under
// test: a compositor with its output, a person's mouse and keyboard on it,
// and pictures of what it shows; ended with the object.
// - sway (wlroots): headless, with the pixman renderer and no input devices of
//   its own; the pointer and a keyboard are a client of the test's
//   (wayland_test_input.cpp), text is typed through wtype, pictures come from grim.
// - weston: its X11 back end in an Xvfb of its own, which gives it a seat: the
//   X server's pointer and keyboard (xdotool) are the seat's, and the X
//   server's screen is the picture.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/x_desktop.h"
#include "tests/e2e/xvfb_server.h"

namespace e2e {

enum class Compositor { Sway, Weston };

struct WaylandDesktopOptions {
    Compositor compositor = Compositor::Sway;
    // The output's device pixels and its scale ("1", "2", "1.5": fractions on sway only).
    int width = 1024;
    int height = 768;
    std::string scale = "1";
    std::string keyboardLayout = "us";  // the keymap of the seat's keyboard
};

class WaylandDesktop {
public:
    explicit WaylandDesktop(const WaylandDesktopOptions& options = {});
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;
    bool ok() const { return !socket_.empty(); }
    Compositor compositor() const { return options_.compositor; }
    double scale() const { return std::stod(options_.scale); }

    // A client's environment on this desktop: the compositor's socket, and
    // no X display (nor a session bus) to fall back to.
    std::vector<std::string> clientEnv() const;

    // What the output shows, in device pixels.
    Screenshot grab();
    std::optional<Screenshot> grabUntil(const std::function<bool(const Screenshot&)>& done, int limitMs);
    // Also kept as a PNG for a person to look at.
    void savePicture(const Screenshot& shot, const std::string& pngPath) const;

    // Where the window titled `title` shows its surface, in the output's
    // logical pixels, waiting up to `limitMs` for it. On sway the compositor
    // says (its tree); weston tells no client, so there it is the one
    // rectangle of the picture that is not the desktop's background.
    std::optional<WindowGeometry> waitForWindow(const std::string& title, int limitMs);
    // sway: whether a window titled `title` is shown now.
    bool windowShown(const std::string& title);
    // Asks the window to close, as the compositor's own close does.
    bool requestClose(const std::string& title);

    // A person's pointer, in the output's logical pixels, and buttons (1 left).
    bool movePointer(int x, int y);
    bool button(int b, bool down);
    bool click(int x, int y);
    // The wheel turned `notches` notches, positive away from the user.
    bool wheel(int notches);
    // The key at evdev code `code`, in the seat's keymap (keyboardLayout).
    bool key(int code, bool down);
    bool tap(int code) { return key(code, true) && key(code, false); }
    // Types text as a person with any keyboard would (wtype on sway,
    // xdotool's type on weston).
    bool type(const std::string& text);

    // The compositor goes away under its clients.
    void kill();

private:
    bool startSway();
    bool startWeston();
    bool command(const std::string& line);  // to the input client; true on its "ok"
    std::optional<WindowGeometry> swayGeometry(const std::string& title);
    std::optional<WindowGeometry> pictureGeometry();
    std::optional<std::string> swaymsg(const std::vector<std::string>& args);

    WaylandDesktopOptions options_;
    std::string runtimeDir_;
    std::string socket_;  // the compositor's socket, a full path; empty when it did not start
    std::string swaySocket_;
    std::unique_ptr<XvfbServer> xserver_;  // weston's
    std::unique_ptr<XDesktop> xdesktop_;
    std::unique_ptr<ChildProcess> compositor_;
    std::unique_ptr<ChildProcess> input_;  // sway's pointer and keyboard
    std::FILE* inputCommands_ = nullptr;
    int inputAnswers_ = -1;
};

}  // namespace e2e
