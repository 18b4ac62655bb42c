// A compiled resource file (.res, as the resource compiler writes it) and the version block.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "resource_files.h"

namespace restest {

struct ResourceEntry {
    std::uint16_t type = 0;  // numeric types only; named ones are kept as 0
    std::uint16_t name = 0;  // numeric names only
    std::uint16_t language = 0;
    Bytes data;
};

// Every entry of a .res file; null when it is malformed.
std::optional<std::vector<ResourceEntry>> ParseResFile(const Bytes& data, std::string& error);

// One node of the version block's tree: key, value and children.
struct VersionNode {
    std::string key;         // UTF-8
    std::uint16_t type = 0;  // 1 text, 0 binary
    Bytes value;             // the raw value bytes
    std::vector<VersionNode> children;

    std::string Text() const;  // a text value as UTF-8, without its terminating NUL
    const VersionNode* Child(const std::string& key) const;
};

std::optional<VersionNode> ParseVersionBlock(const Bytes& data, std::string& error);

}  // namespace restest
