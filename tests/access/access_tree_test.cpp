// The accessible objects over real windows of the headless display, asked
// and heard the way the ATK bridge asks and hears them.
#include "platform/access/access.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/access/access_tree.h"
#include "platform/access/accessible.h"
#include "platform/access/key_listeners.h"
#include "platform/comdlg/color_cells.h"
#include "platform/display/scaled/scaled_display.h"
#include "platform/resource_format/dialog_template.h"
#include "platform/user/control_kit.h"
#include "tests/support/headless_test.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using a11y::Tree;

// What the bridge would send on, in order: "signal source-role detail".
std::vector<std::string>* g_heard = nullptr;

// Gives the "role 'name'" half of a heard line. An object without a name reads as '', so a null
// name and an empty one look the same in the expected lists.
std::string Describe(AtkObject* obj)
{
    const char* name = atk_object_get_name(obj);
    return std::string(atk_role_get_name(atk_object_get_role(obj))) + " '" + (name ? name : "") + "'";
}

gboolean Heard(GSignalInvocationHint* hint, guint count, const GValue* values, gpointer)
{
    if (!g_heard || count == 0) return TRUE;
    auto* obj = ATK_OBJECT(g_value_get_object(&values[0]));
    std::string line = std::string(g_signal_name(hint->signal_id));
    if (hint->detail) line += std::string(":") + g_quark_to_string(hint->detail);
    line += " " + Describe(obj);
    for (guint i = 1; i < count; ++i) {
        // a state change's name is its detail already
        if (G_VALUE_HOLDS_INT(&values[i])) line += " " + std::to_string(g_value_get_int(&values[i]));
        if (G_VALUE_HOLDS_UINT(&values[i])) line += " " + std::to_string(g_value_get_uint(&values[i]));
        if (G_VALUE_HOLDS_BOOLEAN(&values[i])) line += g_value_get_boolean(&values[i]) ? " true" : " false";
        if (G_VALUE_HOLDS_STRING(&values[i]) && g_value_get_string(&values[i]) &&
            !G_VALUE_HOLDS_BOOLEAN(&values[i + 1 < count ? i + 1 : i]))
            line += std::string(" \"") + g_value_get_string(&values[i]) + "\"";
    }
    g_heard->push_back(line);
    return TRUE;
}

// Focus reaches listeners through a tracker and not through a hooked signal. Writing it to the
// same list keeps its place among the signals, so a test can check that a rename came before the
// focus.
void Focus(AtkObject* obj)
{
    if (g_heard) g_heard->push_back("focus " + Describe(obj));
}

void ListenOnce()
{
    static bool done = false;
    if (done) return;
    done = true;
    // as the bridge hooks them: every emission of these signals, whoever emits it
    const struct {
        GType type;
        const char* signal;
    } hooks[] = {
        {ATK_TYPE_OBJECT, "state-change"},
        {ATK_TYPE_OBJECT, "children-changed"},
        {ATK_TYPE_OBJECT, "property-change"},
        {ATK_TYPE_OBJECT, "active-descendant-changed"},
        {ATK_TYPE_TEXT, "text-insert"},
        {ATK_TYPE_TEXT, "text-remove"},
        {ATK_TYPE_TEXT, "text-caret-moved"},
        {ATK_TYPE_TEXT, "text-selection-changed"},
        {ATK_TYPE_SELECTION, "selection-changed"},
        {ATK_TYPE_WINDOW, "create"},
        {ATK_TYPE_WINDOW, "activate"},
        {ATK_TYPE_WINDOW, "deactivate"},
        {ATK_TYPE_WINDOW, "destroy"},
    };
    for (const auto& hook : hooks) {
        g_type_class_unref(g_type_class_ref(ATK_TYPE_OBJECT));
        if (G_TYPE_IS_INTERFACE(hook.type)) g_type_default_interface_unref(g_type_default_interface_ref(hook.type));
        const guint id = g_signal_lookup(hook.signal, hook.type);
        ASSERT_NE(id, 0u) << hook.signal;
        g_signal_add_emission_hook(id, 0, Heard, nullptr, nullptr);
    }
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    atk_add_focus_tracker(Focus);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// An owner-drawn list whose rows are words of its own, as the inspector's are.
std::vector<a11y::Words> g_rows;
std::vector<WPARAM> g_rowsAsked;  // the rows whose words the list was asked for, in order
// The list's own procedure, saved by wordsList when it puts WordsListProc in its place. There is
// one slot, so it serves the list that was made last.
WNDPROC g_listProc = nullptr;

LRESULT WordsListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == LB_GETROWTEXT) {
        g_rowsAsked.push_back(wp);
        if (wp >= g_rows.size()) return LB_ERR;
        auto* text = reinterpret_cast<LBROWTEXT*>(lp);
        text->name = g_rows[wp].name;
        text->description = g_rows[wp].description;
        text->valueLeft = g_rows[wp].valueLeft;
        return TRUE;
    }
    return CallWindowProc(g_listProc, hwnd, msg, wp, lp);
}

std::vector<UINT> g_commands;  // the notification codes the frame heard

// Stands in for the owner of the controls: it notes what they notify and leaves the rest to the
// default handling. Tests use it to prove that a change made through ATK reached the owner as a
// user's change would.
LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // The high word of WM_COMMAND's wParam is the notification code, such as BN_CLICKED; the low
    // word, the control's id, is not kept.
    if (msg == WM_COMMAND) g_commands.push_back(HIWORD(wp));
    return DefWindowProc(hwnd, msg, wp, lp);
}

class AccessTreeTest : public HeadlessTest {
protected:
    // The tree must be observing before the first window is made, or the creation of that window
    // would go unheard. Recording starts last, so the list begins with the test's own windows.
    void SetUp() override
    {
        HeadlessTest::SetUp();
        ListenOnce();
        tree_ = std::make_unique<Tree>("program");
        user::SetWindowObserver(tree_.get());
        WNDCLASSEX wc{};
        wc.lpfnWndProc = FrameProc;
        wc.lpszClassName = "AccessTestFrame";
        RegisterClassEx(&wc);
        // g_commands is a global and would otherwise still hold the codes of the test before.
        g_commands.clear();
        g_heard = &heard_;
    }
    // Undoes SetUp in a fixed order. Recording stops first, so that the windows destroyed with the
    // display add nothing, and the observer pointer is cleared before the tree it points to is
    // freed.
    void TearDown() override
    {
        g_heard = nullptr;
        user::SetWindowObserver(nullptr);
        HeadlessTest::TearDown();
        tree_.reset();
    }

    HWND frame(const char* title = "Frame", DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
    {
        return CreateWindowEx(0, "AccessTestFrame", title, style, 10, 20, 400, 300, nullptr, nullptr, nullptr, nullptr);
    }
    HWND child(HWND parent, const char* cls, const char* text, DWORD style, int id = 0, RECT r = RECT{10, 10, 110, 34})
    {
        return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                              nullptr);
    }
    // An owner-drawn list whose rows say g_rows, or with `style` of no owner drawing, a list of their names.
    HWND wordsList(HWND parent, DWORD style = LBS_OWNERDRAWFIXED)
    {
        HWND list = child(parent, "ListBox", "", LBS_NOTIFY | style, 7, RECT{10, 10, 210, 110});
        g_listProc =
            reinterpret_cast<WNDPROC>(SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WordsListProc)));
        for (const a11y::Words& row : g_rows)
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.name.c_str()));
        return list;
    }
    // The value's half of a row, where the inspector opens its editors.
    RECT valueOfRow(HWND list, int row)
    {
        RECT rc{};
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc));
        rc.left = (rc.left + rc.right) / 2;
        return rc;
    }
    AtkObject* acc(HWND hwnd) { return tree_->accessibleOf(hwnd); }
    bool has(AtkObject* obj, AtkStateType state)
    {
        AtkStateSet* set = atk_object_ref_state_set(obj);
        const bool yes = atk_state_set_contains_state(set, state);
        g_object_unref(set);
        return yes;
    }
    // The heard lines that start with one of the prefixes, in order.
    std::vector<std::string> heardOf(std::initializer_list<const char*> prefixes)
    {
        std::vector<std::string> out;
        for (const std::string& line : heard_)
            for (const char* p : prefixes)
                if (line.rfind(p, 0) == 0) {
                    out.push_back(line);
                    break;
                }
        return out;
    }

    std::unique_ptr<Tree> tree_;
    std::vector<std::string> heard_;
};

// A control to create and the role and name expected of it. An empty expected name also accepts a
// null one.
struct RoleCase {
    const char* cls;
    DWORD style;
    const char* text;
    AtkRole role;
    const char* name;
};

TEST_F(AccessTreeTest, ChildrenHaveTheRoleOfTheirClassAndStyleAndTheirTextWithoutMnemonicsAsName)
{
    // In these texts "&" marks the mnemonic and is dropped, "&&" stands for one real "&", and
    // SS_NOPREFIX turns the marking off so that "A&B" stays whole. The edit with "typed" in it
    // expects no name, because what an edit holds is its content and not its label.
    const RoleCase cases[] = {
        {"Button", BS_PUSHBUTTON, "&OK", ATK_ROLE_PUSH_BUTTON, "OK"},
        {"Button", BS_DEFPUSHBUTTON, "Save && quit", ATK_ROLE_PUSH_BUTTON, "Save & quit"},
        {"Button", BS_AUTOCHECKBOX, "&Bold", ATK_ROLE_CHECK_BOX, "Bold"},
        {"Button", BS_AUTORADIOBUTTON, "&Left", ATK_ROLE_RADIO_BUTTON, "Left"},
        {"Button", BS_GROUPBOX, "Effects", ATK_ROLE_PANEL, "Effects"},
        {"Static", SS_LEFT, "&Size:", ATK_ROLE_LABEL, "Size:"},
        {"Static", SS_LEFT | SS_NOPREFIX, "A&B", ATK_ROLE_LABEL, "A&B"},
        {"Edit", ES_AUTOHSCROLL, "typed", ATK_ROLE_TEXT, ""},
        {"Edit", ES_PASSWORD, "", ATK_ROLE_PASSWORD_TEXT, ""},
        {"ListBox", LBS_NOTIFY, "", ATK_ROLE_LIST, ""},
        {"ComboBox", CBS_DROPDOWNLIST, "", ATK_ROLE_COMBO_BOX, ""},
        {"ScrollBar", 0, "", ATK_ROLE_SCROLL_BAR, ""},
        {"AccessTestFrame", WS_TABSTOP, "&Luminosity", ATK_ROLE_CANVAS, "Luminosity"},  // a class of its own
    };
    HWND top = frame();
    for (const RoleCase& c : cases) {
        HWND h = child(top, c.cls, c.text, c.style);
        ASSERT_NE(h, nullptr) << c.cls;
        EXPECT_EQ(atk_object_get_role(acc(h)), c.role) << c.cls << " " << c.text;
        const char* name = atk_object_get_name(acc(h));
        EXPECT_STREQ(name ? name : "", c.name) << c.cls << " " << c.text;
        DestroyWindow(h);  // each case on its own: no label before the next
    }
    // The frame has the same window class as the canvas child above; being a top-level window is
    // what makes it a frame.
    EXPECT_EQ(atk_object_get_role(acc(top)), ATK_ROLE_FRAME);
}

TEST_F(AccessTreeTest, AnEditListOrComboBoxIsNamedByTheStaticTextBeforeIt)
{
    HWND top = frame();
    // The controls are created in the order in which they should stand, since the label is looked
    // for in the sibling just before a control.
    child(top, "Static", "&Name:", SS_LEFT);
    HWND edit = child(top, "Edit", "Ada", 0);
    child(top, "Static", "&Colours:", SS_LEFT);
    HWND list = child(top, "ListBox", "", LBS_NOTIFY);
    // This button stands between the list and the combo box, so the combo box has no static text
    // right before it and cannot take "Colours:".
    child(top, "Button", "Go", BS_PUSHBUTTON);
    HWND combo = child(top, "ComboBox", "", CBS_DROPDOWNLIST);
    EXPECT_STREQ(atk_object_get_name(acc(edit)), "Name:");
    EXPECT_STREQ(atk_object_get_name(acc(list)), "Colours:");
    // no label before it: a combo box says its selected item
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("red"));
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    EXPECT_STREQ(atk_object_get_name(acc(combo)), "red");
    // The window before the edit is its label. Changing the label's text must change the edit's
    // name and also announce it, though the edit itself got no message.
    SetWindowText(GetWindow(edit, GW_HWNDPREV), "&Surname:");
    EXPECT_STREQ(atk_object_get_name(acc(edit)), "Surname:");
    // The prefix goes on to the role, so it picks the edit's announcement and leaves out the one
    // for the label itself.
    EXPECT_EQ(heardOf({"property-change:accessible-name text"}),
              std::vector<std::string>{"property-change:accessible-name text 'Surname:'"});
    // an edit and the list right after it make one control: the label names both
    HWND sizeLabel = child(top, "Static", "&Size:", SS_LEFT);
    HWND sizeEdit = child(top, "Edit", "10", 0);
    HWND sizeList = child(top, "ListBox", "", LBS_NOTIFY);
    // a control of a class of its own after a label is named by it, else by its own text
    child(top, "Static", "&Basic colors:", SS_LEFT);
    HWND cells = child(top, "AccessTestFrame", "", WS_TABSTOP);
    // Its previous sibling is the cells control and not a label, so it keeps its own text. "Basic
    // colors:" does not carry over from one control to the next here, as a label does from an edit
    // to its list.
    HWND spectrum = child(top, "AccessTestFrame", "Hue and saturation", WS_TABSTOP);
    EXPECT_STREQ(atk_object_get_name(acc(sizeEdit)), "Size:");
    EXPECT_STREQ(atk_object_get_name(acc(sizeList)), "Size:");
    EXPECT_STREQ(atk_object_get_name(acc(cells)), "Basic colors:");
    EXPECT_STREQ(atk_object_get_name(acc(spectrum)), "Hue and saturation");
    heard_.clear();
    SetWindowText(sizeLabel, "Si&ze in points:");
    // One new label text is heard three times: for the edit, for the list behind it, and last for
    // the label itself.
    EXPECT_EQ(heardOf({"property-change:accessible-name"}),
              (std::vector<std::string>{"property-change:accessible-name text 'Size in points:'",
                                        "property-change:accessible-name list 'Size in points:'",
                                        "property-change:accessible-name label 'Size in points:'"}));
}

TEST_F(AccessTreeTest, TheApplicationHoldsTheTopLevelWindowsAndTheyTheirChildrenInZOrder)
{
    HWND top = frame("Main");
    HWND ok = child(top, "Button", "OK", BS_DEFPUSHBUTTON);
    HWND list = child(top, "ListBox", "", LBS_NOTIFY);
    for (const char* s : {"one", "two"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    HWND combo = child(top, "ComboBox", "", CBS_DROPDOWNLIST);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("only"));
    // The editor's parent is the list and not the frame. The frame therefore has three children,
    // while the list has its two rows at 0 and 1 and the editor at 2.
    HWND editor = child(list, "Edit", "", 0);  // a child window over the rows comes after them

    AtkObject* app = tree_->root();
    EXPECT_EQ(atk_object_get_role(app), ATK_ROLE_APPLICATION);
    // The tree was made with the name "program"; the first top-level window's title has taken its
    // place.
    EXPECT_STREQ(atk_object_get_name(app), "Main");  // named after the main window
    ASSERT_EQ(atk_object_get_n_accessible_children(app), 1);
    AtkObject* frameObj = atk_object_ref_accessible_child(app, 0);
    EXPECT_EQ(frameObj, acc(top));
    ASSERT_EQ(atk_object_get_n_accessible_children(frameObj), 3);
    std::vector<AtkObject*> kids;
    // Each call hands over a reference, which is released at the end of the test.
    for (int i = 0; i < 3; ++i) kids.push_back(atk_object_ref_accessible_child(frameObj, i));
    EXPECT_EQ(kids[0], acc(ok));
    EXPECT_EQ(kids[1], acc(list));
    EXPECT_EQ(kids[2], acc(combo));
    ASSERT_EQ(atk_object_get_n_accessible_children(acc(list)), 3);
    AtkObject* two = atk_object_ref_accessible_child(acc(list), 1);
    EXPECT_EQ(atk_object_get_role(two), ATK_ROLE_LIST_ITEM);
    EXPECT_STREQ(atk_object_get_name(two), "two");
    EXPECT_EQ(atk_object_get_parent(two), acc(list));
    // The index has to agree with the one the child was fetched by, since a client walks the tree
    // in both directions.
    EXPECT_EQ(atk_object_get_index_in_parent(two), 1);
    AtkObject* edit = atk_object_ref_accessible_child(acc(list), 2);
    EXPECT_EQ(edit, acc(editor));
    EXPECT_EQ(atk_object_get_index_in_parent(edit), 2);
    // the combo box holds its list, which holds its items
    ASSERT_EQ(atk_object_get_n_accessible_children(acc(combo)), 1);
    // This list is reached through the combo box's accessible object; the test has no window
    // handle for it.
    AtkObject* dropList = atk_object_ref_accessible_child(acc(combo), 0);
    EXPECT_EQ(atk_object_get_role(dropList), ATK_ROLE_LIST);
    EXPECT_EQ(atk_object_get_parent(dropList), acc(combo));
    AtkObject* only = atk_object_ref_accessible_child(dropList, 0);
    EXPECT_STREQ(atk_object_get_name(only), "only");
    for (AtkObject* o : {frameObj, two, edit, dropList, only}) g_object_unref(o);
    for (AtkObject* o : kids) g_object_unref(o);
}

TEST_F(AccessTreeTest, StatesFollowTheWindow)
{
    HWND top = frame();
    HWND button = child(top, "Button", "OK", BS_DEFPUSHBUTTON);
    HWND check = child(top, "Button", "Bold", BS_AUTOCHECKBOX);
    HWND edit = child(top, "Edit", "", ES_READONLY);
    pump();
    AtkObject* b = acc(button);
    for (AtkStateType s : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_FOCUSABLE, ATK_STATE_SHOWING,
                           ATK_STATE_VISIBLE, ATK_STATE_DEFAULT})
        EXPECT_TRUE(has(b, s)) << atk_state_type_get_name(s);
    EXPECT_TRUE(has(acc(top), ATK_STATE_ACTIVE));
    EXPECT_FALSE(has(acc(top), ATK_STATE_MODAL));
    EXPECT_FALSE(has(acc(edit), ATK_STATE_EDITABLE));
    // a control of a class of its own takes the focus when its style says so
    EXPECT_TRUE(has(acc(child(top, "AccessTestFrame", "", WS_TABSTOP)), ATK_STATE_FOCUSABLE));
    EXPECT_FALSE(has(acc(child(top, "AccessTestFrame", "", 0)), ATK_STATE_FOCUSABLE));
    SetFocus(button);
    EXPECT_TRUE(has(b, ATK_STATE_FOCUSED));
    EnableWindow(top, FALSE);  // the children of a disabled window are insensitive too
    EXPECT_FALSE(has(b, ATK_STATE_ENABLED));
    EXPECT_FALSE(has(b, ATK_STATE_SENSITIVE));
    EnableWindow(top, TRUE);
    ShowWindow(top, SW_HIDE);
    EXPECT_TRUE(has(b, ATK_STATE_VISIBLE));
    EXPECT_FALSE(has(b, ATK_STATE_SHOWING));
    ShowWindow(top, SW_SHOW);
    SendMessage(check, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_TRUE(has(acc(check), ATK_STATE_CHECKED));
    // each change was announced, in the order it happened
    const auto changes =
        heardOf({"state-change:enabled push button", "state-change:showing push button", "state-change:checked"});
    EXPECT_EQ(changes,
              (std::vector<std::string>{
                  "state-change:showing push button 'OK' true",
                  "state-change:enabled push button 'OK' false",
                  "state-change:enabled push button 'OK' true",
                  "state-change:showing push button 'OK' false",
                  "state-change:showing push button 'OK' true",
                  "state-change:checked check box 'Bold' true",
              }));
}

TEST_F(AccessTreeTest, FocusActivationAndLifeAreAnnouncedInTheOrderOfTheMessages)
{
    AtkObject* app = tree_->root();
    (void)atk_object_get_n_accessible_children(app);
    HWND top = frame("Main");
    HWND first = child(top, "Button", "First", BS_PUSHBUTTON);
    (void)atk_object_get_n_accessible_children(acc(top));  // a client has seen the frame's children
    HWND second = child(top, "Button", "Second", BS_PUSHBUTTON);
    SetFocus(first);
    SetFocus(second);
    HWND other = frame("Other");
    DestroyWindow(other);
    DestroyWindow(top);
    EXPECT_EQ(
        heardOf({"children-changed", "create", "activate", "deactivate", "destroy", "focus ", "state-change:focused"}),
        (std::vector<std::string>{
            "children-changed:add application 'program' 0",
            "create frame 'Main'",
            "activate frame 'Main'",
            "state-change:focused frame 'Main' true",  // a window with no control to focus takes it itself
            "focus frame 'Main'",
            "children-changed:add frame 'Main' 0",
            "children-changed:add frame 'Main' 1",
            "state-change:focused frame 'Main' false",
            "state-change:focused push button 'First' true",
            "focus push button 'First'",
            "state-change:focused push button 'First' false",
            "state-change:focused push button 'Second' true",
            "focus push button 'Second'",
            "children-changed:add application 'Main' 1",
            "create frame 'Other'",
            "deactivate frame 'Main'",
            "activate frame 'Other'",
            "state-change:focused push button 'Second' false",
            "state-change:focused frame 'Other' true",
            "focus frame 'Other'",
            "state-change:focused frame 'Other' false",
            "deactivate frame 'Other'",
            "activate frame 'Main'",
            "state-change:focused frame 'Main' true",
            "focus frame 'Main'",
            "destroy frame 'Other'",
            "children-changed:remove application 'Main' 1",
            "state-change:focused frame 'Main' false",
            "deactivate frame 'Main'",
            "destroy frame 'Main'",
            "children-changed:remove application 'Main' 0",
        }))
        << ::testing::PrintToString(heard_);
    EXPECT_EQ(atk_object_get_n_accessible_children(app), 0);
}

TEST_F(AccessTreeTest, TypingAndDeletingRaiseTextChangesAtCharacterOffsets)
{
    HWND top = frame();
    HWND edit = child(top, "Edit", "caf\xC3\xA9 noir", ES_AUTOHSCROLL, 0, RECT{10, 10, 300, 34});
    AtkText* text = ATK_TEXT(acc(edit));
    EXPECT_EQ(atk_text_get_character_count(text), 9);
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 6, 6);  // after "café" (5 bytes) and the space: character 5
    EXPECT_EQ(atk_text_get_caret_offset(text), 5);
    SendMessage(edit, WM_CHAR, 'x', 0);
    SendMessage(edit, WM_CHAR, VK_BACK, 0);
    SendMessage(edit, WM_CHAR, VK_BACK, 0);
    gchar* all = atk_text_get_text(text, 0, -1);
    EXPECT_STREQ(all, "caf\xC3\xA9noir");
    g_free(all);
    EXPECT_EQ(heardOf({"text-"}),
              (std::vector<std::string>{
                  "text-caret-moved text '' 5",
                  "text-insert text '' 5 1 \"x\"",
                  "text-caret-moved text '' 6",
                  "text-remove text '' 5 1 \"x\"",
                  "text-caret-moved text '' 5",
                  "text-remove text '' 4 1 \" \"",
                  "text-caret-moved text '' 4",
              }))
        << ::testing::PrintToString(heard_);
    // editing through the interface edits the control
    gint at = 4;
    atk_editable_text_insert_text(ATK_EDITABLE_TEXT(acc(edit)), " ", -1, &at);
    EXPECT_EQ(at, 5);
    all = atk_text_get_text(text, 0, -1);
    EXPECT_STREQ(all, "caf\xC3\xA9 noir");
    g_free(all);
    gint start = 0;
    gint end = 0;
    gchar* word = atk_text_get_string_at_offset(text, 6, ATK_TEXT_GRANULARITY_WORD, &start, &end);
    EXPECT_STREQ(word, "noir");
    EXPECT_EQ(start, 5);
    g_free(word);
}

TEST_F(AccessTreeTest, TheSelectionOfAnEditIsReadAndSetInCharacters)
{
    HWND top = frame();
    HWND edit = child(top, "Edit", "caf\xC3\xA9 noir", ES_AUTOHSCROLL, 0, RECT{10, 10, 300, 34});
    AtkText* text = ATK_TEXT(acc(edit));
    SetFocus(edit);
    // An empty selection counts as none. Putting the caret at 0 also makes sure that the selection
    // set next really moves it.
    SendMessage(edit, EM_SETSEL, 0, 0);
    EXPECT_EQ(atk_text_get_n_selections(text), 0);
    heard_.clear();
    EXPECT_TRUE(atk_text_set_selection(text, 0, 2, 5));  // "fé ", bytes 2 to 6
    DWORD from = 0;
    DWORD to = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ((std::vector<DWORD>{from, to}), (std::vector<DWORD>{2, 6}));
    EXPECT_EQ(atk_text_get_n_selections(text), 1);
    gint start = -1;
    gint end = -1;
    gchar* selected = atk_text_get_selection(text, 0, &start, &end);
    EXPECT_STREQ(selected, "f\xC3\xA9 ");
    EXPECT_EQ((std::vector<gint>{start, end}), (std::vector<gint>{2, 5}));
    g_free(selected);
    EXPECT_EQ(atk_text_get_caret_offset(text), 5);
    // the user's selection is heard the same way
    SendMessage(edit, WM_KEYDOWN, VK_END, 0);
    // The End key dropped the selection and put the caret behind the last character, at 9.
    EXPECT_EQ(atk_text_get_n_selections(text), 0);
    EXPECT_EQ(atk_text_get_caret_offset(text), 9);
    // Setting the selection and dropping it are each heard as a caret move followed by a selection
    // change, whether the change came through ATK or from the keyboard.
    EXPECT_EQ(heardOf({"text-caret-moved", "text-selection-changed"}),
              (std::vector<std::string>{"text-caret-moved text '' 5", "text-selection-changed text ''",
                                        "text-caret-moved text '' 9", "text-selection-changed text ''"}))
        << ::testing::PrintToString(heard_);
}

// A dialog run modally is modal, and the owner it disables is insensitive
// while it runs; a dialog made modeless is not modal.
INT_PTR StatesInsideProc(HWND dlg, UINT msg, WPARAM, LPARAM)
{
    if (msg == WM_INITDIALOG) {
        PostMessage(dlg, WM_APP, 0, 0);
        return TRUE;
    }
    if (msg == WM_APP) {
        AtkObject* obj = a11y::CurrentTree()->accessibleOf(dlg);
        AtkStateSet* set = atk_object_ref_state_set(obj);
        AtkStateSet* owner = atk_object_ref_state_set(a11y::CurrentTree()->accessibleOf(GetWindow(dlg, GW_OWNER)));
        const bool modal = atk_state_set_contains_state(set, ATK_STATE_MODAL);
        const bool ownerSensitive = atk_state_set_contains_state(owner, ATK_STATE_SENSITIVE);
        g_object_unref(set);
        g_object_unref(owner);
        EndDialog(dlg,
                  (modal ? 1 : 0) | (ownerSensitive ? 2 : 0) | (atk_object_get_role(obj) == ATK_ROLE_DIALOG ? 4 : 0));
        return TRUE;
    }
    return FALSE;
}

TEST_F(AccessTreeTest, AModalDialogIsModalAndItsOwnerInsensitive)
{
    HWND top = frame("Main");
    resource_format::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
    t.cx = 80;
    t.cy = 40;
    t.title = "Ask";
    const std::vector<BYTE> bytes = resource_format::WriteDialogTemplate(t);
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, bytes.data(), top, StatesInsideProc, 0), 1 | 4);
    EXPECT_EQ(heardOf({"create dialog", "activate dialog", "state-change:modal", "state-change:sensitive frame",
                       "destroy dialog"}),
              (std::vector<std::string>{
                  "create dialog 'Ask'", "state-change:sensitive frame 'Main' false",
                  "state-change:modal dialog 'Ask' true", "activate dialog 'Ask'",
                  "state-change:sensitive frame 'Main' true",  // before it goes, so that it is activated
                  "destroy dialog 'Ask'"}))
        << ::testing::PrintToString(heard_);
    HWND modeless = CreateDialogIndirectParam(nullptr, bytes.data(), top, nullptr, 0);
    ASSERT_NE(modeless, nullptr);
    EXPECT_TRUE(has(acc(modeless), ATK_STATE_ACTIVE));
    EXPECT_FALSE(has(acc(modeless), ATK_STATE_MODAL));
    EXPECT_TRUE(has(acc(top), ATK_STATE_SENSITIVE));
}

// Bytes that are no character count one character each, as in the edit, and
// reach the bus as U+FFFD: it takes well-formed UTF-8 only.
TEST_F(AccessTreeTest, BytesThatAreNoCharacterAreOneCharacterEachAndReachTheBusWellFormed)
{
    HWND top = frame();
    // Seven bytes make six characters: a, the stray FF, é from its two bytes, E2 and 82 each for
    // itself because their sequence is cut short, and z.
    HWND edit = child(top, "Edit", "a\xFF\xC3\xA9\xE2\x82z", ES_AUTOHSCROLL, 0, RECT{10, 10, 300, 34});
    AtkText* text = ATK_TEXT(acc(edit));
    EXPECT_EQ(atk_text_get_character_count(text), 6);
    gchar* all = atk_text_get_text(text, 0, -1);
    EXPECT_STREQ(all, "a\xEF\xBF\xBD\xC3\xA9\xEF\xBF\xBD\xEF\xBF\xBDz");
    EXPECT_TRUE(g_utf8_validate(all, -1, nullptr));
    g_free(all);
    EXPECT_EQ(atk_text_get_character_at_offset(text, 1), 0xFFFDu);
    EXPECT_EQ(atk_text_get_character_at_offset(text, 2), 0xE9u);
    EXPECT_EQ(atk_text_get_character_at_offset(text, 5), static_cast<gunichar>('z'));
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 6, 6);  // before "z": after a, the stray byte, é and the two bytes of the cut sequence
    EXPECT_EQ(atk_text_get_caret_offset(text), 5);
    // Characters 3 and 4 are the two bytes of the cut sequence, so the piece holds two replacement
    // characters and not one for both.
    gchar* piece = atk_text_get_text(text, 3, 5);
    EXPECT_STREQ(piece, "\xEF\xBF\xBD\xEF\xBF\xBD");
    g_free(piece);
    heard_.clear();
    SendMessage(edit, WM_CHAR, VK_BACK, 0);  // takes the last stray byte alone
    EXPECT_EQ(heardOf({"text-remove"}), (std::vector<std::string>{"text-remove text '' 4 1 \"\xEF\xBF\xBD\""}))
        << ::testing::PrintToString(heard_);
}

TEST_F(AccessTreeTest, RowsSayWhatTheirOwnerAnswersAndTheirChangesAreHeard)
{
    g_rows = {{"Enabled", "true"}, {"Text", ""}};
    HWND top = frame();
    HWND list = wordsList(top);
    AtkObject* enabled = tree_->rowOf(list, 0);
    ASSERT_NE(enabled, nullptr);
    EXPECT_STREQ(atk_object_get_name(enabled), "Enabled");
    EXPECT_STREQ(atk_object_get_description(enabled), "true");
    // the value changes while an editor covers the row: heard between messages
    g_rows[0].description = "false";
    // Nothing was sent to the list when g_rows changed, so the tree can notice the new value only
    // by asking the row again, which idle makes it do.
    tree_->idle();
    EXPECT_STREQ(atk_object_get_description(enabled), "false");
    // and changes that the owner draws are heard as they are drawn
    g_rows[0].description = "true";
    InvalidateRect(list, nullptr, TRUE);
    pump();
    // Both changes give the same line because the line shows the row's name and not its
    // description. Two entries mean that each change was announced once: the one found by idle and
    // the one found while drawing.
    EXPECT_EQ(heardOf({"property-change:accessible-description"}),
              (std::vector<std::string>{
                  "property-change:accessible-description list item 'Enabled'",
                  "property-change:accessible-description list item 'Enabled'",
              }))
        << ::testing::PrintToString(heard_);
    // choosing a row through Selection is choosing it as the user does: the owner hears of it
    AtkSelection* selection = ATK_SELECTION(acc(list));
    EXPECT_TRUE(atk_selection_add_selection(selection, 1));
    EXPECT_TRUE(atk_selection_is_child_selected(selection, 1));
    // A list box does not notify its owner when code sets the selection, so this one LBN_SELCHANGE
    // shows that the accessible object took care of telling it.
    EXPECT_EQ(g_commands, std::vector<UINT>{LBN_SELCHANGE});
    EXPECT_TRUE(has(tree_->rowOf(list, 1), ATK_STATE_SELECTED));
    EXPECT_EQ(heardOf({"selection-changed"}).size(), 1u);
    // a row's extents are its rectangle on the screen
    RECT rc;
    SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc));
    // The item's rectangle is relative to the list's client area. The client origin on the screen
    // is added to compare it with the extents.
    POINT origin{0, 0};
    ClientToScreen(list, &origin);
    gint x, y, w, h;
    atk_component_get_extents(ATK_COMPONENT(tree_->rowOf(list, 1)), &x, &y, &w, &h, ATK_XY_SCREEN);
    EXPECT_EQ(x, origin.x + rc.left);
    EXPECT_EQ(y, origin.y + rc.top);
    EXPECT_EQ(w, rc.right - rc.left);
    EXPECT_EQ(h, rc.bottom - rc.top);
}

// A row or item chosen through Selection, or a row given the focus, is
// chosen as the user chooses it: the control tells its owner by its own rule.
TEST_F(AccessTreeTest, ARowChosenForAReaderIsChosenAsTheUserChoosesIt)
{
    enum class Via { AddSelection, GrabFocus };
    const struct {
        const char* what;
        const char* cls;
        bool dropped;
        Via via;
        int row;
        std::vector<UINT> heard;
    } cases[] = {
        {"list, another row", "ListBox", false, Via::AddSelection, 2, {LBN_SELCHANGE}},
        {"list, the selected row", "ListBox", false, Via::AddSelection, 0, {}},
        {"list, focus on another row", "ListBox", false, Via::GrabFocus, 2, {LBN_SELCHANGE, LBN_SETFOCUS}},
        {"closed combo box, another item", "ComboBox", false, Via::AddSelection, 2, {CBN_SELCHANGE}},
        {"closed combo box, the selected item", "ComboBox", false, Via::AddSelection, 0, {}},
        {"dropped combo box, another item",
         "ComboBox",
         true,
         Via::AddSelection,
         2,
         {CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}},
        {"dropped combo box, the selected item", "ComboBox", true, Via::AddSelection, 0, {CBN_SELENDOK, CBN_CLOSEUP}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND top = frame();
        const bool combo = std::string(c.cls) == "ComboBox";
        HWND control = child(top, c.cls, "", combo ? CBS_DROPDOWNLIST : LBS_NOTIFY, 7, RECT{10, 10, 210, 110});
        for (const char* item : {"one", "two", "three"})
            SendMessage(control, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SendMessage(control, combo ? CB_SETCURSEL : LB_SETCURSEL, 0, 0);
        HWND list = combo ? tree_->listOfCombo(control) : control;
        ASSERT_NE(acc(control), nullptr);
        if (c.dropped) SendMessage(control, CB_SHOWDROPDOWN, TRUE, 0);
        pump();
        g_commands.clear();
        if (c.via == Via::AddSelection) {
            EXPECT_TRUE(atk_selection_add_selection(ATK_SELECTION(acc(list)), c.row));
        } else {
            EXPECT_TRUE(atk_component_grab_focus(ATK_COMPONENT(tree_->rowOf(list, c.row))));
        }
        EXPECT_EQ(g_commands, c.heard);
        EXPECT_EQ(SendMessage(control, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0), c.row);
        if (combo) {
            EXPECT_EQ(SendMessage(control, CB_GETDROPPEDSTATE, 0, 0), FALSE);
        }
        DestroyWindow(top);
    }
}

// The inspector's list has 17 rows: drawing one of them reads that row's
// words, and none of the others, as it is drawn and between messages.
TEST_F(AccessTreeTest, ADrawnRowIsTheOnlyRowReadAgain)
{
    g_rows.clear();
    for (int i = 0; i < 17; ++i) g_rows.push_back({"Row " + std::to_string(i), "value " + std::to_string(i)});
    HWND top = frame();
    HWND list = wordsList(top);
    for (int i = 0; i < 17; ++i) ASSERT_NE(tree_->rowOf(list, i), nullptr);
    pump();
    tree_->idle();
    const struct {
        int row;
        const char* description;  // what the owner says of it when it is drawn
        std::vector<std::string> heard;
    } cases[] = {
        {0, "value 0", {}},
        {2, "changed", {"property-change:accessible-description list item 'Row 2'"}},
        {3, "value 3", {}},
        {2, "changed", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        g_rows[static_cast<std::size_t>(c.row)].description = c.description;
        g_rowsAsked.clear();
        heard_.clear();
        RECT rc{};
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(c.row), reinterpret_cast<LPARAM>(&rc));
        InvalidateRect(list, &rc, TRUE);
        pump();
        tree_->idle();
        // (a listener that hears a change asks the row again)
        EXPECT_EQ(std::set<WPARAM>(g_rowsAsked.begin(), g_rowsAsked.end()),
                  std::set<WPARAM>{static_cast<WPARAM>(c.row)});
        EXPECT_EQ(heardOf({"property-change"}), c.heard) << ::testing::PrintToString(heard_);
        EXPECT_STREQ(atk_object_get_description(tree_->rowOf(list, c.row)), c.description);
    }
}

// The relation of that type the object holds, and its one target (or nullptr).
AtkObject* RelationTarget(AtkObject* obj, AtkRelationType type)
{
    AtkRelationSet* set = atk_object_ref_relation_set(obj);
    AtkRelation* relation = atk_relation_set_get_relation_by_type(set, type);
    GPtrArray* targets = relation ? atk_relation_get_target(relation) : nullptr;
    // A relation that is missing, or that has no target or several, gives nullptr, so a caller
    // that compares with an object also checks that it is the sole target. The pointer carries no
    // reference and is used for comparing only.
    AtkObject* target = targets && targets->len == 1 ? ATK_OBJECT(g_ptr_array_index(targets, 0)) : nullptr;
    g_object_unref(set);
    return target;
}

std::string Text(const char* s) { return s ? s : ""; }

// An editor over a row of an owner-drawn list that tells its rows is labelled
// by the row, whose name a sighted user reads beside it; a push button adds
// its own text to the row's name.
TEST_F(AccessTreeTest, AControlOverARowOfAListThatTellsItsRowsIsLabelledByTheRow)
{
    g_rows = {{"Enabled", "true"}, {"Text", "abc"}, {"Font", "Arial"}, {"", "nameless"}};
    const struct {
        const char* cls;
        DWORD style;
        const char* text;
        int row;          // the row it lies over; past the rows for -1
        DWORD listStyle;  // the list's drawing
        const char* name;
        const char* description;
        AtkRelationType relation;  // to the row, and its reverse from the row
        AtkRelationType reverse;
    } cases[] = {
        {"ComboBox", CBS_DROPDOWNLIST, "", 0, LBS_OWNERDRAWFIXED, "Enabled", "", ATK_RELATION_LABELLED_BY,
         ATK_RELATION_LABEL_FOR},
        {"Edit", ES_AUTOHSCROLL, "abc", 1, LBS_OWNERDRAWFIXED, "Text", "", ATK_RELATION_LABELLED_BY,
         ATK_RELATION_LABEL_FOR},
        {"Edit", ES_AUTOHSCROLL, "abc", 1, LBS_OWNERDRAWVARIABLE, "Text", "", ATK_RELATION_LABELLED_BY,
         ATK_RELATION_LABEL_FOR},
        {"Button", BS_PUSHBUTTON, "...", 2, LBS_OWNERDRAWFIXED, "Font, ...", "", ATK_RELATION_LABELLED_BY,
         ATK_RELATION_LABEL_FOR},
        {"Button", BS_AUTOCHECKBOX, "&Bold", 0, LBS_OWNERDRAWFIXED, "Bold", "", ATK_RELATION_NULL, ATK_RELATION_NULL},
        // a row with no name labels nothing, nor does a place past the rows, nor the strings of a list drawn by itself
        {"Edit", ES_AUTOHSCROLL, "", 3, LBS_OWNERDRAWFIXED, "", "", ATK_RELATION_NULL, ATK_RELATION_NULL},
        {"Edit", ES_AUTOHSCROLL, "", -1, LBS_OWNERDRAWFIXED, "", "", ATK_RELATION_NULL, ATK_RELATION_NULL},
        {"Edit", ES_AUTOHSCROLL, "", 1, LBS_HASSTRINGS, "", "", ATK_RELATION_NULL, ATK_RELATION_NULL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " over row " + std::to_string(c.row) + " of a list of style " +
                     std::to_string(c.listStyle));
        HWND top = frame();
        HWND list = wordsList(top, c.listStyle);
        RECT r = valueOfRow(list, c.row >= 0 ? c.row : 0);
        if (c.row < 0) OffsetRect(&r, 0, 4 * (r.bottom - r.top));
        if (std::string(c.cls) == "ComboBox")
            r.bottom += 100;  // the room of its dropped list, as the inspector makes it
        HWND editor = child(list, c.cls, c.text, c.style, 0, r);
        if (std::string(c.cls) == "ComboBox") {
            SendMessage(editor, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("true"));
            SendMessage(editor, CB_SETCURSEL, 0, 0);
        }
        EXPECT_EQ(Text(atk_object_get_name(acc(editor))), c.name);
        EXPECT_EQ(Text(atk_object_get_description(acc(editor))), c.description);
        AtkObject* row = c.row >= 0 ? tree_->rowOf(list, c.row) : nullptr;
        EXPECT_EQ(RelationTarget(acc(editor), c.relation), c.relation == ATK_RELATION_NULL ? nullptr : row);
        if (row) {
            EXPECT_EQ(RelationTarget(row, c.reverse), c.reverse == ATK_RELATION_NULL ? nullptr : acc(editor));
        }
        DestroyWindow(top);
    }
}

// The inspector moves one editor from row to row: a reader hears it renamed
// before it hears it focused, and also when it moves while it shows.
TEST_F(AccessTreeTest, AnEditorMovedToAnotherRowIsHeardRenamedBeforeItIsFocused)
{
    g_rows = {{"Enabled", "true"}, {"Text", "abc"}, {"Font", "Arial"}};
    HWND top = frame();
    HWND list = wordsList(top);
    auto moveTo = [&](HWND h, RECT r) { MoveWindow(h, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE); };
    HWND edit = child(list, "Edit", "abc", ES_AUTOHSCROLL, 0, valueOfRow(list, 1));
    HWND button = child(list, "Button", "...", BS_PUSHBUTTON, 0, valueOfRow(list, 2));
    (void)atk_object_get_n_accessible_children(acc(list));  // a client has seen the editors
    EXPECT_STREQ(atk_object_get_name(acc(button)), "Font, ...");
    EXPECT_STREQ(atk_object_get_name(acc(edit)), "Text");
    SetFocus(edit);
    pump();
    tree_->idle();
    heard_.clear();
    // as the inspector opens another row: the editor hides as it loses the focus, moves, shows and takes it
    SetFocus(list);
    ShowWindow(edit, SW_HIDE);
    moveTo(edit, valueOfRow(list, 0));
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    EXPECT_EQ(heardOf({"property-change:accessible-name", "focus text"}),
              (std::vector<std::string>{"property-change:accessible-name text 'Enabled'", "focus text 'Enabled'"}))
        << ::testing::PrintToString(heard_);
    // moved while it shows, with nothing else said of it: the list draws the rows it uncovered
    heard_.clear();
    moveTo(edit, valueOfRow(list, 2));
    moveTo(button, valueOfRow(list, 0));
    pump();
    tree_->idle();
    EXPECT_STREQ(atk_object_get_name(acc(edit)), "Font");
    EXPECT_STREQ(atk_object_get_name(acc(button)), "Enabled, ...");
    // and a move within its row, or nothing at all, says nothing
    RECT lower = valueOfRow(list, 2);
    lower.bottom -= 3;
    moveTo(edit, lower);
    pump();
    tree_->idle();
    tree_->idle();
    EXPECT_EQ(heardOf({"property-change:accessible-name", "property-change:accessible-description"}),
              (std::vector<std::string>{"property-change:accessible-name text 'Font'",
                                        "property-change:accessible-name push button 'Enabled, ...'"}))
        << ::testing::PrintToString(heard_);
}

TEST_F(AccessTreeTest, ActionsArePostedAndRunAsAClickWould)
{
    HWND top = frame();
    HWND button = child(top, "Button", "OK", BS_PUSHBUTTON, IDOK);
    HWND combo = child(top, "ComboBox", "", CBS_DROPDOWNLIST, 5, RECT{10, 50, 110, 150});
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
    AtkAction* click = ATK_ACTION(acc(button));
    EXPECT_STREQ(atk_action_get_name(click, 0), "click");
    EXPECT_TRUE(atk_action_do_action(click, 0));
    EXPECT_TRUE(g_commands.empty());  // not inside the bridge's call
    pump();
    EXPECT_EQ(g_commands, std::vector<UINT>{BN_CLICKED});
    AtkAction* press = ATK_ACTION(acc(combo));
    EXPECT_STREQ(atk_action_get_name(press, 0), "press");
    EXPECT_TRUE(atk_action_do_action(press, 0));
    pump();
    EXPECT_TRUE(has(acc(combo), ATK_STATE_EXPANDED));
    EXPECT_EQ(heardOf({"state-change:expanded"}), std::vector<std::string>{"state-change:expanded combo box '' true"});
    gint x, y, w, h;
    atk_component_get_extents(ATK_COMPONENT(acc(button)), &x, &y, &w, &h, ATK_XY_SCREEN);
    RECT rc;
    GetWindowRect(button, &rc);
    EXPECT_EQ((std::vector<int>{x, y, w, h}),
              (std::vector<int>{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top}));
}

// A reader is told how the edit's text looks: its font and the colours it is drawn in.
TEST_F(AccessTreeTest, AnEditTellsItsTextsFontAndColoursAsOneRun)
{
    const struct {
        bool enabled;
        int text;  // the system colours it is drawn in
        int back;
    } cases[] = {{true, COLOR_WINDOWTEXT, COLOR_WINDOW}, {false, COLOR_GRAYTEXT, COLOR_BTNFACE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enabled ? "enabled" : "disabled");
        HWND top = frame();
        HWND edit = child(top, "Edit", "ab c", ES_AUTOHSCROLL, 0, RECT{10, 10, 300, 34});
        HFONT font = CreateFont(-16, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
        SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        EnableWindow(edit, c.enabled);
        auto colour = [](int index) {
            const COLORREF rgb = GetSysColor(index);
            return std::to_string(GetRValue(rgb) * 257) + "," + std::to_string(GetGValue(rgb) * 257) + "," +
                std::to_string(GetBValue(rgb) * 257);
        };
        const std::map<std::string, std::string> expected = {
            {"family-name", "DejaVu Sans"},
            {"size", "12"},
            {"weight", "700"},
            {"style", "italic"},
            {"underline", "none"},
            {"fg-color", colour(c.text)},
            {"bg-color", colour(c.back)},
        };
        auto read = [](AtkAttributeSet* set) {
            std::map<std::string, std::string> out;
            for (GSList* l = set; l; l = l->next) {
                auto* a = static_cast<AtkAttribute*>(l->data);
                out[a->name] = a->value;
            }
            atk_attribute_set_free(set);
            return out;
        };
        gint start = -1;
        gint end = -1;
        EXPECT_EQ(read(atk_text_get_run_attributes(ATK_TEXT(acc(edit)), 2, &start, &end)), expected);
        EXPECT_EQ((std::vector<gint>{start, end}), (std::vector<gint>{0, 4}));
        EXPECT_EQ(read(atk_text_get_default_attributes(ATK_TEXT(acc(edit)))), expected);
        DestroyWindow(top);
        DeleteObject(font);
    }
}

// Each character lies where the edit draws it, one after the other, and the
// point in its middle is its offset again: a reader's review lands on it.
TEST_F(AccessTreeTest, ACharactersExtentsAndTheOffsetAtTheirMiddleMeetAgain)
{
    HWND top = frame();
    HWND edit = child(top, "Edit", "ab caf\xC3\xA9", ES_AUTOHSCROLL, 0, RECT{10, 10, 300, 34});
    AtkText* text = ATK_TEXT(acc(edit));
    const gint count = atk_text_get_character_count(text);
    ASSERT_EQ(count, 7);
    RECT shown{};
    GetWindowRect(edit, &shown);
    gint right = shown.left;
    for (gint i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        gint x, y, w, h;
        atk_text_get_character_extents(text, i, &x, &y, &w, &h, ATK_XY_SCREEN);
        EXPECT_GE(x, right);  // after the one before
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        EXPECT_TRUE(x >= shown.left && x + w <= shown.right && y >= shown.top && y + h <= shown.bottom);
        right = x + w;
        EXPECT_EQ(atk_text_get_offset_at_point(text, x + w / 2 - (w > 1 ? 1 : 0), y + h / 2, ATK_XY_SCREEN), i);
        gint wx, wy;
        atk_text_get_character_extents(text, i, &wx, &wy, nullptr, nullptr, ATK_XY_WINDOW);
        RECT window{};
        GetWindowRect(top, &window);
        EXPECT_EQ((std::vector<gint>{wx, wy}), (std::vector<gint>{x - window.left, y - window.top}));
    }
    EXPECT_EQ(atk_text_get_offset_at_point(text, shown.left - 5, shown.top + 5, ATK_XY_SCREEN), -1);
    EXPECT_EQ(SendMessage(edit, EM_POSFROMCHAR, 8, 0), -1);  // past the last character
}

// Where no root window announces the bus, the session bus is asked, within a
// bound: one named but not there, one that accepts and never answers, and
// none at all each say no bus, and the program starts on.
TEST_F(AccessTreeTest, ASessionBusThatIsNotThereOrNeverAnswersFindsNoBus)
{
    char folder[] = "/tmp/mq-session-bus-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string silent = std::string(folder) + "/silent";
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::snprintf(where.sun_path, sizeof where.sun_path, "%s", silent.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
    ASSERT_EQ(listen(listener, 4), 0);  // connections wait, accepted by the system, answered by no one
    for (const std::string& address : {std::string("disabled:"), std::string("unix:path=") + folder + "/none",
                                       "unix:path=" + silent, std::string()}) {
        SCOPED_TRACE(address);
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        unsetenv("AT_SPI_BUS_ADDRESS");
        EXPECT_FALSE(a11y::BusPresent());
        EXPECT_EQ(std::getenv("AT_SPI_BUS_ADDRESS"), nullptr);
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    close(listener);
    unlink(silent.c_str());
    rmdir(folder);
}

// A row drawn in two parts holds them as cells, where they are drawn, so that
// a reader's review reads both and its click lands in either, clear of the
// divider between them; a row of one piece holds nothing.
TEST_F(AccessTreeTest, ARowOfTwoPartsHoldsThemAsCellsWhereTheyAreDrawn)
{
    g_rows = {{"Enabled", "true", 80}, {"Text", "abc", -1}};
    HWND top = frame();
    HWND list = wordsList(top);
    AtkObject* row = tree_->rowOf(list, 0);
    ASSERT_EQ(atk_object_get_n_accessible_children(row), 2);
    gint rx, ry, rw, rh;
    atk_component_get_extents(ATK_COMPONENT(row), &rx, &ry, &rw, &rh, ATK_XY_SCREEN);
    const struct {
        const char* name;
        gint left, right;  // of the row's screen extents
    } parts[] = {{"Enabled", rx, rx + 80}, {"true", rx + 80, rx + rw}};
    for (gint i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        AtkObject* part = atk_object_ref_accessible_child(row, i);
        EXPECT_EQ(atk_object_get_role(part), ATK_ROLE_TABLE_CELL);
        EXPECT_STREQ(atk_object_get_name(part), parts[i].name);
        EXPECT_EQ(atk_object_get_parent(part), row);
        EXPECT_EQ(atk_object_get_index_in_parent(part), i);
        EXPECT_TRUE(has(part, ATK_STATE_SHOWING));
        EXPECT_FALSE(has(part, ATK_STATE_FOCUSABLE));  // the row is what takes the focus
        gint x, y, w, h;
        atk_component_get_extents(ATK_COMPONENT(part), &x, &y, &w, &h, ATK_XY_SCREEN);
        EXPECT_EQ((std::vector<gint>{x, x + w, y, h}), (std::vector<gint>{parts[i].left, parts[i].right, ry, rh}));
        g_object_unref(part);
    }
    EXPECT_EQ(atk_object_get_n_accessible_children(tree_->rowOf(list, 1)), 0);
    // a part's click, where a reader cannot move the pointer, lands in the part: the list sees it there
    std::vector<POINT> pressed;
    user::SetMessageHook([&](HWND h, UINT msg, WPARAM, LPARAM lp) {
        if (h == list && msg == WM_LBUTTONDOWN) pressed.push_back(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    });
    for (gint i = 0; i < 2; ++i) {
        AtkObject* part = atk_object_ref_accessible_child(row, i);
        EXPECT_TRUE(atk_action_do_action(ATK_ACTION(part), 0));
        g_object_unref(part);
        pump();
    }
    user::SetMessageHook(nullptr);
    RECT first{};
    SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_TRUE(pressed[0].x >= first.left && pressed[0].x < 80 && pressed[1].x >= 80 && pressed[1].x < first.right);
    DestroyWindow(top);  // the cells go with their rows
}

// ---- what a screen reader needs besides the tree ----------------------------------

// What a key listener heard: "press" or "release", and what the key typed.
struct HeardKeys {
    std::vector<std::string> keys;
    bool consume = false;
};

gint HearKey(AtkKeyEventStruct* event, gpointer data)
{
    auto* heard = static_cast<HeardKeys*>(data);
    heard->keys.push_back(std::string(event->type == ATK_KEY_EVENT_PRESS ? "press " : "release ") +
                          std::to_string(event->keyval) + " \"" + (event->string ? event->string : "") + "\"");
    return heard->consume;
}

// Every key goes to the listeners before any window; one they consume, and the
// text it types, reaches no window.
TEST_F(AccessTreeTest, KeysReachTheListenersFirstAndAConsumedKeyGoesNoFurther)
{
    for (const bool consume : {false, true}) {
        SCOPED_TRACE(consume ? "consumed" : "not consumed");
        HWND top = frame();
        HWND edit = child(top, "Edit", "", ES_AUTOHSCROLL);
        SetFocus(edit);
        HeardKeys heard;
        heard.consume = consume;
        a11y::KeyListeners& listeners = a11y::KeyListeners::Instance();
        const guint id = listeners.add(HearKey, &heard);
        user::SetKeyListener(&listeners);
        display().keyDown('A');
        display().typeText("a");
        display().keyUp('A');
        pump();
        user::SetKeyListener(nullptr);
        listeners.remove(id);
        EXPECT_EQ(heard.keys.size(), 2u);
        EXPECT_EQ(heard.keys[0].rfind("press", 0), 0u);
        EXPECT_EQ(user::controls::WindowTextOf(edit), consume ? "" : "a");
        EXPECT_EQ(GetAsyncKeyState('A') & 0x8000, 0);
        DestroyWindow(top);
    }
}

// A listener is told a key by the names the desktop gives it.
TEST(AccessKeys, AListenerIsToldTheKeyAsTheDesktopNamesIt)
{
    const struct {
        display::EventType type;
        std::uint32_t keysym, keycode, modifiers;
        const char* text;
        gint atkType;
    } cases[] = {
        {display::EventType::KeyDown, 'a', 38, 0, "a", ATK_KEY_EVENT_PRESS},
        {display::EventType::KeyDown, 0xff8d, 104, 0x10, "", ATK_KEY_EVENT_PRESS},  // KP_Enter, NumLock on
        {display::EventType::KeyUp, 'A', 38, 0x1, "", ATK_KEY_EVENT_RELEASE},
    };
    for (const auto& c : cases) {
        display::Event e;
        e.type = c.type;
        e.keysym = c.keysym;
        e.keycode = c.keycode;
        e.modifiers = c.modifiers;
        e.text = c.text;
        e.timeMs = 1234;
        const AtkKeyEventStruct k = a11y::KeyEventOf(e);
        EXPECT_EQ(k.type, c.atkType);
        EXPECT_EQ(k.keyval, c.keysym);
        EXPECT_EQ(k.keycode, c.keycode);
        EXPECT_EQ(k.state, c.modifiers);
        EXPECT_STREQ(k.string, c.text);
        EXPECT_EQ(k.length, static_cast<gint>(std::strlen(c.text)));
        EXPECT_EQ(k.timestamp, 1234u);
    }
}

// The bridge listens only after the registry answered it, later than the
// dialog was made, shown and focused: then all of that is said as it stands.
TEST_F(AccessTreeTest, WhatWasMadeBeforeTheBridgeListenedIsSaidOnceItDoes)
{
    HWND top = frame("Main");
    HWND button = child(top, "Button", "OK", BS_PUSHBUTTON);
    HWND hidden = frame("Hidden", WS_OVERLAPPEDWINDOW);
    SetActiveWindow(top);
    SetFocus(button);
    pump();
    heard_.clear();
    tree_->announceCurrent();
    EXPECT_EQ(heardOf({"create", "activate", "state-change:focused", "focus "}),
              (std::vector<std::string>{"create frame 'Main'", "activate frame 'Main'",
                                        "state-change:focused push button 'OK' true"}))
        << ::testing::PrintToString(heard_);
    DestroyWindow(hidden);
}

// A list taking the focus names the row the keyboard is on, as Down names the next.
TEST_F(AccessTreeTest, AListTakingTheFocusNamesItsCurrentRow)
{
    const struct {
        int selected;  // -1: none, the focus rectangle on the first row
        int named;
    } cases[] = {{-1, 0}, {2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        HWND top = frame();
        HWND button = child(top, "Button", "OK", BS_PUSHBUTTON, 0, RECT{220, 10, 300, 34});
        HWND list = child(top, "ListBox", "", LBS_NOTIFY, 7, RECT{10, 10, 210, 110});
        for (const char* item : {"one", "two", "three"})
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        if (c.selected >= 0) SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(c.selected), 0);
        SetFocus(button);
        std::vector<AtkObject*> descendants;
        const gulong handler = g_signal_connect(
            acc(list), "active-descendant-changed", G_CALLBACK(+[](AtkObject*, gpointer row, gpointer out) {
                static_cast<std::vector<AtkObject*>*>(out)->push_back(ATK_OBJECT(row));
            }),
            &descendants);
        SetFocus(list);
        EXPECT_EQ(descendants, std::vector<AtkObject*>{tree_->rowOf(list, c.named)});
        EXPECT_TRUE(has(tree_->rowOf(list, c.named), ATK_STATE_FOCUSED));
        g_signal_handler_disconnect(acc(list), handler);
        DestroyWindow(top);
    }
}

// An empty choice is still one: a reader says "blank", not nothing.
TEST_F(AccessTreeTest, ABlankRowIsNamedBlank)
{
    HWND top = frame();
    HWND list = child(top, "ListBox", "", LBS_NOTIFY, 7, RECT{10, 10, 210, 110});
    for (const char* item : {"", "one"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(atk_object_get_name(tree_->rowOf(list, 0)), "blank");
    EXPECT_STREQ(atk_object_get_name(tree_->rowOf(list, 1)), "one");
}

// A row's "click" is a press and release of the mouse at the row, routed as a
// real one: the list selects the row and tells its owner, never of a double-click.
TEST_F(AccessTreeTest, ARowsClickIsARealClickAtTheRow)
{
    HWND top = frame();
    HWND list = child(top, "ListBox", "", LBS_NOTIFY | WS_VSCROLL, 7, RECT{10, 10, 210, 60});
    for (int i = 0; i < 8; ++i)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("row " + std::to_string(i)).c_str()));
    pump();
    g_commands.clear();
    AtkAction* click = ATK_ACTION(tree_->rowOf(list, 1));
    ASSERT_EQ(atk_action_get_n_actions(click), 1);
    EXPECT_STREQ(atk_action_get_name(click, 0), "click");
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(atk_action_do_action(click, 0));
    EXPECT_TRUE(g_commands.empty());  // not inside the bridge's call
    pump();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    // two clicks, as the list box hears two real ones apart: never a double-click
    EXPECT_EQ(g_commands, (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE}));
    EXPECT_EQ(GetFocus(), list);
    // a row out of sight is scrolled into it, as the user would, and clicked there
    g_commands.clear();
    EXPECT_TRUE(atk_action_do_action(ATK_ACTION(tree_->rowOf(list, 7)), 0));
    pump();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 7);
    EXPECT_TRUE(has(tree_->rowOf(list, 7), ATK_STATE_SHOWING));
    EXPECT_EQ(g_commands, std::vector<UINT>{LBN_SELCHANGE});
    // a hidden list cannot be clicked
    ShowWindow(list, SW_HIDE);
    EXPECT_FALSE(atk_action_do_action(ATK_ACTION(tree_->rowOf(list, 1)), 0));
}

// The colour dialog's cells are the rows of a list, each named by its colour,
// and the arrows that move the selection are heard naming the next.
TEST_F(AccessTreeTest, ColourCellsAreRowsNamedByTheirColour)
{
    comdlg::RegisterColorCellsClass();
    HWND top = frame();
    child(top, "Static", "&Basic colors:", SS_LEFT, 0, RECT{10, 0, 200, 10});
    HWND cells = child(top, comdlg::kColorCellsClass, "", WS_TABSTOP, 5, RECT{10, 10, 210, 60});
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(128, 128, 0), RGB(0, 0, 128), RGB(255, 255, 255)};
    SendMessage(cells, comdlg::CCM_SETCOLORS, std::size(colors), reinterpret_cast<LPARAM>(colors));
    SendMessage(cells, comdlg::CCM_SETSEL, 0, 0);
    EXPECT_EQ(atk_object_get_role(acc(cells)), ATK_ROLE_LIST);
    EXPECT_STREQ(atk_object_get_name(acc(cells)), "Basic colors:");
    std::vector<std::string> names;
    for (int i = 0; i < atk_object_get_n_accessible_children(acc(cells)); ++i) {
        AtkObject* cell = atk_object_ref_accessible_child(acc(cells), i);
        names.push_back(atk_object_get_name(cell));
        g_object_unref(cell);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"red", "RGB(128,128,0)", "dark blue", "white"}));
    SetFocus(cells);
    EXPECT_TRUE(has(tree_->rowOf(cells, 0), ATK_STATE_FOCUSED));
    std::vector<std::string> moved;
    const gulong handler = g_signal_connect(
        acc(cells), "active-descendant-changed", G_CALLBACK(+[](AtkObject*, gpointer row, gpointer out) {
            static_cast<std::vector<std::string>*>(out)->push_back(atk_object_get_name(ATK_OBJECT(row)));
        }),
        &moved);
    for (int vk : {VK_RIGHT, VK_RIGHT, VK_LEFT}) display().pressKey(vk);
    pump();
    g_signal_handler_disconnect(acc(cells), handler);
    EXPECT_EQ(moved, (std::vector<std::string>{"RGB(128,128,0)", "dark blue", "RGB(128,128,0)"}));
    EXPECT_TRUE(atk_selection_is_child_selected(ATK_SELECTION(acc(cells)), 1));
    EXPECT_TRUE(has(tree_->rowOf(cells, 1), ATK_STATE_SELECTED));
    // chosen for a reader as a click would choose it: the dialog hears it
    g_commands.clear();
    EXPECT_TRUE(atk_selection_add_selection(ATK_SELECTION(acc(cells)), 3));
    EXPECT_EQ(SendMessage(cells, comdlg::CCM_GETSEL, 0, 0), 3);
    EXPECT_EQ(g_commands, std::vector<UINT>{comdlg::CCN_SELCHANGE});
}

// A plain TEST and not a fixture test, since it needs a display of its own with a scale of 2. It
// therefore calls Initialize and Shutdown itself.
TEST(AccessExtents, AreInDevicePixelsOfAScaledScreen)
{
    user::Initialize(display::WithScale(std::make_unique<display::HeadlessDisplay>(1024, 768, 2), 2));
    {
        // The inner block ends the tree before Shutdown. The tree is not set as window observer
        // here: accessibleOf makes do with being asked about an existing window.
        Tree tree("program");
        HWND top = CreateWindowEx(0, "Button", "Big", WS_POPUP | WS_VISIBLE, 10, 20, 100, 40, nullptr, nullptr, nullptr,
                                  nullptr);
        ASSERT_NE(top, nullptr);
        RECT rc;
        GetWindowRect(top, &rc);
        gint x, y, w, h;
        atk_component_get_extents(ATK_COMPONENT(tree.accessibleOf(top)), &x, &y, &w, &h, ATK_XY_SCREEN);
        // Window coordinates are logical and the extents are in device pixels, so position and
        // size are both doubled: a window at 10, 20 of 100 by 40 is reported at 20, 40 with 200 by
        // 80.
        EXPECT_EQ((std::vector<int>{x, y, w, h}),
                  (std::vector<int>{2 * rc.left, 2 * rc.top, 2 * (rc.right - rc.left), 2 * (rc.bottom - rc.top)}));
    }
    user::Shutdown();
}

TEST(AccessBus, NoBusIsFoundWhereNoneIsAnnounced)
{
    struct Env {
        const char* name;
        const char* value;
    };
    // An address by itself counts as a bus, even though nothing need listen at its path, and
    // NO_AT_BRIDGE set to 1 overrules it. Empty variables count as not set. Each case lists the
    // three variables in the same order, because the failure message reads them by position.
    const struct {
        std::vector<Env> env;
        bool present;
    } cases[] = {
        {{{"AT_SPI_BUS_ADDRESS", "unix:path=/nowhere"}, {"DISPLAY", ""}, {"NO_AT_BRIDGE", ""}}, true},
        {{{"AT_SPI_BUS_ADDRESS", "unix:path=/nowhere"}, {"DISPLAY", ""}, {"NO_AT_BRIDGE", "1"}}, false},
        {{{"AT_SPI_BUS_ADDRESS", ""}, {"DISPLAY", ""}, {"NO_AT_BRIDGE", ""}}, false},
        {{{"AT_SPI_BUS_ADDRESS", ""}, {"DISPLAY", ":99999"}, {"NO_AT_BRIDGE", ""}}, false},  // no such display
    };
    for (const auto& c : cases) {
        // All three are overwritten for each case, so neither the environment the tests were
        // started in nor the case before can affect the answer.
        for (const Env& e : c.env) setenv(e.name, e.value, 1);
        EXPECT_EQ(a11y::BusPresent(), c.present) << c.env[0].value << " " << c.env[1].value << " " << c.env[2].value;
    }
    // The environment belongs to the whole process, so the values are removed for the tests that
    // follow, and also to leave Start without a bus to find.
    for (const char* name : {"AT_SPI_BUS_ADDRESS", "DISPLAY", "NO_AT_BRIDGE"}) unsetenv(name);
    EXPECT_FALSE(a11y::Start("program"));  // no bus: nothing starts, nothing fails
}

}  // namespace
