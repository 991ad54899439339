// The extended dialog template (DLGTEMPLATEEX followed by DLGITEMTEMPLATEEX
// items) in the original binary layout, read into and written from plain
// structures. Texts are UTF-16 in the bytes and UTF-8 here. The resource
// compiler writes templates with this code and the dialog manager reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace resource_format {

// A menu, class or title field: nothing, a number (0xFFFF then the WORD) or a text.
struct TemplateName {
    std::optional<WORD> number;
    std::string text;

    bool empty() const { return !number && text.empty(); }
    static TemplateName Number(WORD n) { return TemplateName{n, {}}; }
    static TemplateName Text(std::string t) { return TemplateName{std::nullopt, std::move(t)}; }
};

// The predefined control classes that an item names by atom.
inline constexpr WORD kButtonAtom = 0x80;
inline constexpr WORD kEditAtom = 0x81;
inline constexpr WORD kStaticAtom = 0x82;
inline constexpr WORD kListBoxAtom = 0x83;
inline constexpr WORD kScrollBarAtom = 0x84;
inline constexpr WORD kComboBoxAtom = 0x85;
// The class name of an atom, nullptr for an atom that names no class.
const char* PredefinedClassName(WORD atom);
// The atom of a predefined class name (any case), nullopt for other names.
std::optional<WORD> PredefinedClassAtom(const std::string& name);

// What the dialog and each of its items have alike.
struct TemplateWindow {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    SHORT x = 0;  // dialog units
    SHORT y = 0;
    SHORT cx = 0;
    SHORT cy = 0;
};

struct DialogItemTemplate : TemplateWindow {
    DWORD id = 0;
    TemplateName windowClass;
    TemplateName title;
    std::vector<BYTE> extra;  // creation data, handed to WM_CREATE
};

struct DialogTemplate : TemplateWindow {
    TemplateName menu;
    TemplateName windowClass;
    std::string title;
    // present when style holds DS_SETFONT
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::string typeface;
    std::vector<DialogItemTemplate> items;
};

// Reads a template of at most `size` bytes; nullopt when it is not an
// extended template or is cut short.
std::optional<DialogTemplate> ReadDialogTemplate(const void* data, std::size_t size);
std::vector<BYTE> WriteDialogTemplate(const DialogTemplate& dlg);

}  // namespace resource_format
