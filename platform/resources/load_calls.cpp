// LoadBitmapA, LoadIconA and LoadCursorA on the program's module, and the images behind icons.
#include <memory>
#include <vector>

#include "core/handle_table.h"
#include "core/out_of_memory.h"
#include "gdi/bitmap_store.h"
#include "resources/icon_reader.h"
#include "resources/resource_table.h"
#include "win/resources.h"
#include "winplat/icon_image.h"

using winplat::EmbeddedResource;
using winplat::Handles;
using winplat::IconImage;
using winplat::LayerLock;
using winplat::MadeOrNullWithoutMemory;
using winplat::ObjectKind;
using winplat::ResourceType;
using namespace winplat::resources;

namespace {

// What an icon or cursor handle stands for. Both fields are filled before the handle is made and
// nothing here changes them afterwards, so pointers into them can be handed out.
class IconObject : public winplat::Object {
  public:
    IconImage image;
    std::vector<IconImage> sizes;  // for the window system; empty: the image alone
};

// Makes the icon or cursor on the first successful call and hands back the stored handle from then
// on. The lock is held from the lookup to the store, so two threads cannot both make it.
// ResourceNumber takes the layer lock again through ProgramModule, so the lock has to be
// re-entrant.
HICON LoadShared(HINSTANCE instance, LPCSTR name, bool cursor) {
    return MadeOrNullWithoutMemory([&]() -> HICON {
        LayerLock lock;
        int id;
        if (!ResourceNumber(instance, name, id)) {
            return nullptr;
        }
        const ResourceType type = cursor ? ResourceType::CursorGroup : ResourceType::IconGroup;
        const EmbeddedResource* resource = FindResource(lock, type, id);
        if (resource == nullptr) {
            return nullptr;
        }
        // A reference into the map, so the assignment below fills the slot. If reading fails, the
        // slot stays null and the next call tries again.
        HICON& shared = SharedIcon(lock, type, id);
        if (shared == nullptr) {
            auto icon = std::make_shared<IconObject>();
            if (!ReadIconFile(resource->data, resource->size, cursor, icon->image)) {
                return nullptr;
            }
            if (const EmbeddedResource* sizes =
                    cursor ? nullptr : FindResource(lock, ResourceType::IconSizes, id)) {
                // The result can go unchecked: with no image read, sizes stays empty and
                // IconSizesOf falls back to the single image.
                ReadIconImages(sizes->data, sizes->size, icon->sizes);
            }
            shared = static_cast<HICON>(
                Handles().Add(cursor ? ObjectKind::Cursor : ObjectKind::Icon, icon));
        }
        return shared;
    });
}

}  // namespace

// Keeps no slot as LoadShared does: each call builds a new bitmap, because the caller releases its
// own with DeleteObject.
HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    return MadeOrNullWithoutMemory([&]() -> HBITMAP {
        LayerLock lock;
        int id;
        if (!ResourceNumber(instance, name, id)) {
            return nullptr;
        }
        const EmbeddedResource* resource = FindResource(lock, ResourceType::Bitmap, id);
        if (resource == nullptr) {
            return nullptr;
        }
        return winplat::gdi::CreateBitmapFromPackedDib(resource->data, resource->size);
    });
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    return LoadShared(instance, name, false);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    return LoadShared(instance, name, true);
}

namespace winplat {

const IconImage* IconImageOf(HICON icon) {
    LayerLock lock;
    // The lookup takes one kind at a time and an HICON may be either, so the cursor kind is tried
    // second.
    auto found = FindObject<IconObject>(lock, icon, ObjectKind::Icon);
    if (!found) {
        found = FindObject<IconObject>(lock, icon, ObjectKind::Cursor);
    }
    // The icon is never deleted (shared icons live as long as the module), so its image stays put.
    return found ? &found->image : nullptr;
}

std::vector<const IconImage*> IconSizesOf(HICON icon) {
    LayerLock lock;
    // Only the icon kind is tried, so a cursor gives an empty list.
    auto found = FindObject<IconObject>(lock, icon, ObjectKind::Icon);
    std::vector<const IconImage*> sizes;
    if (!found) {
        return sizes;
    }
    for (const IconImage& image : found->sizes) {
        sizes.push_back(&image);
    }
    if (sizes.empty()) {
        sizes.push_back(&found->image);
    }
    return sizes;
}

}  // namespace winplat
