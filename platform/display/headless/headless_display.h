// A display in memory: a virtual screen for tests and pictures. Input is
// injected at screen coordinates and reaches the window system through the
// same path as real input.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/display/display.h"

namespace display {

class HeadlessDisplay : public Display {
public:
    // The work area is the screen less a 28-pixel task bar along the bottom.
    // At a scale above 1 the screen is a HiDPI one: width x height logical
    // pixels of `scale` x `scale` device pixels, the task bar as tall in
    // logical pixels. Everything here (the screen, window rectangles, input)
    // is in device pixels: the window system sees it through a ScaledDisplay.
    HeadlessDisplay(int width = 1024, int height = 768, int scale = 1);

    // --- Display ---
    SIZE screenSize() const override;
    RECT workArea() const override;
    int desktopScale() const override { return scale_; }
    bool decoratesWindows() const override { return false; }
    WindowId createWindow(const WindowDesc& desc) override;
    void destroyWindow(WindowId id) override;
    void setWindowRect(WindowId id, const RECT& rect) override;
    void showWindow(WindowId id, bool show) override;
    void raiseWindow(WindowId id) override;
    void setTitle(WindowId id, const std::string& title) override;
    void setIcon(WindowId id, const Surface& icon) override;
    void setMinimized(WindowId id, bool minimized) override;
    void setEnabled(WindowId id, bool enabled) override;
    Surface& surface(WindowId id) override;
    void present(WindowId id, const std::vector<RECT>& dirty) override;
    void setCursor(Cursor c) override;
    void setCursorPicture(const Surface& picture, POINT hotspot) override;
    void clipCursor(const RECT* screen) override;
    void captureMouse(bool on) override;
    POINT cursorPos() const override;
    void warpCursor(POINT screen) override;
    std::optional<Event> pollEvent() override;
    bool waitEvent(int timeoutMs) override;
    std::uint32_t nowMs() const override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    void setTextCaret(WindowId id, const RECT& caret) override { textCaret_ = {id, caret}; }
    bool beginDesktopMove(WindowId id) override;

    // --- injection (screen pixels); each call queues events, nothing runs yet ---
    void moveMouse(int x, int y);
    void pressButton(MouseButton b = MouseButton::Left);
    void releaseButton(MouseButton b = MouseButton::Left);
    void click(int x, int y, MouseButton b = MouseButton::Left);  // move, press, release
    void doubleClick(int x, int y);                               // two clicks within the double-click time
    void wheel(int x, int y, int delta);
    void keyDown(int vk);
    void keyUp(int vk);
    void pressKey(int vk);  // down and up
    void typeText(const std::string& utf8);
    void closeWindow(WindowId id);         // the desktop's close request
    void minimizeWindow(WindowId id);      // the desktop's minimize button
    void restoreWindow(WindowId id);       // the desktop's restore (a click on its task bar entry)
    void focusAway(WindowId id);           // the desktop gives the keyboard to another program
    void focusWindow(WindowId id);         // the desktop gives the keyboard to it, as a window manager on a click
    void destroyFromOutside(WindowId id);  // another client destroys it: hidden at once, then told
    void raiseFromOutside(WindowId id);    // another client puts it on top, over the windows it owns too
    void advanceTime(std::uint32_t ms);    // the clock only moves when told (or 1 ms per event)
    // The desktop moves windows by their caption itself, as a Wayland
    // compositor does: beginDesktopMove takes the drag (and moves nothing).
    void movesWindowsItself(bool on) { movesWindows_ = on; }

    // --- a script for modal loops: when the window system waits for input
    // and none is queued, the next step runs; when none is left, waitEvent
    // returns false and the window system ends its loops. A wait with a
    // timeout (a timer) moves the clock on instead, for up to ten minutes of
    // virtual time with nothing else happening.
    void addStep(std::function<void()> step);
    bool scriptDone() const;

    // --- what is seen ---
    Surface screen() const;                         // every shown window composed in z-order over the desktop
    std::uint32_t screenPixel(int x, int y) const;  // 0x00RRGGBB
    bool savePng(const std::string& path) const;
    bool savePng(const std::string& path, const RECT& screenRect) const;
    Cursor cursor() const;
    // The program's own pointer picture while one is shown, else nullptr.
    const Surface* cursorPicture() const { return cursorPicture_ ? &*cursorPicture_ : nullptr; }
    POINT cursorHotspot() const { return cursorHotspot_; }
    const RECT* clipRect() const;  // nullptr when the pointer is free
    // The window and surface rectangle the caret was last put at, for an input method.
    std::pair<WindowId, RECT> textCaret() const { return textCaret_; }
    bool mouseCaptured() const;
    std::vector<WindowId> windowsInZOrder() const;  // topmost first
    RECT windowRect(WindowId id) const;
    bool isShown(WindowId id) const;
    bool isMinimized(WindowId id) const;
    const std::string& title(WindowId id) const;
    const Surface* icon(WindowId id) const;
    bool isEnabled(WindowId id) const;
    int presentCount() const;                                             // present calls so far
    std::vector<WindowId> desktopMoves() const { return desktopMoves_; }  // the drags it took, in order
    const std::vector<RECT>& lastPresented(WindowId id) const;            // what its last present showed

private:
    struct Win {
        WindowDesc desc;
        Surface back;   // what the window system draws on
        Surface front;  // what was presented: what the screen shows
        std::optional<Surface> icon;
        std::vector<RECT> lastPresented;
        bool shown = false;
        bool minimized = false;
        bool enabled = true;
    };

    Win* find(WindowId id);
    const Win* find(WindowId id) const;
    Event at(EventType type) const;         // an event at the pointer
    WindowId windowAt(int x, int y) const;  // the shown desktop window there, 0 for none
    void queue(Event e);
    // Queues an event of `type` at the pointer, with one more of its fields set.
    template <typename T> void queueAt(EventType type, T Event::*field, std::type_identity_t<T> value);
    void restack(WindowId id);
    void composeWindow(Surface& screen, const Win& w) const;

    int scale_;
    int width_;
    int height_;
    int taskBarHeight_;
    int tile_;  // a minimized window's side
    std::map<WindowId, Win> windows_;
    std::vector<WindowId> zOrder_;  // topmost first
    WindowId nextId_ = 1;
    std::deque<Event> events_;
    std::deque<std::function<void()>> steps_;
    std::uint32_t now_ = 1000;
    std::uint64_t idleMs_ = 0;  // virtual time waited with nothing to do
    bool movesWindows_ = false;
    std::vector<WindowId> desktopMoves_;
    static constexpr std::uint64_t kIdleLimitMs = 10 * 60 * 1000;
    POINT pointer_;
    std::optional<RECT> clip_;
    std::pair<WindowId, RECT> textCaret_{0, RECT{}};
    bool captured_ = false;
    Cursor cursor_ = Cursor::Arrow;
    std::optional<Surface> cursorPicture_;
    POINT cursorHotspot_{};
    std::string clipboard_;
    int presentCount_ = 0;
    Surface noSurface_;  // what surface() answers for an unknown window
};

bool WritePng(const std::string& path, const Surface& s);

}  // namespace display
