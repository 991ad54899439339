/*
 * Keeps an ATK object for each window and list row that has been asked for or announced, with the
 * states, words, text and selection last reported for it. Window events enter through
 * windowChanged, whose handlers read the current values, compare them with the kept ones and emit
 * signals only for the differences. Questions from the ATK side go through accessibleOf, rowOf and
 * partOf, which make missing objects on demand. The node map is the shared state: handlers use
 * nodeOf to leave unseen windows alone. idle later catches row and name changes that brought no
 * precise event.
 */
#include "platform/access/access_tree.h"

#include <algorithm>

#include "platform/access/accessible.h"
#include "platform/text/utf8.h"
#include "platform/user/control_kit.h"
#include "platform/user/user_api.h"

namespace a11y {
namespace {

// Set at the end of the constructor and cleared at the start of the destructor, so CurrentTree
// never hands out a tree that is half built or being taken down.
Tree* g_tree = nullptr;

bool IsList(Kind kind) { return kind == Kind::List || kind == Kind::ComboList; }

// h itself or one of its descendants
bool Within(HWND ancestor, HWND h) { return h == ancestor || IsChild(ancestor, h); }

void Emit(AtkObject* obj, const char* signal) { g_signal_emit_by_name(obj, signal); }

void EmitChildrenChanged(AtkObject* parent, bool added, int index, AtkObject* child)
{
    // Either may be null, for a window already gone for instance, and a signal needs a real object
    // to be emitted on.
    if (parent && child)
        g_signal_emit_by_name(parent, added ? "children-changed::add" : "children-changed::remove", index, child);
}

// The states or words kept of an object become `now`; those that changed are
// said (words only when `announce`).
void Restate(AtkObject* obj, StateMask& kept, StateMask now)
{
    // The exclusive-or leaves just the differing bits: kept 0110 and now 0011 give 0101, so bit 0
    // is said to be on and bit 2 off. The new mask is stored before any signal, so a listener that
    // leads back here compares with current values.
    const StateMask changed = kept ^ now;
    kept = now;
    for (int s = 0; s < ATK_STATE_LAST_DEFINED && changed; ++s) {
        const StateMask bit = Bit(static_cast<AtkStateType>(s));
        if (changed & bit) atk_object_notify_state_change(obj, static_cast<AtkStateType>(s), (now & bit) != 0);
    }
}

void Reword(AtkObject* obj, Words& kept, Words now, bool announce)
{
    const bool renamed = now.name != kept.name;
    const bool redescribed = now.description != kept.description;
    // Stored even when nothing will be said, so that the next comparison starts from the current
    // words. Both comparisons must come first, as this empties `now`.
    kept = std::move(now);
    if (!announce || !obj) return;
    if (renamed) g_object_notify(G_OBJECT(obj), "accessible-name");
    if (redescribed) g_object_notify(G_OBJECT(obj), "accessible-description");
}

// The bytes that differ between two texts: [startByte, oldEndByte) of the old
// became [startByte, newEndByte) of the new, cut at whole characters.
struct TextDiff {
    std::size_t startByte = 0;
    std::size_t oldEndByte = 0;
    std::size_t newEndByte = 0;
};

bool StartsCharacter(const std::string& s, std::size_t i) { return text::CharBoundaryAtOrBefore(s, i) == i; }

// Trims the common start, then the common end. "cat" to "cart" gives start 2 and tail 1, so {2, 2,
// 3}: nothing removed, "r" inserted. Equal texts give three equal offsets, an empty change.
TextDiff Diff(const std::string& before, const std::string& after)
{
    std::size_t start = 0;
    while (start < before.size() && start < after.size() && before[start] == after[start]) ++start;
    // Different characters can share their first byte: é (C3 A9) and è (C3 A8) match for one byte,
    // and the cut must go back to before it.
    while (start > 0 && !(StartsCharacter(before, start) && StartsCharacter(after, start)))
        --start;  // whole characters
    std::size_t tail = 0;
    // The tail may not reach into the common start. For "aa" to "aaa" the start takes 2 bytes,
    // which leaves the tail none of the old text; otherwise the same bytes would count twice and
    // the ranges would turn negative.
    while (tail < before.size() - start && tail < after.size() - start &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    // Likewise for shared last bytes: é (C3 A9) and ĩ (C4 A9) end alike, so the tail shrinks until
    // it begins at a whole character in both texts.
    while (tail > 0 && !(StartsCharacter(before, before.size() - tail) && StartsCharacter(after, after.size() - tail)))
        --tail;
    return TextDiff{start, before.size() - tail, after.size() - tail};
}

// ATK counts offsets in characters while the differences are in bytes: "é" is 2 bytes but 1
// character.
gint Chars(const std::string& s, std::size_t from, std::size_t to)
{
    return static_cast<gint>(text::CharCount(std::string_view(s).substr(from, to - from)));
}

// An object whose window or row is gone: it says so, and we let it go.
void Drop(AtkObject* obj)
{
    if (!obj) return;
    // Marked before our reference goes, because others may still hold theirs and the object can
    // outlive this call.
    MarkDefunct(obj);
    g_object_unref(obj);
}

}  // namespace

Tree* CurrentTree() { return g_tree; }

// The pointers are not cleared, so the row must be thrown away afterwards, as the callers do.
// Parts or objects never made are null and are passed over.
void Tree::drop(Row& row)
{
    for (AtkObject* part : row.parts) Drop(part);
    Drop(row.obj);
}

void Tree::drop(Node& node)
{
    for (Row& row : node.rows) drop(row);
    Drop(node.obj);
}

Tree::Tree(std::string programName) : programName_(std::move(programName))
{
    root_ = NewApplicationAccessible();
    atk_object_set_name(root_, programName_.c_str());
    g_tree = this;
}

Tree::~Tree()
{
    if (g_tree == this) g_tree = nullptr;
    for (auto& [hwnd, node] : nodes_) drop(node);
    g_object_unref(root_);
}

Tree::Node* Tree::nodeOf(HWND hwnd)
{
    auto it = nodes_.find(hwnd);
    return it == nodes_.end() ? nullptr : &it->second;
}

// Takes a first reading of everything that is compared later, so that only changes from now on are
// announced.
Tree::Node& Tree::make(HWND hwnd)
{
    Node node;
    node.kind = KindOf(hwnd);
    node.obj = NewWindowAccessible(hwnd, node.kind);
    node.states = StatesOf(hwnd, node.kind);
    node.words = Words{NameOf(hwnd, node.kind), {}};
    if (node.kind == Kind::Edit) {
        node.text = user::controls::WindowTextOf(hwnd);
        node.selection = EditSelection(hwnd);
    }
    // Lets parentOf place the list under its combo box; until the combo box's node is made,
    // comboOfList knows nothing of the pair.
    if (node.kind == Kind::ComboBox)
        if (HWND list = listOfCombo(hwnd)) comboOfList_[list] = hwnd;
    Node& made = nodes_.emplace(hwnd, std::move(node)).first->second;
    // Silent, as the rows of an object just made are not news. Their words are kept but their
    // objects stay null until rowOf is asked.
    if (IsList(made.kind)) refreshRows(hwnd, made, false);
    return made;
}

// The returned object is borrowed: the tree holds the reference until the window is forgotten. A
// null or dead handle gives nullptr and makes no node.
AtkObject* Tree::accessibleOf(HWND hwnd)
{
    if (!IsWindow(hwnd)) return nullptr;
    if (Node* node = nodeOf(hwnd)) return node->obj;
    return make(hwnd).obj;
}

AtkObject* Tree::rowOf(HWND list, int row)
{
    if (!accessibleOf(list)) return nullptr;
    Node& node = *nodeOf(list);
    // The bound is the number of rows last read by refreshRows, not the list's own count. A row of
    // -1, for no current row, gives nullptr too.
    if (row < 0 || row >= static_cast<int>(node.rows.size())) return nullptr;
    Row& r = node.rows[static_cast<std::size_t>(row)];
    if (!r.obj) {
        r.obj = NewRowAccessible(list, row);
        // Read now, or the first refresh would announce every state the row already had.
        r.states = RowStatesOf(list, row);
    }
    return r.obj;
}

AtkObject* Tree::partOf(HWND list, int row, int part)
{
    // rowOf comes first because it makes the node and checks the row, which the next line relies
    // on. Only a row with a value column has the two parts, 0 and 1.
    if (!rowOf(list, row) || part < 0 || part > 1 || RowWordsOf(list, row).valueLeft < 0) return nullptr;
    AtkObject*& obj = nodeOf(list)->rows[static_cast<std::size_t>(row)].parts[part];
    if (!obj) obj = NewRowPartAccessible(list, row, part);
    return obj;
}

HWND Tree::listOfCombo(HWND combo) const
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return SendMessage(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info)) ? info.hwndList : nullptr;
}

HWND Tree::comboOfList(HWND list) const
{
    auto it = comboOfList_.find(list);
    return it == comboOfList_.end() ? nullptr : it->second;
}

std::vector<HWND> Tree::childWindows(HWND hwnd) const
{
    // A null handle stands for the application itself, whose children are the top-level windows.
    if (!hwnd) return topLevels_;
    std::vector<HWND> kids;
    // A combo box shows its list as its only child; other windows inside it are left out.
    if (KindOf(hwnd) == Kind::ComboBox) {
        if (HWND list = listOfCombo(hwnd)) kids.push_back(list);
        return kids;
    }
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
    return kids;
}

AtkObject* Tree::parentOf(HWND hwnd, int row)
{
    if (row >= 0) return accessibleOf(hwnd);
    // Asked before the style is looked at, so that a combo box's list goes under its combo box
    // whether or not it is a child window.
    if (HWND combo = comboOfList(hwnd)) return accessibleOf(combo);
    if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) return root_;
    return accessibleOf(GetParent(hwnd));
}

int Tree::rowCount(HWND hwnd) { return accessibleOf(hwnd) ? static_cast<int>(nodeOf(hwnd)->rows.size()) : 0; }

// A list's rows come first, then its child windows (the editors over them).
int Tree::childCount(HWND hwnd)
{
    if (hwnd && !accessibleOf(hwnd)) return 0;
    return rowCount(hwnd) + static_cast<int>(childWindows(hwnd).size());
}

// With 3 rows and 1 editor, index 1 is a row, index 3 becomes 0 among the windows and gives the
// editor, and index 4 gives nullptr.
AtkObject* Tree::childAt(HWND hwnd, int index)
{
    if (index < 0 || (hwnd && !accessibleOf(hwnd))) return nullptr;
    const int rows = rowCount(hwnd);
    if (index < rows) return rowOf(hwnd, index);
    index -= rows;
    const std::vector<HWND> kids = childWindows(hwnd);
    return index < static_cast<int>(kids.size()) ? accessibleOf(kids[static_cast<std::size_t>(index)]) : nullptr;
}

// The inverse of childAt, and it must count in the same order: the editor after 3 rows is 3 + 0 =
// 3. A top-level window leaves the parent null and is sought among the top levels; -1 means not
// found.
int Tree::indexInParent(HWND hwnd, int row)
{
    if (row >= 0) return row;
    HWND parent = comboOfList(hwnd);
    if (!parent && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) parent = GetParent(hwnd);
    const std::vector<HWND> kids = childWindows(parent);
    auto it = std::find(kids.begin(), kids.end(), hwnd);
    if (it == kids.end()) return -1;
    return rowCount(parent) + static_cast<int>(it - kids.begin());
}

// ---- hearing of changes -----------------------------------------------------------

void Tree::windowChanged(const user::WindowEvent& event)
{
    changedSinceIdle_ = true;
    // A drawn row is read as it is drawn; any other change may have changed rows unseen.
    if (event.change != user::WindowChange::TextChanged || event.item < 0) rowsChangedSinceIdle_ = true;
    switch (event.change) {
    case user::WindowChange::Created: created(event.hwnd); break;
    case user::WindowChange::Destroyed: destroyed(event.hwnd); break;
    case user::WindowChange::Shown:
        refreshName(event.hwnd);  // an editor shown again, over another row
        // Descendants are re-read too, since whether a child is visible also depends on its
        // ancestors.
        refreshStates(event.hwnd, true);
        break;
    case user::WindowChange::Hidden:
    case user::WindowChange::StateChanged: refreshStates(event.hwnd, true); break;
    case user::WindowChange::Focused: focused(event.hwnd, event.other); break;
    case user::WindowChange::Activated: activated(event.hwnd, event.other); break;
    case user::WindowChange::TextChanged: textChanged(event.hwnd, event.item); break;
    case user::WindowChange::SelectionChanged: selectionChanged(event.hwnd); break;
    }
}

void Tree::created(HWND hwnd)
{
    const Kind kind = KindOf(hwnd);
    if (kind == Kind::ComboList) return;  // its combo box, made next, takes it in
    if (kind == Kind::TopLevel) {
        // Added before it is announced, so that a listener asking the root for its children finds
        // the window at the index given.
        topLevels_.push_back(hwnd);
        AtkObject* obj = accessibleOf(hwnd);
        EmitChildrenChanged(root_, true, static_cast<int>(topLevels_.size()) - 1, obj);
        Emit(obj, "create");
        refreshRootName();
        return;
    }
    // Announced only to a parent that someone has seen.
    if (nodeOf(GetParent(hwnd)))
        EmitChildrenChanged(nodeOf(GetParent(hwnd))->obj, true, indexInParent(hwnd, -1), accessibleOf(hwnd));
}

void Tree::destroyed(HWND hwnd)
{
    if (Node* node = nodeOf(hwnd)) {
        // Parent and index must be read before the erasing below, which takes away the entries
        // they are found by.
        AtkObject* parent = parentOf(hwnd, -1);
        const int index = indexInParent(hwnd, -1);
        if (node->kind == Kind::TopLevel) Emit(node->obj, "destroy");
        EmitChildrenChanged(parent, false, index, node->obj);
    }
    // Gathered first, because forget erases from the map being walked.
    std::vector<HWND> gone;
    for (auto& [h, node] : nodes_)
        if (Within(hwnd, h)) gone.push_back(h);
    for (HWND h : gone) forget(h);
    comboOfList_.erase(hwnd);
    std::erase_if(comboOfList_, [&](const auto& pair) { return Within(hwnd, pair.second); });
    if (std::erase(topLevels_, hwnd)) refreshRootName();
}

void Tree::forget(HWND hwnd)
{
    auto it = nodes_.find(hwnd);
    if (it == nodes_.end()) return;
    // Taken out of the map before its objects are marked defunct, so that a lookup made meanwhile
    // finds no node instead of one half released.
    Node node = std::move(it->second);
    nodes_.erase(it);
    drop(node);
}

void Tree::refreshStates(HWND hwnd, bool withDescendants)
{
    // Handles are gathered first and looked up again one by one, since a listener to the signals
    // can cause nodes to be made while this runs. A combo box's list counts as its descendant.
    std::vector<HWND> seen;
    for (auto& [h, node] : nodes_)
        if (h == hwnd || (withDescendants && (IsChild(hwnd, h) || comboOfList(h) == hwnd))) seen.push_back(h);
    for (HWND h : seen) {
        Node* node = nodeOf(h);
        if (!node || !IsWindow(h)) continue;
        Restate(node->obj, node->states, StatesOf(h, node->kind));
        for (int i = 0; i < static_cast<int>(node->rows.size()); ++i) {
            Row& row = node->rows[static_cast<std::size_t>(i)];
            // A row without an object has told nobody its states; rowOf reads them when it makes
            // one.
            if (row.obj) Restate(row.obj, row.states, RowStatesOf(h, i));
        }
    }
}

// Rows follow the list's count; rows that stay say so when their words change.
void Tree::refreshRows(HWND list, Node& node, bool announce)
{
    const int count = RowCount(list);
    // Rows are known by index alone, so the surplus comes off the end. Deleting B from A, B, C
    // removes the object at index 2 and then renames row 1 from B to C.
    while (static_cast<int>(node.rows.size()) > count) {
        Row row = node.rows.back();
        node.rows.pop_back();
        // Nothing to release here: partOf makes parts only after the row's object.
        if (!row.obj) continue;
        if (announce) EmitChildrenChanged(node.obj, false, static_cast<int>(node.rows.size()), row.obj);
        drop(row);
    }
    for (int i = 0; i < static_cast<int>(node.rows.size()); ++i) {
        Row& row = node.rows[static_cast<std::size_t>(i)];
        Reword(row.obj, row.words, RowWordsOf(list, i), announce);
    }
    while (static_cast<int>(node.rows.size()) < count) {
        const int i = static_cast<int>(node.rows.size());
        // The row must be in the vector before rowOf is called, which checks the index against it.
        // The 0 states are a placeholder that rowOf fills in.
        node.rows.push_back(Row{nullptr, RowWordsOf(list, i), 0});
        if (announce) EmitChildrenChanged(node.obj, true, i, rowOf(list, i));
    }
}

// The name and description, said when they changed.
void Tree::refreshName(HWND hwnd)
{
    Node* node = nodeOf(hwnd);
    if (node) Reword(node->obj, node->words, Words{NameOf(hwnd, node->kind), {}}, true);
}

void Tree::refreshRootName()
{
    std::string name = programName_;
    // The first top-level window without an owner names the application, so an owned dialog does
    // not take the name over. Without one the program's name stands.
    for (HWND top : topLevels_)
        if (!GetWindow(top, GW_OWNER)) {
            name = NameOf(top, Kind::TopLevel);
            break;
        }
    // Cleaned before the comparison, as the cleaned form is what was set; otherwise a malformed
    // title would be announced again each time. The constructor sets a name, so the one compared
    // with is not null.
    name = text::WellFormed(name);
    if (name != atk_object_get_name(root_)) atk_object_set_name(root_, name.c_str());
}

void Tree::textChanged(HWND hwnd, int item)
{
    Node* node = nodeOf(hwnd);
    // This and the root's name come before the test for a node, because they concern other
    // objects, which may be known when this window is not.
    if (KindOf(hwnd) == Kind::Label)  // the controls it names: an edit and the list after it share it
        for (HWND next = GetWindow(hwnd, GW_HWNDNEXT); next && NamedBy(next, hwnd); next = GetWindow(next, GW_HWNDNEXT))
            refreshName(next);
    if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) && std::count(topLevels_.begin(), topLevels_.end(), hwnd))
        refreshRootName();
    if (!node) return;
    if (IsList(node->kind)) {
        if (item >= 0 && item < static_cast<int>(node->rows.size())) {  // one row drawn: only its words may differ
            Row& row = node->rows[static_cast<std::size_t>(item)];
            Reword(row.obj, row.words, RowWordsOf(hwnd, item), true);
        } else {
            refreshRows(hwnd, *node, true);
        }
        return;
    }
    if (node->kind != Kind::Edit) {
        refreshName(hwnd);
        return;
    }
    const std::string now = user::controls::WindowTextOf(hwnd);
    const TextDiff d = Diff(node->text, now);
    // The kept text is replaced before the signals, so the next change is measured from `now` even
    // if a listener leads back here.
    const std::string before = std::move(node->text);
    node->text = now;
    // One offset serves both signals, as the text before it is common. "cat" to "cut" removes "a"
    // at 1 and then inserts "u" at 1; removal must come first for a listener that replays the
    // steps.
    const gint start = Chars(before, 0, d.startByte);
    if (d.oldEndByte > d.startByte) {
        const std::string removed =
            text::WellFormed(std::string_view(before).substr(d.startByte, d.oldEndByte - d.startByte));
        g_signal_emit_by_name(node->obj, "text-remove", start, Chars(before, d.startByte, d.oldEndByte),
                              removed.c_str());
    }
    if (d.newEndByte > d.startByte) {
        const std::string inserted =
            text::WellFormed(std::string_view(now).substr(d.startByte, d.newEndByte - d.startByte));
        g_signal_emit_by_name(node->obj, "text-insert", start, Chars(now, d.startByte, d.newEndByte), inserted.c_str());
    }
}

void Tree::selectionChanged(HWND hwnd)
{
    Node* node = nodeOf(hwnd);
    if (!node) return;
    if (node->kind == Kind::Edit) {
        const ByteRange now = EditSelection(hwnd);
        const ByteRange was = node->selection;
        node->selection = now;
        const bool moved = now.end != was.end;
        // Said only when a range is or was selected and an edge moved. A caret going from 3-3 to
        // 5-5 only moves; 2-5 becoming 5-5 only changes the selection, because the caret is taken
        // to be the end.
        const bool reselected = (now.start != now.end || was.start != was.end) && (now.start != was.start || moved);
        const std::string text = user::controls::WindowTextOf(hwnd);
        if (moved)
            g_signal_emit_by_name(node->obj, "text-caret-moved",
                                  Chars(text, 0, std::min<std::size_t>(now.end, text.size())));
        if (reselected) Emit(node->obj, "text-selection-changed");
        return;
    }
    if (!IsList(node->kind)) return;
    refreshStates(hwnd, false);
    Emit(node->obj, "selection-changed");
    const int row = CurrentRow(hwnd);
    // Only a list with the focus has an active row to name; a choice made while the focus is
    // elsewhere must not draw a reader to it.
    if (row >= 0 && GetFocus() == hwnd) g_signal_emit_by_name(node->obj, "active-descendant-changed", rowOf(hwnd, row));
    if (HWND combo = comboOfList(hwnd)) refreshName(combo);
}

void Tree::focused(HWND hwnd, HWND lost)
{
    // The window losing the focus is brought up to date first, so that listeners do not hear of
    // two focused objects at once.
    if (lost) refreshStates(lost, false);
    AtkObject* obj = accessibleOf(hwnd);
    if (!obj) return;
    refreshName(hwnd);  // an editor moved over another row is heard named by it before it is focused
    refreshStates(hwnd, false);
    // ATK has deprecated the focus tracker, so the warning is silenced around this one call.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    atk_focus_tracker_notify(obj);
    G_GNUC_END_IGNORE_DEPRECATIONS
    // A list taking the focus names the row the keyboard is on, as a row chosen later is named.
    if (const Node* node = nodeOf(hwnd); node && IsList(node->kind))
        if (AtkObject* row = rowOf(hwnd, CurrentRow(hwnd)))
            g_signal_emit_by_name(obj, "active-descendant-changed", row);
}

void Tree::activated(HWND hwnd, HWND previous)
{
    // A null `previous` has no node and is passed over. Deactivation is said before the new
    // window's activation.
    if (Node* node = nodeOf(previous)) {
        Emit(node->obj, "deactivate");
        refreshStates(previous, false);
    }
    if (hwnd && KindOf(hwnd) == Kind::TopLevel && accessibleOf(hwnd)) {
        Emit(nodeOf(hwnd)->obj, "activate");
        refreshStates(hwnd, false);
    }
}

// Called once the bridge listens: what was signalled before then went unheard, so the visible
// windows, the active one and the focus are said again.
void Tree::announceCurrent()
{
    for (HWND top : topLevels_)
        if (IsWindowVisible(top)) Emit(accessibleOf(top), "create");
    if (HWND active = GetActiveWindow(); active && nodeOf(active)) Emit(nodeOf(active)->obj, "activate");
    // As a state change: ATK's focus tracker says nothing of the object it named last.
    if (AtkObject* focus = accessibleOf(GetFocus())) atk_object_notify_state_change(focus, ATK_STATE_FOCUSED, TRUE);
}

void Tree::idle()
{
    if (!changedSinceIdle_) return;
    const bool rowsChanged = rowsChangedSinceIdle_;
    // Cleared before the work, so that a change heard during it is kept for the next pass.
    changedSinceIdle_ = rowsChangedSinceIdle_ = false;
    std::vector<HWND> overRows;
    for (auto& [hwnd, node] : nodes_) {
        if (!IsWindow(hwnd)) continue;
        if (rowsChanged && IsList(node.kind)) refreshRows(hwnd, node, true);
        if (const Node* parent = nodeOf(GetParent(hwnd)); parent && parent->kind == Kind::List)
            overRows.push_back(hwnd);
    }
    // windowChanged has no case for a window that moves, so the names of windows inside a list are
    // read again here, after the loop has brought the rows up to date.
    for (HWND hwnd : overRows) refreshName(hwnd);
}

}  // namespace a11y
