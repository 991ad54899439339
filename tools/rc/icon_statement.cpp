// ICON and CURSOR: an .ico (.cur) file becomes one RT_ICON (RT_CURSOR)
// resource per image and an RT_GROUP_ICON (RT_GROUP_CURSOR) directory with
// 14-byte entries that end in the image's resource id instead of its file
// offset. A cursor's file entry holds its hot spot where an icon's holds
// planes and depth; its image resource starts with the hot spot, and its
// group entry gives width and (doubled) height as words.
#include "platform/resource_format/resource_bytes.h"
#include "tools/rc/statements.h"

namespace rc {

IconResources ReadIconFile(const std::string& content, const std::string& path, const SourcePlace& place,
                           WORD& nextIconId, bool cursor)
{
    const WORD kind = cursor ? 2 : 1;
    const std::vector<BYTE> file(content.begin(), content.end());
    auto fail = [&](const std::string& why) {
        return ScriptError(place, "'" + path + "' is not a usable " + (cursor ? "cursor" : "icon") + " file: " + why);
    };
    resource_format::ByteReader dir(file.data(), file.size());
    const auto reserved = dir.u16();
    const auto type = dir.u16();
    const auto count = dir.u16();
    if (!count || *reserved != 0 || *type != kind)
        throw fail(cursor ? "no cursor directory at its start" : "no icon directory at its start");
    if (*count == 0) throw fail("it holds no image");

    IconResources out;
    resource_format::ByteWriter group;
    group.u16(0);
    group.u16(kind);
    group.u16(*count);
    for (WORD k = 0; k < *count; ++k) {
        const auto width = dir.u8();
        const auto height = dir.u8();
        const auto colors = dir.u8();
        const auto unused = dir.u8();
        auto planes = dir.u16();
        auto bits = dir.u16();
        const auto bytes = dir.u32();
        const auto offset = dir.u32();
        if (!dir.ok()) throw fail("its directory is cut short");
        if (*bytes == 0 || *offset > file.size() || *bytes > file.size() - *offset)
            throw fail("image " + std::to_string(k + 1) + " lies outside the file");
        std::vector<BYTE> image(file.begin() + *offset, file.begin() + *offset + *bytes);
        // Some writers leave planes and depth at 0, and a cursor's entry has its hot spot
        // there: the image's own header knows them.
        resource_format::ByteReader header(image.data(), image.size());
        const auto headerSize = header.u32();
        if (headerSize && *headerSize == 40 && (cursor || *planes == 0 || *bits == 0)) {
            header.u32();
            header.u32();
            const auto hotspotX = planes, hotspotY = bits;
            planes = header.u16();
            bits = header.u16();
            if (!header.ok()) throw fail("image " + std::to_string(k + 1) + " is cut short");
            if (cursor) {
                resource_format::ByteWriter withHotspot;
                withHotspot.u16(*hotspotX);
                withHotspot.u16(*hotspotY);
                std::vector<BYTE> prefixed = withHotspot.take();
                prefixed.insert(prefixed.end(), image.begin(), image.end());
                image = std::move(prefixed);
            }
        } else if (cursor) {
            throw fail("image " + std::to_string(k + 1) + " has no bitmap header");
        }
        if (cursor) {
            group.u16(*width ? *width : 256);
            group.u16(static_cast<WORD>(2 * (*height ? *height : 256)));
        } else {
            group.u8(*width);
            group.u8(*height);
            group.u8(*colors);
            group.u8(*unused);
        }
        group.u16(*planes);
        group.u16(*bits);
        group.u32(static_cast<DWORD>(image.size()));
        group.u16(nextIconId++);
        out.images.push_back(std::move(image));
    }
    out.group = group.take();
    return out;
}

}  // namespace rc
