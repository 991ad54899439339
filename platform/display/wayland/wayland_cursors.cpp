/*
 * Keeps what the pointer should look like, either a theme shape or a picture of the program's own,
 * and puts it on one cursor surface. setShape and setPicture only record the choice; nothing
 * reaches the compositor's pointer until show is called with the serial. A picture wins over the
 * shape while it is held, and setting a shape drops it. The theme is loaded on first need and
 * again when the scale changes.
 */
#include "platform/display/wayland/wayland_cursors.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-cursor.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/display/cursor_pictures.h"

namespace wayland {
namespace {

constexpr int kDefaultCursorSize = 24;

// Unset, non-numeric, zero, negative and too large values all give the default of 24.
int ThemeSize()
{
    const char* size = std::getenv("XCURSOR_SIZE");
    const int n = size ? std::atoi(size) : 0;
    return n > 0 && n <= display::kLargestCursorPicture ? n : kDefaultCursorSize;
}

// A buffer of its own for a picture that is shown as it is, once.
wl_buffer* PictureBuffer(wl_shm* shm, const display::Surface& picture)
{
    // Wayland's ARGB8888 takes colours already multiplied by their alpha, hence the conversion.
    const std::vector<std::uint32_t> pixels = display::PremultipliedPixels(picture);
    const std::size_t bytes = pixels.size() * sizeof(std::uint32_t);
    const int fd = memfd_create("morrowquill-cursor", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    wl_buffer* buffer = nullptr;
    if (ftruncate(fd, static_cast<off_t>(bytes)) == 0) {
        void* map = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            std::memcpy(map, pixels.data(), bytes);
            munmap(map, bytes);
            wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
            // Four bytes a pixel, rows without padding: a 32x32 picture has a stride of 128 and
            // fills 4096 bytes.
            buffer = wl_shm_pool_create_buffer(pool, 0, picture.width, picture.height, picture.width * 4,
                                               WL_SHM_FORMAT_ARGB8888);
            // The buffer keeps the pool's memory alive, so the pool itself can go at once.
            wl_shm_pool_destroy(pool);
        }
    }
    // libwayland duplicates a descriptor when it queues the request, so ours can be closed on
    // success as on failure.
    close(fd);
    return buffer;
}

}  // namespace

Cursors::Cursors(wl_compositor* compositor, wl_shm* shm) : compositor_(compositor), shm_(shm) {}

Cursors::~Cursors()
{
    dropPicture();
    if (theme_) wl_cursor_theme_destroy(theme_);
    if (surface_) wl_surface_destroy(surface_);
}

void Cursors::dropPicture()
{
    if (picture_) wl_buffer_destroy(picture_);
    picture_ = nullptr;
    pictureSource_ = display::Surface();
}

void Cursors::setShape(display::Cursor c)
{
    shape_ = c;
    dropPicture();
}

void Cursors::setPicture(const display::Surface& picture, POINT hotspot)
{
    // The same picture again (each pointer move sets the cursor) makes no new buffer.
    if (picture_ && hotspot.x == hotspot_.x && hotspot.y == hotspot_.y && picture.width == pictureSource_.width &&
        picture.pixels == pictureSource_.pixels)
        return;
    dropPicture();
    if (!shm_ || picture.width <= 0 || picture.height <= 0 || picture.width > display::kLargestCursorPicture ||
        picture.height > display::kLargestCursorPicture) {
        // A picture that cannot be shown leaves the arrow, not the shape set before it.
        shape_ = display::Cursor::Arrow;
        return;
    }
    picture_ = PictureBuffer(shm_, picture);
    if (!picture_) {
        shape_ = display::Cursor::Arrow;
        return;
    }
    pictureSource_ = picture;
    // The hotspot is kept inside the picture: for a width of 32, an x of 40 becomes 31 and one of
    // -3 becomes 0.
    hotspot_ =
        POINT{std::clamp<LONG>(hotspot.x, 0, picture.width - 1), std::clamp<LONG>(hotspot.y, 0, picture.height - 1)};
}

// A failed load leaves theme_ null, so the next call tries again even at the same scale.
bool Cursors::loadTheme(int scale)
{
    if (theme_ && themeScale_ == scale) return true;
    if (theme_) wl_cursor_theme_destroy(theme_);
    // The size is in device pixels: 24 at scale 2 asks for 48-pixel images. A null theme name
    // means the library's default theme.
    theme_ = shm_ ? wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), ThemeSize() * scale, shm_) : nullptr;
    themeScale_ = scale;
    return theme_ != nullptr;
}

void Cursors::show(wl_pointer* pointer, std::uint32_t serial, int scale)
{
    if (!compositor_ || !pointer) return;
    scale = std::max(1, scale);
    if (!surface_) surface_ = wl_compositor_create_surface(compositor_);
    wl_buffer* buffer = picture_;
    // Our picture is drawn for the logical screen: one of its pixels is a surface unit.
    int bufferScale = 1;
    POINT hot = hotspot_;
    int width = pictureSource_.width, height = pictureSource_.height;
    if (!buffer) {
        if (!loadTheme(scale)) return;
        wl_cursor* cursor = nullptr;
        // The first name the theme knows wins; left_ptr is the last resort, and without it the
        // pointer is left as it was.
        for (const char* name : display::CursorThemeNames(shape_))
            if (!cursor) cursor = wl_cursor_theme_get_cursor(theme_, name);
        if (!cursor) cursor = wl_cursor_theme_get_cursor(theme_, "left_ptr");
        if (!cursor || cursor->image_count == 0) return;
        // Only the first image is used, so an animated cursor stands still.
        wl_cursor_image* image = cursor->images[0];
        buffer = wl_cursor_image_get_buffer(image);
        bufferScale = scale;
        hot = POINT{static_cast<LONG>(image->hotspot_x), static_cast<LONG>(image->hotspot_y)};
        width = static_cast<int>(image->width);
        height = static_cast<int>(image->height);
    }
    if (!buffer) return;
    // A new serial, as after the pointer enters again, gets past this even with the same buffer,
    // since the cursor must be set anew for each enter.
    if (pointer == shownPointer_ && serial == shownSerial_ && buffer == shownBuffer_) return;
    // A theme's image whose size is no multiple of the scale is shown unscaled rather than refused.
    if (width % bufferScale || height % bufferScale) bufferScale = 1;
    wl_surface_set_buffer_scale(surface_, bufferScale);
    wl_surface_attach(surface_, buffer, 0, 0);
    wl_surface_damage(surface_, 0, 0, width, height);
    wl_surface_commit(surface_);
    // The hotspot is given in surface units: 10 in an image at scale 2 becomes 5. For a picture of
    // our own the divisor is 1.
    wl_pointer_set_cursor(pointer, serial, surface_, static_cast<std::int32_t>(hot.x / bufferScale),
                          static_cast<std::int32_t>(hot.y / bufferScale));
    shownPointer_ = pointer;
    shownSerial_ = serial;
    shownBuffer_ = buffer;
}

}  // namespace wayland
