// Looking rows up in the message tables.
#include "platform/afx/cmd_target.h"

#include <cstdio>

#include "platform/afx/afx_debug.h"

// With a null base and no rows, this table makes a search that reaches it end in Find's null
// result.
const MessageMap<CCmdTarget> CCmdTarget::messageMap{nullptr, {}};

namespace {

// A WM_COMMAND is looked up as Notify: a Command row is the Notify row of code 0.
bool Matches(const afx::MessageRow& row, afx::RowKind kind, UINT message, UINT code, UINT id)
{
    switch (kind) {
    case afx::RowKind::Message: return row.kind == kind && row.message == message;
    case afx::RowKind::Command:
    case afx::RowKind::Notify:
        return (row.kind == afx::RowKind::Notify || row.kind == afx::RowKind::Command) && row.code == code &&
            row.id == id;
    case afx::RowKind::Reflected: return row.kind == kind && row.message == message && row.code == code;
    }
    return false;
}

}  // namespace

const afx::MessageRow* AFX_MSGMAP::Find(afx::RowKind kind, UINT message, UINT code, UINT id) const
{
    // A class's own rows are tried before its base's, so a derived row hides a base row for the
    // same message, and within one table the earlier row wins.
    for (const AFX_MSGMAP* map = this; map; map = map->base)
        for (const afx::MessageRow& row : map->rows)
            if (Matches(row, kind, message, code, id)) return &row;
    return nullptr;
}

BOOL CCmdTarget::DispatchRow(afx::RowKind kind, UINT message, UINT code, UINT id, const afx::MessageArgs& args,
                             LRESULT* result)
{
    // GetMessageMap is virtual, so the search starts at the table of the object's most derived
    // class that overrides it.
    const afx::MessageRow* row = GetMessageMap()->Find(kind, message, code, id);
    if (!row) return FALSE;
    const LRESULT r = row->call(*this, args);
    if (result) *result = r;
    return TRUE;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, const afx::MessageArgs& args, LRESULT* result)
{
    // The code is cut to 16 bits, so -2 is looked up as 65534.
    return DispatchRow(afx::RowKind::Notify, WM_COMMAND, static_cast<WORD>(code), id, args, result);
}

void afx::ReportAssertFailure(const char* file, int line, const char* expression)
{
    std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", expression, file, line);
}
