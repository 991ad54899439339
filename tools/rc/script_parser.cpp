// The top level of a script: LANGUAGE, STRINGTABLE and "name TYPE ..."
// statements, each handed to the code for its kind of resource.
#include <map>

#include "platform/resource_format/resource_bytes.h"
#include "tools/rc/preprocessor.h"
#include "tools/rc/statements.h"
#include "tools/rc/symbol_names.h"

namespace rc {
namespace {

// The platform's numeric resource types. A group type is its image type plus 11: 1 and 12 for
// cursors, 3 and 14 for icons.
constexpr WORD kRtCursor = 1;
constexpr WORD kRtIcon = 3;
constexpr WORD kRtDialog = 5;
constexpr WORD kRtString = 6;
constexpr WORD kRtGroupCursor = 12;
constexpr WORD kRtGroupIcon = 14;
constexpr WORD kRtVersion = 16;
// Without a LANGUAGE statement resources are U.S. English, the language of
// the platform's own texts.
constexpr WORD kDefaultLanguage = 0x0409;

// The low ten bits hold the primary language, the bits above the sublanguage: 9 and 1 give (1 <<
// 10) | 9 = 0x0409.
WORD MakeLangId(std::uint32_t primary, std::uint32_t sub) { return static_cast<WORD>((sub << 10) | (primary & 0x3FF)); }

// Reads the preprocessed tokens and appends finished resources to the CompiledScript. It owns none
// of the three objects it refers to, so they must outlive it.
class ScriptParser {
public:
    ScriptParser(TokenCursor& in, Preprocessor& pre, CompiledScript& out) : in_(in), pre_(pre), out_(out) {}

    void run()
    {
        while (!in_.atEnd()) statement();
        // Strings wait until the end because several STRINGTABLE statements can fill the same
        // block of sixteen.
        flushStrings();
    }

private:
    // Resolves identifiers in expressions, through names_. Macros are already replaced by then, so
    // a name that KnownSymbol does not know is an error.
    std::uint32_t value(const Token& t) const
    {
        if (auto v = KnownSymbol(t.text)) return *v;
        throw ScriptError(t.place, "unknown identifier '" + t.text + "'");
    }

    WORD parseLanguage()
    {
        // Evaluated in its own statement because both values come from the same cursor: as two
        // arguments of one call they could be read in either order.
        const std::uint32_t primary = EvaluateExpression(in_, names_);
        in_.expect(",");
        return MakeLangId(primary, EvaluateExpression(in_, names_));
    }

    void add(WORD type, resource_format::TemplateName name, WORD language, std::vector<BYTE> data,
             const SourcePlace& place)
    {
        out_.resources.push_back(CompiledResource{resource_format::TemplateName::Number(type), std::move(name),
                                                  language, std::move(data), place});
    }

    // An identifier with a known value becomes a number, another one becomes a text name and not
    // an error, unlike in value(). Numbers keep their low 16 bits.
    resource_format::TemplateName parseName(const Token& t) const
    {
        if (t.kind == TokenKind::Number) return resource_format::TemplateName::Number(static_cast<WORD>(t.number));
        if (t.kind == TokenKind::Identifier)
            if (auto v = KnownSymbol(t.text)) return resource_format::TemplateName::Number(static_cast<WORD>(*v));
        if (t.kind == TokenKind::Identifier || t.kind == TokenKind::String)
            return resource_format::TemplateName::Text(t.text);
        throw ScriptError(t.place, "expected a resource name but found '" + t.text + "'");
    }

    void statement()
    {
        // `first` is still used after the statement's body was parsed, so the reference must stay
        // valid while the cursor moves on.
        const Token& first = in_.next("a statement");
        if (first.isKeyword("LANGUAGE")) {
            language_ = parseLanguage();
            return;
        }
        if (first.isKeyword("STRINGTABLE")) {
            stringTable();
            return;
        }
        const resource_format::TemplateName name = parseName(first);
        // Taken before the type is read, so that an unknown type is reported where it stands.
        const SourcePlace place = in_.place();
        const Token& type = in_.next("a resource type after '" + first.text + "'");
        StatementContext ctx{in_, names_, language_};
        if (type.isKeyword("DIALOGEX") || type.isKeyword("DIALOG")) {
            // Parsed in a separate statement, so that ctx.language is read after the parser has
            // had ctx in its hands; inside one call the order would be open.
            auto bytes = ParseDialog(ctx);
            add(kRtDialog, name, ctx.language, std::move(bytes), first.place);
        } else if (type.isKeyword("VERSIONINFO")) {
            auto bytes = ParseVersionInfo(ctx);
            add(kRtVersion, name, ctx.language, std::move(bytes), first.place);
        } else if (type.isKeyword("ICON")) {
            icon(name, first.place, false);
        } else if (type.isKeyword("CURSOR")) {
            icon(name, first.place, true);
        } else {
            throw ScriptError(place, "unknown resource type '" + type.text + "'");
        }
    }

    // ICON or CURSOR "file": its images, then their group.
    void icon(const resource_format::TemplateName& name, const SourcePlace& place, bool cursor)
    {
        const std::string what = cursor ? "cursor" : "icon";
        const std::string aFileName = (cursor ? "a " : "an ") + what + " file name";
        SkipMemoryOptions(in_);
        const SourcePlace filePlace = in_.place();
        const Token& file = in_.next(aFileName);
        if (file.kind != TokenKind::String) throw ScriptError(filePlace, "expected " + aFileName + " in quotes");
        // Searched for from the file in which the name was used, which may be an included one, and
        // then in the include folders.
        const auto found = pre_.openFile(file.text, filePlace.file);
        if (!found) throw ScriptError(filePlace, "cannot find " + what + " file '" + file.text + "'");
        // The image file becomes part of the files read, next to those the preprocessor opened.
        out_.filesRead.push_back(found->path);
        // Icons and cursors count separately: their images have different types, so the same id
        // can occur in both.
        WORD& nextId = cursor ? nextCursorId_ : nextIconId_;
        IconResources icon = ReadIconFile(found->content, found->path, filePlace, nextId, cursor);
        // ReadIconFile has already advanced the counter, so the first id is found by going back.
        // With the counter at 1 and three images it is now 4, and 4 - 3 = 1 gives the ids 1, 2 and
        // 3, in the order of the group's entries.
        WORD id = static_cast<WORD>(nextId - icon.images.size());
        for (auto& image : icon.images)
            add(cursor ? kRtCursor : kRtIcon, resource_format::TemplateName::Number(id++), language_, std::move(image),
                place);
        add(cursor ? kRtGroupCursor : kRtGroupIcon, name, language_, std::move(icon.group), place);
    }

    // STRINGTABLE BEGIN id, "text" ... END: sixteen strings to a block.
    void stringTable()
    {
        SkipMemoryOptions(in_);
        // A local copy: LANGUAGE inside the table holds for this table and leaves the script's
        // current language alone.
        WORD language = language_;
        if (in_.takeKeyword("LANGUAGE")) language = parseLanguage();
        if (!in_.take("{") && !in_.takeKeyword("BEGIN"))
            throw ScriptError(in_.place(), "expected BEGIN after STRINGTABLE");
        while (!in_.take("}") && !in_.takeKeyword("END")) {
            const SourcePlace place = in_.place();
            const auto id = static_cast<WORD>(EvaluateExpression(in_, names_));
            // The result is ignored, so the comma between id and text is optional.
            in_.take(",");
            const Token& text = in_.next("a string");
            if (text.kind != TokenKind::String)
                throw ScriptError(place, "expected a string for string " + std::to_string(id));
            auto& slot = strings_[{language, id}];
            if (slot.second.line != 0) throw ScriptError(place, "string " + std::to_string(id) + " is defined twice");
            slot = {text.text, place};
        }
    }

    void flushStrings()
    {
        std::map<std::pair<WORD, WORD>, std::vector<const std::pair<std::string, SourcePlace>*>> blocks;
        for (const auto& [key, text] : strings_) {
            // String 100 goes to block 100 / 16 + 1 = 7, at position 100 % 16 = 4. Block numbers
            // start at 1.
            auto& block = blocks[{key.first, static_cast<WORD>(key.second / 16 + 1)}];
            block.resize(16, nullptr);
            // Points into strings_, which must not change until the blocks are written.
            block[key.second % 16] = &text;
        }
        for (const auto& [key, block] : blocks) {
            resource_format::ByteWriter w;
            const SourcePlace* place = nullptr;
            // All sixteen positions are written, as a string is found by counting: a length in
            // UTF-16 units, then the units without a terminator. A missing string is a single zero
            // length.
            for (const auto* s : block) {
                const std::u16string text = s ? resource_format::Utf8ToUtf16(s->first) : std::u16string();
                w.u16(static_cast<WORD>(text.size()));
                for (char16_t c : text) w.u16(c);
                if (s && !place) place = &s->second;
            }
            // `place` is set here, since a block exists only if at least one string went into it;
            // it is the place of the block's lowest id.
            add(kRtString, resource_format::TemplateName::Number(key.second), key.first, w.take(), *place);
        }
    }

    TokenCursor& in_;
    Preprocessor& pre_;
    CompiledScript& out_;
    // Captures this, so it is bound to this very parser object.
    NameValue names_ = [this](const Token& t) { return value(t); };
    // Changed by a LANGUAGE statement for the statements after it.
    WORD language_ = kDefaultLanguage;
    WORD nextIconId_ = 1;
    WORD nextCursorId_ = 1;
    // Texts keyed by language and id, with the place of definition. The ordering makes blocks come
    // out by language, then by number.
    std::map<std::pair<WORD, WORD>, std::pair<std::string, SourcePlace>> strings_;
};

}  // namespace

void SkipMemoryOptions(TokenCursor& in)
{
    static constexpr const char* kOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                               "PURE",    "IMPURE",     "SHARED", "NONSHARED"};
    // One pass takes at most one word, since the || stops trying after a hit; the loop ends with a
    // pass that finds none. So the options may stand in any order and number.
    for (bool again = true; again;) {
        again = false;
        for (const char* word : kOptions) again = again || in.takeKeyword(word);
    }
}

resource_format::TemplateName ParseTextOrNumber(TokenCursor& in, const NameValue& names)
{
    // Null at the end of the input, in which case EvaluateExpression deals with the missing token.
    const Token* t = in.peek();
    if (t && t->kind == TokenKind::String) {
        std::string text = in.next("a text").text;
        return resource_format::TemplateName::Text(std::move(text));
    }
    return resource_format::TemplateName::Number(static_cast<WORD>(EvaluateExpression(in, names)));
}

SHORT ParseCoordinate(TokenCursor& in, const NameValue& names)
{
    const SourcePlace place = in.place();
    // Expressions are unsigned 32-bit values; read as signed, 0xFFFFFFFB becomes -5 and passes the
    // range check.
    const auto v = static_cast<std::int32_t>(EvaluateExpression(in, names));
    if (v < -32768 || v > 32767)
        throw ScriptError(place, "dialog coordinate " + std::to_string(v) + " is out of range");
    return static_cast<SHORT>(v);
}

CompiledScript CompileScript(const std::string& path, const std::vector<std::string>& includeDirs,
                             const std::vector<Define>& defines, const FileReader& files)
{
    // Without a reader of the caller's own, files come from the disk.
    Preprocessor pre(includeDirs, files ? files : DiskFiles());
    // An empty body is enough for #ifdef RC_INVOKED. It is set before the caller's defines, so one
    // of the same name replaces it.
    pre.define("RC_INVOKED", {});
    for (const auto& d : defines) {
        // Fresh for each define, so a comment left open in one value does not swallow the next.
        bool inComment = false;
        pre.define(d.name, LexLine(d.value, SourcePlace{"<command line>", 0}, inComment));
    }
    const std::vector<Token> tokens = pre.run(path);
    CompiledScript out;
    TokenCursor in(tokens, tokens.empty() ? SourcePlace{path, 1} : tokens.back().place);
    ScriptParser(in, pre, out).run();
    // Puts the script and its includes ahead of the icon and cursor files that the parser noted.
    std::vector<std::string> read = pre.filesRead();
    read.insert(read.end(), out.filesRead.begin(), out.filesRead.end());
    out.filesRead = std::move(read);
    return out;
}

}  // namespace rc
