// What the font code asks of fontconfig. A module of the program's own
// answers (libmq_fontconfig.so, which links fontconfig), loaded at the first
// question: a start that stored answers serve (font_answer_store.h) loads
// neither fontconfig nor the XML parser it brings.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/font_families.h"
#include "platform/gdi/font_resolver.h"

namespace gdi {

// Where fontconfig read its configuration and fonts from.
struct FontconfigSources {
    std::string library;                     // fontconfig's own file
    std::vector<std::string> configuration;  // files and folders
    std::vector<std::string> fonts;          // folders, there or not
};

struct FontconfigCalls {
    // Reads fontconfig's configuration, once; false when it cannot.
    bool (*init)();
    FontconfigSources (*sources)();
    // fontconfig's own spelling of `family` when some installed font carries it; else empty.
    std::string (*installedSpelling)(const std::string& family);
    // The file that best fits a LOGFONT family, weight and slant, of those
    // not in `passOver`; an empty path when none.
    FaceFile (*match)(const std::string& family, LONG weight, bool italic, const std::vector<std::string>& passOver);
    // The first font of the fallback list for them that has `codePoint`; an empty path when none.
    FaceFile (*linked)(const std::string& family, LONG weight, bool italic, char32_t codePoint);
    // The scalable families and their styles, sorted by name.
    std::vector<FontFamily> (*families)();
};

// The module's calls, loaded at the first use; null when it cannot be loaded.
const FontconfigCalls* Fontconfig();

}  // namespace gdi
