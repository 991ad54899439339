// The text clipboard over the display's, and the movable memory it hands out.
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/user/session.h"
#include "platform/user/user_api.h"

namespace {

struct Block {
    std::vector<char> bytes;
};

std::set<Block*> g_blocks;
bool g_open = false;
Block* g_readBlock = nullptr;  // what GetClipboardData gave out; the clipboard owns it

Block* BlockOf(HGLOBAL mem)
{
    auto* b = reinterpret_cast<Block*>(mem);
    return g_blocks.count(b) ? b : nullptr;
}

void FreeBlock(Block* b)
{
    g_blocks.erase(b);
    delete b;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, std::size_t bytes)
{
    auto* b = new Block{std::vector<char>(bytes, '\0')};
    g_blocks.insert(b);
    return reinterpret_cast<HGLOBAL>(b);
}

LPVOID GlobalLock(HGLOBAL mem)
{
    Block* b = BlockOf(mem);
    return b ? b->bytes.data() : nullptr;
}

BOOL GlobalUnlock(HGLOBAL mem) { return BlockOf(mem) ? TRUE : FALSE; }

HGLOBAL GlobalFree(HGLOBAL mem)
{
    Block* b = BlockOf(mem);
    if (!b) return mem;  // the original answers a failure with the handle
    if (b == g_readBlock) g_readBlock = nullptr;
    FreeBlock(b);
    return nullptr;
}

BOOL OpenClipboard(HWND)
{
    if (g_open) return FALSE;
    g_open = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!g_open) return FALSE;
    g_open = false;
    return TRUE;
}

BOOL EmptyClipboard()
{
    display::Display* d = user::DisplayIfAny();
    if (!g_open || !d) return FALSE;
    d->setClipboardText("");
    return TRUE;
}

// The clipboard takes the block: its text goes to the display and the block is freed.
HGLOBAL SetClipboardData(UINT format, HGLOBAL data)
{
    display::Display* d = user::DisplayIfAny();
    Block* b = BlockOf(data);
    if (!g_open || !d || format != CF_TEXT || !b) return nullptr;
    d->setClipboardText(std::string(b->bytes.data(), strnlen(b->bytes.data(), b->bytes.size())));
    FreeBlock(b);
    return data;
}

HGLOBAL GetClipboardData(UINT format)
{
    display::Display* d = user::DisplayIfAny();
    if (!g_open || !d || format != CF_TEXT) return nullptr;
    std::string text = d->clipboardText();
    if (text.empty()) return nullptr;
    if (g_readBlock) FreeBlock(g_readBlock);
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    g_readBlock = BlockOf(mem);
    std::memcpy(g_readBlock->bytes.data(), text.c_str(), text.size() + 1);
    return mem;
}

// Asked without opening the clipboard, as on the original.
BOOL IsClipboardFormatAvailable(UINT format)
{
    display::Display* d = user::DisplayIfAny();
    return d && format == CF_TEXT && !d->clipboardText().empty() ? TRUE : FALSE;
}

namespace user {

void ResetClipboard()
{
    for (Block* b : g_blocks) delete b;
    g_blocks.clear();
    g_open = false;
    g_readBlock = nullptr;
}

}  // namespace user
