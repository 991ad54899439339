/*
 * Answers ATK's questions about windows, list rows and parts of rows through GObject types that
 * hold little more than a window handle, a row and a part number. Names, states and rectangles are
 * read afresh from the window by the a11y helpers, while parents, children and indexes come from
 * the current tree. Requests go the other way as window messages, focus calls or clicks, so that
 * the controls react by their own rules. The New functions at the end choose the type whose
 * interfaces suit a kind. MarkDefunct later cuts an object off from its window, since a reader may
 * hold a reference for longer than the window lives.
 */
#include "platform/access/accessible.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/access/access_tree.h"
#include "platform/text/utf8.h"
#include "platform/user/control_kit.h"
#include "platform/user/platform.h"
#include "platform/user/user_api.h"

namespace {

// The AtkObject has to stay first, because Self and GObject's own casts read the same address as
// either type. GObject allocates the memory and runs no C++ constructors, so the fields are plain
// values that mq_accessible_init sets. A row or part keeps its list's handle in `hwnd`, and a part
// has a valid `row` as well.
struct MqAccessible {
    AtkObject parent;
    HWND hwnd;
    int row;   // -1: the window itself
    int part;  // of a row of two parts: 0 its name, 1 its value; -1: the whole row
    // For a row or a part this is the kind of its list.
    a11y::Kind kind;
    gchar* name;  // the last answers, which the caller does not free
    gchar* description;
};
struct MqAccessibleClass {
    AtkObjectClass parent;
};

G_GNUC_BEGIN_IGNORE_DEPRECATIONS
GType mq_accessible_get_type();
// Declared ahead because the type macro below names it, while its body needs functions that come
// later.
void ComponentInit(AtkComponentIface* iface);
G_DEFINE_TYPE_WITH_CODE(MqAccessible, mq_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, ComponentInit))
G_GNUC_END_IGNORE_DEPRECATIONS

MqAccessible* Self(gpointer p) { return reinterpret_cast<MqAccessible*>(p); }
// The object's window while it exists; nullptr once it is gone or marked defunct.
HWND LiveWindow(gpointer p) { return IsWindow(Self(p)->hwnd) ? Self(p)->hwnd : nullptr; }
// Looked up anew at each question, because an object can outlive the tree; callers test for
// nullptr.
a11y::Tree* TreeOf() { return a11y::CurrentTree(); }

// Replaces the string in `slot` and lends it to the caller. A pointer handed out earlier from the
// same slot dies here, so an answer is good only until the same question is asked again. Empty
// text is answered with nullptr.
const gchar* Keep(gchar*& slot, const std::string& text)
{
    g_free(slot);
    slot = text.empty() ? nullptr : g_strdup(text::WellFormed(text).c_str());  // the bus takes well-formed UTF-8 only
    return slot;
}

// ---- AtkObject ----------------------------------------------------------------

const gchar* GetName(AtkObject* obj)
{
    MqAccessible* self = Self(obj);
    if (!self->hwnd) return nullptr;
    // A part also has a row, so this test must come before the row's. Part 1 is named by the row's
    // value, which the row itself gives as its description; part 0 falls through and takes the
    // row's name.
    if (self->part == 1) return Keep(self->name, a11y::RowWordsOf(self->hwnd, self->row).description);
    if (self->row >= 0) return Keep(self->name, a11y::RowWordsOf(self->hwnd, self->row).name);
    return Keep(self->name, a11y::NameOf(self->hwnd, self->kind));
}

const gchar* GetDescription(AtkObject* obj)
{
    MqAccessible* self = Self(obj);
    if (!self->hwnd) return nullptr;
    if (self->part >= 0) return nullptr;
    if (self->row >= 0) return Keep(self->description, a11y::RowWordsOf(self->hwnd, self->row).description);
    return nullptr;  // a window is described by nothing but its name
}

// A control over a row is labelled (or, a button, described) by it, and the
// row says so of the controls over it.
void AddRelation(AtkRelationSet* set, AtkRelationType type, AtkObject* target)
{
    if (target && type != ATK_RELATION_NULL) atk_relation_set_add_relation_by_type(set, type, target);
}

// One link is told from both ends. For a kind that takes its name from the row, the control gets
// LABELLED_BY and the row gets LABEL_FOR; for other kinds the null relation makes AddRelation do
// nothing.
AtkRelationType RowRelation(a11y::Kind kind, bool fromRow)
{
    switch (a11y::RowGivesTo(kind)) {
    case a11y::RowGives::Name: return fromRow ? ATK_RELATION_LABEL_FOR : ATK_RELATION_LABELLED_BY;
    case a11y::RowGives::Nothing: break;
    }
    return ATK_RELATION_NULL;
}

// The caller owns the set, and gets an empty one rather than nullptr when there is nothing to
// relate.
AtkRelationSet* RefRelationSet(AtkObject* obj)
{
    MqAccessible* self = Self(obj);
    AtkRelationSet* set = atk_relation_set_new();
    a11y::Tree* tree = TreeOf();
    if (!tree || !LiveWindow(self) || self->part >= 0) return set;
    if (self->row < 0) {
        // A window that lies over a row has the list as its parent, so the row object is asked of
        // the parent window.
        if (const int row = a11y::RowUnder(self->hwnd); row >= 0)
            AddRelation(set, RowRelation(self->kind, false), tree->rowOf(GetParent(self->hwnd), row));
        return set;
    }
    // The row keeps no record of the controls over it, so the list's child windows are searched
    // each time. Several may lie over one row, and each becomes a target.
    for (HWND c = GetWindow(self->hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (a11y::RowUnder(c) == self->row) AddRelation(set, RowRelation(a11y::KindOf(c), true), tree->accessibleOf(c));
    return set;
}

// A part's parent is its row's object, not the list; for rows and windows the tree decides. The
// result is borrowed, as ATK expects of this call, unlike that of RefChild.
AtkObject* GetParent(AtkObject* obj)
{
    MqAccessible* self = Self(obj);
    a11y::Tree* tree = TreeOf();
    if (self->part >= 0) return self->hwnd && tree ? tree->rowOf(self->hwnd, self->row) : nullptr;
    return self->hwnd && tree ? tree->parentOf(self->hwnd, self->row) : nullptr;
}

gint GetNChildren(AtkObject* obj)
{
    MqAccessible* self = Self(obj);
    a11y::Tree* tree = TreeOf();
    if (!self->hwnd || !tree || self->part >= 0) return 0;
    // A row has parts only when its value has a column of its own: a valueLeft of 120 gives two
    // children, and -1 gives none.
    if (self->row >= 0) return a11y::RowWordsOf(self->hwnd, self->row).valueLeft >= 0 ? 2 : 0;
    return tree->childCount(self->hwnd);
}

// The tree lends its objects, but ATK's caller will unref what it gets, so a reference is added
// here. Without it the tree's own reference would be used up.
AtkObject* RefChild(AtkObject* obj, gint i)
{
    MqAccessible* self = Self(obj);
    a11y::Tree* tree = TreeOf();
    AtkObject* child = nullptr;
    if (self->hwnd && tree && self->part < 0)
        child = self->row >= 0 ? tree->partOf(self->hwnd, self->row, i) : tree->childAt(self->hwnd, i);
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint GetIndexInParent(AtkObject* obj)
{
    MqAccessible* self = Self(obj);
    a11y::Tree* tree = TreeOf();
    // The part number doubles as the index, which matches the order in which RefChild hands the
    // parts out.
    if (self->part >= 0) return self->hwnd ? self->part : -1;
    return self->hwnd && tree ? tree->indexInParent(self->hwnd, self->row) : -1;
}

AtkStateSet* RefStateSet(AtkObject* obj)
{
    MqAccessible* self = Self(obj);
    AtkStateSet* set = atk_state_set_new();
    // A dead window has the defunct state and no other, so nothing is asked of a handle that is no
    // longer valid.
    if (!LiveWindow(self)) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    a11y::StateMask mask =
        self->row >= 0 ? a11y::RowStatesOf(self->hwnd, self->row) : a11y::StatesOf(self->hwnd, self->kind);
    // A part shows as its row does; the row is what is chosen and focused.
    if (self->part >= 0)
        mask &= a11y::Bit(ATK_STATE_SHOWING) | a11y::Bit(ATK_STATE_VISIBLE) | a11y::Bit(ATK_STATE_ENABLED) |
            a11y::Bit(ATK_STATE_SENSITIVE);
    // The helpers give states as one bit each, while ATK wants a set object, so the bits are
    // carried over one by one.
    for (int s = 0; s < ATK_STATE_LAST_DEFINED; ++s)
        if (mask & a11y::Bit(static_cast<AtkStateType>(s))) atk_state_set_add_state(set, static_cast<AtkStateType>(s));
    return set;
}

// Runs when the last reference goes, which may be long after the window did, so it touches only
// the object's own strings. The parent's finalize comes last, as it ends the life of the base
// part.
void Finalize(GObject* object)
{
    MqAccessible* self = Self(object);
    g_free(self->name);
    g_free(self->description);
    G_OBJECT_CLASS(mq_accessible_parent_class)->finalize(object);
}

// GObject copies a parent's class structure into each subclass, so the actionable, row, top-level,
// edit and list types inherit these answers and can leave their own class_init empty.
void mq_accessible_class_init(MqAccessibleClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = GetName;
    atk->get_description = GetDescription;
    atk->get_parent = GetParent;
    atk->get_n_children = GetNChildren;
    atk->ref_child = RefChild;
    atk->get_index_in_parent = GetIndexInParent;
    atk->ref_state_set = RefStateSet;
    atk->ref_relation_set = RefRelationSet;
}

// GObject hands over zeroed memory, but 0 is a real row and a real part, so both must be set to -1
// to mean none.
void mq_accessible_init(MqAccessible* self)
{
    self->hwnd = nullptr;
    self->row = -1;
    self->part = -1;
    self->kind = a11y::Kind::Other;
    self->name = nullptr;
    self->description = nullptr;
}

// ---- Component ----------------------------------------------------------------

RECT ExtentsOf(MqAccessible* self)
{
    // A window that is gone has an empty rectangle at 0,0.
    if (!LiveWindow(self)) return RECT{};
    if (self->part >= 0) return a11y::RowPartScreenExtents(self->hwnd, self->row, self->part);
    return self->row >= 0 ? a11y::RowScreenExtents(self->hwnd, self->row) : a11y::ScreenExtents(self->hwnd);
}

// Where coordinates of kind `coords` start, in the screen's device pixels.
POINT OriginOf(AtkObject* obj, AtkCoordType coords)
{
    MqAccessible* self = Self(obj);
    POINT origin{0, 0};
    if (coords == ATK_XY_WINDOW && LiveWindow(self)) {
        const RECT topRect = a11y::ScreenExtents(a11y::TopLevelOf(self->hwnd));
        origin = POINT{topRect.left, topRect.top};
    } else if (coords == ATK_XY_PARENT) {
        // The parent is asked in screen coordinates, so this does not climb any further. A parent
        // without the component interface, such as the application object, leaves the origin at
        // 0,0, which makes parent and screen coordinates the same. The casts rely on LONG being as
        // wide as gint.
        if (AtkObject* parent = atk_object_get_parent(obj); parent && ATK_IS_COMPONENT(parent))
            atk_component_get_extents(ATK_COMPONENT(parent), reinterpret_cast<gint*>(&origin.x),
                                      reinterpret_cast<gint*>(&origin.y), nullptr, nullptr, ATK_XY_SCREEN);
    }
    return origin;
}

// Everything is measured on the screen first and then shifted: a left edge at 340 in a window that
// starts at 300 is reported as 40. Callers may pass nullptr for values they do not want, as
// OriginOf does for the size.
void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    MqAccessible* self = Self(component);
    RECT r = ExtentsOf(self);
    const POINT origin = OriginOf(ATK_OBJECT(component), coords);
    if (x) *x = r.left - origin.x;
    if (y) *y = r.top - origin.y;
    if (width) *width = r.right - r.left;
    if (height) *height = r.bottom - r.top;
}

// A row chosen for a reader is chosen as the user would choose it: the list
// or combo box selects it and tells its owner by its own rule.
bool SelectRowAsUser(HWND list, int row)
{
    a11y::Tree* tree = TreeOf();
    // The dropped list of a combo box is not told itself; the combo box is, since the choice is
    // its own.
    if (HWND combo = tree ? tree->comboOfList(list) : nullptr)
        return SendMessage(combo, CB_SELECTASUSER, static_cast<WPARAM>(row), 0) != CB_ERR;
    return SendMessage(list, LB_SELECTASUSER, static_cast<WPARAM>(row), 0) != LB_ERR;
}

// A row cannot hold the focus, so it is selected and its list is focused. The answer comes from
// GetFocus rather than from the call, because handlers of the focus change may move it elsewhere.
gboolean GrabFocus(AtkComponent* component)
{
    MqAccessible* self = Self(component);
    if (!LiveWindow(self)) return FALSE;
    if (self->row >= 0) SelectRowAsUser(self->hwnd, self->row);
    SetFocus(self->hwnd);
    return GetFocus() == self->hwnd;
}

void ComponentInit(AtkComponentIface* iface)
{
    iface->get_extents = GetExtents;
    iface->grab_focus = GrabFocus;
}

}  // namespace

// The subclasses add interfaces and nothing else: this goes before the
// G_DEFINE_TYPE_WITH_CODE that names them (which cannot take its interfaces
// through a macro's argument, as they expand to code with commas).
#define MQ_SUBCLASS(Name, name)                                                                                        \
    struct Name {                                                                                                      \
        MqAccessible base;                                                                                             \
    };                                                                                                                 \
    struct Name##Class {                                                                                               \
        MqAccessibleClass base;                                                                                        \
    };                                                                                                                 \
    GType name##_get_type();                                                                                           \
    static void name##_class_init(Name##Class*) {}                                                                     \
    static void name##_init(Name*) {}

namespace {

// ---- Action ---------------------------------------------------------------------

// The action is posted: it runs from the message loop once the bridge has
// answered, as a click would, and may open a modal loop without blocking the bus.
gboolean DoAction(AtkAction* action, gint i)
{
    // Only action 0 exists, and a disabled control refuses it as it would refuse a click. The
    // result says that the message was queued, not that the action has run.
    MqAccessible* self = Self(action);
    if (i != 0 || !LiveWindow(self) || !IsWindowEnabled(self->hwnd)) return FALSE;
    if (self->kind == a11y::Kind::ComboBox) {
        // The state is read now and its opposite posted, so one action both opens and closes the
        // list. The focus moves at once, before the posted message is handled.
        const BOOL dropped = static_cast<BOOL>(SendMessage(self->hwnd, CB_GETDROPPEDSTATE, 0, 0));
        if (GetFocus() != self->hwnd) SetFocus(self->hwnd);
        return PostMessage(self->hwnd, CB_SHOWDROPDOWN, dropped ? FALSE : TRUE, 0);
    }
    return PostMessage(self->hwnd, BM_CLICK, 0, 0);
}

// A row, or a part of one, is clicked as the user clicks it: scrolled into
// sight if need be, then pressed and released in the middle of the part (of
// the row's first half when it has none), clear of any divider a list draws
// down its middle.
gboolean DoRowAction(AtkAction* action, gint i)
{
    MqAccessible* self = Self(action);
    if (i != 0 || !LiveWindow(self) || !a11y::Enabled(self->hwnd) || !IsWindowVisible(self->hwnd)) return FALSE;
    if (!(a11y::RowStatesOf(self->hwnd, self->row) & a11y::Bit(ATK_STATE_SHOWING)))
        SendMessage(self->hwnd, LB_SETTOPINDEX, static_cast<WPARAM>(self->row), 0);
    // Asked again after scrolling: a row can still be out of sight, and a click at its place would
    // then land on something else.
    if (!(a11y::RowStatesOf(self->hwnd, self->row) & a11y::Bit(ATK_STATE_SHOWING))) return FALSE;
    RECT r{};
    if (SendMessage(self->hwnd, LB_GETITEMRECT, static_cast<WPARAM>(self->row), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
        return FALSE;
    // The split is the value's left edge if that falls strictly inside the row, otherwise the
    // middle. For a row from 0 to 200 with the value at 120, part 1 is clicked at 160, and part 0
    // or the whole row at 60. Without a value column the split is 100, and the row is clicked at
    // 50.
    const int told = a11y::RowWordsOf(self->hwnd, self->row).valueLeft;
    const LONG split = told > r.left && told < r.right ? told : (r.left + r.right) / 2;
    (self->part == 1 ? r.left : r.right) = split;
    POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The list gives the row's rectangle in its client coordinates, but the click is made at a
    // point on the screen.
    ClientToScreen(self->hwnd, &at);
    user::ClickAt(at);
    return TRUE;
}

gint GetNActions(AtkAction*) { return 1; }

// The names are literals, so unlike GetName nothing has to be kept in the object for the caller.
const gchar* GetActionName(AtkAction* action, gint i)
{
    if (i != 0) return nullptr;
    return Self(action)->kind == a11y::Kind::ComboBox && Self(action)->row < 0 ? "press" : "click";
}

const gchar* GetActionDescription(AtkAction* action, gint i)
{
    if (i != 0) return nullptr;
    if (Self(action)->row >= 0) return Self(action)->part >= 0 ? "Clicks the part of the row" : "Clicks the row";
    return Self(action)->kind == a11y::Kind::ComboBox ? "Opens or closes the list" : "Clicks the button";
}

// Rows and buttons share all but what their action does.
template <gboolean (*Do)(AtkAction*, gint)> void ActionInit(AtkActionIface* iface)
{
    iface->do_action = Do;
    iface->get_n_actions = GetNActions;
    iface->get_name = GetActionName;
    iface->get_localized_name = GetActionName;
    iface->get_description = GetActionDescription;
}

// Buttons and combo boxes: one action, which DoAction tells apart by kind.
MQ_SUBCLASS(MqActionable, mq_actionable)
G_DEFINE_TYPE_WITH_CODE(MqActionable, mq_actionable, mq_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, ActionInit<DoAction>))

// A list's rows and their parts: clicked where they lie.
MQ_SUBCLASS(MqRow, mq_row)
G_DEFINE_TYPE_WITH_CODE(MqRow, mq_row, mq_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, ActionInit<DoRowAction>))

MQ_SUBCLASS(MqTopLevel, mq_top_level)
G_DEFINE_TYPE_WITH_CODE(MqTopLevel, mq_top_level, mq_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, nullptr))

// ---- Text and EditableText: offsets count characters, the edit counts bytes ---------

std::string EditText(AtkText* text)
{
    // The whole text is read at each call and nothing is cached. Offsets worked out from one copy
    // hold only until the edit changes, so callers convert and use them at once.
    HWND edit = LiveWindow(text);
    return edit ? user::controls::WindowTextOf(edit) : std::string();
}

// Characters as the window system counts them: a byte that is no character
// is one, and reaches the bus as U+FFFD.
gint Chars(const std::string& s) { return static_cast<gint>(text::CharCount(s)); }

// The byte at character `offset`, clamped to the text; -1 is its end.
std::size_t ByteAt(const std::string& s, gint offset)
{
    return offset < 0 ? s.size() : text::ByteOfChar(s, static_cast<std::size_t>(offset));
}

// The reverse of ByteAt. A byte inside a character counts as that character's start: in "née",
// where é takes bytes 1 and 2, byte 3 is character 2, while byte 2 falls back to character 1.
gint CharAt(const std::string& s, long byte)
{
    byte = std::clamp<long>(byte, 0, static_cast<long>(s.size()));
    return Chars(s.substr(0, text::CharBoundaryAtOrBefore(s, static_cast<std::size_t>(byte))));
}

// Callers make sure that `offset` lies inside the text, because ByteAt would take a negative one
// for the end.
gunichar CodePointAt(const std::string& s, gint offset)
{
    std::size_t pos = ByteAt(s, offset);
    return text::NextCodePoint(s, pos);
}

// An end of -1 reaches to the end of the text, and an end before the start gives an empty string.
// For "née", the slice from 1 to -1 is bytes 1 to 4, "ée". The caller frees the copy.
gchar* Slice(const std::string& s, gint start, gint end)
{
    const std::size_t from = ByteAt(s, start);
    const std::size_t to = std::max(from, ByteAt(s, end));
    return g_strdup(text::WellFormed(std::string_view(s).substr(from, to - from)).c_str());
}

// `s` must be the edit's present text, as the byte positions sent are worked out from it. An
// offset of -1 becomes the text's size here, so the message never sees the -1 that has a special
// meaning to EM_SETSEL.
void Select(AtkText* text, const std::string& s, gint start, gint end)
{
    SendMessage(Self(text)->hwnd, EM_SETSEL, ByteAt(s, start), static_cast<LPARAM>(ByteAt(s, end)));
}

gchar* GetText(AtkText* text, gint start, gint end) { return Slice(EditText(text), start, end); }

gunichar GetCharacterAtOffset(AtkText* text, gint offset)
{
    const std::string s = EditText(text);
    // Tested before the lookup, since -1 would otherwise mean the end of the text; outside it the
    // answer is 0.
    if (offset < 0 || offset >= Chars(s)) return 0;
    return CodePointAt(s, offset);
}

gint GetCharacterCount(AtkText* text) { return Chars(EditText(text)); }

// The end of the selection is taken for the caret, and with nothing selected both ends are the
// same.
gint GetCaretOffset(AtkText* text) { return CharAt(EditText(text), a11y::EditSelection(Self(text)->hwnd).end); }

// The caret is moved by making an empty selection there; -1 puts it at the end.
gboolean SetCaretOffset(AtkText* text, gint offset)
{
    Select(text, EditText(text), offset, offset);
    return TRUE;
}

gint GetNSelections(AtkText* text)
{
    const a11y::ByteRange selection = a11y::EditSelection(Self(text)->hwnd);
    return selection.start != selection.end ? 1 : 0;
}

// With bytes 1 to 3 of "née" selected, this gives offsets 1 and 2 and the text "é", which the
// caller frees. With nothing selected, or for an index other than 0, both offsets are 0 and there
// is no text.
gchar* GetSelection(AtkText* text, gint i, gint* start, gint* end)
{
    const a11y::ByteRange selection = a11y::EditSelection(Self(text)->hwnd);
    const std::string s = EditText(text);
    if (i != 0 || selection.start == selection.end) {
        *start = *end = 0;
        return nullptr;
    }
    *start = CharAt(s, selection.start);
    *end = CharAt(s, selection.end);
    return Slice(s, *start, *end);
}

gboolean SetSelection(AtkText* text, gint i, gint start, gint end)
{
    if (i != 0) return FALSE;
    Select(text, EditText(text), start, end);
    return TRUE;
}

// An edit has one selection, so adding one replaces what was selected.
gboolean AddSelection(AtkText* text, gint start, gint end) { return SetSelection(text, 0, start, end); }

// Collapses the selection onto the caret, so the text stays and the caret does not move.
gboolean RemoveSelection(AtkText* text, gint i)
{
    if (i != 0) return FALSE;
    const gint caret = GetCaretOffset(text);
    Select(text, EditText(text), caret, caret);
    return TRUE;
}

// An underscore counts as a letter, so a name such as row_count is one word.
bool IsWordChar(gunichar c) { return g_unichar_isalnum(c) || c == '_'; }

// The piece of a single line around `offset`: a character, a word or the line.
gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    const std::string s = EditText(text);
    const gint count = Chars(s);
    // Here a negative offset means the start, not the end as in ByteAt. An offset equal to the
    // count is allowed, since the caret can stand there; as a character it gives an empty piece.
    offset = std::clamp(offset, 0, count);
    gint from = 0;
    // Granularities not handled below, such as line or sentence, get the whole text.
    gint to = count;
    if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
        from = offset;
        to = std::min(offset + 1, count);
    } else if (granularity == ATK_TEXT_GRANULARITY_WORD) {
        auto at = [&](gint i) { return CodePointAt(s, i); };
        // In "to be", offset 1 goes back to 0 and on past the gap to 3, giving "to ". Offset 2,
        // the gap itself, gives the same piece, because the search backwards starts with the
        // letter before it. Offset 3 gives "be".
        from = offset;
        while (from > 0 && IsWordChar(at(from - 1))) --from;
        to = offset;
        while (to < count && IsWordChar(at(to))) ++to;
        while (to < count && !IsWordChar(at(to))) ++to;  // a word takes the gap after it
    }
    *start = from;
    *end = to;
    return Slice(s, from, to);
}

// Serves ATK's older call by turning its boundary into a granularity. Word starts and word ends
// are treated alike, and boundaries other than characters and words give the whole line.
gchar* GetTextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    AtkTextGranularity granularity = ATK_TEXT_GRANULARITY_LINE;
    if (boundary == ATK_TEXT_BOUNDARY_CHAR) granularity = ATK_TEXT_GRANULARITY_CHAR;
    if (boundary == ATK_TEXT_BOUNDARY_WORD_START || boundary == ATK_TEXT_BOUNDARY_WORD_END)
        granularity = ATK_TEXT_GRANULARITY_WORD;
    return GetStringAtOffset(text, offset, granularity, start, end);
}

// The edit draws its text in one font and one pair of colours: one run.
AtkAttributeSet* Attributes(AtkText* text)
{
    HWND edit = LiveWindow(text);
    if (!edit) return nullptr;
    const a11y::TextLook look = a11y::LookOf(edit);
    // Multiplying by 257 stretches 8 bits over the full 16: 255 becomes 65535, and 128 becomes
    // 32896.
    auto colour = [](COLORREF c) {  // 16 bits a channel, as ATK's toolkits give them
        return std::to_string(GetRValue(c) * 257) + "," + std::to_string(GetGValue(c) * 257) + "," +
            std::to_string(GetBValue(c) * 257);
    };
    const std::pair<AtkTextAttribute, std::string> values[] = {
        {ATK_TEXT_ATTR_FAMILY_NAME, text::WellFormed(look.family)},
        {ATK_TEXT_ATTR_SIZE, std::to_string(look.points)},
        {ATK_TEXT_ATTR_WEIGHT, std::to_string(look.weight)},
        {ATK_TEXT_ATTR_STYLE, look.italic ? "italic" : "normal"},
        {ATK_TEXT_ATTR_UNDERLINE, look.underline ? "single" : "none"},
        {ATK_TEXT_ATTR_FG_COLOR, colour(look.text)},
        {ATK_TEXT_ATTR_BG_COLOR, colour(look.back)},
    };
    // The caller owns the list and frees it with ATK's function, which uses g_free on each entry,
    // name and value. That is why they come from g_malloc and g_strdup, not from new.
    AtkAttributeSet* set = nullptr;
    for (const auto& value : values) {
        auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
        attribute->name = g_strdup(atk_text_attribute_get_name(value.first));
        attribute->value = g_strdup(value.second.c_str());
        set = g_slist_append(set, attribute);
    }
    return set;
}

// The offset does not matter, as the one run spans the whole text.
AtkAttributeSet* GetRunAttributes(AtkText* text, gint, gint* start, gint* end)
{
    *start = 0;
    *end = Chars(EditText(text));
    return Attributes(text);
}

AtkAttributeSet* GetDefaultAttributes(AtkText* text) { return Attributes(text); }

void GetCharacterExtents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    HWND edit = LiveWindow(text);
    const std::string s = EditText(text);
    RECT r = edit && offset >= 0 && offset < Chars(s) ? a11y::CharacterScreenExtents(edit, ByteAt(s, offset)) : RECT{};
    // An empty rectangle is taken as its own origin so that x and y come out as 0. With a window
    // at 300,200, an offset past the end would otherwise be reported at -300,-200.
    const POINT origin = IsRectEmpty(&r) ? POINT{r.left, r.top} : OriginOf(ATK_OBJECT(text), coords);
    if (x) *x = r.left - origin.x;
    if (y) *y = r.top - origin.y;
    if (width) *width = r.right - r.left;
    if (height) *height = r.bottom - r.top;
}

// Undoes what GetCharacterExtents does: the origin is added to reach the screen, and the byte
// found there becomes a character offset. A point for which no byte is found gives -1.
gint GetOffsetAtPoint(AtkText* text, gint x, gint y, AtkCoordType coords)
{
    HWND edit = LiveWindow(text);
    if (!edit) return -1;
    const POINT origin = OriginOf(ATK_OBJECT(text), coords);
    const long byte = a11y::ByteAtScreenPoint(edit, POINT{x + origin.x, y + origin.y});
    return byte < 0 ? -1 : CharAt(EditText(text), byte);
}

void TextInit(AtkTextIface* iface)
{
    iface->get_run_attributes = GetRunAttributes;
    iface->get_default_attributes = GetDefaultAttributes;
    iface->get_character_extents = GetCharacterExtents;
    iface->get_offset_at_point = GetOffsetAtPoint;
    iface->get_text = GetText;
    iface->get_character_at_offset = GetCharacterAtOffset;
    iface->get_character_count = GetCharacterCount;
    iface->get_caret_offset = GetCaretOffset;
    iface->set_caret_offset = SetCaretOffset;
    iface->get_n_selections = GetNSelections;
    iface->get_selection = GetSelection;
    iface->add_selection = AddSelection;
    iface->remove_selection = RemoveSelection;
    iface->set_selection = SetSelection;
    iface->get_string_at_offset = GetStringAtOffset;
    iface->get_text_at_offset = GetTextAtOffset;
}

// Both interfaces belong to the same MqEdit instance, so the pointer stays the same and only its
// type changes.
AtkText* AsText(AtkEditableText* text) { return reinterpret_cast<AtkText*>(text); }

void SetTextContents(AtkEditableText* text, const gchar* contents)
{
    SendMessage(Self(text)->hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(contents ? contents : ""));
}

// `length` counts bytes, and a negative one means up to the terminating zero, whereas `position`
// counts characters. Inserting "née" at 2 therefore moves the position to 5, although 4 bytes went
// in.
void InsertText(AtkEditableText* text, const gchar* inserted, gint length, gint* position)
{
    if (!inserted || !position) return;
    std::string piece = length < 0 ? std::string(inserted) : std::string(inserted, static_cast<std::size_t>(length));
    // The selection is made empty at the position first, because EM_REPLACESEL would otherwise
    // overwrite what the user had selected. Its TRUE lets the insertion be undone.
    Select(AsText(text), EditText(AsText(text)), *position, *position);
    SendMessage(Self(text)->hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(piece.c_str()));
    *position += Chars(piece);
}

// The clipboard and clear messages act on the selection, so the range has to be selected before
// the message is sent. The earlier selection is not put back, even after a copy.
void WithRange(AtkEditableText* text, gint start, gint end, UINT message)
{
    Select(AsText(text), EditText(AsText(text)), start, end);
    SendMessage(Self(text)->hwnd, message, 0, 0);
}

void DeleteText(AtkEditableText* text, gint start, gint end) { WithRange(text, start, end, WM_CLEAR); }
void CopyText(AtkEditableText* text, gint start, gint end) { WithRange(text, start, end, WM_COPY); }
void CutText(AtkEditableText* text, gint start, gint end) { WithRange(text, start, end, WM_CUT); }
// An empty range, so that the pasted text replaces nothing.
void PasteText(AtkEditableText* text, gint position) { WithRange(text, position, position, WM_PASTE); }

void EditableTextInit(AtkEditableTextIface* iface)
{
    iface->set_text_contents = SetTextContents;
    iface->insert_text = InsertText;
    iface->delete_text = DeleteText;
    iface->copy_text = CopyText;
    iface->cut_text = CutText;
    iface->paste_text = PasteText;
}

// ---- Selection: a list's one selected row ------------------------------------------

gboolean AddRowSelection(AtkSelection* selection, gint row)
{
    HWND list = LiveWindow(selection);
    return list && row >= 0 && SelectRowAsUser(list, row);
}

gboolean ClearSelection(AtkSelection*) { return FALSE; }  // a single selection stays once made

// Only index 0 can name a selected row. The tree's object is borrowed, so a reference is added for
// the caller.
AtkObject* RefSelection(AtkSelection* selection, gint i)
{
    HWND list = LiveWindow(selection);
    a11y::Tree* tree = TreeOf();
    const int row = list ? a11y::SelectedRow(list) : -1;
    AtkObject* obj = i == 0 && row >= 0 && tree ? tree->rowOf(list, row) : nullptr;
    return obj ? ATK_OBJECT(g_object_ref(obj)) : nullptr;
}

gint GetSelectionCount(AtkSelection* selection)
{
    HWND list = LiveWindow(selection);
    return list && a11y::SelectedRow(list) >= 0 ? 1 : 0;
}

// The test for a negative index matters: a list without a selection reports a negative row, which
// an index of -1 could otherwise match.
gboolean IsChildSelected(AtkSelection* selection, gint i)
{
    HWND list = LiveWindow(selection);
    return list && i >= 0 && a11y::SelectedRow(list) == i;
}

gboolean RemoveRowSelection(AtkSelection*, gint) { return FALSE; }
gboolean SelectAll(AtkSelection*) { return FALSE; }

void SelectionInit(AtkSelectionIface* iface)
{
    iface->add_selection = AddRowSelection;
    iface->clear_selection = ClearSelection;
    iface->ref_selection = RefSelection;
    iface->get_selection_count = GetSelectionCount;
    iface->is_child_selected = IsChildSelected;
    iface->remove_selection = RemoveRowSelection;
    iface->select_all_selection = SelectAll;
}

MQ_SUBCLASS(MqEdit, mq_edit)
G_DEFINE_TYPE_WITH_CODE(MqEdit, mq_edit, mq_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, TextInit)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_EDITABLE_TEXT, EditableTextInit))

MQ_SUBCLASS(MqList, mq_list)
G_DEFINE_TYPE_WITH_CODE(MqList, mq_list, mq_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, SelectionInit))

// ---- the application ------------------------------------------------------------

struct MqApplication {
    // Not derived from MqAccessible, so Self must never be used on this object; it has no window,
    // row or part to read.
    AtkObject parent;
};
struct MqApplicationClass {
    AtkObjectClass parent;
};
GType mq_application_get_type();
G_DEFINE_TYPE(MqApplication, mq_application, ATK_TYPE_OBJECT)

gint AppNChildren(AtkObject*)
{
    // The tree takes a null window to mean the application, whose children are asked for in the
    // same way as a window's.
    a11y::Tree* tree = TreeOf();
    return tree ? tree->childCount(nullptr) : 0;
}

AtkObject* AppRefChild(AtkObject*, gint i)
{
    a11y::Tree* tree = TreeOf();
    AtkObject* child = tree ? tree->childAt(nullptr, i) : nullptr;
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

AtkObject* AppParent(AtkObject*) { return nullptr; }

// The name is not overridden, so ATK answers with the one last set on the object.
void mq_application_class_init(MqApplicationClass* klass)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = AppNChildren;
    atk->ref_child = AppRefChild;
    atk->get_parent = AppParent;
}

void mq_application_init(MqApplication*) {}

// The type fixes which interfaces an object offers, and it cannot change once the object is made.
// Kinds not listed get the base type, which has a place on the screen and the focus but no action,
// text or selection.
GType TypeFor(a11y::Kind kind)
{
    switch (kind) {
    case a11y::Kind::TopLevel: return mq_top_level_get_type();
    case a11y::Kind::PushButton:
    case a11y::Kind::CheckBox:
    case a11y::Kind::RadioButton:
    case a11y::Kind::ComboBox: return mq_actionable_get_type();
    case a11y::Kind::Edit: return mq_edit_get_type();
    case a11y::Kind::List:
    case a11y::Kind::ComboList: return mq_list_get_type();
    default: return mq_accessible_get_type();
    }
}

// `type` must be the accessible type or derive from it, since its fields are written here. The
// role is stored directly, so no change is signalled for an object that is still being made. The
// caller owns the new reference, and `part` keeps its -1.
AtkObject* New(GType type, HWND hwnd, int row, a11y::Kind kind, AtkRole role)
{
    auto* obj = ATK_OBJECT(g_object_new(type, nullptr));
    MqAccessible* self = Self(obj);
    self->hwnd = hwnd;
    self->row = row;
    self->kind = kind;
    obj->role = role;
    return obj;
}

}  // namespace

namespace a11y {

AtkObject* NewWindowAccessible(HWND hwnd, Kind kind) { return New(TypeFor(kind), hwnd, -1, kind, RoleOf(hwnd, kind)); }

AtkObject* NewRowAccessible(HWND list, int row)
{
    return New(mq_row_get_type(), list, row, KindOf(list), ATK_ROLE_LIST_ITEM);
}

// Shares the row's type, so its action is DoRowAction too, and only `part` tells the two apart.
AtkObject* NewRowPartAccessible(HWND list, int row, int part)
{
    AtkObject* obj = New(mq_row_get_type(), list, row, KindOf(list), ATK_ROLE_TABLE_CELL);
    Self(obj)->part = part;
    return obj;
}

AtkObject* NewApplicationAccessible()
{
    auto* obj = ATK_OBJECT(g_object_new(mq_application_get_type(), nullptr));
    obj->role = ATK_ROLE_APPLICATION;
    return obj;
}

// The type test keeps Self off the application object and foreign ones, which have no such field.
// They give nullptr, as does an object already marked defunct.
HWND WindowOf(AtkObject* obj)
{
    return obj && G_TYPE_CHECK_INSTANCE_TYPE(obj, mq_accessible_get_type()) ? Self(obj)->hwnd : nullptr;
}

// -1 stands for a window as well as for an object of another type. A part gives the number of its
// row, and the number remains after MarkDefunct.
int RowOf(AtkObject* obj)
{
    return obj && G_TYPE_CHECK_INSTANCE_TYPE(obj, mq_accessible_get_type()) ? Self(obj)->row : -1;
}

// The object is not released here; whoever holds references still has to drop them. A second call
// finds no window and returns, so the state change is announced once.
void MarkDefunct(AtkObject* obj)
{
    if (!obj || !G_TYPE_CHECK_INSTANCE_TYPE(obj, mq_accessible_get_type()) || !Self(obj)->hwnd) return;
    // Cleared before the signal, because a listener may ask for the states while handling it and
    // must already find the object defunct.
    Self(obj)->hwnd = nullptr;
    atk_object_notify_state_change(obj, ATK_STATE_DEFUNCT, TRUE);
}

}  // namespace a11y
