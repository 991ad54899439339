#include "platform/user/resources.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "platform/gdi/gdi_api.h"
#include "platform/module/program_module.h"
#include "platform/resource_format/resource_bytes.h"
#include "platform/text/ascii_case.h"
#include "platform/text/utf8.h"
#include "platform/user/resource_icons.h"
#include "platform/user/resource_registry.h"
#include "platform/user/user_api.h"

namespace user {
namespace {

constexpr WORD kLangNeutral = 0x0000;
constexpr WORD kLangEnglishUs = 0x0409;  // the platform's own language
constexpr WORD PrimaryLanguage(WORD lang) { return lang & 0x3FF; }

// Built on first use, so that registrations from any source file's static
// initialisation find it ready.
class Registry {
public:
    Registry()
    {
        modules_.push_back(std::make_unique<ResourceModule>(ResourceModule{resource_format::kProgramModule, {}}));
        modules_.push_back(std::make_unique<ResourceModule>(ResourceModule{resource_format::kPlatformModule, {}}));
    }

    ResourceModule& module(const char* name)
    {
        if (ResourceModule* m = find(name)) return *m;
        modules_.push_back(std::make_unique<ResourceModule>(ResourceModule{name, {}}));
        return *modules_.back();
    }
    ResourceModule* find(const char* name)
    {
        for (auto& m : modules_)
            if (text::EqualsNoCase(m->name, name)) return m.get();
        return nullptr;
    }
    bool contains(const ResourceModule* m) const
    {
        return std::any_of(modules_.begin(), modules_.end(), [m](const auto& p) { return p.get() == m; });
    }
    const ResourceEntry* entry(const void* handle) const
    {
        for (const auto& m : modules_)
            for (const ResourceEntry* e : m->entries)
                if (e == handle) return e;
        return nullptr;
    }
    void forget(const ResourceEntry* begin, const ResourceEntry* end)
    {
        auto gone = [&](const ResourceEntry* e) { return e >= begin && e < end; };
        for (auto& m : modules_)
            m->entries.erase(std::remove_if(m->entries.begin(), m->entries.end(), gone), m->entries.end());
    }
    ResourceModule& program() { return *modules_[0]; }
    ResourceModule& platform() { return *modules_[1]; }

private:
    std::vector<std::unique_ptr<ResourceModule>> modules_;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

bool SameKey(const ResourceKey& a, const ResourceKey& b)
{
    if (a.text || b.text) return a.text && b.text && text::EqualsNoCase(a.text, b.text);
    return a.number == b.number;
}

// A name or type as the API passes it: an integer resource, "#123", or a text.
ResourceKey KeyOf(LPCSTR p)
{
    if (IS_INTRESOURCE(p)) return ResourceKey{static_cast<WORD>(reinterpret_cast<UINT_PTR>(p)), nullptr};
    if (p[0] == '#') {
        char* end = nullptr;
        const unsigned long n = std::strtoul(p + 1, &end, 10);
        if (end != p + 1 && *end == '\0' && n <= 0xFFFF) return ResourceKey{static_cast<WORD>(n), nullptr};
    }
    return ResourceKey{0, p};
}

// Of the resources with this type and name, the one whose language fits
// best: `wanted` first, then its primary language, then neutral, then U.S.
// English; with `anyLanguage` also whatever else there is.
const ResourceEntry* Find(const ResourceModule& m, LPCSTR type, LPCSTR name, WORD wanted, bool anyLanguage)
{
    if (!type || !name) return nullptr;
    const ResourceKey t = KeyOf(type), n = KeyOf(name);
    const ResourceEntry* best = nullptr;
    int bestRank = 100;
    for (const ResourceEntry* e : m.entries) {
        if (!SameKey(e->type, t) || !SameKey(e->name, n)) continue;
        int rank = 4;
        if (e->language == wanted) rank = 0;
        else if (PrimaryLanguage(e->language) == PrimaryLanguage(wanted) && wanted != kLangNeutral) rank = 1;
        else if (e->language == kLangNeutral) rank = 2;
        else if (e->language == kLangEnglishUs) rank = 3;
        else if (!anyLanguage) continue;
        if (rank < bestRank) {
            best = e;
            bestRank = rank;
        }
    }
    return best;
}

}  // namespace

ResourceRegistration::ResourceRegistration(const char* module, const ResourceEntry* entries, std::size_t count)
        : entries_(entries), count_(count)
{
    ResourceModule& m = TheRegistry().module(module ? module : resource_format::kProgramModule);
    for (std::size_t i = 0; i < count; ++i) {
        const ResourceEntry& e = entries[i];
        const bool known = std::any_of(m.entries.begin(), m.entries.end(), [&](const ResourceEntry* old) {
            return SameKey(old->type, e.type) && SameKey(old->name, e.name) && old->language == e.language;
        });
        if (!known && e.data) m.entries.push_back(&e);
    }
}

ResourceRegistration::~ResourceRegistration() { TheRegistry().forget(entries_, entries_ + count_); }

ResourceModule* ModuleFromHandle(HMODULE module)
{
    if (!module) return &TheRegistry().program();
    auto* m = reinterpret_cast<ResourceModule*>(module);
    return TheRegistry().contains(m) ? m : nullptr;
}

HMODULE HandleOfModule(const ResourceModule& module)
{
    return reinterpret_cast<HMODULE>(const_cast<ResourceModule*>(&module));
}

const ResourceEntry* EntryFromHandle(HRSRC res) { return res ? TheRegistry().entry(res) : nullptr; }

}  // namespace user

using user::EntryFromHandle;
using user::ModuleFromHandle;

HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type)
{
    const user::ResourceModule* m = ModuleFromHandle(module);
    if (!m) return nullptr;
    const user::ResourceEntry* e = user::Find(*m, type, name, user::kLangNeutral, true);
    return reinterpret_cast<HRSRC>(const_cast<user::ResourceEntry*>(e));
}

HRSRC FindResourceEx(HMODULE module, LPCSTR type, LPCSTR name, WORD language)
{
    const user::ResourceModule* m = ModuleFromHandle(module);
    if (!m) return nullptr;
    const user::ResourceEntry* e = user::Find(*m, type, name, language, language == user::kLangNeutral);
    return reinterpret_cast<HRSRC>(const_cast<user::ResourceEntry*>(e));
}

// A resource's memory is its registered bytes; the handle is their address,
// as on the original platform, so LockResource has nothing to do.
HGLOBAL LoadResource(HMODULE, HRSRC res)
{
    const user::ResourceEntry* e = EntryFromHandle(res);
    return e ? reinterpret_cast<HGLOBAL>(const_cast<BYTE*>(e->data)) : nullptr;
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC res)
{
    const user::ResourceEntry* e = EntryFromHandle(res);
    return e ? e->size : 0;
}

BOOL VerQueryValue(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length)
{
    if (!block || !subBlock || std::strcmp(subBlock, "\\") != 0 || !buffer || !length) return FALSE;
    // The root node: its length, the value's length, its type, the key
    // "VS_VERSION_INFO" in UTF-16, then the fixed part on a 4-byte boundary.
    constexpr std::size_t kValueAt = (6 + sizeof(u"VS_VERSION_INFO") + 3) & ~std::size_t{3};
    // The block's own length comes first and bounds what is read after it.
    const auto nodeLength = resource_format::ByteReader(block, 2).u16();
    if (!nodeLength || *nodeLength < kValueAt + sizeof(VS_FIXEDFILEINFO)) return FALSE;
    resource_format::ByteReader in(block, kValueAt);
    in.u16();
    const auto valueLength = in.u16();
    const auto type = in.u16();
    if (valueLength != sizeof(VS_FIXEDFILEINFO) || type != 0 || in.text() != "VS_VERSION_INFO") return FALSE;
    auto* fixed = static_cast<BYTE*>(const_cast<void*>(block)) + kValueAt;
    DWORD signature;
    std::memcpy(&signature, fixed, sizeof signature);
    if (signature != 0xFEEF04BD) return FALSE;
    *buffer = fixed;
    *length = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
}

HMODULE GetModuleHandle(LPCSTR name)
{
    if (!name) return user::HandleOfModule(user::TheRegistry().program());
    if (user::ResourceModule* m = user::TheRegistry().find(name)) return user::HandleOfModule(*m);
    // the program's own file name names it too
    const std::string path = modules::ProgramPath();
    const std::string base = path.substr(path.find_last_of('/') + 1);
    if (!base.empty() && text::EqualsNoCase(base, name)) return user::HandleOfModule(user::TheRegistry().program());
    return nullptr;
}

HINSTANCE GetPlatformModule() { return user::HandleOfModule(user::TheRegistry().platform()); }

// Every module is linked into the program, so each one's file is the program's.
DWORD GetModuleFileName(HMODULE module, LPSTR buf, DWORD size)
{
    if (!buf || size == 0 || !ModuleFromHandle(module)) return 0;
    const std::string path = modules::ProgramPath();
    const std::size_t n = text::CopyText(path, buf, size);
    return path.size() < size ? static_cast<DWORD>(n) : size;  // a cut path returns the buffer's size
}

// Icons from LoadIcon are shared, as on the original platform: the same name
// gives the same handle, and nobody destroys it (one that was is made again).
HICON LoadIcon(HINSTANCE inst, LPCSTR name)
{
    static std::map<std::pair<const void*, UINT_PTR>, HICON> shared;
    if (!name) return nullptr;
    const auto id = IS_INTRESOURCE(name) ? reinterpret_cast<UINT_PTR>(name) : 0;
    ICONINFO info;
    if (!inst) {
        HICON& icon = shared[{nullptr, id}];
        if (!icon || !GetIconInfo(icon, &info)) icon = user::MakeSystemIcon(id);
        if (icon) return icon;
    }
    return user::SharedProgramPicture(inst, name, true);
}
