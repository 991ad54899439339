// Inside the framework: which object belongs to which handle. Windows have
// permanent objects (attached) and temporary ones (made by FromHandle for a
// window nobody attached); contexts and drawing objects have temporary ones.
// Temporaries never own their handle and are freed when the framework is idle.
#pragma once

#include <map>
#include <memory>

#include "platform/wintypes.h"

class CWnd;
class CDC;
class CGdiObject;
class CFont;
class CBrush;
class CPen;
class CRgn;

namespace afx {

CWnd* PermanentWindow(HWND hwnd);
bool AddPermanentWindow(HWND hwnd, CWnd* wnd);  // false when hwnd has one already
void RemovePermanentWindow(HWND hwnd);

CWnd* TemporaryWindow(HWND hwnd);
CDC* TemporaryDC(HDC hdc);
CGdiObject* TemporaryGdiObject(HGDIOBJ h);
CFont* TemporaryFont(HGDIOBJ h);
CBrush* TemporaryBrush(HGDIOBJ h);
CPen* TemporaryPen(HGDIOBJ h);
CRgn* TemporaryRgn(HGDIOBJ h);

// Temporary objects of one kind. The handle is cleared before an object is
// deleted, so that its destructor leaves the handle alone.
template <class H, class T, class Member> class TemporaryObjects {
public:
    explicit TemporaryObjects(Member T::*member) : m_member(member) {}
    TemporaryObjects(const TemporaryObjects&) = delete;
    TemporaryObjects& operator=(const TemporaryObjects&) = delete;
    ~TemporaryObjects() { Free(); }

    T* Get(H handle)
    {
        std::unique_ptr<T>& object = m_objects[handle];
        if (!object) {
            object = std::make_unique<T>();
            (*object).*m_member = handle;
        }
        return object.get();
    }
    void Free()
    {
        for (auto& entry : m_objects) (*entry.second).*m_member = nullptr;
        m_objects.clear();
    }

private:
    Member T::*m_member;
    std::map<H, std::unique_ptr<T>> m_objects;
};

}  // namespace afx
