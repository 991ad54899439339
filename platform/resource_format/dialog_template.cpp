/*
 * Converts a dialog template between its stored bytes and a DialogTemplate, and maps the
 * predefined window classes between atom and name. Reading and writing go through the same fields
 * in the same order: the header, its names, the font when the style asks for one, then the items,
 * each aligned to 4 bytes. Reading is all or nothing: data that ends early gives no template, not
 * a partial one.
 */
#include "platform/resource_format/dialog_template.h"

#include "platform/resource_format/resource_bytes.h"
#include "platform/text/ascii_case.h"

namespace resource_format {
namespace {

struct ClassAtom {
    WORD atom;
    const char* name;
};
constexpr ClassAtom kClassAtoms[] = {
    {kButtonAtom, "Button"},   {kEditAtom, "Edit"},           {kStaticAtom, "Static"},
    {kListBoxAtom, "ListBox"}, {kScrollBarAtom, "ScrollBar"}, {kComboBoxAtom, "ComboBox"},
};

// The first word decides the form: 0 is an empty name, 0xFFFF announces a number in the next word,
// and anything else is already the first UTF-16 unit of a zero-terminated text. The words FFFF
// 0080 give the number 128. An empty name is a valid result; nullopt means that the data ran out.
std::optional<TemplateName> ReadName(ByteReader& in)
{
    auto first = in.u16();
    if (!first) return std::nullopt;
    if (*first == 0) return TemplateName{};
    if (*first == 0xFFFF) {
        auto n = in.u16();
        if (!n) return std::nullopt;
        return TemplateName::Number(*n);
    }
    std::u16string s(1, static_cast<char16_t>(*first));
    for (;;) {
        auto c = in.u16();
        if (!c) return std::nullopt;
        if (*c == 0) return TemplateName::Text(Utf16ToUtf8(s));
        s += static_cast<char16_t>(*c);
    }
}

void WriteName(ByteWriter& out, const TemplateName& name)
{
    // A number wins over text when both are set.
    if (name.number) {
        out.u16(0xFFFF);
        out.u16(*name.number);
    } else if (name.text.empty()) {
        out.u16(0);
    } else {
        out.text(name.text);
    }
}

bool ReadPlace(ByteReader& in, TemplateWindow& w)
{
    auto x = in.u16();
    auto y = in.u16();
    auto cx = in.u16();
    auto cy = in.u16();
    // One check covers all four reads, and has to come before they are dereferenced.
    if (!in.ok()) return false;
    // The stored words are signed values: 0xFFF6 becomes -10.
    w.x = static_cast<SHORT>(*x);
    w.y = static_cast<SHORT>(*y);
    w.cx = static_cast<SHORT>(*cx);
    w.cy = static_cast<SHORT>(*cy);
    return true;
}

void WritePlace(ByteWriter& out, const TemplateWindow& w)
{
    out.u16(static_cast<WORD>(w.x));
    out.u16(static_cast<WORD>(w.y));
    out.u16(static_cast<WORD>(w.cx));
    out.u16(static_cast<WORD>(w.cy));
}

std::optional<DialogItemTemplate> ReadItem(ByteReader& in)
{
    DialogItemTemplate item;
    auto helpId = in.u32();
    auto exStyle = in.u32();
    auto style = in.u32();
    const bool placed = ReadPlace(in, item);
    auto id = in.u32();
    auto cls = ReadName(in);
    auto title = ReadName(in);
    auto extraCount = in.u16();
    // The fixed fields are all read in stored order first, so that none is dereferenced until
    // every one is known to be there.
    if (!placed || !in.ok() || !cls || !title || !extraCount) return std::nullopt;
    item.helpId = *helpId;
    item.exStyle = *exStyle;
    item.style = *style;
    item.id = *id;
    item.windowClass = std::move(*cls);
    item.title = std::move(*title);
    for (WORD k = 0; k < *extraCount; ++k) {
        auto b = in.u8();
        if (!b) return std::nullopt;
        item.extra.push_back(*b);
    }
    return item;
}

}  // namespace

const char* PredefinedClassName(WORD atom)
{
    for (const auto& c : kClassAtoms)
        if (c.atom == atom) return c.name;
    return nullptr;
}

std::optional<WORD> PredefinedClassAtom(const std::string& name)
{
    for (const auto& c : kClassAtoms)
        if (text::EqualsNoCase(c.name, name)) return c.atom;
    return std::nullopt;
}

std::optional<DialogTemplate> ReadDialogTemplate(const void* data, std::size_t size)
{
    if (!data) return std::nullopt;
    ByteReader in(data, size);
    auto version = in.u16();
    auto signature = in.u16();
    // Only the extended form, version 1 with the signature 0xFFFF, is accepted.
    if (!version || !signature || *version != 1 || *signature != 0xFFFF) return std::nullopt;
    DialogTemplate dlg;
    auto helpId = in.u32();
    auto exStyle = in.u32();
    auto style = in.u32();
    auto count = in.u16();
    const bool placed = ReadPlace(in, dlg);
    auto menu = ReadName(in);
    auto cls = ReadName(in);
    auto title = in.text();
    if (!placed || !in.ok() || !menu || !cls || !title) return std::nullopt;
    dlg.helpId = *helpId;
    dlg.exStyle = *exStyle;
    dlg.style = *style;
    dlg.menu = std::move(*menu);
    dlg.windowClass = std::move(*cls);
    dlg.title = std::move(*title);
    // The font fields are stored only under this style bit; reading them without it would take the
    // first item's bytes for a font.
    if (dlg.style & DS_SETFONT) {
        auto points = in.u16();
        auto weight = in.u16();
        auto italic = in.u8();
        auto charset = in.u8();
        auto face = in.text();
        if (!in.ok() || !face) return std::nullopt;
        dlg.pointSize = *points;
        dlg.weight = *weight;
        dlg.italic = *italic;
        dlg.charset = *charset;
        dlg.typeface = std::move(*face);
    }
    for (WORD k = 0; k < *count; ++k) {
        // Padding comes before an item, not after it: when one ends at offset 50 the next starts
        // at 52, and the last has none behind it.
        in.alignTo4();
        auto item = ReadItem(in);
        if (!item) return std::nullopt;
        dlg.items.push_back(std::move(*item));
    }
    return dlg;
}

std::vector<BYTE> WriteDialogTemplate(const DialogTemplate& dlg)
{
    ByteWriter out;
    out.u16(1);
    out.u16(0xFFFF);
    out.u32(dlg.helpId);
    out.u32(dlg.exStyle);
    out.u32(dlg.style);
    out.u16(static_cast<WORD>(dlg.items.size()));
    WritePlace(out, dlg);
    WriteName(out, dlg.menu);
    WriteName(out, dlg.windowClass);
    out.text(dlg.title);
    // This has to test the same bit as ReadDialogTemplate, or the items would be read from the
    // wrong offset.
    if (dlg.style & DS_SETFONT) {
        out.u16(dlg.pointSize);
        out.u16(dlg.weight);
        out.u8(dlg.italic);
        out.u8(dlg.charset);
        out.text(dlg.typeface);
    }
    for (const auto& item : dlg.items) {
        out.alignTo4();
        out.u32(item.helpId);
        out.u32(item.exStyle);
        out.u32(item.style);
        WritePlace(out, item);
        out.u32(item.id);
        WriteName(out, item.windowClass);
        WriteName(out, item.title);
        out.u16(static_cast<WORD>(item.extra.size()));
        out.raw(item.extra);
    }
    return out.take();
}

}  // namespace resource_format
