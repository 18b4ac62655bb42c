// How many device pixels a window's logical pixel spans on its screen. The program always works in
// logical pixels; a top-level window's surface holds device pixels. A scale is held in 120ths, the
// unit in which Wayland compositors give fractional scales, so that 1.25, 1.5 or 2 are exact and
// every edge rounds the same way wherever it is mapped.
#pragma once

#include <cstdint>

#include "core/rect.h"
#include "win/types.h"

namespace winplat {

class Scale {
  public:
    static constexpr int kUnit = 120;  // the 120ths of one

    Scale() = default;
    // `units` 120ths; anything below one 120th is taken as one.
    static Scale OfUnits(int units) { return Scale(units < 1 ? 1 : units); }
    static Scale Whole(int factor) { return OfUnits(factor * kUnit); }

    int Units() const { return units_; }
    bool IsOne() const { return units_ == kUnit; }
    bool IsWhole() const { return units_ % kUnit == 0; }
    double Factor() const { return static_cast<double>(units_) / kUnit; }
    // The least whole factor that is not below the scale: 2 for 1.25, 1.5 and 2.
    int WholeAtLeast() const { return (units_ + kUnit - 1) / kUnit; }
    bool operator==(const Scale&) const = default;

    // The device position of the logical edge `edge`: edge x scale, a half rounded up. Neighbouring
    // logical pixels share their edges, so their device pixels meet with none left between.
    std::int64_t Device(std::int64_t edge) const {
        return FloorDivide(edge * units_ + kUnit / 2, kUnit);
    }
    // The logical pixel that the device pixel `pixel` belongs to: the one whose device span, from
    // Device(l) to Device(l + 1), holds it.
    std::int64_t Logical(std::int64_t pixel) const {
        return FloorDivide(pixel * kUnit + kUnit / 2 + units_ - 1, units_) - 1;
    }
    // The device rectangle of the logical rectangle `area`.
    RECT Device(const RECT& area) const {
        return Saturated(Device(area.left), Device(area.top), Device(area.right),
                         Device(area.bottom));
    }

  private:
    explicit Scale(int units) : units_(units) {}

    static std::int64_t FloorDivide(std::int64_t value, std::int64_t by) {
        const std::int64_t quotient = value / by;
        return quotient * by > value ? quotient - 1 : quotient;
    }

    int units_ = kUnit;
};

}  // namespace winplat
