// The icons LoadIcon gives: the system's, drawn here, and a program's from
// its icon groups.
#include "platform/user/resource_icons.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_api.h"
#include "platform/resource_format/resource_bytes.h"
#include "platform/user/user_api.h"

namespace {

constexpr UINT_PTR kIdiApplication = 32512;
constexpr UINT_PTR kIdiHand = 32513;
constexpr UINT_PTR kIdiQuestion = 32514;
constexpr UINT_PTR kIdiExclamation = 32515;
constexpr UINT_PTR kIdiAsterisk = 32516;
constexpr UINT_PTR kIdiWinLogo = 32517;
constexpr int kSize = 32;
constexpr DWORD kIconVersion = 0x00030000;

// A 5x7 picture of the sign inside a system icon: '#' is ink.
struct Sign {
    // Seven strings of five characters, which is what DrawSign reads.
    const char* rows[7];
};
constexpr Sign kCross = {{"#...#", ".#.#.", "..#..", "..#..", "..#..", ".#.#.", "#...#"}};
constexpr Sign kQuestion = {{".###.", "#...#", "....#", "..##.", "..#..", ".....", "..#.."}};
constexpr Sign kBang = {{"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}};
constexpr Sign kInfo = {{"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}};

using Pixels = std::vector<std::uint32_t>;  // 0xAARRGGBB, top row first

void DrawSign(Pixels& px, const Sign& sign, std::uint32_t ink)
{
    // The sign becomes 15 by 21 pixels. Whole-number division puts its corner at (8, 5), so it
    // covers columns 8 to 22 and rows 5 to 25.
    constexpr int kScale = 3, kLeft = (kSize - 5 * kScale) / 2, kTop = (kSize - 7 * kScale) / 2;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            if (sign.rows[r][c] == '#')
                for (int dy = 0; dy < kScale; ++dy)
                    for (int dx = 0; dx < kScale; ++dx)
                        px[(kTop + r * kScale + dy) * kSize + kLeft + c * kScale + dx] = ink;
}

Pixels Disc(std::uint32_t fill)
{
    Pixels px(kSize * kSize, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Twice the distance from the pixel's middle to the icon's, which avoids halves:
            // columns 0 and 31 give -31 and 31. The disc reaches to 30 and its black rim begins
            // beyond 27. In row 16, column 1 gives 29 * 29 + 1 = 842, between 729 and 900, so it
            // is rim; column 0 gives 962 and stays transparent.
            const int dx = 2 * x + 1 - kSize, dy = 2 * y + 1 - kSize;
            if (dx * dx + dy * dy <= (kSize - 2) * (kSize - 2))
                px[y * kSize + x] = dx * dx + dy * dy > (kSize - 5) * (kSize - 5) ? 0xFF000000 : fill;
        }
    return px;
}

Pixels Triangle(std::uint32_t fill)
{
    Pixels px(kSize * kSize, 0);
    for (int y = 1; y < kSize - 1; ++y) {
        // The half width grows from 0 in row 1, where columns 15 and 16 form the tip, to 15 in row
        // 30, where the base spans columns 0 to 31. Rows 0 and 31 stay transparent.
        const int half = (y * (kSize / 2 - 1)) / (kSize - 2);
        for (int x = kSize / 2 - 1 - half; x <= kSize / 2 + half; ++x)
            px[y * kSize + x] =
                (x == kSize / 2 - 1 - half || x == kSize / 2 + half || y == kSize - 2) ? 0xFF000000 : fill;
    }
    return px;
}

// The application icon: a small window with a caption.
Pixels Window()
{
    Pixels px(kSize * kSize, 0);
    for (int y = 3; y < 29; ++y)
        for (int x = 2; x < 30; ++x) {
            // The frame runs through columns 2 and 29 and rows 3 and 28. Inside it, rows 4 to 8
            // are the caption and the rest is white.
            const bool edge = y == 3 || y == 28 || x == 2 || x == 29;
            px[y * kSize + x] = edge ? 0xFF000000 : y < 9 ? 0xFF000080 : 0xFFFFFFFF;
        }
    return px;
}

// Each system icon but the application's: a shape in a fill, and a sign on it.
struct SystemSign {
    UINT_PTR id;
    Pixels (*shape)(std::uint32_t fill);
    std::uint32_t fill;
    const Sign& sign;
    std::uint32_t ink;
};
const SystemSign kSystemSigns[] = {
    {kIdiHand, Disc, 0xFFFF0000, kCross, 0xFFFFFFFF},
    {kIdiQuestion, Disc, 0xFFFFFFFF, kQuestion, 0xFF0000FF},
    {kIdiExclamation, Triangle, 0xFFFFFF00, kBang, 0xFF000000},
    {kIdiAsterisk, Disc, 0xFFFFFFFF, kInfo, 0xFF0000FF},
};

Pixels SystemPicture(UINT_PTR id)
{
    for (const SystemSign& s : kSystemSigns)
        if (s.id == id) {
            Pixels px = s.shape(s.fill);
            DrawSign(px, s.sign, s.ink);
            return px;
        }
    // An id without an entry in the table gets the window picture. Within the range MakeSystemIcon
    // admits, those are kIdiApplication and kIdiWinLogo.
    return Window();
}

// The picture as one icon image: a 32-bit DIB (height doubled) and its mask.
std::vector<BYTE> IconImage(const Pixels& px)
{
    resource_format::ByteWriter out;
    // The header's own size, the width, and a height of 64 that counts the colour rows and the
    // mask rows together.
    for (DWORD v : {DWORD{40}, DWORD{kSize}, DWORD{2 * kSize}}) out.u32(v);
    out.u16(1);
    out.u16(32);
    // The remaining header fields are zero. The 24 bytes here bring the header to the 40 it
    // declares: 12 + 2 + 2 + 24.
    for (int i = 0; i < 6; ++i) out.u32(0);
    // A DIB with a positive height stores its bottom row first, while Pixels has the top row
    // first.
    for (int y = kSize - 1; y >= 0; --y)
        for (int x = 0; x < kSize; ++x) out.u32(px[y * kSize + x]);
    // One bit for each pixel, the leftmost in the highest bit, set where alpha is 0. Row 3 of the
    // window picture, transparent in columns 0, 1, 30 and 31, gives C0 00 00 03. Four bytes a row
    // meet the DIB's four-byte alignment without padding; another kSize would have to keep that.
    for (int y = kSize - 1; y >= 0; --y)
        for (int byte = 0; byte < kSize / 8; ++byte) {
            BYTE bits = 0;
            for (int b = 0; b < 8; ++b)
                if ((px[y * kSize + byte * 8 + b] >> 24) == 0) bits |= static_cast<BYTE>(0x80 >> b);
            out.u8(bits);
        }
    return out.take();
}

// The image of a group that fits the system's size best, as an icon or a cursor.
HICON ProgramIcon(HINSTANCE inst, LPCSTR name, bool icon)
{
    HRSRC groupRes = FindResource(inst, name, icon ? RT_GROUP_ICON : RT_GROUP_CURSOR);
    if (!groupRes) return nullptr;
    const auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(inst, groupRes)));
    const DWORD dirSize = SizeofResource(inst, groupRes);
    // A group is a 6-byte header, with the image count in bytes 4 and 5, and 14 bytes for each
    // image: three images need 48 bytes. This is checked first because the lookup below is not
    // told the size.
    if (!dir || dirSize < 6 || dirSize < 6 + 14 * static_cast<DWORD>(dir[4] | (dir[5] << 8))) return nullptr;
    const int cx = GetSystemMetrics(icon ? SM_CXICON : SM_CXCURSOR),
              cy = GetSystemMetrics(icon ? SM_CYICON : SM_CYCURSOR);
    const int id = LookupIconIdFromDirectoryEx(dir, icon, cx, cy, LR_DEFAULTCOLOR);
    // Finds one image by its id and gives its bytes and size; an id of 0 or an image not found
    // gives null and 0.
    const auto image = [inst, icon](int imageId) {
        HRSRC res = imageId
            ? FindResource(inst, MAKEINTRESOURCE(static_cast<UINT_PTR>(imageId)), icon ? RT_ICON : RT_CURSOR)
            : nullptr;
        const auto* bits = res ? static_cast<const BYTE*>(LockResource(LoadResource(inst, res))) : nullptr;
        return std::pair{bits, res ? SizeofResource(inst, res) : DWORD{0}};
    };
    const auto [bits, size] = image(id);
    if (!bits) return nullptr;
    HICON made = CreateIconFromResourceEx(bits, size, icon, kIconVersion, cx, cy, LR_DEFAULTCOLOR);
    // A cursor is finished with its one image.
    if (!made || !icon) return made;
    // The group's other images, for a HiDPI screen to draw at its own size.
    resource_format::ByteReader group(dir, dirSize);
    // Passes over the first two header words to reach the count.
    group.u16();
    group.u16();
    const int count = group.u16().value_or(0);
    for (int i = 0; i < count; ++i) {
        // Six words are 12 of the entry's 14 bytes; the last word is the image's id.
        for (int skip = 0; skip < 6; ++skip)  // size, colours, planes, depth, length
            group.u16();
        const auto other = group.u16();
        if (!other) break;
        // The best fit is already in the icon.
        if (*other == id) continue;
        const auto [otherBits, otherSize] = image(*other);
        gdi::AddIconImage(made, otherBits, otherSize);
    }
    return made;
}

}  // namespace

namespace user {

HICON MakeSystemIcon(UINT_PTR id)
{
    // Ids outside the system's range are refused here, since SystemPicture would draw the window
    // for them.
    if (id < kIdiApplication || id > kIdiWinLogo) return nullptr;
    const std::vector<BYTE> image = IconImage(SystemPicture(id));
    return CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, kIconVersion, kSize, kSize,
                                    LR_DEFAULTCOLOR);
}

HICON SharedProgramPicture(HINSTANCE inst, LPCSTR name, bool icon)
{
    static std::map<HRSRC, HICON> shared;
    HRSRC group = FindResource(inst, name, icon ? RT_GROUP_ICON : RT_GROUP_CURSOR);
    if (!group) return nullptr;
    // Filed by the resource found, not by the name asked for. A new entry starts null, and a
    // failed load leaves it null, so the next call tries again. A handle that no longer answers as
    // an icon is made anew.
    HICON& picture = shared[group];
    ICONINFO info;
    if (!picture || !GetIconInfo(picture, &info)) picture = ProgramIcon(inst, name, icon);
    return picture;
}

}  // namespace user
