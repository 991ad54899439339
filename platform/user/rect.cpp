// Rectangle and point helpers of the window system.
#include <algorithm>

#include "platform/user/user_api.h"

// Arithmetic on rectangles whose left and top edges are inside and whose right and bottom edges
// are outside. The combining functions read their sources before writing, so the destination may
// be one of them. A null pointer gives FALSE, except that IsRectEmpty counts it as empty.
BOOL SetRect(LPRECT rc, int left, int top, int right, int bottom)
{
    if (!rc) return FALSE;
    *rc = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rc) { return SetRect(rc, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dst, const RECT* src)
{
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}

// Inverted rectangles count as empty too.
BOOL IsRectEmpty(const RECT* rc) { return !rc || rc->right <= rc->left || rc->bottom <= rc->top; }

BOOL PtInRect(const RECT* rc, POINT pt)
{
    return rc && pt.x >= rc->left && pt.x < rc->right && pt.y >= rc->top && pt.y < rc->bottom;
}

BOOL OffsetRect(LPRECT rc, int dx, int dy)
{
    if (!rc) return FALSE;
    rc->left += dx;
    rc->right += dx;
    rc->top += dy;
    rc->bottom += dy;
    return TRUE;
}

BOOL InflateRect(LPRECT rc, int dx, int dy)
{
    if (!rc) return FALSE;
    // Each side moves, so the width grows by twice dx; negative values shrink.
    rc->left -= dx;
    rc->right += dx;
    rc->top -= dy;
    rc->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b) return FALSE;
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    // Rectangles that merely touch don't intersect: {0,0,10,10} and {10,0,20,10} give left 10,
    // right 10.
    if (IsRectEmpty(&r)) {
        *dst = RECT{};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b) return FALSE;
    // An empty rectangle must not stretch the union: {0,0,0,0} with {50,50,60,60} stays
    // {50,50,60,60}.
    if (IsRectEmpty(a)) {
        *dst = IsRectEmpty(b) ? RECT{} : *b;
    } else if (IsRectEmpty(b)) {
        *dst = *a;
    } else {
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(dst);
}

// The part of a that b does not cover, when that part is a rectangle; else a.
BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b) return FALSE;
    RECT r = *a;
    RECT cut;
    if (IntersectRect(&cut, a, b)) {
        // The cut must span a full side and touch an edge. {0,0,100,50} less {80,0,120,50} leaves
        // {0,0,80,50}; a hole in the middle changes nothing. If b covers all of a, top meets
        // bottom and the result is empty.
        bool fullWidth = cut.left == a->left && cut.right == a->right;
        bool fullHeight = cut.top == a->top && cut.bottom == a->bottom;
        if (fullWidth && cut.top == a->top) r.top = cut.bottom;
        else if (fullWidth && cut.bottom == a->bottom) r.bottom = cut.top;
        else if (fullHeight && cut.left == a->left) r.left = cut.right;
        else if (fullHeight && cut.right == a->right) r.right = cut.left;
    }
    *dst = IsRectEmpty(&r) ? RECT{} : r;
    return !IsRectEmpty(dst);
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
