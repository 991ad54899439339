/*
 * Resolves a predefined word of a script to its 32-bit value. The words sit in two tables, one
 * filled from the platform header and one written out by hand, and KnownSymbol searches them in
 * that order. Each table is built on first use and then kept unchanged, so later lookups only
 * search. A word in neither table yields an empty optional, which stays distinct from a word whose
 * value is 0.
 */
#include "tools/rc/symbol_names.h"

#include <map>

#include "platform/wintypes.h"

namespace rc {
namespace {

// The formatter would take the stringizing # for a directive.
// clang-format off
#define MQ_NAME(x) {#x, static_cast<std::uint32_t>(x)}
// clang-format on

// The values come from the API's own header.
const std::map<std::string, std::uint32_t>& ApiSymbols()
{
    // MQ_NAME takes key and value from one token: the # operand is not macro-expanded, so the key
    // is the name as spelled here, while the cast sees the expanded value. A name the header lacks
    // therefore fails to compile instead of getting a wrong number. The cast wraps negative values
    // modulo 2^32, so -1 is stored as 0xFFFFFFFF. Should a name be listed twice, the map keeps one
    // entry and gives no error.
    static const std::map<std::string, std::uint32_t> table = {
        MQ_NAME(WS_OVERLAPPED),
        MQ_NAME(WS_POPUP),
        MQ_NAME(WS_CHILD),
        MQ_NAME(WS_MINIMIZE),
        MQ_NAME(WS_VISIBLE),
        MQ_NAME(WS_DISABLED),
        MQ_NAME(WS_CLIPSIBLINGS),
        MQ_NAME(WS_CLIPCHILDREN),
        MQ_NAME(WS_MAXIMIZE),
        MQ_NAME(WS_CAPTION),
        MQ_NAME(WS_BORDER),
        MQ_NAME(WS_DLGFRAME),
        MQ_NAME(WS_VSCROLL),
        MQ_NAME(WS_HSCROLL),
        MQ_NAME(WS_SYSMENU),
        MQ_NAME(WS_THICKFRAME),
        MQ_NAME(WS_GROUP),
        MQ_NAME(WS_TABSTOP),
        MQ_NAME(WS_MINIMIZEBOX),
        MQ_NAME(WS_MAXIMIZEBOX),
        MQ_NAME(WS_OVERLAPPEDWINDOW),

        MQ_NAME(WS_EX_DLGMODALFRAME),
        MQ_NAME(WS_EX_NOPARENTNOTIFY),
        MQ_NAME(WS_EX_TOPMOST),
        MQ_NAME(WS_EX_TRANSPARENT),
        MQ_NAME(WS_EX_TOOLWINDOW),
        MQ_NAME(WS_EX_WINDOWEDGE),
        MQ_NAME(WS_EX_CLIENTEDGE),
        MQ_NAME(WS_EX_CONTROLPARENT),
        MQ_NAME(WS_EX_STATICEDGE),
        MQ_NAME(WS_EX_APPWINDOW),

        MQ_NAME(DS_ABSALIGN),
        MQ_NAME(DS_SYSMODAL),
        MQ_NAME(DS_3DLOOK),
        MQ_NAME(DS_FIXEDSYS),
        MQ_NAME(DS_NOFAILCREATE),
        MQ_NAME(DS_SETFONT),
        MQ_NAME(DS_MODALFRAME),
        MQ_NAME(DS_NOIDLEMSG),
        MQ_NAME(DS_SETFOREGROUND),
        MQ_NAME(DS_CONTROL),
        MQ_NAME(DS_CENTER),
        MQ_NAME(DS_CENTERMOUSE),
        MQ_NAME(DS_CONTEXTHELP),
        MQ_NAME(DS_SHELLFONT),

        MQ_NAME(LBS_NOTIFY),
        MQ_NAME(LBS_SORT),
        MQ_NAME(LBS_NOREDRAW),
        MQ_NAME(LBS_MULTIPLESEL),
        MQ_NAME(LBS_OWNERDRAWFIXED),
        MQ_NAME(LBS_OWNERDRAWVARIABLE),
        MQ_NAME(LBS_HASSTRINGS),
        MQ_NAME(LBS_USETABSTOPS),
        MQ_NAME(LBS_NOINTEGRALHEIGHT),
        MQ_NAME(LBS_MULTICOLUMN),
        MQ_NAME(LBS_WANTKEYBOARDINPUT),
        MQ_NAME(LBS_EXTENDEDSEL),
        MQ_NAME(LBS_DISABLENOSCROLL),
        MQ_NAME(LBS_NOSEL),
        MQ_NAME(LBS_STANDARD),

        MQ_NAME(CBS_SIMPLE),
        MQ_NAME(CBS_DROPDOWN),
        MQ_NAME(CBS_DROPDOWNLIST),
        MQ_NAME(CBS_OWNERDRAWFIXED),
        MQ_NAME(CBS_OWNERDRAWVARIABLE),
        MQ_NAME(CBS_AUTOHSCROLL),
        MQ_NAME(CBS_SORT),
        MQ_NAME(CBS_HASSTRINGS),
        MQ_NAME(CBS_NOINTEGRALHEIGHT),
        MQ_NAME(CBS_DISABLENOSCROLL),

        MQ_NAME(ES_LEFT),
        MQ_NAME(ES_CENTER),
        MQ_NAME(ES_RIGHT),
        MQ_NAME(ES_MULTILINE),
        MQ_NAME(ES_UPPERCASE),
        MQ_NAME(ES_LOWERCASE),
        MQ_NAME(ES_PASSWORD),
        MQ_NAME(ES_AUTOVSCROLL),
        MQ_NAME(ES_AUTOHSCROLL),
        MQ_NAME(ES_NOHIDESEL),
        MQ_NAME(ES_READONLY),
        MQ_NAME(ES_WANTRETURN),
        MQ_NAME(ES_NUMBER),

        MQ_NAME(BS_PUSHBUTTON),
        MQ_NAME(BS_DEFPUSHBUTTON),
        MQ_NAME(BS_CHECKBOX),
        MQ_NAME(BS_AUTOCHECKBOX),
        MQ_NAME(BS_RADIOBUTTON),
        MQ_NAME(BS_3STATE),
        MQ_NAME(BS_AUTO3STATE),
        MQ_NAME(BS_GROUPBOX),
        MQ_NAME(BS_AUTORADIOBUTTON),
        MQ_NAME(BS_OWNERDRAW),
        MQ_NAME(BS_LEFTTEXT),
        MQ_NAME(BS_LEFT),
        MQ_NAME(BS_RIGHT),
        MQ_NAME(BS_CENTER),
        MQ_NAME(BS_TOP),
        MQ_NAME(BS_BOTTOM),
        MQ_NAME(BS_VCENTER),
        MQ_NAME(BS_PUSHLIKE),
        MQ_NAME(BS_MULTILINE),
        MQ_NAME(BS_NOTIFY),
        MQ_NAME(BS_FLAT),

        MQ_NAME(SS_LEFT),
        MQ_NAME(SS_CENTER),
        MQ_NAME(SS_RIGHT),
        MQ_NAME(SS_ICON),
        MQ_NAME(SS_BLACKRECT),
        MQ_NAME(SS_GRAYRECT),
        MQ_NAME(SS_WHITERECT),
        MQ_NAME(SS_BLACKFRAME),
        MQ_NAME(SS_GRAYFRAME),
        MQ_NAME(SS_WHITEFRAME),
        MQ_NAME(SS_SIMPLE),
        MQ_NAME(SS_LEFTNOWORDWRAP),
        MQ_NAME(SS_OWNERDRAW),
        MQ_NAME(SS_ETCHEDHORZ),
        MQ_NAME(SS_ETCHEDVERT),
        MQ_NAME(SS_ETCHEDFRAME),
        MQ_NAME(SS_NOPREFIX),
        MQ_NAME(SS_NOTIFY),
        MQ_NAME(SS_CENTERIMAGE),
        MQ_NAME(SS_SUNKEN),

        MQ_NAME(SBS_HORZ),
        MQ_NAME(SBS_VERT),

        MQ_NAME(IDOK),
        MQ_NAME(IDCANCEL),
        MQ_NAME(IDABORT),
        MQ_NAME(IDRETRY),
        MQ_NAME(IDIGNORE),
        MQ_NAME(IDYES),
        MQ_NAME(IDNO),
        MQ_NAME(IDC_STATIC),
        MQ_NAME(ID_HELP),
    };
    // The reference stays good after the return because the table is a static local, which is also
    // why KnownSymbol may take its address.
    return table;
}

#undef MQ_NAME

// Words of the compiler's own statements, which the API header does not hold.
const std::map<std::string, std::uint32_t>& CompilerSymbols()
{
    // Keys here are plain strings, so a misspelled one compiles and simply is never found. Several
    // words share a number, such as SUBLANG_DEFAULT and SUBLANG_ENGLISH_US with 1, so a value
    // cannot be turned back into a name. Some values are built from others and must change with
    // them: VOS_NT_WINDOWS32 is 0x40000 | 0x4 = 0x40004, and VS_FFI_FILEFLAGSMASK is the six
    // VS_FF_ bits together, 0x01 to 0x20, giving 0x3F. The signature and structure version repeat
    // the literals that the VERSIONINFO writer puts in its fixed block.
    static const std::map<std::string, std::uint32_t> table = {
        {"LANG_NEUTRAL", 0x00},
        {"LANG_GERMAN", 0x07},
        {"LANG_ENGLISH", 0x09},
        {"LANG_SPANISH", 0x0A},
        {"LANG_FRENCH", 0x0C},
        {"LANG_ITALIAN", 0x10},
        {"LANG_JAPANESE", 0x11},
        {"LANG_DUTCH", 0x13},
        {"SUBLANG_NEUTRAL", 0x00},
        {"SUBLANG_DEFAULT", 0x01},
        {"SUBLANG_SYS_DEFAULT", 0x02},
        {"SUBLANG_ENGLISH_US", 0x01},
        {"SUBLANG_ENGLISH_UK", 0x02},

        {"VS_FFI_SIGNATURE", 0xFEEF04BD},
        {"VS_FFI_STRUCVERSION", 0x00010000},
        {"VS_FFI_FILEFLAGSMASK", 0x3F},
        {"VS_FF_DEBUG", 0x01},
        {"VS_FF_PRERELEASE", 0x02},
        {"VS_FF_PATCHED", 0x04},
        {"VS_FF_PRIVATEBUILD", 0x08},
        {"VS_FF_INFOINFERRED", 0x10},
        {"VS_FF_SPECIALBUILD", 0x20},
        {"VOS_UNKNOWN", 0x0},
        {"VOS_DOS", 0x10000},
        {"VOS_NT", 0x40000},
        {"VOS__WINDOWS16", 0x1},
        {"VOS__WINDOWS32", 0x4},
        {"VOS_DOS_WINDOWS16", 0x10001},
        {"VOS_DOS_WINDOWS32", 0x10004},
        {"VOS_NT_WINDOWS32", 0x40004},
        {"VFT_UNKNOWN", 0x0},
        {"VFT_APP", 0x1},
        {"VFT_DLL", 0x2},
        {"VFT_DRV", 0x3},
        {"VFT_FONT", 0x4},
        {"VFT_VXD", 0x5},
        {"VFT_STATIC_LIB", 0x7},
        {"VFT2_UNKNOWN", 0x0},

        // extended styles that change nothing here but appear in scripts
        {"WS_EX_LEFT", 0x0},
        {"WS_EX_LTRREADING", 0x0},
        {"WS_EX_RIGHTSCROLLBAR", 0x0},
        {"WS_EX_ACCEPTFILES", 0x10},
        {"WS_EX_CONTEXTHELP", 0x400},
    };
    return table;
}

}  // namespace

// The match is exact and minds case, unlike the keyword match on tokens: "WS_CHILD" is found,
// "ws_child" is not.
std::optional<std::uint32_t> KnownSymbol(const std::string& name)
{
    // Both table functions run before the loop starts, so the first call builds both tables even
    // if the first one has the name. For a name in both, the API header's value would win.
    for (const auto* table : {&ApiSymbols(), &CompilerSymbols()}) {
        const auto it = table->find(name);
        // Presence is decided by the iterator, not by the number, so "VFT_UNKNOWN" returns an
        // optional that holds 0. The zero entries matter for this reason: without them those words
        // would count as unknown.
        if (it != table->end()) return it->second;
    }
    // An unknown name is no error at this level; the caller has to check the optional before using
    // its value.
    return std::nullopt;
}

}  // namespace rc
