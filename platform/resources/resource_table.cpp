#include "resources/resource_table.h"

#include <array>
#include <map>
#include <memory>
#include <utility>

#include "core/handle_table.h"

namespace winplat {
namespace {

class Module : public Object {};

// The tables registered, in order. Registering makes no object: the generated table registers
// itself before main runs, where running out of memory could only abort the process. Constant
// initialisation makes it empty before any table registers.
struct RegisteredTable {
    const EmbeddedResource* entries;
    std::size_t count;
};
constexpr std::size_t kMostTables = 16;
std::array<RegisteredTable, kMostTables> registered{};
std::size_t registeredCount = 0;

// Never destroyed, like the handles of the icons it holds.
std::map<std::pair<ResourceType, int>, HICON>& SharedIcons() {
    static auto* icons = new std::map<std::pair<ResourceType, int>, HICON>;
    return *icons;
}

}  // namespace

bool RegisterEmbeddedResources(const EmbeddedResource* table, std::size_t count) {
    LayerLock lock;
    for (std::size_t i = 0; i < registeredCount; ++i) {
        if (registered[i].entries == table && registered[i].count == count) {
            return true;
        }
    }
    if (registeredCount == kMostTables) {
        return false;
    }
    registered[registeredCount++] = {table, count};
    return true;
}

HINSTANCE ProgramModule() {
    LayerLock lock;
    static HINSTANCE module =
        static_cast<HINSTANCE>(Handles().Add(ObjectKind::Module, std::make_shared<Module>()));
    return module;
}

namespace resources {

const EmbeddedResource* FindResource(const LayerLock&, ResourceType type, int id) {
    for (std::size_t t = registeredCount; t-- > 0;) {
        for (std::size_t i = registered[t].count; i-- > 0;) {
            const EmbeddedResource& entry = registered[t].entries[i];
            if (entry.type == type && entry.id == id) {
                return &entry;
            }
        }
    }
    return nullptr;
}

HICON& SharedIcon(const LayerLock&, ResourceType type, int id) {
    return SharedIcons()[{type, id}];
}

bool ResourceNumber(HINSTANCE instance, LPCSTR name, int& id) {
    // Resources are found by number only, never by name.
    if (instance == nullptr || instance != ProgramModule() || !IS_INTRESOURCE(name)) {
        return false;
    }
    // IS_INTRESOURCE has passed, so the pointer value is a number from 0 to 65535.
    id = static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
    return true;
}

}  // namespace resources
}  // namespace winplat
