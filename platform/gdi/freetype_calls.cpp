/*
 * Opens FreeType at run time and hands out its functions as one table. An early start may run the
 * load on another thread and leave its future in `started`. The first FreeType() call waits on
 * that future, or loads on its own thread when there is none. Its result, good or bad, is kept for
 * the rest of the run, so a start made later changes nothing for callers.
 */
#include "platform/gdi/freetype_calls.h"

#include <cerrno>
#include <cstdio>
#include <future>
#include <mutex>

#include "platform/module/system_library.h"

namespace gdi {

namespace {

constexpr const char* kFreeTypeSoname = "libfreetype.so.6";

std::mutex startGate;
std::shared_future<FreeTypeLoad> started;  // guarded by startGate

}  // namespace

FreeTypeLoad LoadFreeType(const std::string& soname)
{
    modules::SystemLibrary library(soname);
    FreeTypeCalls calls{};
    library.bind(calls.Init_FreeType, "FT_Init_FreeType");
    library.bind(calls.Done_FreeType, "FT_Done_FreeType");
    library.bind(calls.New_Memory_Face, "FT_New_Memory_Face");
    library.bind(calls.Done_Face, "FT_Done_Face");
    library.bind(calls.New_Size, "FT_New_Size");
    library.bind(calls.Done_Size, "FT_Done_Size");
    library.bind(calls.Activate_Size, "FT_Activate_Size");
    library.bind(calls.Set_Char_Size, "FT_Set_Char_Size");
    library.bind(calls.Select_Size, "FT_Select_Size");
    library.bind(calls.Get_Sfnt_Table, "FT_Get_Sfnt_Table");
    library.bind(calls.Get_Char_Index, "FT_Get_Char_Index");
    library.bind(calls.Load_Glyph, "FT_Load_Glyph");
    library.bind(calls.Render_Glyph, "FT_Render_Glyph");
    library.bind(calls.GlyphSlot_Embolden, "FT_GlyphSlot_Embolden");
    library.bind(calls.GlyphSlot_Oblique, "FT_GlyphSlot_Oblique");
    library.bind(calls.Library_Version, "FT_Library_Version");
    if (!library.complete()) return FreeTypeLoad{std::nullopt, soname + " " + library.fault()};
    return FreeTypeLoad{calls, ""};
}

void StartLoadingFreeType()
{
    const std::lock_guard lock(startGate);
    // The future must outlive this call: the last future of a std::async task waits for the task
    // when destroyed, so dropping it here would block the caller.
    if (!started.valid()) started = std::async(std::launch::async, LoadFreeType, std::string(kFreeTypeSoname)).share();
}

const FreeTypeCalls* FreeType()
{
    // Trivially destructible, so faces closed at exit can still reach it.
    static const std::optional<FreeTypeCalls> calls = [] {
        std::shared_future<FreeTypeLoad> loading;
        {
            // Held only while the future is copied; the wait in get() comes after, so a concurrent
            // StartLoadingFreeType is not held up by the load.
            const std::lock_guard lock(startGate);
            loading = started;
        }
        FreeTypeLoad loaded = loading.valid() ? loading.get() : LoadFreeType(kFreeTypeSoname);
        if (!loaded.calls)
            std::fprintf(stderr, "%s: %s, so no text is drawn\n", program_invocation_short_name, loaded.fault.c_str());
        return loaded.calls;
    }();
    return calls ? &*calls : nullptr;
}

}  // namespace gdi
