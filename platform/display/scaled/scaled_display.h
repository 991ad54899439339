// A HiDPI screen as the window system sees it: a display of device pixels,
// shown to the window system in logical pixels (96 dpi), `scale` device
// pixels to a logical pixel each way. Rectangles, the pointer and input are
// mapped here, in one place; the surfaces stay in device pixels, N times
// larger, and say so (Surface::scale) to the device contexts that draw on them.
#pragma once

#include <memory>

#include "platform/display/display.h"

namespace display {

class ScaledDisplay : public Display {
public:
    ScaledDisplay(std::unique_ptr<Display> device, int scale);

    Display& device() { return *device_; }
    int scale() const { return n_; }

    SIZE screenSize() const override;
    RECT workArea() const override;
    std::optional<bool> rootHasProperty(const std::string& name) const override
    {
        return device_->rootHasProperty(name);
    }
    bool decoratesWindows() const override { return device_->decoratesWindows(); }
    RECT frameInsets(WindowId id) override;
    WindowId createWindow(const WindowDesc& desc) override;
    void destroyWindow(WindowId id) override { device_->destroyWindow(id); }
    void setWindowRect(WindowId id, const RECT& rect) override;
    void showWindow(WindowId id, bool show) override { device_->showWindow(id, show); }
    void raiseWindow(WindowId id) override { device_->raiseWindow(id); }
    void setTitle(WindowId id, const std::string& title) override { device_->setTitle(id, title); }
    void setIcon(WindowId id, const Surface& icon) override { device_->setIcon(id, icon); }
    void setMinimized(WindowId id, bool minimized) override { device_->setMinimized(id, minimized); }
    void setEnabled(WindowId id, bool enabled) override { device_->setEnabled(id, enabled); }
    bool beginDesktopMove(WindowId id) override { return device_->beginDesktopMove(id); }
    Surface& surface(WindowId id) override;
    void present(WindowId id, const std::vector<RECT>& dirty) override { device_->present(id, dirty); }
    bool pixelsShown(WindowId id) const override { return device_->pixelsShown(id); }
    bool flush() override { return device_->flush(); }
    void setCursor(Cursor c) override { device_->setCursor(c); }
    void setCursorPicture(const Surface& picture, POINT hotspot) override;  // enlarged by whole pixels
    void clipCursor(const RECT* screen) override;
    void captureMouse(bool on) override { device_->captureMouse(on); }
    POINT cursorPos() const override;
    void warpCursor(POINT screen) override;
    std::optional<Event> pollEvent() override;
    bool waitEvent(int timeoutMs) override { return device_->waitEvent(timeoutMs); }
    bool waitEvent(int timeoutMs, std::vector<pollfd>& also) override { return device_->waitEvent(timeoutMs, also); }
    std::uint32_t nowMs() const override { return device_->nowMs(); }
    void setTextCaret(WindowId id, const RECT& caret) override { device_->setTextCaret(id, toDevice(caret)); }
    void setClipboardText(const std::string& text) override { device_->setClipboardText(text); }
    std::string clipboardText() override { return device_->clipboardText(); }

private:
    RECT toDevice(const RECT& r) const;
    int toLogical(long long v) const;    // the logical pixel that holds device pixel v
    int toLogicalUp(long long v) const;  // the first logical pixel edge at or after device pixel edge v

    std::unique_ptr<Display> device_;
    int n_;
};

// Every pixel of `s` as n x n.
Surface Enlarged(const Surface& s, int n);

// Wraps `device` when the scale is above 1; otherwise hands it back as it is.
std::unique_ptr<Display> WithScale(std::unique_ptr<Display> device, int scale);

}  // namespace display
