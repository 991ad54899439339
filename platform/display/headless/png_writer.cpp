// Pictures of surfaces as PNG files. libpng is opened at the first picture,
// not linked: most starts take none.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/module/system_library.h"

namespace display {

namespace {

// The libpng whose headers the program is built with.
constexpr const char* kPngSoname = "libpng16.so.16";

// The types are taken from png.h with decltype, so calls through these pointers are checked by the
// compiler like direct ones.
struct PngCalls {
    decltype(&::png_create_write_struct) create_write_struct;
    decltype(&::png_create_info_struct) create_info_struct;
    decltype(&::png_destroy_write_struct) destroy_write_struct;
    decltype(&::png_set_longjmp_fn) set_longjmp_fn;
    decltype(&::png_init_io) init_io;
    decltype(&::png_set_IHDR) set_IHDR;
    decltype(&::png_write_info) write_info;
    decltype(&::png_write_row) write_row;
    decltype(&::png_write_end) write_end;
};

// libpng's calls; null when it cannot be loaded, after one line that says so.
const PngCalls* Png()
{
    // Runs once, at the first call, and its result is kept either way: after a failure later calls
    // answer null without another try or another message.
    static const std::optional<PngCalls> calls = []() -> std::optional<PngCalls> {
        modules::SystemLibrary library(kPngSoname);
        // The pointers bound here are used after `library` goes out of scope, so they need libpng
        // to stay loaded.
        PngCalls png{};
        library.bind(png.create_write_struct, "png_create_write_struct");
        library.bind(png.create_info_struct, "png_create_info_struct");
        library.bind(png.destroy_write_struct, "png_destroy_write_struct");
        library.bind(png.set_longjmp_fn, "png_set_longjmp_fn");
        library.bind(png.init_io, "png_init_io");
        library.bind(png.set_IHDR, "png_set_IHDR");
        library.bind(png.write_info, "png_write_info");
        library.bind(png.write_row, "png_write_row");
        library.bind(png.write_end, "png_write_end");
        if (library.complete()) return png;
        std::fprintf(stderr, "%s: %s %s, so no picture can be written\n", program_invocation_short_name, kPngSoname,
                     library.fault().c_str());
        return std::nullopt;
    }();
    return calls ? &*calls : nullptr;
}

}  // namespace

bool WritePng(const std::string& path, const Surface& s)
{
    // The loops below read width x height pixels, so a surface with fewer is refused. This and the
    // load of libpng come before fopen, whose "wb" would empty an existing file.
    if (s.width <= 0 || s.height <= 0 || s.pixels.size() < static_cast<std::size_t>(s.width) * s.height) return false;
    const PngCalls* calls = Png();
    if (!calls) return false;
    const PngCalls& lib = *calls;
    // Closes the file on each way out. Like row, png and info, it is set before setjmp and not
    // reassigned between there and a jump, so its value is still good after one.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    std::vector<png_byte> row(static_cast<std::size_t>(s.width) * 3);
    png_structp png = lib.create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = lib.create_info_struct(png);
    // What png_jmpbuf does: libpng's errors come back here.
    if (!info || setjmp(*lib.set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)))) {
        // Reached when info could not be made or when a later libpng call fails; in the second
        // case the file may be left half written.
        lib.destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    lib.init_io(png, file.get());
    lib.set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    lib.write_info(png, info);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t p = s.at(x, y);
            // Three bytes a pixel, red first: 0x123456 at x = 2 puts 0x12, 0x34 and 0x56 into
            // row[6] to row[8]. The casts keep the low 8 bits, so the top byte of the pixel is
            // dropped.
            row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(p >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(p >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(p);
        }
        lib.write_row(png, row.data());
    }
    lib.write_end(png, nullptr);
    lib.destroy_write_struct(&png, &info);
    // Forces out what stdio still buffers, so that a full disk is reported here; the result of
    // fclose is lost in the deleter.
    return std::fflush(file.get()) == 0;
}

}  // namespace display
