/*
 * Creates the shared brushes, pens, font and bitmap on first use and hands them out in two forms:
 * as bare handles through GetStockObject, and as typed selections, handle and object together,
 * through the Default functions. Both read one table, which Build fills under the layer lock and
 * which this code does not change afterwards. Each object is registered in the handle table as it
 * is built.
 */
#include "gdi/stock_objects.h"

#include <array>

#include "win/gdi.h"

namespace winplat::gdi {
namespace {

struct StockEntry {
    HGDIOBJ handle = nullptr;
    std::shared_ptr<GdiObject> object;
};

// The numbers serve directly as indexes, so 17 as the highest gives 18 slots. Build leaves 9 to 12
// and 14 to 16 unfilled, and their handles stay null.
constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

struct StockTable {
    std::array<StockEntry, kStockCount> entries;
    StockEntry defaultBitmap;
};

StockEntry Register(ObjectKind kind, std::shared_ptr<GdiObject> object) {
    // Marked before it enters the handle table, so that a lookup by handle cannot meet it
    // unmarked.
    object->stock = true;
    HGDIOBJ handle = Handles().Add(kind, object);
    return {handle, std::move(object)};
}

StockEntry SolidBrush(std::uint32_t pixel) {
    auto brush = std::make_shared<Brush>();
    brush->pixel = pixel;
    return Register(ObjectKind::Brush, brush);
}

StockEntry NullBrush() {
    auto brush = std::make_shared<Brush>();
    brush->style = Brush::Style::Null;
    return Register(ObjectKind::Brush, brush);
}

StockEntry SolidPen(std::uint32_t pixel) {
    auto pen = std::make_shared<Pen>();
    pen->pixel = pixel;
    return Register(ObjectKind::Pen, pen);
}

StockEntry NullPen() {
    auto pen = std::make_shared<Pen>();
    pen->style = Pen::Style::Null;
    return Register(ObjectKind::Pen, pen);
}

StockTable* Build() {
    auto* table = new StockTable;
    auto& e = table->entries;
    e[WHITE_BRUSH] = SolidBrush(0xFFFFFF);
    e[LTGRAY_BRUSH] = SolidBrush(0xC0C0C0);
    e[GRAY_BRUSH] = SolidBrush(0x808080);
    e[DKGRAY_BRUSH] = SolidBrush(0x404040);
    e[BLACK_BRUSH] = SolidBrush(0x000000);
    e[NULL_BRUSH] = NullBrush();
    e[WHITE_PEN] = SolidPen(0xFFFFFF);
    e[BLACK_PEN] = SolidPen(0x000000);
    e[NULL_PEN] = NullPen();
    // One font stands for all stock fonts.
    e[SYSTEM_FONT] = Register(ObjectKind::Font, std::make_shared<Font>());
    // A copy of the entry, not a second registration: both numbers give the same handle.
    e[DEFAULT_GUI_FONT] = e[SYSTEM_FONT];
    table->defaultBitmap =
        Register(ObjectKind::Bitmap, std::make_shared<Bitmap>(std::make_shared<Surface>(1, 1, 0)));
    return table;
}

// Never destroyed, like the handle table that holds the same objects.
StockTable& Table() {
    // Taken before the static's own initialization guard, so that callers acquire the two in one
    // order. The returned reference outlives the lock because the table is never freed.
    LayerLock lock;
    static StockTable* table = Build();
    return *table;
}

// The cast is unchecked: T must be the type the entry was registered with.
template <class T>
Selection<T> SelectionOf(const StockEntry& entry) {
    return Selection<T>(entry.handle, std::static_pointer_cast<T>(entry.object));
}

}  // namespace

Selection<Brush> DefaultBrush() {
    return SelectionOf<Brush>(Table().entries[WHITE_BRUSH]);
}
Selection<Pen> DefaultPen() {
    return SelectionOf<Pen>(Table().entries[BLACK_PEN]);
}
Selection<Font> DefaultFont() {
    return SelectionOf<Font>(Table().entries[SYSTEM_FONT]);
}
Selection<Bitmap> DefaultBitmap() {
    return SelectionOf<Bitmap>(Table().defaultBitmap);
}

}  // namespace winplat::gdi

HGDIOBJ WINAPI GetStockObject(int object) {
    // Keeps the index inside the array. An unfilled number within the range, such as 9, passes
    // this test and gives null as well, from its empty entry.
    if (object < 0 || object >= winplat::gdi::kStockCount) {
        return nullptr;
    }
    return winplat::gdi::Table().entries[object].handle;
}
