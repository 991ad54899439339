// DIALOGEX: the dialog's place, its options (STYLE, EXSTYLE, CAPTION, FONT,
// MENU, CLASS, LANGUAGE) and its controls, with the default styles that the
// original compiler gives each control statement.
#include "tools/rc/statements.h"

namespace rc {
namespace {

using resource_format::DialogItemTemplate;
using resource_format::DialogTemplate;
using resource_format::TemplateName;

// How a control statement lists its fields.
enum class Shape {
    TextFirst,  // text, id, x, y, cx, cy [, style [, exstyle [, helpid]]]
    NoText,     // id, x, y, cx, cy [, style [, exstyle [, helpid]]]
    Icon,       // text, id, x, y [, cx, cy [, style [, exstyle [, helpid]]]]
    Generic,    // text, id, class, style, x, y, cx, cy [, exstyle [, helpid]]
};

// One row for each control keyword: how its fields are laid out, and what it supplies before the
// script's own style is applied.
struct ControlStatement {
    const char* keyword;
    Shape shape;
    // Zero for CONTROL, whose class is read from the script and replaces this.
    WORD classAtom;
    DWORD defaults;  // besides WS_CHILD | WS_VISIBLE, which every control has
};

// The defaults are the starting value of the style expression, not a fallback for it: PUSHBUTTON
// with the style NOT WS_TABSTOP loses the tab stop and keeps the rest.
constexpr ControlStatement kControls[] = {
    {"LTEXT", Shape::TextFirst, resource_format::kStaticAtom, SS_LEFT | WS_GROUP},
    {"RTEXT", Shape::TextFirst, resource_format::kStaticAtom, SS_RIGHT | WS_GROUP},
    {"CTEXT", Shape::TextFirst, resource_format::kStaticAtom, SS_CENTER | WS_GROUP},
    {"PUSHBUTTON", Shape::TextFirst, resource_format::kButtonAtom, BS_PUSHBUTTON | WS_TABSTOP},
    {"DEFPUSHBUTTON", Shape::TextFirst, resource_format::kButtonAtom, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"GROUPBOX", Shape::TextFirst, resource_format::kButtonAtom, BS_GROUPBOX},
    {"CHECKBOX", Shape::TextFirst, resource_format::kButtonAtom, BS_CHECKBOX | WS_TABSTOP},
    {"AUTOCHECKBOX", Shape::TextFirst, resource_format::kButtonAtom, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"STATE3", Shape::TextFirst, resource_format::kButtonAtom, BS_3STATE | WS_TABSTOP},
    {"AUTO3STATE", Shape::TextFirst, resource_format::kButtonAtom, BS_AUTO3STATE | WS_TABSTOP},
    {"RADIOBUTTON", Shape::TextFirst, resource_format::kButtonAtom, BS_RADIOBUTTON | WS_TABSTOP},
    {"AUTORADIOBUTTON", Shape::TextFirst, resource_format::kButtonAtom, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"EDITTEXT", Shape::NoText, resource_format::kEditAtom, ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"LISTBOX", Shape::NoText, resource_format::kListBoxAtom, LBS_NOTIFY | WS_BORDER},
    {"COMBOBOX", Shape::NoText, resource_format::kComboBoxAtom, CBS_SIMPLE | WS_TABSTOP},
    {"SCROLLBAR", Shape::NoText, resource_format::kScrollBarAtom, SBS_HORZ},
    {"ICON", Shape::Icon, resource_format::kStaticAtom, SS_ICON},
    {"CONTROL", Shape::Generic, 0, 0},
};

// Reads one dialog in a single pass and is used once. The helpers share the cursor, each consuming
// the tokens of its own part, and fill dlg_ as they go, so their calls must follow the order of
// the script. A fault leaves by ScriptError.
class DialogParser {
public:
    explicit DialogParser(StatementContext& ctx) : ctx_(ctx), in_(ctx.in) {}

    std::vector<BYTE> run()
    {
        SkipMemoryOptions(in_);
        place();
        // The help id is optional, and its comma is the only sign that it follows.
        if (in_.take(",")) dlg_.helpId = number();
        bool hasStyle = false;
        // Kept apart from dlg_.style because options come in any order and STYLE assigns: CAPTION
        // followed by STYLE WS_POPUP must still end as WS_POPUP | WS_CAPTION.
        DWORD addedStyle = 0;
        // If the script ends here, neither opener matches and next() throws, so the loop can't run
        // on forever. The loop over the controls ends the same way.
        while (!in_.take("{") && !in_.takeKeyword("BEGIN")) {
            // Copied before next() moves on, so that an error points at the word itself and not at
            // what follows it.
            const SourcePlace at = in_.place();
            const Token& word = in_.next("BEGIN");
            if (word.isKeyword("STYLE")) {
                dlg_.style = EvaluateStyle(in_, ctx_.names, 0);
                hasStyle = true;
            } else if (word.isKeyword("EXSTYLE")) {
                dlg_.exStyle = EvaluateStyle(in_, ctx_.names, 0);
            } else if (word.isKeyword("CAPTION")) {
                dlg_.title = text("a caption");
                addedStyle |= WS_CAPTION;
            } else if (word.isKeyword("FONT")) {
                font();
                addedStyle |= DS_SETFONT;
            } else if (word.isKeyword("MENU")) {
                dlg_.menu = ParseTextOrNumber(in_, ctx_.names);
            } else if (word.isKeyword("CLASS")) {
                dlg_.windowClass = ParseTextOrNumber(in_, ctx_.names);
            } else if (word.isKeyword("LANGUAGE")) {
                // The primary language fills the low 10 bits and the sublanguage those above:
                // LANGUAGE 9, 1 gives 1 << 10 | 9 = 0x0409. It is stored in the shared context,
                // not in the dialog.
                const std::uint32_t primary = number();
                in_.expect(",");
                ctx_.language = static_cast<WORD>((number() << 10) | (primary & 0x3FF));
            } else if (word.isKeyword("CHARACTERISTICS") || word.isKeyword("VERSION")) {
                // The value is read only to move past it; the dialog doesn't keep it.
                number();
            } else {
                throw ScriptError(at, "unknown dialog option '" + word.text + "'");
            }
        }
        // A caption gives a caption bar and a font sets DS_SETFONT, whatever STYLE says.
        dlg_.style = (hasStyle ? dlg_.style : WS_POPUP | WS_BORDER | WS_SYSMENU) | addedStyle;
        while (!in_.take("}") && !in_.takeKeyword("END")) control();
        return resource_format::WriteDialogTemplate(dlg_);
    }

private:
    std::uint32_t number() { return EvaluateExpression(in_, ctx_.names); }
    SHORT coordinate() { return ParseCoordinate(in_, ctx_.names); }
    void comma() { in_.expect(","); }

    // Takes only a quoted string, unlike ParseTextOrNumber, which also serves fields that may hold
    // a number.
    std::string text(const char* what)
    {
        const SourcePlace at = in_.place();
        const Token& t = in_.next(what);
        if (t.kind != TokenKind::String)
            throw ScriptError(at, std::string("expected ") + what + " in quotes but found '" + t.text + "'");
        return t.text;
    }

    void place()
    {
        dlg_.x = coordinate();
        comma();
        dlg_.y = coordinate();
        comma();
        dlg_.cx = coordinate();
        comma();
        dlg_.cy = coordinate();
    }

    void font()
    {
        dlg_.pointSize = static_cast<WORD>(number());
        comma();
        dlg_.typeface = text("a font name");
        // These three can be left out only from the end: without a comma after the typeface none
        // of them is read, so a charset needs the weight and italic before it.
        if (in_.take(",")) dlg_.weight = static_cast<WORD>(number());
        if (in_.take(",")) dlg_.italic = static_cast<BYTE>(number());
        if (in_.take(",")) dlg_.charset = static_cast<BYTE>(number());
    }

    // A predefined class may be named with or without quotes and becomes its atom. Any other class
    // must be quoted and is stored as text; a bare unknown word is an error.
    TemplateName controlClass()
    {
        const SourcePlace at = in_.place();
        const Token& t = in_.next("a control class");
        if (t.kind == TokenKind::String) {
            if (auto atom = resource_format::PredefinedClassAtom(t.text)) return TemplateName::Number(*atom);
            return TemplateName::Text(t.text);
        }
        if (t.kind == TokenKind::Identifier)
            if (auto atom = resource_format::PredefinedClassAtom(t.text)) return TemplateName::Number(*atom);
        throw ScriptError(at, "unknown control class '" + t.text + "'");
    }

    void sizeAndPlace(DialogItemTemplate& item, bool sizeOptional)
    {
        item.x = coordinate();
        comma();
        item.y = coordinate();
        // When the size is optional, this test itself consumes the comma. When it is required, the
        // test stops before take(), and the next line demands the comma instead. An icon that ends
        // after y keeps the item's initial size.
        if (sizeOptional && !in_.take(",")) return;
        if (!sizeOptional) comma();
        item.cx = coordinate();
        comma();
        item.cy = coordinate();
    }

    // [, style [, exstyle [, helpid]]] after the place, or [, exstyle [, helpid]].
    void tail(DialogItemTemplate& item, DWORD defaults, bool withStyle)
    {
        // The script's style works on the defaults, so it can add bits or clear them with NOT.
        // Without a style the defaults stand.
        if (withStyle && in_.take(",")) defaults = EvaluateStyle(in_, ctx_.names, defaults);
        item.style = defaults;
        // Each further field needs the one before it, as its comma is what gets tested. The
        // extended style has no defaults and starts from 0.
        if (in_.take(",")) item.exStyle = EvaluateStyle(in_, ctx_.names, 0);
        if (in_.take(",")) item.helpId = number();
    }

    void control()
    {
        const SourcePlace at = in_.place();
        const Token& word = in_.next("END");
        const ControlStatement* kind = nullptr;
        // A keyword that isn't in the table leaves kind null, which is reported as an error.
        for (const auto& c : kControls)
            if (word.isKeyword(c.keyword)) kind = &c;
        if (!kind) throw ScriptError(at, "unknown control statement '" + word.text + "'");
        DialogItemTemplate item;
        item.windowClass = TemplateName::Number(kind->classAtom);
        const DWORD defaults = WS_CHILD | WS_VISIBLE | kind->defaults;
        if (kind->shape != Shape::NoText) {
            // A number is allowed as well as text, as for an ICON that names its image by number.
            item.title = ParseTextOrNumber(in_, ctx_.names);
            comma();
        }
        item.id = number();
        comma();
        switch (kind->shape) {
        case Shape::TextFirst:
        case Shape::NoText:
            sizeAndPlace(item, false);
            tail(item, defaults, true);
            break;
        case Shape::Icon:
            sizeAndPlace(item, true);
            tail(item, defaults, true);
            break;
        case Shape::Generic:
            item.windowClass = controlClass();
            comma();
            // CONTROL gives its style before the place, on top of WS_CHILD | WS_VISIBLE alone. NOT
            // WS_VISIBLE therefore leaves a hidden child.
            item.style = EvaluateStyle(in_, ctx_.names, defaults);
            comma();
            sizeAndPlace(item, false);
            // The style has already been read, so it is passed through as the default, and the
            // first field after the size is the extended style.
            tail(item, item.style, false);
            break;
        }
        dlg_.items.push_back(std::move(item));
    }

    StatementContext& ctx_;
    // Refers to the context's own cursor, so the tokens read here are consumed for the caller too.
    TokenCursor& in_;
    DialogTemplate dlg_;
};

}  // namespace

// The cursor must stand at the memory options or the first coordinate, and is left just after the
// closing END or brace.
std::vector<BYTE> ParseDialog(StatementContext& ctx) { return DialogParser(ctx).run(); }

}  // namespace rc
