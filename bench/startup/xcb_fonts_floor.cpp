// The floor of an X11 program that draws the dialog's text in the desktop's
// fonts the usual way: fontconfig read and asked for a sans-serif face,
// FreeType's glyphs blended into a picture of the window, the picture put
// once when the window is exposed. Nothing is kept between runs but what
// fontconfig keeps itself.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/demo_rows.h"

namespace {

constexpr int kWidth = 311, kHeight = 254;
constexpr std::uint32_t kFace = 0xC0C0C0, kWindow = 0xFFFFFF;

struct Picture {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight, kFace);

    void fill(int x, int y, int w, int h, std::uint32_t colour)
    {
        for (int row = std::max(0, y); row < std::min(kHeight, y + h); ++row)
            std::fill_n(pixels.begin() + row * kWidth + std::max(0, x), std::max(0, std::min(w, kWidth - x)), colour);
    }

    // Black text at a baseline, each glyph's coverage blended over what is there.
    void text(FT_Face face, int x, int baseline, const char* s)
    {
        for (; *s; ++s) {
            if (FT_Load_Char(face, static_cast<unsigned char>(*s), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) continue;
            const FT_GlyphSlot g = face->glyph;
            for (unsigned r = 0; r < g->bitmap.rows; ++r) {
                const int py = baseline - g->bitmap_top + static_cast<int>(r);
                for (unsigned c = 0; c < g->bitmap.width; ++c) {
                    const int px = x + g->bitmap_left + static_cast<int>(c);
                    if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) continue;
                    const unsigned a = g->bitmap.buffer[r * g->bitmap.pitch + c];
                    std::uint32_t& p = pixels[static_cast<std::size_t>(py) * kWidth + px];
                    std::uint32_t out = 0;
                    for (int shift = 0; shift < 24; shift += 8)
                        out |= (((p >> shift) & 0xFF) * (255 - a) / 255) << shift;
                    p = out;
                }
            }
            x += static_cast<int>(g->advance.x >> 6);
        }
    }
};

// The file fontconfig answers for a sans-serif face; empty when it has none.
std::string SansFile()
{
    if (!FcInit()) return "";
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, want, &result);
    FcChar8* file = nullptr;
    std::string path;
    if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
    if (found) FcPatternDestroy(found);
    FcPatternDestroy(want);
    return path;
}

// The dialog's rows, names and values in two columns, with OK and Cancel beside them.
Picture DialogPicture(FT_Face face)
{
    Picture picture;
    constexpr int kRow = 13, kList = 6, kNames = 90, kListWidth = 220;
    picture.fill(kList, kList, kListWidth, kHeight - 2 * kList, kWindow);
    int y = kList;
    for (const DemoRow& row : kDemoRows) {
        picture.text(face, kList + 2, y + 10, row.name);
        picture.text(face, kList + kNames, y + 10, row.value);
        y += kRow;
    }
    picture.text(face, kList + kListWidth + 30, kList + 16, "OK");
    picture.text(face, kList + kListWidth + 20, kList + 46, "Cancel");
    return picture;
}

// The picture in bands that each fit in one request of the connection's
// own limit (asking for BIG-REQUESTS would cost a round trip).
void Put(xcb_connection_t* c, xcb_window_t window, xcb_gcontext_t gc, std::uint8_t depth, const Picture& picture)
{
    const std::size_t rowBytes = kWidth * 4;
    const int rowsPerBand = static_cast<int>((xcb_get_setup(c)->maximum_request_length * 4u - 64) / rowBytes);
    for (int y = 0; y < kHeight; y += rowsPerBand) {
        const int rows = std::min(rowsPerBand, kHeight - y);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, kWidth, static_cast<std::uint16_t>(rows), 0,
                      static_cast<std::int16_t>(y), 0, depth, static_cast<std::uint32_t>(rowBytes * rows),
                      reinterpret_cast<const std::uint8_t*>(picture.pixels.data() + y * kWidth));
    }
    xcb_flush(c);
}

}  // namespace

int main()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 2;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_EXPOSURE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, kWidth, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);
    xcb_map_window(c, window);
    xcb_flush(c);

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    const std::string file = SansFile();
    if (file.empty() || FT_Init_FreeType(&library) || FT_New_Face(library, file.c_str(), 0, &face)) return 3;
    FT_Set_Char_Size(face, 0, 8 * 64, 96, 96);
    const Picture picture = DialogPicture(face);

    bool put = false;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        if ((event->response_type & 0x7F) == XCB_EXPOSE && !put) {
            Put(c, window, gc, screen->root_depth, picture);
            put = true;
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}
