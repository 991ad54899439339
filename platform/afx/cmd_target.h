// Message tables: one static table a class, a list of rows from a message
// (or a notification code and a control id) to a member handler, chained to
// the table of the base class. CCmdTarget is the base of every class that
// has one. How to write a table: platform/afx/README.md.
#pragma once

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "platform/wintypes.h"

class CCmdTarget;

namespace afx {

// The message a handler is called for, as the window procedure got it.
struct MessageArgs {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

enum class RowKind {
    Message,    // a window message
    Command,    // WM_COMMAND from a menu, accelerator or button (code 0) with an id
    Notify,     // WM_COMMAND: a control's notification code and its id
    Reflected,  // a child's own notification, offered back to the child by its parent
};

// One row: what it matches and the handler, with its arguments cracked from
// wParam and lParam according to the handler's signature.
struct MessageRow {
    RowKind kind = RowKind::Message;
    UINT message = 0;  // Message; Reflected: the message the child sent (WM_COMMAND)
    UINT code = 0;     // Notify, Reflected
    UINT id = 0;       // Command, Notify
    std::function<LRESULT(CCmdTarget&, const MessageArgs&)> call;
};

// A row built for a handler of class C, usable in the table of C or of a
// class derived from C.
template <class C> struct HandlerRow {
    MessageRow row;
};

}  // namespace afx

// A class's table: its own rows, in order, then its base class's table.
struct AFX_MSGMAP {
    const AFX_MSGMAP* base = nullptr;
    std::vector<afx::MessageRow> rows;

    // The first row that matches, looking in this table and then up the chain.
    const afx::MessageRow* Find(afx::RowKind kind, UINT message, UINT code, UINT id) const;
};

// The table of class T. Each row's handler must belong to T or to a base of T.
template <class T> struct MessageMap : AFX_MSGMAP {
    struct Row {
        afx::MessageRow row;
        template <class C> Row(afx::HandlerRow<C> r) : row(std::move(r.row))
        {
            static_assert(std::is_base_of_v<C, T>,
                          "the handler belongs to a class that is not a base of the table's class");
        }
    };
    MessageMap(const AFX_MSGMAP* baseMap, std::initializer_list<Row> list)
    {
        base = baseMap;
        for (const Row& r : list) rows.push_back(r.row);
    }
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    static const MessageMap<CCmdTarget> messageMap;  // empty: the end of every chain
    virtual const AFX_MSGMAP* GetMessageMap() const { return &messageMap; }

    // Runs the handler of a WM_COMMAND (a command or a control's
    // notification) from this object's table. FALSE when no row lists it.
    virtual BOOL OnCmdMsg(UINT id, int code, const afx::MessageArgs& args, LRESULT* result);

    // Runs the row of `kind` that matches, if any. FALSE when none does.
    BOOL DispatchRow(afx::RowKind kind, UINT message, UINT code, UINT id, const afx::MessageArgs& args,
                     LRESULT* result);

protected:
    // Row builders for the tables (defined in platform/afx/message_rows.h).
    // on: a window message to a handler whose signature gives its cracking:
    //   void OnPaint(), int OnCreate(LPCREATESTRUCT), void OnLButtonUp(UINT, CPoint), ...
    template <class C, class R, class... A> static afx::HandlerRow<C> on(UINT message, R (C::*handler)(A...));
    // onCommand: WM_COMMAND with code 0 (a menu item, accelerator or button click) for `id`.
    template <class C> static afx::HandlerRow<C> onCommand(UINT id, void (C::*handler)());
    // onNotify: WM_COMMAND with notification `code` from the child control `id`.
    template <class C> static afx::HandlerRow<C> onNotify(int code, UINT id, void (C::*handler)());
    // onReflected: this control's own notification `code`, which its parent
    // hands back to it; handled here, it goes no further.
    template <class C> static afx::HandlerRow<C> onReflected(int code, void (C::*handler)());
    // onReflectedEx (the framework's ON_CONTROL_REFLECT_EX): the same with a
    // handler that says what follows: TRUE, it goes no further; FALSE, the
    // parent's table is searched too.
    template <class C> static afx::HandlerRow<C> onReflectedEx(int code, BOOL (C::*handler)());
};
