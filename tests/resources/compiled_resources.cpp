/*
 * Reads compiled resource files and the version block inside one, checking each length against the
 * data before using it. ParseResFile walks the entries in file order and copies out their type,
 * name, language and bytes. ParseVersionBlock takes the bytes of a version resource and has
 * ParseNode build a tree from them, which Child and Text then search and read. A failure gives
 * nullopt, with the reason in error.
 */
#include "compiled_resources.h"

namespace restest {
namespace {

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
std::size_t Align4(std::size_t at) {
    return (at + 3) & ~std::size_t{3};
}

// A 16-bit unit needs at most three bytes; U+0424 takes the middle branch and gives D0 A4.
void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A NUL-terminated 16-bit string at `at`, as UTF-8; `end` is set past its NUL.
bool ReadUtf16z(const Bytes& data, std::size_t at, std::size_t limit, std::string& out,
                std::size_t& end) {
    for (std::size_t p = at; p + 1 < limit; p += 2) {
        std::uint16_t c = Word(data, p);
        if (c == 0) {
            end = p + 2;
            return true;
        }
        AppendUtf8(out, c);
    }
    return false;
}

// A resource type or name: 0xFFFF followed by a number, or a string.
bool ReadId(const Bytes& data, std::size_t& at, std::size_t limit, std::uint16_t& id) {
    if (at + 4 > limit) {
        return false;
    }
    if (Word(data, at) == 0xFFFF) {
        id = Word(data, at + 2);
        at += 4;
        return true;
    }
    std::string ignored;
    // A string is skipped, not kept, and leaves the id 0.
    id = 0;
    return ReadUtf16z(data, at, limit, ignored, at);
}

// Reads the node at `at` and, by recursion, its children, each held within its parent's end.
// Padding is counted from the start of data, not of the node, so the block has to begin at a
// multiple of 4. `end` is the node's end before padding.
bool ParseNode(const Bytes& data, std::size_t at, std::size_t limit, VersionNode& node,
               std::size_t& end, std::string& error) {
    if (at + 6 > limit) {
        error = "version node header runs past its parent";
        return false;
    }
    std::uint16_t length = Word(data, at);
    std::uint16_t valueLength = Word(data, at + 2);
    node.type = Word(data, at + 4);
    end = at + length;
    // The minimum of 6 also means each child moves p forward, so the loop below ends.
    if (length < 6 || end > limit) {
        error = "version node length " + std::to_string(length) + " does not fit";
        return false;
    }
    std::size_t p = at + 6;
    if (!ReadUtf16z(data, p, end, node.key, p)) {
        error = "unterminated version key";
        return false;
    }
    p = Align4(p);
    // Nodes of type 1 count their value in 16-bit units, others in bytes: a length of 5 is 10
    // bytes in the first case.
    std::size_t valueBytes = node.type == 1 ? 2u * valueLength : valueLength;
    if (p + valueBytes > end) {
        error = "value of " + node.key + " runs past its node";
        return false;
    }
    node.value.assign(data.begin() + p, data.begin() + p + valueBytes);
    p = Align4(p + valueBytes);
    while (p < end) {
        VersionNode child;
        std::size_t childEnd = 0;
        if (!ParseNode(data, p, end, child, childEnd, error)) {
            return false;
        }
        node.children.push_back(std::move(child));
        p = Align4(childEnd);
    }
    return true;
}

}  // namespace

std::optional<std::vector<ResourceEntry>> ParseResFile(const Bytes& data, std::string& error) {
    std::vector<ResourceEntry> entries;
    std::size_t at = 0;
    while (at + 8 <= data.size()) {
        std::uint32_t dataSize = Dword(data, at);
        std::uint32_t headerSize = Dword(data, at + 4);
        std::size_t headerEnd = at + headerSize;
        // 32 is the smallest header: two 4-byte sizes, 4 bytes each for a numeric type and name,
        // and 16 fixed bytes.
        if (headerSize < 32 || headerEnd + dataSize > data.size()) {
            error = "resource entry at " + std::to_string(at) + " runs past the end";
            return std::nullopt;
        }
        ResourceEntry entry;
        std::size_t p = at + 8;
        if (!ReadId(data, p, headerEnd, entry.type) || !ReadId(data, p, headerEnd, entry.name)) {
            error = "bad resource type or name";
            return std::nullopt;
        }
        p = Align4(p);
        if (p + 16 > headerEnd) {
            error = "truncated resource header";
            return std::nullopt;
        }
        // The language follows a 4-byte data version and 2 bytes of memory flags.
        entry.language = Word(data, p + 6);
        entry.data.assign(data.begin() + headerEnd, data.begin() + headerEnd + dataSize);
        // The file starts with an empty entry that only marks the format.
        if (!(at == 0 && dataSize == 0)) {
            entries.push_back(std::move(entry));
        }
        at = Align4(headerEnd + dataSize);
    }
    return entries;
}

// Ends at the first NUL or at the end of the value, whichever comes first.
std::string VersionNode::Text() const {
    std::string out;
    for (std::size_t p = 0; p + 1 < value.size(); p += 2) {
        std::uint16_t c = Word(value, p);
        if (c == 0) {
            break;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Looks at direct children only; the pointer is good while this node lives and its children are
// unchanged.
const VersionNode* VersionNode::Child(const std::string& wanted) const {
    for (const VersionNode& child : children) {
        if (child.key == wanted) {
            return &child;
        }
    }
    return nullptr;
}

std::optional<VersionNode> ParseVersionBlock(const Bytes& data, std::string& error) {
    VersionNode root;
    std::size_t end = 0;
    if (!ParseNode(data, 0, data.size(), root, end, error)) {
        return std::nullopt;
    }
    return root;
}

}  // namespace restest
