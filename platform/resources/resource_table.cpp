/*
 * Keeps one process-wide map from a resource's type and number to its embedded bytes and shared
 * handle. RegisterEmbeddedResources fills it and FindResource reads it, the latter taking the
 * caller's LayerLock as proof that the lock is held.
 */
#include "resources/resource_table.h"

#include <map>
#include <utility>

#include "core/handle_table.h"

namespace winplat {
namespace {

class Module : public Object {};

// Never destroyed, like the handles of the icons it holds.
std::map<std::pair<ResourceType, int>, resources::Resource>& Table() {
    static auto* table = new std::map<std::pair<ResourceType, int>, resources::Resource>;
    return *table;
}

}  // namespace

bool RegisterEmbeddedResources(const EmbeddedResource* table, std::size_t count) {
    LayerLock lock;
    for (std::size_t i = 0; i < count; ++i) {
        // Assignment replaces an entry of the same type and number, so the last one registered
        // wins and its shared handle starts null.
        Table()[{table[i].type, table[i].id}] = resources::Resource{table[i], nullptr};
    }
    return true;
}

HINSTANCE ProgramModule() {
    LayerLock lock;
    static HINSTANCE module =
        static_cast<HINSTANCE>(Handles().Add(ObjectKind::Module, std::make_shared<Module>()));
    return module;
}

namespace resources {

Resource* FindResource(const LayerLock&, ResourceType type, int id) {
    auto it = Table().find({type, id});
    // Map nodes do not move, so the pointer survives later registrations.
    return it == Table().end() ? nullptr : &it->second;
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
