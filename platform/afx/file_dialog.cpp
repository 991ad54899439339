// CFileDialog: the platform's open-file dialog.
#include "platform/afx/file_dialog.h"

#include <cstring>

// Wraps one run of the platform's open-file dialog. The constructor fills m_ofn and points it at
// buffers inside this object, so those pointers hold only while the object stays in place. DoModal
// then runs the dialog, which writes the chosen path into the buffer behind lpstrFile. GetPathName
// reads that buffer and the other getters cut their part from its answer, so before DoModal they
// describe the initial file name.
CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
        : CCommonDialog(parent), m_bOpenFileDialog(openFileDialog), m_filter(PlatformFilter(filter)),
          m_defExt(defExt ? defExt : "")
{
    m_ofn.Flags = flags;
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.lpstrDefExt = defExt ? m_defExt.c_str() : nullptr;
    if (fileName) std::strncpy(m_szFileName, fileName, sizeof m_szFileName - 1);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
}

std::string CFileDialog::PlatformFilter(LPCTSTR filter)
{
    if (!filter || !*filter) return {};
    std::string out(filter);
    for (char& c : out)
        if (c == '|') c = '\0';
    // each piece ends with a NUL and the list with one more, however the text ended
    if (out.back() != '\0') out.push_back('\0');
    // Adds the list's closing NUL when the text ended in one '|' or none: "A|*.a" becomes A, NUL,
    // *.a, NUL, NUL, while "A|*.a||" keeps its seven bytes.
    if (out.size() < 2 || out[out.size() - 2] != '\0') out.push_back('\0');
    return out;
}

INT_PTR CFileDialog::DoModal()
{
    // the platform has no save dialog: a save dialog ends as cancelled
    if (!m_bOpenFileDialog) return IDCANCEL;
    m_ofn.lStructSize = sizeof(OPENFILENAME);
    m_ofn.hwndOwner = OwnerWindow();
    return ::GetOpenFileName(&m_ofn) ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    // m_ofn is public, so a caller may have put in its own buffer; the read stays within nMaxFile.
    const char* file = m_ofn.lpstrFile ? m_ofn.lpstrFile : "";
    const std::size_t room = m_ofn.lpstrFile ? m_ofn.nMaxFile : 0;
    return CString(file, static_cast<int>(strnlen(file, room)));
}

CString CFileDialog::GetFileName() const
{
    const CString path = GetPathName();
    // Without a slash ReverseFind gives -1, so Mid starts at 0 and keeps the whole text.
    return path.Mid(path.ReverseFind('/') + 1);
}

CString CFileDialog::GetFileExt() const
{
    // Searching the name, not the path, ignores dots in folders: "/a.b/c" has no extension.
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // Only the last dot cuts: "b.tar.gz" gives "b.tar".
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const
{
    const CString path = GetPathName();
    const int slash = path.ReverseFind('/');
    return slash < 0 ? CString() : path.Left(slash);
}
