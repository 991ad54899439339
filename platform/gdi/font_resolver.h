// Finding installed faces through fontconfig. A face that is not installed
// is replaced through a fixed substitution list that ends in a sans face the
// project always installs. A character a face lacks is found in fontconfig's
// fallback list for that face (font linking).
#pragma once

#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace gdi {

// Starts fontconfig once for the process; true when it has read its configuration.
bool InitFontconfig();

// From here on the answers below are kept in the file at `path` and taken
// from it, in this run and later ones, while what they came from is
// unchanged (font_answer_store.h): a run then needs fontconfig only for what
// no earlier run asked. Call it before the first look-up, and before a
// second thread may change the environment. The file is read and checked
// on a thread of its own, which also starts FreeType's load, and where it
// cannot answer, fontconfig reads its configuration there too: the first
// look-up waits for them.
void UseStoredAnswers(const std::string& path);

// Waits for that thread's reading (its stamps of fontconfig's files aside):
// call it before changing the environment, which fontconfig reads.
void AwaitFontStart();

// Writes the answers not yet in the file, on a thread of its own, so that
// the caller goes on at once (a program saves once its first frame is
// drawn, and at its end).
void SaveFontAnswers();
// Waits until the answers saved are written.
void AwaitSavedFontAnswers();

// Where the program keeps its file `name` between runs: under
// $XDG_CACHE_HOME, else ~/.cache; empty when neither is known.
std::string CacheFilePath(const std::string& name);
// The stored answers' file there.
std::string StoredAnswersPath();

// The installed family that text in `face` is drawn with. A family that
// fontconfig lists resolves to itself (in fontconfig's spelling).
std::string ResolveFaceName(const std::string& face);

struct FaceFile {
    std::string path;
    int index = 0;
    std::string family;   // fontconfig's name of the file's family
    bool bold = false;    // the file's own weight is bold or heavier
    bool italic = false;  // the file's own slant is italic or oblique
};

// The file of `family` that best fits a LOGFONT weight and slant. When
// fontconfig finds nothing at all, the last resort's file where the project
// installs it; an empty path when that is missing too.
FaceFile FindFaceFile(const std::string& family, LONG weight, bool italic);

// The file FindFaceFile would give were the files in `passOver` not there
// (they cannot be drawn with); FindFaceFile gives it from now on, in this
// run and, stored, in later ones.
FaceFile FindFaceFileOtherThan(const std::string& family, LONG weight, bool italic,
                               const std::vector<std::string>& passOver);

// The first font of fontconfig's fallback list for `family` at that weight
// and slant that has a glyph for `codePoint`; an empty path when none has.
FaceFile LinkedFaceFile(const std::string& family, LONG weight, bool italic, char32_t codePoint);

}  // namespace gdi
