// The objects behind the graphics handles, found with FindObject under the layer lock, and the
// selection that holds one in a device context: an object knows how many selections hold it,
// because a selected object must not be deleted.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "core/handle_table.h"
#include "core/surface.h"
#include "win/types.h"

namespace winplat::gdi {

template <class T>
class Selection;

class GdiObject : public Object {
  public:
    bool stock = false;

    // Whether a device context holds the object.
    bool IsSelected() const { return selections_ > 0; }

  private:
    template <class T>
    friend class Selection;

    int selections_ = 0;  // kept by the selections that hold the object, and only by them
};

class Brush : public GdiObject {
  public:
    enum class Style { Solid, Hatch, Pattern, Null };

    Style style = Style::Solid;
    std::uint32_t pixel = 0;  // the colour of a solid brush and of a hatch's lines
    int hatch = 0;
    std::shared_ptr<const Surface> pattern;  // the pattern brush's own copy of its bitmap
};

class Pen : public GdiObject {
  public:
    enum class Style { Solid, Null };

    Style style = Style::Solid;
    int width = 1;
    std::uint32_t pixel = 0;
};

// The layer has one font, the default one; the stock fonts all name it.
class Font : public GdiObject {};

class Bitmap : public GdiObject {
  public:
    explicit Bitmap(std::shared_ptr<Surface> pixels) : surface(std::move(pixels)) {}

    std::shared_ptr<Surface> surface;
};

// One object selected into a device context: its handle, handed back by the next SelectObject, and
// the object itself. The object counts itself selected for exactly as long as a Selection holds it.
template <class T>
class Selection {
  public:
    Selection() = default;
    Selection(HGDIOBJ handle, std::shared_ptr<T> object)
        : handle_(handle), object_(std::move(object)) {
        object_->selections_++;
    }
    Selection(Selection&& other) noexcept
        : handle_(std::exchange(other.handle_, nullptr)), object_(std::move(other.object_)) {}
    Selection& operator=(Selection&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, nullptr);
            object_ = std::move(other.object_);
        }
        return *this;
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() { Release(); }

    HGDIOBJ Handle() const { return handle_; }
    const std::shared_ptr<T>& Get() const { return object_; }

  private:
    void Release() {
        if (object_) {
            object_->selections_--;
        }
    }

    HGDIOBJ handle_ = nullptr;
    std::shared_ptr<T> object_;
};

}  // namespace winplat::gdi
