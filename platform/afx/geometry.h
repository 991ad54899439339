// Points, sizes and rectangles of the framework: the platform's POINT, SIZE
// and RECT with the usual arithmetic. Rectangles keep right and bottom
// exclusive, as the platform's do.
#pragma once

#include "platform/user/user_api.h"
#include "platform/wintypes.h"

// Gives the platform's SIZE, POINT and RECT value arithmetic without adding fields, so the plain
// structs convert to these classes and back. Subtracting two points yields a CSize, while adding a
// size or a point to a CRect moves it without resizing. CRect's binary operators copy the left
// operand and apply the compound form, which ends in the platform's rectangle functions. The
// constructors store edges as given; NormalizeRect is what puts them in order.
class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int x, int y) : SIZE{x, y} {}
    constexpr CSize(SIZE s) : SIZE(s) {}
    // As a friend it takes a plain SIZE on either side, so long as the other operand is a CSize.
    friend constexpr bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
    constexpr CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    constexpr CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    constexpr CSize operator-() const { return CSize(-cx, -cy); }
    CSize& operator+=(SIZE s)
    {
        cx += s.cx;
        cy += s.cy;
        return *this;
    }
    CSize& operator-=(SIZE s)
    {
        cx -= s.cx;
        cy -= s.cy;
        return *this;
    }
};

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int x_, int y_) : POINT{x_, y_} {}
    constexpr CPoint(POINT p) : POINT(p) {}
    // Explicit, so that a size does not turn into a position unnoticed.
    constexpr explicit CPoint(SIZE s) : POINT{s.cx, s.cy} {}
    // The packed coordinates of a mouse message's lParam (signed 16-bit each).
    constexpr explicit CPoint(LPARAM packed) : POINT{GET_X_LPARAM(packed), GET_Y_LPARAM(packed)} {}

    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    void Offset(POINT p) { Offset(p.x, p.y); }
    void Offset(SIZE s) { Offset(s.cx, s.cy); }
    void SetPoint(int x_, int y_)
    {
        x = x_;
        y = y_;
    }
    friend constexpr bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
    CPoint& operator+=(SIZE s)
    {
        Offset(s);
        return *this;
    }
    CPoint& operator-=(SIZE s)
    {
        Offset(-s.cx, -s.cy);
        return *this;
    }
    CPoint& operator+=(POINT p)
    {
        Offset(p);
        return *this;
    }
    // Leaves a point, whereas operator- on two points gives a CSize.
    CPoint& operator-=(POINT p)
    {
        Offset(-p.x, -p.y);
        return *this;
    }
    constexpr CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    constexpr CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    constexpr CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // What separates two positions is a size: (10, 7) - (4, 2) is (6, 5).
    constexpr CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
};

// Edges may be in either order: with left greater than right, Width() is negative until
// NormalizeRect swaps them.
class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& rc) : RECT(rc) {}
    // Null gives the all-zero rectangle; CopyRect, by contrast, ignores a null source.
    constexpr explicit CRect(LPCRECT rc) : RECT(rc ? *rc : RECT{}) {}
    constexpr CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    // Halves are cut toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Lets a CRect go straight to platform calls that take a rectangle pointer. The pointer is to
    // this object, so it must not outlive it.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than IsRectEmpty, which asks about area: (5, 5, 5, 9) is empty but not null.
    constexpr BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
    BOOL EqualRect(LPCRECT rc) const { return ::EqualRect(this, rc); }
    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRect(POINT topLeft, POINT bottomRight) { *this = CRect(topLeft, bottomRight); }
    void SetRectEmpty() { *this = CRect(); }
    void CopyRect(LPCRECT rc)
    {
        if (rc) *this = CRect(*rc);
    }

    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    // Each amount pushes its own edge outward: (10, 10, 20, 20) with 1, 2, 3, 4 becomes (9, 8, 23,
    // 24).
    void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Here rc holds four margins, not a place: each field is the amount for its edge.
    void InflateRect(LPCRECT rc)
    {
        if (rc) InflateRect(rc->left, rc->top, rc->right, rc->bottom);
    }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
    // Negated amounts pull the edges inward. They are not held apart: a width of 4 deflated by 3
    // on both sides becomes -2.
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(LPCRECT rc)
    {
        if (rc) DeflateRect(rc->left, rc->top, rc->right, rc->bottom);
    }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    void MoveToX(int x)
    {
        // The right edge goes first because Width() still needs the old left: from left 10 and
        // right 30, moving to 5 gives right 5 + 20 = 25, then left 5.
        right = x + Width();
        left = x;
    }
    void MoveToY(int y)
    {
        // As with the horizontal move, Height() must be read before top changes.
        bottom = y + Height();
        top = y;
    }
    void MoveToXY(int x, int y)
    {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
    // Treats each axis on its own: (30, 5, 10, 20) becomes (10, 5, 30, 20). Use it before PtInRect
    // or IntersectRect on a rectangle that was dragged out backwards, since those expect ordered
    // edges.
    void NormalizeRect()
    {
        if (left > right) {
            LONG t = left;
            left = right;
            right = t;
        }
        if (top > bottom) {
            LONG t = top;
            top = bottom;
            bottom = t;
        }
    }
    // This rectangle receives the result; its former edges play no part unless a or b points to
    // it.
    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }
    BOOL SubtractRect(LPCRECT a, LPCRECT b) { return ::SubtractRect(this, a, b); }

    // Compares edges, not areas, so two empty rectangles in different places are unequal.
    friend constexpr bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    CRect& operator+=(POINT p)
    {
        OffsetRect(p);
        return *this;
    }
    CRect& operator+=(SIZE s)
    {
        OffsetRect(s);
        return *this;
    }
    CRect& operator-=(POINT p)
    {
        OffsetRect(-p.x, -p.y);
        return *this;
    }
    CRect& operator-=(SIZE s)
    {
        OffsetRect(-s.cx, -s.cy);
        return *this;
    }
    CRect& operator&=(const RECT& rc)
    {
        // The copy keeps the old edges as a source while the result is written into this
        // rectangle: (0, 0, 10, 10) with (5, 5, 20, 20) leaves (5, 5, 10, 10).
        CRect a(*this);
        IntersectRect(&a, &rc);
        return *this;
    }
    CRect& operator|=(const RECT& rc)
    {
        // Copied for the same reason. The union is the smallest rectangle around both, so (0, 0,
        // 10, 10) with (5, 5, 20, 20) gives (0, 0, 20, 20), corners that neither covered included.
        CRect a(*this);
        UnionRect(&a, &rc);
        return *this;
    }
    CRect operator+(POINT p) const
    {
        CRect r(*this);
        r += p;
        return r;
    }
    CRect operator-(POINT p) const
    {
        CRect r(*this);
        r -= p;
        return r;
    }
    CRect operator+(SIZE s) const
    {
        CRect r(*this);
        r += s;
        return r;
    }
    CRect operator-(SIZE s) const
    {
        CRect r(*this);
        r -= s;
        return r;
    }
    CRect operator&(const RECT& rc) const
    {
        CRect r(*this);
        r &= rc;
        return r;
    }
    CRect operator|(const RECT& rc) const
    {
        CRect r(*this);
        r |= rc;
        return r;
    }
};
