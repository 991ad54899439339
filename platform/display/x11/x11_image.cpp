#include "platform/display/x11/x11_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/display/x11/x11_reply.h"

namespace display::x11 {
namespace {

const char* const kVisualClasses[] = {"StaticGray",  "GrayScale", "StaticColor",
                                      "PseudoColor", "TrueColor", "DirectColor"};

}  // namespace

std::optional<PixelFormat> PixelFormat::OfScreen(const xcb_setup_t* setup, const xcb_screen_t* screen,
                                                 std::string* whyNot)
{
    const xcb_visualtype_t* visual = nullptr;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem && !visual; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual && d.data->depth == screen->root_depth) visual = v.data;
    const xcb_format_t* format = nullptr;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == screen->root_depth) format = f.data;
    const int depth = screen->root_depth;
    const bool drawable = visual && format && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
        (depth == 15 || depth == 16 || depth == 24 || depth == 30) &&
        (format->bits_per_pixel == 16 || format->bits_per_pixel == 24 || format->bits_per_pixel == 32) &&
        format->bits_per_pixel >= depth && format->scanline_pad % 8 == 0;
    if (drawable)
        return PixelFormat(screen->root_depth, format->bits_per_pixel / 8, format->scanline_pad / 8,
                           setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST,
                           {visual->red_mask, visual->green_mask, visual->blue_mask});
    if (whyNot) {
        const char* kind =
            visual && visual->_class < std::size(kVisualClasses) ? kVisualClasses[visual->_class] : "unknown";
        const char* article = depth == 8 || depth == 11 || depth == 18 ? "an " : "a ";  // as it is said
        *whyNot = "has " + std::string(article) + std::to_string(depth) + "-bit " + kind +
            " screen; Morrowquill draws on 15-, 16-, 24- and 30-bit TrueColor screens (Xvfb -screen 0 1024x768x24 "
            "makes one)";
    }
    return std::nullopt;
}

PixelFormat::PixelFormat(std::uint8_t depth, int bytesPerPixel, int scanlinePadBytes, bool msbFirst,
                         std::array<std::uint32_t, 3> rgbMasks)
        : depth_(depth), bytes_(bytesPerPixel), pad_(std::max(1, scanlinePadBytes)), msbFirst_(msbFirst),
          ours_(bytesPerPixel == 4 && !msbFirst && rgbMasks == std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF})
{
    for (std::size_t c = 0; c < 3; ++c) {
        const std::uint32_t mask = rgbMasks[c];
        if (!mask) continue;
        const int shift = std::countr_zero(mask), bits = std::popcount(mask);
        const std::uint32_t top = (bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1);
        // Rounded to the nearest level, so that white stays white and black black.
        for (std::uint32_t v = 0; v < 256; ++v)
            channel_[c][v] = static_cast<std::uint32_t>((v * std::uint64_t{top} + 127) / 255) << shift & mask;
    }
}

std::size_t PixelFormat::rowBytes(int width) const
{
    const std::size_t bytes = static_cast<std::size_t>(std::max(width, 0)) * bytes_;
    return (bytes + pad_ - 1) / pad_ * pad_;
}

void PixelFormat::convert(const std::uint32_t* from, int count, std::uint8_t* to) const
{
    for (int i = 0; i < count; ++i, to += bytes_) {
        const std::uint32_t p = from[i];
        const std::uint32_t v = channel_[0][(p >> 16) & 0xFF] | channel_[1][(p >> 8) & 0xFF] | channel_[2][p & 0xFF];
        for (int b = 0; b < bytes_; ++b) to[msbFirst_ ? bytes_ - 1 - b : b] = static_cast<std::uint8_t>(v >> (8 * b));
    }
}

WindowImage::WindowImage(xcb_connection_t* c, xcb_window_t window, const PixelFormat& format, bool shm)
        : c_(c), window_(window), gc_(xcb_generate_id(c)), format_(format), shm_(shm)
{
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

WindowImage::~WindowImage()
{
    detach();
    xcb_free_gc(c_, gc_);
}

void WindowImage::detach()
{
    if (!mem_) return;
    waitForServer();
    xcb_shm_detach(c_, seg_);
    shmdt(mem_);
    mem_ = nullptr;
    width_ = rows_ = 0;
}

void WindowImage::waitForServer()
{
    if (inFlight_.sequence)
        const Reply<xcb_get_input_focus_reply_t> done(xcb_get_input_focus_reply(c_, inFlight_, nullptr));
    inFlight_.sequence = 0;
}

bool WindowImage::attach(int width, int height)
{
    const std::size_t stride = format_.rowBytes(width);
    const int rows = std::clamp(static_cast<int>(kSegmentBytes / stride), 1, height);
    if (mem_ && width == width_ && rows == rows_) return true;
    detach();
    const std::size_t bytes = stride * rows;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return false;
    void* mem = shmat(id, nullptr, 0);
    if (mem == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    seg_ = xcb_generate_id(c_);
    const Reply<xcb_generic_error_t> error(
        xcb_request_check(c_, xcb_shm_attach_checked(c_, seg_, static_cast<std::uint32_t>(id), 0)));
    shmctl(id, IPC_RMID, nullptr);  // goes once both sides have let go of it
    if (error) {                    // a server on another machine cannot see our memory
        shmdt(mem);
        return false;
    }
    mem_ = static_cast<std::uint8_t*>(mem);
    width_ = width;
    rows_ = rows;
    return true;
}

void WindowImage::put(const Surface& s, const std::vector<RECT>& rects)
{
    if (rects.empty() || s.width <= 0 || s.height <= 0) return;
    if (shm_ && !attach(s.width, s.height)) shm_ = false;
    if (!shm_) {
        for (const RECT& r : rects) putPlain(s, r);
        return;
    }
    waitForServer();
    const std::size_t stride = format_.rowBytes(width_);
    int used = 0;  // rows of the segment taken by this put
    for (const RECT& r : rects) {
        const int w = r.right - r.left;
        if (w <= 0) continue;
        for (int y = r.top; y < r.bottom;) {
            if (used == rows_) {
                inFlight_ = xcb_get_input_focus(c_);
                waitForServer();
                used = 0;
            }
            const int band = std::min(rows_ - used, static_cast<int>(r.bottom) - y);
            copyRows(s, r, y, band, mem_ + used * stride + static_cast<std::size_t>(r.left) * format_.bytesPerPixel(),
                     stride);
            xcb_shm_put_image(c_, window_, gc_, static_cast<std::uint16_t>(width_), static_cast<std::uint16_t>(rows_),
                              static_cast<std::uint16_t>(r.left), static_cast<std::uint16_t>(used),
                              static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(band),
                              static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(y), format_.depth(),
                              XCB_IMAGE_FORMAT_Z_PIXMAP, 0, seg_, 0);
            used += band;
            y += band;
        }
    }
    inFlight_ = xcb_get_input_focus(c_);
}

// Bands of rows, each small enough for one request.
void WindowImage::putPlain(const Surface& s, const RECT& r)
{
    const int w = r.right - r.left;
    if (w <= 0 || r.bottom <= r.top) return;
    const std::size_t maxBytes = static_cast<std::size_t>(xcb_get_maximum_request_length(c_)) * 4 - 64;
    const std::size_t stride = format_.rowBytes(w);
    const int rowsPerBand = std::max<int>(1, static_cast<int>(maxBytes / stride));
    std::vector<std::uint8_t> band;
    for (int y = r.top; y < r.bottom; y += rowsPerBand) {
        const int rows = std::min(rowsPerBand, static_cast<int>(r.bottom) - y);
        band.resize(stride * rows);
        copyRows(s, r, y, rows, band.data(), stride);
        xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<std::uint16_t>(w),
                      static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(y),
                      0, format_.depth(), static_cast<std::uint32_t>(band.size()), band.data());
    }
}

void WindowImage::copyRows(const Surface& s, const RECT& r, int y, int rows, std::uint8_t* to, std::size_t stride) const
{
    const int w = r.right - r.left;
    for (int k = 0; k < rows; ++k, to += stride) {
        const std::uint32_t* from = s.pixels.data() + static_cast<std::size_t>(y + k) * s.width + r.left;
        if (format_.ours()) std::memcpy(to, from, static_cast<std::size_t>(w) * 4);
        else format_.convert(from, w, to);
    }
}

}  // namespace display::x11
