/*
 * Drives the modal ChooseFont dialog as a user would, on a simulated screen. ChooseFont does not
 * return until the dialog closes, so a test first queues its actions and checks with step() and
 * then makes the call; the queued lambdas run in order while the dialog is up. They share the
 * fixture's structures and the dialog handle by reference, and the last one has to end the dialog
 * with OK, Cancel or a key. What the dialog wrote back is checked after the call returns.
 */
#include <cstring>

#include "platform/comdlg/comdlg_ids.h"
#include "platform/comdlg/font_families.h"
#include "platform/user/message_box.h"
#include "tests/comdlg/dialog_driver.h"

namespace comdlg_test {
namespace {

class FontDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the owner window is made and torn down after it is
        // destroyed, so the owner lives wholly inside the base's lifetime.
        DialogTest::SetUp();
        owner_ = std::make_unique<OwnerWindow>();
        cf_.hwndOwner = owner_->hwnd();
        cf_.lpLogFont = &lf_;
        // CF_EFFECTS asks for the strikeout, underline and colour controls, which the underline
        // click and the tab order below rely on.
        cf_.Flags = CF_EFFECTS | CF_SCREENFONTS;
    }
    void TearDown() override
    {
        // The offered families are set through a free function and so outlive the fixture.
        // Clearing them here keeps the made-up family of the long-name test out of the tests that
        // follow.
        comdlg::SetOfferedFontFamilies({});
        owner_.reset();
        DialogTest::TearDown();
    }
    HWND item(int id) { return GetDlgItem(dlg_, id); }
    // Selects by a real mouse click at the item's centre. If the text is not in the list the
    // ASSERT returns from this helper only, and the calling step goes on.
    void clickListItem(int listId, const std::string& text)
    {
        const int index = ListIndexOf(item(listId), text);
        ASSERT_GE(index, 0) << text;
        clickAt(ListItemCenter(item(listId), index));
    }

    std::unique_ptr<OwnerWindow> owner_;
    LOGFONT lf_;
    CHOOSEFONT cf_;
    // The dialog exists only while ChooseFont runs, so the first step of a test stores it here;
    // item() depends on that.
    HWND dlg_ = nullptr;
};

TEST_F(FontDialogTest, AFaceChosenWithASizeAndAStyleFillsTheLogFont)
{
    step([&] {
        dlg_ = GetActiveWindow();
        // No initial font: no face is chosen.
        EXPECT_EQ(TextOf(item(IDC_FACE_EDIT)), "");
        EXPECT_EQ(SendMessage(item(IDC_FACE_LIST), LB_GETCURSEL, 0, 0), LB_ERR);
        EXPECT_GT(SendMessage(item(IDC_FACE_LIST), LB_GETCOUNT, 0, 0), 0);
        screen().typeText("DejaVu Sans");  // the face field has the focus
    });
    step([&] {
        // The typed face name must also have moved the list's selection, since the face list
        // itself was never clicked.
        EXPECT_EQ(
            ListItems(item(IDC_FACE_LIST))[static_cast<size_t>(SendMessage(item(IDC_FACE_LIST), LB_GETCURSEL, 0, 0))],
            "DejaVu Sans");
        clickListItem(IDC_STYLE_LIST, "Bold Italic");
    });
    step([&] { clickListItem(IDC_SIZE_LIST, "14"); });
    step([&] {
        EXPECT_EQ(TextOf(item(IDC_STYLE_EDIT)), "Bold Italic");
        EXPECT_EQ(TextOf(item(IDC_SIZE_EDIT)), "14");
        EXPECT_EQ(TextOf(item(IDC_SAMPLE)), "AaBbYyZz");
        clickItem(dlg_, IDC_UNDERLINE);
    });
    step([&] {
        savePicture(dlg_, "comdlg_font_dialog.png");
        clickItem(dlg_, IDOK);
    });
    ASSERT_TRUE(ChooseFont(&cf_));
    EXPECT_STREQ(lf_.lfFaceName, "DejaVu Sans");
    // A negative height means character height in pixels: 14 points at 96 dots per inch is 14 * 96
    // / 72 = 18.67, which MulDiv rounds to 19, giving -19.
    EXPECT_EQ(lf_.lfHeight, -MulDiv(14, 96, 72));
    EXPECT_EQ(lf_.lfWeight, FW_BOLD);
    EXPECT_EQ(lf_.lfItalic, 1);
    EXPECT_EQ(lf_.lfUnderline, 1);
    EXPECT_EQ(lf_.lfStrikeOut, 0);
    // iPointSize counts tenths of a point, so 14 points reads 140.
    EXPECT_EQ(cf_.iPointSize, 140);
    EXPECT_EQ(cf_.rgbColors, RGB(0, 0, 0));
}

// The style box is a field like the face and size boxes: drawn in the
// window colour, and what is typed in it selects the first style it begins.
TEST_F(FontDialogTest, TheStyleBoxIsAnEnabledFieldThatSelectsWhatIsTyped)
{
    // Samples one pixel of a field at half its height. The right edge of a window rectangle is
    // exclusive, so right - 4 is the fourth pixel inward and steps over a border of up to three.
    const auto inside = [&](int id) {
        RECT r{};
        GetWindowRect(item(id), &r);
        return screen().screenPixel(r.right - 4, (r.top + r.bottom) / 2);  // right of any text
    };
    step([&] {
        dlg_ = GetActiveWindow();
        screen().typeText("DejaVu Sans");
    });
    step([&] {
        // Lets pending painting finish, so that the pixels read below are those of the fields as
        // they now stand.
        pump();
        EXPECT_EQ(inside(IDC_STYLE_EDIT), inside(IDC_SIZE_EDIT));
        EXPECT_EQ(inside(IDC_STYLE_EDIT), 0xFFFFFFu) << "the window colour, not the face colour of a read-only field";
        mnemonic('O');  // "F&ont style:", its text selected
        // Lower case shows that the match ignores case, and the trailing "i" is what tells "Bold
        // Italic" from "Bold", which a bare "bold" would fit as well.
        screen().typeText("bold i");
    });
    step([&] {
        EXPECT_EQ(GetFocus(), item(IDC_STYLE_EDIT));
        EXPECT_EQ(TextOf(item(IDC_STYLE_EDIT)), "bold i") << "the typing stays as typed";
        const auto sel = SendMessage(item(IDC_STYLE_LIST), LB_GETCURSEL, 0, 0);
        ASSERT_GE(sel, 0);
        EXPECT_EQ(ListItems(item(IDC_STYLE_LIST))[static_cast<size_t>(sel)], "Bold Italic");
        clickItem(dlg_, IDOK);
    });
    ASSERT_TRUE(ChooseFont(&cf_));
    EXPECT_EQ(lf_.lfWeight, FW_BOLD);
    EXPECT_EQ(lf_.lfItalic, 1);
}

TEST_F(FontDialogTest, TabVisitsTheControlsInOrder)
{
    // Eleven controls in twelve entries: the face field stands at both ends, so the last Tab has
    // to wrap round to the start.
    const std::vector<int> order = {IDC_FACE_EDIT,   IDC_FACE_LIST, IDC_STYLE_EDIT, IDC_STYLE_LIST, IDC_SIZE_EDIT,
                                    IDC_SIZE_LIST,   IDOK,          IDCANCEL,       IDC_STRIKEOUT,  IDC_UNDERLINE,
                                    IDC_COLOR_COMBO, IDC_FACE_EDIT};
    std::vector<int> seen;
    // Queues its key presses ahead of the Escape below; seen is filled only while ChooseFont runs
    // and is compared afterwards.
    recordTabOrder(order.size(), seen);
    step([&] { screen().pressKey(VK_ESCAPE); });
    EXPECT_FALSE(ChooseFont(&cf_));
    EXPECT_EQ(seen, order);
}

TEST_F(FontDialogTest, AFaceNameLongerThanTheStructureHoldsIsCutAtACharacterBoundary)
{
    // 30 ASCII bytes, then a two-byte character that would end at byte 32.
    const std::string longName = "Morrowquill Display Condensed "
                                 "\xC3\xA9"
                                 "tendu";
    // Has to come before ChooseFont. The single family offers only Regular, which is why FW_NORMAL
    // is expected at the end.
    comdlg::SetOfferedFontFamilies({{longName, {{"Regular", FW_NORMAL, false}}}});
    step([&] {
        dlg_ = GetActiveWindow();
        clickListItem(IDC_FACE_LIST, longName);
    });
    step([&] {
        // The field shows the whole name; the cut happens only when the name is written to the
        // structure.
        EXPECT_EQ(TextOf(item(IDC_FACE_EDIT)), longName);
        screen().pressKey(VK_RETURN);
    });
    ASSERT_TRUE(ChooseFont(&cf_));
    // lfFaceName holds 32 bytes with its terminator, so 31 of the name would fit, but byte 31 is
    // the first half of the two-byte character. The cut steps back to 30.
    EXPECT_EQ(std::string(lf_.lfFaceName), longName.substr(0, 30));
    EXPECT_EQ(lf_.lfWeight, FW_NORMAL);
    EXPECT_EQ(lf_.lfHeight, -MulDiv(10, 96, 72));  // the size it opened with
}

// OK without a face opens a message box from inside the dialog, so two modal windows are nested:
// Enter ends the inner one, and the dialog must then be alive and active again until Escape ends
// it.
TEST_F(FontDialogTest, OkWithNoFaceSaysSoAndStays)
{
    HWND box = nullptr;
    step([&] {
        dlg_ = GetActiveWindow();
        clickItem(dlg_, IDOK);
    });
    step([&] {
        box = GetActiveWindow();
        // Stops the step if no box came up; otherwise the checks below would look at the dialog
        // itself.
        ASSERT_NE(box, dlg_);
        EXPECT_EQ(TextOf(box), "Font");
        EXPECT_NE(TextOf(GetDlgItem(box, user::kMessageTextId)).find("Choose a font"), std::string::npos);
        EXPECT_FALSE(IsWindowEnabled(dlg_));  // the box is modal over the dialog
        screen().pressKey(VK_RETURN);
    });
    step([&] {
        EXPECT_FALSE(IsWindow(box));
        EXPECT_TRUE(IsWindow(dlg_));
        EXPECT_EQ(GetActiveWindow(), dlg_);
        screen().pressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(ChooseFont(&cf_));
    EXPECT_EQ(lf_.lfFaceName[0], '\0');
}

// Each case has one bad field and one good one, so the message can be blamed on that field alone.
// A round opens a new dialog, presses OK, dismisses the message and then cancels, because a
// refused OK leaves the dialog open.
TEST_F(FontDialogTest, BadTypedFaceOrSizeIsRefusedWithAMessage)
{
    struct Case {
        const char* face;
        const char* size;
        const char* said;
    } cases[] = {
        {"No Such Face At All", "12", "There is no font named"},
        {"DejaVu Sans", "0", "The size must be"},
        {"DejaVu Sans", "abc", "The size must be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face + std::string(" / ") + c.size);
        // Declared before the steps that capture it by reference, and read only after ChooseFont
        // has run them.
        std::string said;
        step([&] {
            dlg_ = GetActiveWindow();
            SetWindowText(item(IDC_FACE_EDIT), c.face);
            SetWindowText(item(IDC_SIZE_EDIT), c.size);
            clickItem(dlg_, IDOK);
        });
        step([&] {
            said = TextOf(GetDlgItem(GetActiveWindow(), user::kMessageTextId));
            screen().pressKey(VK_RETURN);
        });
        step([&] { clickItem(dlg_, IDCANCEL); });
        EXPECT_FALSE(ChooseFont(&cf_));
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

TEST_F(FontDialogTest, InitialLogFontIsShownWhenAskedFor)
{
    std::strcpy(lf_.lfFaceName, "DejaVu Sans");
    lf_.lfHeight = -MulDiv(18, 96, 72);
    lf_.lfWeight = FW_BOLD;
    // Without this flag the dialog takes no starting font from the LOGFONT, and the fields checked
    // below would not show it.
    cf_.Flags |= CF_INITTOLOGFONTSTRUCT;
    step([&] {
        dlg_ = GetActiveWindow();
        EXPECT_EQ(TextOf(item(IDC_FACE_EDIT)), "DejaVu Sans");
        EXPECT_EQ(TextOf(item(IDC_STYLE_EDIT)), "Bold");
        // The height is turned back into points: 18 points was stored as -(18 * 96 / 72) = -24,
        // and the field must read 18 again.
        EXPECT_EQ(TextOf(item(IDC_SIZE_EDIT)), "18");
        screen().pressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(ChooseFont(&cf_));
    EXPECT_EQ(lf_.lfHeight, -24);  // Cancel changes nothing
}

TEST_F(FontDialogTest, TheOwnerTakesNoInputWhileOpenAndIsActiveAgainAfter)
{
    // The first lambda opens the dialog and the second ends it with Escape once it is up.
    expectOwnerHeldWhileOpen(
        *owner_, [&] { return ChooseFont(&cf_); }, [&](HWND) { screen().pressKey(VK_ESCAPE); });
}

TEST_F(FontDialogTest, MisuseGetsADefinedAnswer)
{
    // No step is queued in this test, so both calls have to fail before a dialog opens: nothing
    // here would close one.
    EXPECT_FALSE(ChooseFont(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    cf_.lpLogFont = nullptr;
    EXPECT_FALSE(ChooseFont(&cf_));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
}

}  // namespace
}  // namespace comdlg_test
