// A font file opened for FreeType, for all the sizes drawn from it. It is
// taken only as a regular file (regular_file.h), and only when FreeType
// reads it and its outlines are all there: a file cut short after
// fontconfig indexed it would draw nothing, where the next candidate draws.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/gdi/font_resolver.h"
#include "platform/gdi/freetype_calls.h"

namespace gdi {

class FontFile {
public:
    // The font at `file`, or null with `fault` saying what is wrong with it
    // as the end of a sentence that names the file ("is cut short: ...").
    static std::shared_ptr<FontFile> Open(const FaceFile& file, std::string& fault);

    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    FT_Face face() const { return face_; }
    // The calls that read it: a file is open only where FreeType is loaded.
    const FreeTypeCalls& ft() const { return *ft_; }

private:
    struct Library;
    FontFile() = default;

    const FreeTypeCalls* ft_ = nullptr;
    std::shared_ptr<Library> library_;
    void* bytes_ = nullptr;  // the file, mapped
    std::size_t size_ = 0;
    FT_Face face_ = nullptr;
};

}  // namespace gdi
