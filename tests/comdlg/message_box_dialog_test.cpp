/*
 * Tests MessageBox from its parts to the finished window. The buttons and icon of a type are first
 * checked as plain functions; then boxes are opened on the simulated screen, where a step queued
 * before the call inspects the box, closes it, and so lets MessageBox return its result. The
 * layout tests measure the label, button and box rectangles with long texts and on very small
 * displays.
 */
#include "platform/user/message_box.h"
#include "tests/comdlg/dialog_driver.h"

namespace comdlg_test {
namespace {

TEST(MessageBoxParts, ButtonsAndIconOfEachType)
{
    // One type value carries both the button set and the icon, and the two are decoded by separate
    // functions. The ids are compared in order, so the order of the buttons counts too.
    struct Case {
        UINT type;
        std::vector<int> ids;
        user::MessageIcon icon;
    } cases[] = {
        {MB_OK, {IDOK}, user::MessageIcon::None},
        {MB_OKCANCEL | MB_ICONQUESTION, {IDOK, IDCANCEL}, user::MessageIcon::Question},
        {MB_YESNO | MB_ICONWARNING, {IDYES, IDNO}, user::MessageIcon::Warning},
        {MB_OK | MB_ICONERROR, {IDOK}, user::MessageIcon::Error},
        {MB_OK | MB_ICONINFORMATION, {IDOK}, user::MessageIcon::Information},
    };
    for (const auto& c : cases) {
        std::vector<int> ids;
        for (const auto& b : user::MessageButtonsOf(c.type)) ids.push_back(b.id);
        EXPECT_EQ(ids, c.ids) << c.type;
        EXPECT_EQ(user::MessageIconOf(c.type), c.icon) << c.type;
    }
}

class MessageBoxTest : public DialogTest {};

// Escape in a box with only OK still answers IDOK, while in an OK and Cancel box it answers
// IDCANCEL. In every case the owner must be disabled while the box is up, and enabled and active
// again afterwards.
TEST_F(MessageBoxTest, EachEndingGivesItsButtonAndTheOwnerComesBack)
{
    struct Case {
        UINT type;
        // The lambdas capture nothing and are handed the fixture and the box, since the box does
        // not exist until the step runs.
        std::function<void(MessageBoxTest&, HWND)> act;
        int result;
    } cases[] = {
        {MB_OK, [](MessageBoxTest& t, HWND) { t.screen().pressKey(VK_RETURN); }, IDOK},
        {MB_OK, [](MessageBoxTest& t, HWND) { t.screen().pressKey(VK_ESCAPE); }, IDOK},
        {MB_OKCANCEL, [](MessageBoxTest& t, HWND) { t.screen().pressKey(VK_ESCAPE); }, IDCANCEL},
        {MB_OKCANCEL, [](MessageBoxTest& t, HWND box) { t.clickItem(box, IDCANCEL); }, IDCANCEL},
        {MB_YESNO, [](MessageBoxTest& t, HWND) { t.mnemonic('N'); }, IDNO},
        {MB_YESNO, [](MessageBoxTest& t, HWND box) { t.clickItem(box, IDYES); }, IDYES},
    };
    // One owner serves all the rounds, so each box opens over a window that the previous box had
    // to hand back.
    OwnerWindow owner;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        step([&] {
            HWND box = GetActiveWindow();
            EXPECT_FALSE(IsWindowEnabled(owner.hwnd()));
            c.act(*this, box);
        });
        EXPECT_EQ(MessageBox(owner.hwnd(), "Text", "Caption", c.type), c.result);
        EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
        EXPECT_EQ(GetActiveWindow(), owner.hwnd());
    }
}

TEST_F(MessageBoxTest, LongTextWrapsAndTheBoxFitsItAndTheScreen)
{
    const std::string text =
        "This folder cannot be read. The words of a long message go on to further lines, so that the box stays "
        "narrow enough to read.\nA new line starts a new paragraph.";
    // The label height of a one-line message, measured in a first box and used as the yardstick
    // for the second, so that no font height is written into the test.
    LONG oneLine = 0;
    step([&] {
        RECT rc{};
        GetWindowRect(GetDlgItem(GetActiveWindow(), user::kMessageTextId), &rc);
        oneLine = rc.bottom - rc.top;
        screen().pressKey(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(nullptr, "One line", "Open", MB_OK), IDOK);
    // With a height of zero the three-line check below would pass for a label of any height.
    ASSERT_GT(oneLine, 0);
    step([&] {
        HWND box = GetActiveWindow();
        HWND label = GetDlgItem(box, user::kMessageTextId);
        EXPECT_EQ(TextOf(label), text);
        RECT label_rc{}, box_rc{}, ok_rc{};  // screen pixels
        GetWindowRect(label, &label_rc);
        GetWindowRect(box, &box_rc);
        GetWindowRect(GetDlgItem(box, IDOK), &ok_rc);
        EXPECT_LE(label_rc.right - label_rc.left, 430);          // wrapped, not one long line
        // The sentence before the line break is too long for one line and takes at least two; the
        // paragraph after the break adds the third.
        EXPECT_GE(label_rc.bottom - label_rc.top, 3 * oneLine);  // on three lines at least
        EXPECT_GE(ok_rc.top, label_rc.bottom);                   // the button below the text
        EXPECT_LT(label_rc.right, box_rc.right);
        // The error icon: a red disc in the top left corner, left of the text.
        pump();
        // Client position (28, 17), turned into screen coordinates because screenPixel reads the
        // screen. The expected value is red in 0xRRGGBB form, not in the byte order of a COLORREF.
        POINT disc{12 + 16, 12 + 5};  // above the white cross in it
        ClientToScreen(box, &disc);
        EXPECT_EQ(screen().screenPixel(disc.x, disc.y), 0xFF0000u);
        EXPECT_LT(disc.x, label_rc.left);
        savePicture(box, "comdlg_message_box.png");
        screen().pressKey(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(nullptr, text.c_str(), "Open", MB_OK | MB_ICONERROR), IDOK);
}

// Mended: however long or tall its text, the box fits the work area, its
// text wraps (inside an over-long word too) and its button stays in view.
TEST_F(MessageBoxTest, AnyTextGivesABoxInsideTheWorkAreaWithItsButtonInView)
{
    std::string tall;
    for (int i = 0; i < 5000; ++i) tall += "line\n";
    // 20000 two-byte characters make 40000 bytes without a single space, so lines can be broken
    // only inside the word.
    std::string wide;
    for (int i = 0; i < 20000; ++i) wide += "\xC3\xA9";
    const struct Case {
        const char* name;
        // 1 << 20 is 1048576 letters between the quotes, again with no space to break at.
        std::string text;
        const char* picture;
    } cases[] = {
        {"a megabyte without a space", "No font \"" + std::string(1 << 20, 'q') + "\".", "comdlg_message_box_wide.png"},
        {"a long word of two-byte characters", wide, "comdlg_message_box_word.png"},
        {"five thousand lines", tall, "comdlg_message_box_tall.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        step([&] {
            HWND box = GetActiveWindow();
            RECT work{}, boxRect{}, ok{}, label{};
            SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
            GetWindowRect(box, &boxRect);
            GetWindowRect(GetDlgItem(box, IDOK), &ok);
            GetWindowRect(GetDlgItem(box, user::kMessageTextId), &label);
            EXPECT_LE(label.right - label.left, 430);  // wrapped
            // The button and the label must each lie inside the box on all four sides; a label
            // taller than the box would fail at the bottom edge.
            for (const RECT& inside : {ok, label}) {
                EXPECT_GE(inside.left, boxRect.left);
                EXPECT_GE(inside.top, boxRect.top);
                EXPECT_LE(inside.right, boxRect.right);
                EXPECT_LE(inside.bottom, boxRect.bottom);
            }
            savePicture(box, c.picture);  // checks it fits the work area
            screen().pressKey(VK_RETURN);
        });
        EXPECT_EQ(MessageBox(nullptr, c.text.c_str(), "Font", MB_OK | MB_ICONINFORMATION), IDOK);
    }
}

// Mended: on a work area smaller than the box would be (two buttons wider
// than it, or too low for an icon and a button), the box is held to the work
// area and its text to the box.
TEST(MessageBoxOnASmallScreen, TheBoxIsHeldToTheWorkArea)
{
    const std::string wide = "No font \"" + std::string(1 << 16, 'q') + "\".";
    const struct Case {
        const char* name;
        int width, height;
        UINT type;
    } cases[] = {
        {"narrower than two buttons", 160, 400, MB_OKCANCEL | MB_ICONWARNING},
        {"lower than an icon and a button", 400, 90, MB_OK | MB_ICONINFORMATION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owned = std::make_unique<display::HeadlessDisplay>(c.width, c.height);
        // Taken before ownership moves into Initialize. Moving the unique_ptr does not move the
        // display, so the reference still names the same object; it is not used after Shutdown.
        display::HeadlessDisplay& screen = *owned;
        user::Initialize(std::move(owned));
        // Proves that the step ran and found a box. If it never ran, its checks would be skipped
        // without a sound.
        bool shown = false;
        screen.addStep([&] {
            HWND box = GetActiveWindow();
            shown = box != nullptr;
            RECT work{}, boxRect{}, label{};
            SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
            GetWindowRect(box, &boxRect);
            GetWindowRect(GetDlgItem(box, user::kMessageTextId), &label);
            EXPECT_GE(boxRect.left, work.left);
            EXPECT_GE(boxRect.top, work.top);
            EXPECT_LE(boxRect.right, work.right);
            EXPECT_LE(boxRect.bottom, work.bottom);
            EXPECT_LE(label.right, boxRect.right);
            EXPECT_LE(label.bottom, boxRect.bottom);
            screen.pressKey(VK_RETURN);
        });
        // MessageBox answers 0 when it fails, so any other value means that the box was shown and
        // ended by a button.
        EXPECT_NE(MessageBox(nullptr, wide.c_str(), "Font", c.type), 0);
        EXPECT_TRUE(shown);
        // Ends this round's window system before the next round calls Initialize with another
        // display size.
        user::Shutdown();
    }
}

}  // namespace
}  // namespace comdlg_test
