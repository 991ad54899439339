// The compiler on small scripts: control statements and their default
// styles, dialog options, expressions, the preprocessor, icons, versions,
// string tables, and the file and line of each kind of fault.
#include <fstream>
#include <iterator>

#include "platform/resource_format/dialog_template.h"
#include "tests/rc/script_files.h"
#include "tests/rc/version_tree.h"

namespace {

using rc_test::ScriptFiles;
using resource_format::DialogTemplate;

// Compiles small scripts in the fixture's folder and decodes the resulting bytes with readers for
// dialogs, byte streams and version trees, so the tests check stored data and not only parser
// state. Most tests walk a table of cases, and SCOPED_TRACE names the failing row. The dialog()
// helper wraps a fragment in a whole DIALOGEX script for the tests of controls, headers,
// expressions and the preprocessor. The others compile full scripts and check the order, numbers
// and contents of the resources. Faults are checked last, by the text of the error.
constexpr WORD kRtIcon = 3, kRtDialog = 5, kRtString = 6, kRtGroupIcon = 14, kRtVersion = 16;

// Adds dialog() to the fixture that writes and compiles scripts. Each call overwrites the same
// test.rc, so one test can compile many cases in turn.
class CompilerTest : public ScriptFiles {
protected:
    // The one dialog of a script made of `head` and the dialog `body`.
    DialogTemplate dialog(const std::string& options, const std::string& controls = "", const std::string& head = "")
    {
        // `options` stands between the header and BEGIN, where the dialog's own statements belong,
        // and `controls` between BEGIN and END. The place 1, 2, 30, 40 is what the header test
        // expects back.
        const auto script =
            compile(head + "\n1 DIALOGEX 1, 2, 30, 40\n" + options + "\nBEGIN\n" + controls + "\nEND\n");
        EXPECT_EQ(script.resources.size(), 1u);
        // at() throws when nothing was compiled, which fails the test instead of reading past the
        // end of the list.
        const auto& r = script.resources.at(0);
        EXPECT_EQ(r.type.number, kRtDialog);
        auto dlg = resource_format::ReadDialogTemplate(r.data.data(), r.data.size());
        EXPECT_TRUE(dlg.has_value());
        // After a failed decode an empty template goes back, so the caller's checks still run and
        // fail normally.
        return dlg.value_or(DialogTemplate{});
    }
};

struct ControlCase {
    const char* statement;
    WORD classAtom;  // 0: the class is `className`
    const char* className;
    DWORD style;
    DWORD exStyle;
    DWORD id;
};

// Every row but the last starts from WS_CHILD | WS_VISIBLE, 0x50000000. DEFPUSHBUTTON adds
// WS_TABSTOP 0x10000 and its button type 1, giving 0x50010001. Given styles are added to the
// defaults, and NOT takes a default away: EDITTEXT's 0x50810000 loses WS_BORDER 0x800000 and gains
// ES_AUTOHSCROLL 0x80, giving 0x50010080. The id is a full DWORD, so -1 becomes 0xFFFFFFFF.
constexpr ControlCase kControls[] = {
    {"DEFPUSHBUTTON \"OK\", IDOK, 1, 2, 3, 4", resource_format::kButtonAtom, "", 0x50010001, 0, 1},
    {"PUSHBUTTON \"Cancel\", IDCANCEL, 1, 2, 3, 4", resource_format::kButtonAtom, "", 0x50010000, 0, 2},
    {"LISTBOX 1000, 1, 2, 3, 4, LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | "
     "WS_TABSTOP, WS_EX_DLGMODALFRAME",
     resource_format::kListBoxAtom, "", 0x50A10161, 0x1, 1000},
    {"LISTBOX 5, 1, 2, 3, 4", resource_format::kListBoxAtom, "", 0x50800001, 0, 5},
    {"LTEXT \"a\", -1, 1, 2, 3, 4", resource_format::kStaticAtom, "", 0x50020000, 0, 0xFFFFFFFF},
    {"LTEXT \"a\", IDC_STATIC, 1, 2, 3, 4, NOT WS_GROUP", resource_format::kStaticAtom, "", 0x50000000, 0, 0xFFFFFFFF},
    {"RTEXT \"a\", 3, 1, 2, 3, 4", resource_format::kStaticAtom, "", 0x50020002, 0, 3},
    {"CTEXT \"a\", 3, 1, 2, 3, 4", resource_format::kStaticAtom, "", 0x50020001, 0, 3},
    {"EDITTEXT 6, 1, 2, 3, 4", resource_format::kEditAtom, "", 0x50810000, 0, 6},
    {"EDITTEXT 6, 1, 2, 3, 4, ES_AUTOHSCROLL | NOT WS_BORDER, WS_EX_CLIENTEDGE", resource_format::kEditAtom, "",
     0x50010080, 0x200, 6},
    {"COMBOBOX 7, 1, 2, 3, 4, CBS_DROPDOWNLIST | WS_VSCROLL", resource_format::kComboBoxAtom, "", 0x50210003, 0, 7},
    {"GROUPBOX \"g\", 8, 1, 2, 3, 4", resource_format::kButtonAtom, "", 0x50000007, 0, 8},
    {"CHECKBOX \"c\", 9, 1, 2, 3, 4", resource_format::kButtonAtom, "", 0x50010002, 0, 9},
    {"AUTOCHECKBOX \"c\", 9, 1, 2, 3, 4", resource_format::kButtonAtom, "", 0x50010003, 0, 9},
    {"RADIOBUTTON \"r\", 9, 1, 2, 3, 4", resource_format::kButtonAtom, "", 0x50010004, 0, 9},
    {"AUTORADIOBUTTON \"r\", 9, 1, 2, 3, 4, WS_GROUP", resource_format::kButtonAtom, "", 0x50030009, 0, 9},
    {"SCROLLBAR 10, 1, 2, 3, 4, SBS_VERT", resource_format::kScrollBarAtom, "", 0x50000001, 0, 10},
    {"ICON 128, 11, 1, 2, 3, 4", resource_format::kStaticAtom, "", 0x50000003, 0, 11},
    {"CONTROL \"x\", 12, \"Button\", BS_AUTOCHECKBOX | WS_TABSTOP, 1, 2, 3, 4", resource_format::kButtonAtom, "",
     0x50010003, 0, 12},
    {"CONTROL \"\", 13, \"Spinner\", 0, 1, 2, 3, 4, WS_EX_CLIENTEDGE", 0, "Spinner", 0x50000000, 0x200, 13},
    {"CONTROL \"\", 14, STATIC, SS_BLACKFRAME | NOT WS_VISIBLE, 1, 2, 3, 4", resource_format::kStaticAtom, "",
     0x40000007, 0, 14},
};

TEST_F(CompilerTest, ControlStatementsGiveTheOriginalDefaultStyles)
{
    for (const auto& c : kControls) {
        SCOPED_TRACE(c.statement);
        const DialogTemplate dlg = dialog("", c.statement);
        // Stops here when the count is wrong, since items[0] below needs an item.
        ASSERT_EQ(dlg.items.size(), 1u);
        const auto& item = dlg.items[0];
        EXPECT_EQ(item.style, c.style);
        EXPECT_EQ(item.exStyle, c.exStyle);
        EXPECT_EQ(item.id, c.id);
        // A predefined class is stored as a number and any other as text, so only one of the two
        // is compared.
        if (c.classAtom) {
            EXPECT_EQ(item.windowClass.number, std::optional<WORD>(c.classAtom));
        } else {
            EXPECT_EQ(item.windowClass.text, c.className);
        }
        // Each row places its control at 1, 2, 3, 4; four different numbers show up a swapped
        // pair, also in CONTROL, where the style comes before the place.
        EXPECT_EQ(item.x, 1);
        EXPECT_EQ(item.y, 2);
        EXPECT_EQ(item.cx, 3);
        EXPECT_EQ(item.cy, 4);
    }
}

TEST_F(CompilerTest, ControlTextsAreTextsOrOrdinalsInOrder)
{
    // Within a script string a doubled quote stands for one quote, so `""q""` is read back as
    // `"q"`. ICON's first argument is a number and stays an ordinal instead of becoming the text
    // "128".
    const DialogTemplate dlg = dialog("",
                                      "ICON 128, 1, 0, 0\nLTEXT \"N\xC3\xA4me \"\"q\"\"\", 2, 0, 0, 1, 1\n"
                                      "CONTROL \"\", 3, \"Edit\", 0, 0, 0, 1, 1");
    ASSERT_EQ(dlg.items.size(), 3u);
    EXPECT_EQ(dlg.items[0].title.number, std::optional<WORD>(128));
    EXPECT_EQ(dlg.items[0].cx, 0);                            // ICON's size is optional
    EXPECT_EQ(dlg.items[1].title.text, "N\xC3\xA4me \"q\"");  // UTF-8 through UTF-16 and back
    EXPECT_TRUE(dlg.items[2].title.empty());
    // A quoted "Edit" gives the same class number as the EDITTEXT statement.
    EXPECT_EQ(dlg.items[2].windowClass.number, std::optional<WORD>(resource_format::kEditAtom));
}

struct HeaderCase {
    const char* options;
    DWORD style;
};

// Without STYLE the bits are 0x80000000 | 0x800000 | 0x80000. WS_CAPTION is 0xC00000 and already
// contains the border bit, so a caption turns 0x80880000 into 0x80C80000. FONT adds DS_SETFONT,
// 0x40, even to a given STYLE. The last row writes all its bits out, DS_SETFONT included, and gets
// no others.
constexpr HeaderCase kHeaders[] = {
    {"", 0x80880000},                                           // WS_POPUP | WS_BORDER | WS_SYSMENU
    {"CAPTION \"t\"", 0x80C80000},                              // ... | WS_CAPTION
    {"STYLE WS_CHILD", 0x40000000},                             // STYLE replaces the defaults
    {"STYLE WS_POPUP\nFONT 8, \"MS Sans Serif\"", 0x80000040},  // a font sets DS_SETFONT
    {"STYLE DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU", 0x90C800C0},
};

TEST_F(CompilerTest, DialogStyleFollowsStyleCaptionAndFont)
{
    for (const auto& c : kHeaders) {
        SCOPED_TRACE(c.options);
        EXPECT_EQ(dialog(c.options).style, c.style);
    }
}

TEST_F(CompilerTest, DialogHeaderHoldsPlaceCaptionFontAndExtendedStyle)
{
    // FONT's numbers after the typeface are weight, italic and charset, in that order. The place
    // checked below comes from the header line that dialog() writes.
    const DialogTemplate dlg = dialog(
        "EXSTYLE WS_EX_APPWINDOW\nCAPTION \"Morrowquill\"\nFONT 8, \"MS Sans Serif\", 700, 1, 0x1\nCLASS \"Mine\"");
    EXPECT_EQ(dlg.x, 1);
    EXPECT_EQ(dlg.y, 2);
    EXPECT_EQ(dlg.cx, 30);
    EXPECT_EQ(dlg.cy, 40);
    EXPECT_EQ(dlg.exStyle, 0x40000u);
    EXPECT_EQ(dlg.title, "Morrowquill");
    EXPECT_EQ(dlg.pointSize, 8);
    EXPECT_EQ(dlg.typeface, "MS Sans Serif");
    EXPECT_EQ(dlg.weight, 700);
    EXPECT_EQ(dlg.italic, 1);
    EXPECT_EQ(dlg.charset, 1);
    EXPECT_EQ(dlg.windowClass.text, "Mine");
}

struct ExpressionCase {
    const char* expression;
    DWORD value;
};

// NOT clears bits from the value gathered so far: 0x7 | NOT 0x2 is 7 without bit 2, so 5, whereas
// C's 7 | ~2 would be 0xFFFFFFFF. Shifts bind tighter than |, so 1 << 4 | 1 is 16 | 1 = 17.
// Division drops the remainder: 10 / 3 - 1 is 2. The L suffix does not change the value here.
constexpr ExpressionCase kExpressions[] = {
    {"1 + 2 * 3", 7},
    {"(1 + 2) * 3", 9},
    {"0x10 | 0x01", 0x11},
    {"~0 & 0xFF", 0xFF},
    {"0x7 | NOT 0x2", 5},
    {"-1", 0xFFFFFFFF},
    {"10 / 3 - 1", 2},
    {"1 << 4 | 1", 17},
    {"0x3fL", 0x3F},
    {"12 % 5", 2},
    {"WS_EX_CLIENTEDGE | 1", 0x201},
};

TEST_F(CompilerTest, ExpressionsEvaluateWithCPrecedenceAndNot)
{
    for (const auto& c : kExpressions) {
        SCOPED_TRACE(c.expression);
        // EXSTYLE takes a whole DWORD and nothing is added to it, so the field shows the
        // expression's value unchanged.
        EXPECT_EQ(dialog(std::string("EXSTYLE ") + c.expression).exStyle, c.value);
    }
}

struct PreprocessorCase {
    const char* name;
    const char* head;  // before the dialog; the caption it leaves is the branch taken
    const char* expected;
};

// Each head must leave T defined as a string. In the nested case the inner #if has to be counted
// even though it is skipped; otherwise its #endif would close the outer #if and leave #else
// without a partner. In the comment case the block comment ends on the line of the #define, which
// must still be seen as a directive.
constexpr PreprocessorCase kPreprocessor[] = {
    {"ifdef", "#define A\n#ifdef A\n#define T \"yes\"\n#else\n#define T \"no\"\n#endif", "yes"},
    {"ifndef", "#ifndef B\n#define T \"yes\"\n#endif", "yes"},
    {"if 0", "#if 0\n#define T \"no\"\n#else\n#define T \"yes\"\n#endif", "yes"},
    {"elif",
     "#define V 2\n#if V == 1\n#define T \"one\"\n#elif V == 2\n#define T \"two\"\n#else\n#define T \"x\"\n#endif",
     "two"},
    {"defined()", "#define A 1\n#if defined(A) && !defined(B)\n#define T \"yes\"\n#endif", "yes"},
    {"nested in inactive", "#if 0\n#if 1\n#define T \"no\"\n#endif\n#else\n#define T \"yes\"\n#endif", "yes"},
    {"undef", "#define T \"no\"\n#undef T\n#define T \"yes\"", "yes"},
    {"macro to macro", "#define Y \"yes\"\n#define T Y", "yes"},
    {"comments", "/* #define T \"no\"\n*/ #define T \"yes\" // \"no\"", "yes"},
    {"continued line", "#define T \\\n \"yes\"", "yes"},
    {"RC_INVOKED", "#ifdef RC_INVOKED\n#define T \"yes\"\n#endif", "yes"},
};

TEST_F(CompilerTest, PreprocessorTakesTheRightBranches)
{
    for (const auto& c : kPreprocessor) {
        SCOPED_TRACE(c.name);
        // CAPTION T works only if T is expanded; a macro that names another, such as T to Y to
        // "yes", is expanded again.
        EXPECT_EQ(dialog("CAPTION T", "", c.head).title, c.expected);
    }
}

TEST_F(CompilerTest, IncludedHeaderGivesItsDefinesAndNothingElse)
{
    // The header mixes defines with C code that is no resource script. The quote in the character
    // constant would look like an unclosed string if the declarations were parsed. The macro with
    // parameters is accepted here, though in the script itself it is a fault (see kFaults).
    write("ids.h",
          "#pragma once\n#define IDD_X 102\n#define IDC_Y (1000 + 1)\nint f(int);  /* C code */\n"
          "#define MAX(a, b) ((a) > (b) ? (a) : (b))\nstruct S { char c = '\"'; };\n");
    const auto script =
        compile("#include \"ids.h\"\nIDD_X DIALOGEX 0, 0, 1, 1\nBEGIN\nLTEXT \"\", IDC_Y, 0, 0, 1, 1\nEND\n");
    ASSERT_EQ(script.resources.size(), 1u);
    EXPECT_EQ(script.resources[0].name.number, std::optional<WORD>(102));
    const auto dlg =
        resource_format::ReadDialogTemplate(script.resources[0].data.data(), script.resources[0].data.size());
    ASSERT_TRUE(dlg && dlg->items.size() == 1);
    // IDC_Y is an expression, (1000 + 1), and reaches the control as 1001.
    EXPECT_EQ(dlg->items[0].id, 1001u);
    ASSERT_EQ(script.filesRead.size(), 2u);
    // The script itself is counted as a file read and comes before its headers.
    EXPECT_EQ(script.filesRead[1], path("ids.h"));
}

TEST_F(CompilerTest, LanguageStatementsSetEachResourcesLanguage)
{
    // A LANGUAGE statement between resources holds for those that follow; one inside a dialog,
    // before BEGIN, holds for that dialog alone. So the fourth resource is German again after the
    // French third. The value is sublanguage << 10 | primary: 0x0C with 1 gives 0x040C.
    const auto script = compile("1 DIALOGEX 0,0,1,1\nBEGIN\nEND\nLANGUAGE LANG_GERMAN, SUBLANG_DEFAULT\n"
                                "2 DIALOGEX 0,0,1,1\nBEGIN\nEND\n3 DIALOGEX 0,0,1,1\nLANGUAGE 0x0C, 1\nBEGIN\nEND\n"
                                "Named DIALOGEX 0,0,1,1\nBEGIN\nEND\n");
    ASSERT_EQ(script.resources.size(), 4u);
    EXPECT_EQ(script.resources[0].language, 0x0409);  // U.S. English unless told
    EXPECT_EQ(script.resources[1].language, 0x0407);
    EXPECT_EQ(script.resources[2].language, 0x040C);
    EXPECT_EQ(script.resources[3].language, 0x0407);
    EXPECT_EQ(script.resources[3].name.text, "Named");
}

std::vector<BYTE> FileBytes(const std::string& path)
{
    // Binary mode keeps every byte as stored. A file that can't be opened gives an empty vector,
    // which the size checks in the callers catch.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(CompilerTest, IconBecomesImagesAndAGroupDirectoryNumberingThem)
{
    const std::string ico = std::string(MQ_SOURCE_DIR) + "/res/morrowquill.ico";
    const auto file = FileBytes(ico);
    // Both directory entries must be there: a 6-byte header and two entries of 16 bytes. The
    // offsets are read from them further down.
    ASSERT_GT(file.size(), 6u + 2 * 16);
    const auto script = compile("5 ICON \"" + ico + "\"\n6 ICON DISCARDABLE \"" + ico + "\"\n");
    // Each ICON statement gives its two images first and then their group, so indexes 0 to 2
    // belong to icon 5 and 3 to 5 to icon 6.
    ASSERT_EQ(script.resources.size(), 6u);
    for (int group = 0; group < 2; ++group) {
        const auto& dir = script.resources[group * 3 + 2];
        EXPECT_EQ(dir.type.number, std::optional<WORD>(kRtGroupIcon));
        EXPECT_EQ(dir.name.number, std::optional<WORD>(5 + group));
        // A group entry has 14 bytes and not the file's 16, because a 2-byte image id replaces the
        // 4-byte file offset: 6 + 2 * 14 = 34.
        ASSERT_EQ(dir.data.size(), 6u + 2 * 14);
        resource_format::ByteReader in(dir.data.data(), dir.data.size());
        EXPECT_EQ(in.u16(), 0);
        EXPECT_EQ(in.u16(), 1);
        EXPECT_EQ(in.u16(), 2);
        for (int k = 0; k < 2; ++k) {
            const int size = k == 0 ? 32 : 16;
            EXPECT_EQ(in.u8(), size);
            EXPECT_EQ(in.u8(), size);
            EXPECT_EQ(in.u8(), 16);  // colours
            EXPECT_EQ(in.u8(), 0);
            EXPECT_EQ(in.u16(), 1);  // planes
            EXPECT_EQ(in.u16(), 4);  // bits per pixel
            const auto bytes = in.u32();
            const auto id = in.u16();
            // The reader returns optionals, so both must hold a value before they are dereferenced
            // below.
            ASSERT_TRUE(bytes && id);
            // Image ids run through the whole script: the second group's first image is 1 * 2 + 0
            // + 1 = 3. Starting again at 1 would give two icon images the same name.
            EXPECT_EQ(*id, group * 2 + k + 1);  // ids continue across icons
            const auto& image = script.resources[group * 3 + k];
            EXPECT_EQ(image.type.number, std::optional<WORD>(kRtIcon));
            EXPECT_EQ(image.name.number, std::optional<WORD>(*id));
            EXPECT_EQ(image.data.size(), *bytes);
            // the image is the file's own bytes, at the offset its directory names
            DWORD offset;
            // The offset is the last field of the 16-byte file entry: for the second image it is
            // at 6 + 16 + 12 = 34. memcpy avoids a misaligned read.
            std::memcpy(&offset, file.data() + 6 + 16 * k + 12, 4);
            EXPECT_TRUE(std::equal(image.data.begin(), image.data.end(), file.begin() + offset));
        }
    }
}

// A cursor file is an icon file of type 2 whose entries hold the hot spot.
TEST_F(CompilerTest, CursorImagesStartWithTheirHotSpotAndTheGroupGivesWordSizes)
{
    // The cursor is made from the icon file: the type becomes 2, and the entry fields that hold
    // planes and bits per pixel in an icon now hold the hot spot. The pictures stay as they were.
    std::vector<BYTE> cur = FileBytes(std::string(MQ_SOURCE_DIR) + "/res/morrowquill.ico");
    ASSERT_GT(cur.size(), 6u + 2 * 16);
    cur[2] = 2;
    for (int k = 0; k < 2; ++k) {
        cur[6 + 16 * k + 4] = static_cast<BYTE>(5 + k);  // hot spot x
        cur[6 + 16 * k + 6] = 9;                         // hot spot y
    }
    write("pointer.cur", std::string(cur.begin(), cur.end()));
    // The icon after the cursor gives resources 3 to 5, which show below that the two kinds are
    // numbered separately.
    const auto script =
        compile("7 CURSOR \"pointer.cur\"\n3 ICON \"" + std::string(MQ_SOURCE_DIR) + "/res/morrowquill.ico\"\n");
    ASSERT_EQ(script.resources.size(), 6u);
    const auto& dir = script.resources[2];
    EXPECT_EQ(dir.type.number, std::optional<WORD>(12));  // RT_GROUP_CURSOR
    ASSERT_EQ(dir.data.size(), 6u + 2 * 14);
    resource_format::ByteReader in(dir.data.data(), dir.data.size());
    EXPECT_EQ(in.u16(), 0);
    EXPECT_EQ(in.u16(), 2);
    EXPECT_EQ(in.u16(), 2);
    for (int k = 0; k < 2; ++k) {
        const int size = k == 0 ? 32 : 16;
        EXPECT_EQ(in.u16(), size);
        // The height is doubled because the image holds the colour picture and the mask one above
        // the other: 32 gives 64.
        EXPECT_EQ(in.u16(), 2 * size);
        // The file entry has no room for planes and depth, since the hot spot is there, so they
        // have to come from the bitmap header.
        EXPECT_EQ(in.u16(), 1);  // planes, from the image's header
        EXPECT_EQ(in.u16(), 4);  // bits per pixel, likewise
        const auto bytes = in.u32();
        const auto id = in.u16();
        ASSERT_TRUE(bytes && id);
        EXPECT_EQ(*id, k + 1);
        const auto& image = script.resources[static_cast<std::size_t>(k)];
        EXPECT_EQ(image.type.number, std::optional<WORD>(1));  // RT_CURSOR
        // The size in the group includes the four hot spot bytes put before the image.
        ASSERT_EQ(image.data.size(), *bytes);
        resource_format::ByteReader hot(image.data.data(), image.data.size());
        EXPECT_EQ(hot.u16(), 5 + k);
        EXPECT_EQ(hot.u16(), 9);
        // 40 is the size field that opens a BITMAPINFOHEADER, so the hot spot takes exactly two
        // words and the bitmap follows directly.
        EXPECT_EQ(hot.u32(), 40u);  // then the image's own header
    }
    EXPECT_EQ(script.resources[3].name.number, std::optional<WORD>(1));  // icons number on their own
    EXPECT_EQ(script.resources[5].type.number, std::optional<WORD>(kRtGroupIcon));
}

TEST_F(CompilerTest, VersionValuesKeepTheirKindAndSize)
{
    // The four values cover text with a written NUL, empty text, plain numbers and a number with
    // the L suffix.
    const auto script = compile("1 VERSIONINFO\nFILEVERSION 1,2,3,4\nPRODUCTVERSION 5,6\nFILEOS 4\nBEGIN\n"
                                "BLOCK \"B\"\nBEGIN\nVALUE \"Old\", \"text\\0\"\nVALUE \"Empty\", \"\"\n"
                                "VALUE \"Words\", 0x409, 1200\nVALUE \"Long\", 0x12345678L\nEND\nEND\n");
    ASSERT_EQ(script.resources.size(), 1u);
    EXPECT_EQ(script.resources[0].type.number, std::optional<WORD>(kRtVersion));
    const auto& data = script.resources[0].data;
    const auto tree = rc_test::ReadVersionTree(data.data(), data.size());
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->rootKey, "VS_VERSION_INFO");
    ASSERT_EQ(tree->fixed.size(), 13u);
    EXPECT_EQ(tree->fixed[0], 0xFEEF04BDu);
    // Two version parts share a DWORD, the first in the high half: 1,2 is 1 << 16 | 2 =
    // 0x00010002. Parts left out count as 0, so PRODUCTVERSION 5,6 leaves fixed[5] at 0.
    EXPECT_EQ(tree->fixed[2], 0x00010002u);
    EXPECT_EQ(tree->fixed[3], 0x00030004u);
    EXPECT_EQ(tree->fixed[4], 0x00050006u);
    EXPECT_EQ(tree->fixed[5], 0u);
    EXPECT_EQ(tree->fixed[8], 4u);
    const auto& v = tree->values;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v.at("B/Old").text(), "text");
    // The NUL written in the script serves as the terminator and no second one is added: four
    // letters and one NUL make 5.
    EXPECT_EQ(v.at("B/Old").valueLength, 5);  // in characters, with one NUL
    EXPECT_EQ(v.at("B/Empty").text(), "");
    // Plain numbers are stored as 16-bit little-endian words: 1200 is 0x04B0, so B0 04. The L
    // suffix on the next value makes it a DWORD of four bytes.
    EXPECT_EQ(v.at("B/Words").bytes, (std::vector<BYTE>{0x09, 0x04, 0xB0, 0x04}));
    EXPECT_EQ(v.at("B/Long").bytes, (std::vector<BYTE>{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(v.at("B/Long").type, 0);
}

TEST_F(CompilerTest, StringTableMakesBlocksOfSixteen)
{
    // The strings are given out of order, and the comma after the id is optional. String n goes to
    // block n / 16 + 1, so 17 goes to block 2 and 1 to block 1, and block 1 comes out first.
    const auto script = compile("STRINGTABLE\nBEGIN\n17, \"b\"\n1 \"a\"\nEND\n");
    ASSERT_EQ(script.resources.size(), 2u);
    for (const auto& r : script.resources) EXPECT_EQ(r.type.number, std::optional<WORD>(kRtString));
    EXPECT_EQ(script.resources[0].name.number, std::optional<WORD>(1));
    EXPECT_EQ(script.resources[1].name.number, std::optional<WORD>(2));
    // block 1: 16 counted strings, only string 1 ("a") not empty
    std::vector<BYTE> block1(32, 0);
    // String 0 takes bytes 0 and 1 as an empty count, so the count of string 1 is at byte 2 and
    // its one UTF-16 unit goes in at byte 4. The block grows from 32 to 34 bytes.
    block1[2] = 1;
    block1.insert(block1.begin() + 4, {'a', 0});
    EXPECT_EQ(script.resources[0].data, block1);
}

struct FaultCase {
    const char* script;
    const char* file;  // where the fault is; "" for the script itself
    int line;
    const char* what;
};

constexpr FaultCase kFaults[] = {
    {"1 DIALOGEX 0,0,1,1\nSTYLE WS_POPUP | WS_NOPE\nBEGIN\nEND\n", "", 2, "unknown identifier 'WS_NOPE'"},
    {"1 DIALOGEX 0,0,1,1\nBEGIN\n  BUTTON \"x\", 1, 0,0,1,1\nEND\n", "", 3, "unknown control statement 'BUTTON'"},
    {"\n#ifdef X\n1 DIALOGEX 0,0,1,1\n", "", 2, "#if without #endif"},
    {"#endif\n", "", 1, "#endif without #if"},
    {"\n\n#include \"missing.h\"\n", "", 3, "cannot find included file 'missing.h'"},
    {"1 DIALOGEX 0,0,1,1\nCAPTION \"open\nBEGIN\nEND\n", "", 2, "string not closed"},
    {"\n1 ICON \"nowhere.ico\"\n", "", 2, "cannot find icon file 'nowhere.ico'"},
    {"1 ICON \"bad.ico\"\n", "", 1, "is not a usable icon file"},
    {"1 CURSOR \"bad.ico\"\n", "", 1, "is not a usable cursor file"},
    {"\n\n1 CURSOR \"nowhere.cur\"\n", "", 3, "cannot find cursor file 'nowhere.cur'"},
    {"1 MENUEX\nBEGIN\nEND\n", "", 1, "unknown resource type 'MENUEX'"},
    {"1 DIALOGEX 0,0,40000,1\nBEGIN\nEND\n", "", 1, "out of range"},
    {"1 DIALOGEX 0,0,1,1\nBEGIN\nLTEXT \"a\", 1, 0, 0, 1\nEND\n", "", 4, "expected ','"},
    {"#include \"broken.h\"\n", "broken.h", 2, "#if without #endif"},
    {"#error no target\n", "", 1, "#error no target"},
    {"#define F(x) x\n", "", 1, "macros with parameters"},
    {"1 DIALOGEX 0,0,1,1\nBEGIN\n", "", 2, "expected END before the end of the script"},
    {"1 DIALOGEX 0,0,1,1\nEXSTYLE 1 / 0\nBEGIN\nEND\n", "", 2, "division by zero"},
    {"STRINGTABLE\nBEGIN\n1, \"a\"\n1, \"b\"\nEND\n", "", 4, "defined twice"},
};

TEST_F(CompilerTest, FaultsNameTheFileAndLine)
{
    // These two files exist but are faulty; the "missing" and "nowhere" files in the table are
    // never written, so their rows test the search itself.
    write("bad.ico", "this is not an icon");
    write("broken.h", "#define A 1\n#ifdef A\n");
    for (const auto& c : kFaults) {
        SCOPED_TRACE(c.script);
        const std::string file = path(*c.file ? c.file : "test.rc");
        // errorOf gives "" when a script compiles, so a row that raises no fault fails both checks
        // below.
        const std::string message = errorOf(c.script);
        // rfind with position 0 matches only at the start, so the message must begin with the full
        // path, the line and "error:", with nothing before them.
        EXPECT_EQ(message.rfind(file + ":" + std::to_string(c.line) + ": error: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.what), std::string::npos) << message;
    }
}

}  // namespace
