/*
 * Uploads the picture to a pixmap, wraps that as a RENDER picture and makes the cursor from it;
 * the caller owns the result. Only the format query waits for a reply, so a later error on the
 * server does not change the id returned.
 */
#include "platform/display/x11/x11_cursor_picture.h"

#include <xcb/render.h>
#include <xcb/xcb_renderutil.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/display/cursor_pictures.h"
#include "platform/display/x11/x11_reply.h"

namespace display::x11 {
xcb_cursor_t CreatePictureCursor(xcb_connection_t* c, xcb_screen_t* screen, const Surface& picture, POINT hotspot)
{
    // Checked before the casts to 16 bits; a size of at least 1 also keeps the clamps' upper
    // bounds from falling below 0.
    if (picture.width <= 0 || picture.height <= 0 || picture.width > kLargestCursorPicture ||
        picture.height > kLargestCursorPicture)
        return XCB_NONE;
    const Reply<xcb_render_query_pict_formats_reply_t> formats(
        xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr));
    if (!formats) return XCB_NONE;
    const xcb_render_pictforminfo_t* argb =
        xcb_render_util_find_standard_format(formats.get(), XCB_PICT_STANDARD_ARGB_32);
    if (!argb) return XCB_NONE;
    const auto w = static_cast<std::uint16_t>(picture.width), h = static_cast<std::uint16_t>(picture.height);
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, 32, pixmap, screen->root, w, h);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    // A graphics context fits only drawables of its own depth, so it is made on the 32-bit pixmap,
    // not on the root.
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    const std::vector<std::uint32_t> pixels = PremultipliedPixels(picture);
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, w, h, 0, 0, 0, 32,
                  static_cast<std::uint32_t>(pixels.size() * 4), reinterpret_cast<const std::uint8_t*>(pixels.data()));
    const xcb_render_picture_t source = xcb_generate_id(c);
    xcb_render_create_picture(c, source, pixmap, argb->id, 0, nullptr);
    const xcb_cursor_t cursor = xcb_generate_id(c);
    // The hotspot must lie inside the picture: at width 32, an x of 40 becomes 31 and -3 becomes
    // 0.
    xcb_render_create_cursor(c, cursor, source, static_cast<std::uint16_t>(std::clamp<LONG>(hotspot.x, 0, w - 1)),
                             static_cast<std::uint16_t>(std::clamp<LONG>(hotspot.y, 0, h - 1)));
    xcb_render_free_picture(c, source);
    xcb_free_gc(c, gc);
    xcb_free_pixmap(c, pixmap);
    return cursor;
}

}  // namespace display::x11
