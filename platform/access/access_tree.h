// The window tree as accessible objects: one object per window, made when
// first asked for or announced, and one per row of a list. It hears of
// changes as the window system's observer and turns each into the ATK
// signals that the bridge sends on: children added and removed, states,
// names and descriptions, focus, activation, text and selection.
#pragma once

#include "platform/access/window_facts.h"
#include "platform/user/window_observer.h"

#include <map>
#include <string>
#include <vector>

namespace a11y {

class Tree : public user::WindowObserver {
public:
    // Named after the main window, or after the program while there is none.
    explicit Tree(std::string programName);
    ~Tree() override;
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    AtkObject* root() const { return root_; }
    // The object of a window, made if need be; nullptr for no window. Borrowed.
    AtkObject* accessibleOf(HWND hwnd);
    AtkObject* rowOf(HWND list, int row);
    // A part of a row of two parts (0 its name, 1 its value); nullptr for none.
    AtkObject* partOf(HWND list, int row, int part);

    // What the objects are asked; `hwnd` nullptr is the application.
    AtkObject* parentOf(HWND hwnd, int row);
    int childCount(HWND hwnd);
    AtkObject* childAt(HWND hwnd, int index);
    int indexInParent(HWND hwnd, int row);
    HWND listOfCombo(HWND combo) const;
    HWND comboOfList(HWND list) const;

    void windowChanged(const user::WindowEvent& event) override;
    // Between messages: the words of rows that changed under an editor, and
    // the names of editors that moved to another row. The rows are read
    // again only after a change other than the drawing of rows: a drawn row
    // was read as it was drawn.
    void idle();
    // The bridge began to listen, later than the windows were made: what a
    // reader would have heard is said as it stands now (each shown top-level
    // window made, the active one activated, the focus gained).
    void announceCurrent();

private:
    struct Row {
        AtkObject* obj = nullptr;
        Words words;
        StateMask states = 0;
        AtkObject* parts[2] = {nullptr, nullptr};
    };
    static void drop(Row& row);
    struct Node {
        AtkObject* obj = nullptr;
        Kind kind = Kind::Other;
        StateMask states = 0;
        Words words;          // the last said, to tell when they change
        std::string text;     // an edit's, to tell what changed
        ByteRange selection;  // an edit's, to tell when it moved
        std::vector<Row> rows;
    };

    Node* nodeOf(HWND hwnd);
    // The rows kept of a window: a list's; 0 for another window or none.
    int rowCount(HWND hwnd);
    Node& make(HWND hwnd);
    std::vector<HWND> childWindows(HWND hwnd) const;
    void created(HWND hwnd);
    void destroyed(HWND hwnd);
    void forget(HWND hwnd);
    void drop(Node& node);
    void refreshStates(HWND hwnd, bool withDescendants);
    void refreshRows(HWND list, Node& node, bool announce);
    void refreshName(HWND hwnd);
    void refreshRootName();
    void textChanged(HWND hwnd, int item);
    void selectionChanged(HWND hwnd);
    void focused(HWND hwnd, HWND lost);
    void activated(HWND hwnd, HWND previous);

    std::string programName_;
    AtkObject* root_ = nullptr;
    std::map<HWND, Node> nodes_;
    std::vector<HWND> topLevels_;       // in the order they were made
    std::map<HWND, HWND> comboOfList_;  // a dropped list and its combo box
    bool changedSinceIdle_ = false;
    bool rowsChangedSinceIdle_ = false;  // by more than the drawing of rows
};

// The tree that the objects ask (one at a time); nullptr when there is none.
Tree* CurrentTree();

}  // namespace a11y
