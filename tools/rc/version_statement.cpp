// VERSIONINFO: the fixed part (VS_FIXEDFILEINFO) and the tree of BLOCK and
// VALUE statements, written as the original's VS_VERSIONINFO layout: every
// node is wLength, wValueLength, wType, a UTF-16 key, then its value and its
// children, each starting on a DWORD boundary.

#include "platform/resource_format/resource_bytes.h"
#include "tools/rc/statements.h"

namespace rc {
namespace {

struct VersionNode {
    std::string key;
    bool isBlock = false;
    bool isText = false;               // a text value (wType 1) or binary (wType 0)
    std::string text;                  // without its terminating NUL
    std::vector<std::uint8_t> binary;  // numbers: WORDs, or DWORDs with the L suffix
    std::vector<VersionNode> children;
};

struct FixedInfo {
    DWORD fileMS = 0, fileLS = 0, productMS = 0, productLS = 0;
    DWORD flagsMask = 0, flags = 0, os = 0, type = 0, subtype = 0;
};

void WriteNode(resource_format::ByteWriter& out, const VersionNode& node)
{
    out.alignTo4();
    const std::size_t start = out.size();
    out.u16(0);  // wLength, patched below
    if (node.isBlock) out.u16(0);
    else if (node.isText)
        out.u16(static_cast<WORD>(resource_format::Utf8ToUtf16(node.text).size() + 1));  // in WCHARs, with the NUL
    else out.u16(static_cast<WORD>(node.binary.size()));                                 // in bytes
    out.u16(node.isBlock || node.isText ? 1 : 0);
    out.text(node.key);
    out.alignTo4();
    if (node.isText) out.text(node.text);
    else out.raw(node.binary);
    for (const auto& child : node.children) WriteNode(out, child);
    out.patch16(start, static_cast<WORD>(out.size() - start));
}

class VersionParser {
public:
    explicit VersionParser(StatementContext& ctx) : ctx_(ctx), in_(ctx.in) {}

    std::vector<BYTE> run()
    {
        fixedPart();
        VersionNode root;
        root.key = "VS_VERSION_INFO";
        root.children = body();
        return write(root);
    }

private:
    std::uint32_t number() { return EvaluateExpression(in_, ctx_.names); }

    // FILEVERSION a, b, c, d: the high and low DWORDs of a four-part version.
    void version(DWORD& ms, DWORD& ls)
    {
        DWORD parts[4] = {};
        for (int i = 0; i < 4; ++i) {
            parts[i] = number() & 0xFFFF;
            if (i < 3 && !in_.take(",")) break;
        }
        ms = (parts[0] << 16) | parts[1];
        ls = (parts[2] << 16) | parts[3];
    }

    void fixedPart()
    {
        for (;;) {
            if (in_.takeKeyword("FILEVERSION")) version(fixed_.fileMS, fixed_.fileLS);
            else if (in_.takeKeyword("PRODUCTVERSION")) version(fixed_.productMS, fixed_.productLS);
            else if (in_.takeKeyword("FILEFLAGSMASK")) fixed_.flagsMask = number();
            else if (in_.takeKeyword("FILEFLAGS")) fixed_.flags = number();
            else if (in_.takeKeyword("FILEOS")) fixed_.os = number();
            else if (in_.takeKeyword("FILETYPE")) fixed_.type = number();
            else if (in_.takeKeyword("FILESUBTYPE")) fixed_.subtype = number();
            else return;
        }
    }

    // Reads the statements between BEGIN and END, or braces, and calls itself for each BLOCK, so
    // the nesting of the script becomes the nesting of the nodes.
    std::vector<VersionNode> body()
    {
        if (!in_.take("{") && !in_.takeKeyword("BEGIN"))
            throw ScriptError(in_.place(), "expected BEGIN in VERSIONINFO");
        std::vector<VersionNode> nodes;
        while (!in_.take("}") && !in_.takeKeyword("END")) {
            const SourcePlace at = in_.place();
            const Token& word = in_.next("END");
            VersionNode node;
            if (word.isKeyword("BLOCK")) {
                node.isBlock = true;
                node.key = key();
                node.children = body();
            } else if (word.isKeyword("VALUE")) {
                node.key = key();
                values(node);
            } else {
                throw ScriptError(at, "expected BLOCK or VALUE but found '" + word.text + "'");
            }
            nodes.push_back(std::move(node));
        }
        return nodes;
    }

    std::string key()
    {
        const SourcePlace at = in_.place();
        const Token& t = in_.next("a key in quotes");
        if (t.kind != TokenKind::String) throw ScriptError(at, "expected a key in quotes but found '" + t.text + "'");
        return t.text;
    }

    // VALUE "key", "text"  or  VALUE "key", n, n ...
    void values(VersionNode& node)
    {
        while (in_.take(",")) {
            const Token* t = in_.peek();
            if (t && t->kind == TokenKind::String) {
                node.isText = true;
                node.text += in_.next("a text").text;
                continue;
            }
            const bool isLong = t && t->kind == TokenKind::Number && t->isLong;
            const std::uint32_t v = number();
            node.binary.push_back(static_cast<std::uint8_t>(v));
            node.binary.push_back(static_cast<std::uint8_t>(v >> 8));
            if (isLong) {
                node.binary.push_back(static_cast<std::uint8_t>(v >> 16));
                node.binary.push_back(static_cast<std::uint8_t>(v >> 24));
            }
        }
        if (node.isText && !node.binary.empty())
            throw ScriptError(in_.place(), "VALUE \"" + node.key + "\" mixes texts and numbers");
        // Old scripts end their texts with an explicit "\0"; the NUL is written once either way.
        while (!node.text.empty() && node.text.back() == '\0') node.text.pop_back();
    }

    std::vector<BYTE> write(const VersionNode& root)
    {
        resource_format::ByteWriter fixed;
        for (DWORD v :
             {DWORD{0xFEEF04BD}, DWORD{0x00010000}, fixed_.fileMS, fixed_.fileLS, fixed_.productMS, fixed_.productLS,
              fixed_.flagsMask, fixed_.flags, fixed_.os, fixed_.type, fixed_.subtype, DWORD{0}, DWORD{0}})
            fixed.u32(v);
        VersionNode top = root;
        top.binary = fixed.bytes();
        resource_format::ByteWriter out;
        WriteNode(out, top);
        return out.take();
    }

    StatementContext& ctx_;
    TokenCursor& in_;
    FixedInfo fixed_;
};

}  // namespace

std::vector<BYTE> ParseVersionInfo(StatementContext& ctx) { return VersionParser(ctx).run(); }

}  // namespace rc
