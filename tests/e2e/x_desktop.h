// What a person sees of an X server, and the desktop's requests to a window,
// seen from outside the program under test (through Xlib).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace e2e {

struct WindowGeometry {
    int x = 0;  // root pixels of the window's inside
    int y = 0;
    int width = 0;
    int height = 0;
};

// A picture of the whole screen, 0x00RRGGBB (a channel of fewer bits widened to 8).
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The pointer's picture as the server shows it: premultiplied 0xAARRGGBB.
struct PointerPicture {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> pixels;
};

class XDesktop {
public:
    explicit XDesktop(const std::string& display);
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;
    bool ok() const { return dpy_ != nullptr; }

    // The shown window titled `title`, waiting up to `limitMs` for it to appear.
    std::optional<unsigned long> waitForWindow(const std::string& title, int limitMs);
    // Every shown window titled `title` now, topmost first.
    std::vector<unsigned long> windowsTitled(const std::string& title);
    bool windowExists(unsigned long window);
    std::optional<WindowGeometry> geometry(unsigned long window);
    // Destroys the window as any client of the server may.
    void destroyWindow(unsigned long window);
    // A white window of another client over `area` for a moment, as one
    // passing over: what was under it must be drawn again.
    void coverAndUncover(const WindowGeometry& area);
    // The close box: the desktop asks the window to close (WM_DELETE_WINDOW).
    bool requestClose(unsigned long window);
    Screenshot grab();  // straight from the server
    // Grabs the screen until `done` holds for a grab, for up to `limitMs`;
    // nullopt when it never did.
    std::optional<Screenshot> grabUntil(const std::function<bool(const Screenshot&)>& done, int limitMs);
    PointerPicture pointerPicture();

private:
    Display* dpy_ = nullptr;
};

// Runs `xdotool args...` on the display, as a person's mouse and keyboard;
// false when it failed.
bool Xdotool(const std::string& display, const std::vector<std::string>& args);

// The screen as ImageMagick's `import -window root` takes it, also kept as
// `pngPath` for a person to look at; empty when it failed.
Screenshot ImportScreenshot(const std::string& display, const std::string& pngPath);

}  // namespace e2e
