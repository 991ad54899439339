// ICON: an .ico file becomes one RT_ICON resource per image and an
// RT_GROUP_ICON directory (GRPICONDIR with 14-byte entries that end in the
// image's resource id instead of its file offset).
#include "platform/user/resource_bytes.h"
#include "tools/rc/statements.h"

namespace rc {

IconResources ReadIconFile(const std::string& content, const std::string& path, const SourcePlace& place,
                            WORD& nextIconId)
{
    const std::vector<BYTE> file(content.begin(), content.end());
    auto fail = [&](const std::string& why) {
        return ScriptError(place, "'" + path + "' is not a usable icon file: " + why);
    };
    user::ByteReader dir(file.data(), file.size());
    const auto reserved = dir.u16();
    const auto type = dir.u16();
    const auto count = dir.u16();
    if (!count || *reserved != 0 || *type != 1)
        throw fail("no icon directory at its start");
    if (*count == 0)
        throw fail("it holds no image");

    IconResources out;
    user::ByteWriter group;
    group.u16(0);
    group.u16(1);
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
        if (!dir.ok())
            throw fail("its directory is cut short");
        if (*bytes == 0 || *offset > file.size() || *bytes > file.size() - *offset)
            throw fail("image " + std::to_string(k + 1) + " lies outside the file");
        std::vector<BYTE> image(file.begin() + *offset, file.begin() + *offset + *bytes);
        // Some writers leave planes and depth at 0; the image's own header knows them.
        user::ByteReader header(image.data(), image.size());
        const auto headerSize = header.u32();
        if (headerSize && *headerSize == 40 && (*planes == 0 || *bits == 0)) {
            header.u32();
            header.u32();
            planes = header.u16();
            bits = header.u16();
            if (!header.ok())
                throw fail("image " + std::to_string(k + 1) + " is cut short");
        }
        group.u8(*width);
        group.u8(*height);
        group.u8(*colors);
        group.u8(*unused);
        group.u16(*planes);
        group.u16(*bits);
        group.u32(*bytes);
        group.u16(nextIconId++);
        out.images.push_back(std::move(image));
    }
    out.group = group.take();
    return out;
}

}  // namespace rc
