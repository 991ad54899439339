// The ATK objects that stand for windows and rows. Each knows only its window
// (and row) and asks the current Tree about its place; roles, names and
// states come from the window tree. The interfaces depend on the kind of
// window: Component for all, Window for top-level windows, Action ("click")
// for buttons and ("press") for combo boxes, Text and EditableText for
// edits, Selection for lists.
#pragma once

#include "platform/access/window_facts.h"

namespace a11y {

// A new object (one reference, the caller's) for a window, or for row `row`
// of a list.
AtkObject* NewWindowAccessible(HWND hwnd, Kind kind);
AtkObject* NewRowAccessible(HWND list, int row);
// Part `part` of a row of two parts: 0 its name, 1 its value.
AtkObject* NewRowPartAccessible(HWND list, int row, int part);
// The application: the root of the tree.
AtkObject* NewApplicationAccessible();

// The window (and row, -1 for none) that an object stands for; nullptr once
// it is gone, for the application, or for an object not of ours.
HWND WindowOf(AtkObject* obj);
int RowOf(AtkObject* obj);
// The window or row is gone: the object says so and answers nothing more.
void MarkDefunct(AtkObject* obj);

}  // namespace a11y
