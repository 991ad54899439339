// What a desktop window shows: our surface's pixels put into the X window,
// through shared memory (MIT-SHM) where the server has it and we reach it
// through a local socket, and a plain PutImage otherwise (over TCP, a display
// on another machine), converted on the way to the screen's pixel format
// where it is not our own.
//
// The shared segment holds a band of whole rows of the surface, at most
// kSegmentBytes: more is put band by band, each once the server has read
// the one before. A segment as large as the window would double what its
// pixels cost, and memory is most of what a dialog's start-up pays for.
#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/surface.h"
#include "platform/wintypes.h"

namespace display::x11 {

// How the screen's pixels lie in an image: a TrueColor visual of 15, 16, 24
// or 30 bits, each pixel in 2, 3 or 4 bytes of the server's byte order.
class PixelFormat {
public:
    // The root visual's format, or nullopt and the reason in one phrase.
    static std::optional<PixelFormat> OfScreen(const xcb_setup_t* setup, const xcb_screen_t* screen,
                                               std::string* whyNot);
    // A format of the given masks, for a server of the given byte order.
    PixelFormat(std::uint8_t depth, int bytesPerPixel, int scanlinePadBytes, bool msbFirst,
                std::array<std::uint32_t, 3> rgbMasks);

    std::uint8_t depth() const { return depth_; }
    int bytesPerPixel() const { return bytes_; }
    // Our own surfaces' 0x00RRGGBB words as they are: nothing to convert.
    bool ours() const { return ours_; }
    // Bytes of a row of `width` pixels, padded as the server pads them.
    std::size_t rowBytes(int width) const;
    // `count` surface pixels into the format, at `to`.
    void convert(const std::uint32_t* from, int count, std::uint8_t* to) const;

private:
    std::uint8_t depth_;
    int bytes_;
    int pad_;
    bool msbFirst_;
    bool ours_;
    // Each channel's 8 bits as the pixel's bits of that channel.
    std::array<std::array<std::uint32_t, 256>, 3> channel_{};
};

class WindowImage {
public:
    WindowImage(xcb_connection_t* c, xcb_window_t window, const PixelFormat& format, bool shm);
    ~WindowImage();
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;

    // Shows rectangles (surface pixels, inside the surface) of `s`.
    void put(const Surface& s, const std::vector<RECT>& rects);
    bool usesSharedMemory() const { return shm_; }

    static constexpr std::size_t kSegmentBytes = 128 * 1024;

private:
    bool attach(int width, int height);  // a segment for bands of a surface of that size
    void detach();
    void waitForServer();  // until the server has read the segment
    void putPlain(const Surface& s, const RECT& r);
    // Rows `y` to `y + rows` of `r` in `s`, into `to` at `stride` bytes a row.
    void copyRows(const Surface& s, const RECT& r, int y, int rows, std::uint8_t* to, std::size_t stride) const;

    xcb_connection_t* c_;
    xcb_window_t window_;
    xcb_gcontext_t gc_;
    const PixelFormat& format_;  // the display's, which outlives its windows
    bool shm_;
    xcb_shm_seg_t seg_ = 0;
    std::uint8_t* mem_ = nullptr;
    int width_ = 0;  // of the surface: a row of the segment is a row of it
    int rows_ = 0;   // the segment's
    // The server reads the segment after the request: answered, it is done.
    xcb_get_input_focus_cookie_t inFlight_{0};
};

}  // namespace display::x11
