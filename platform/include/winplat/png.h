// Surfaces as PNG files: to look at a screen, and for the tests' reference pictures.
#pragma once

#include <memory>

namespace winplat {

class Surface;

// Writes the device pixels of `surface` to `path` as an 8-bit RGB PNG. False if it is empty or the
// file cannot be written.
bool SaveSurfacePng(const Surface& surface, const char* path);

// Reads the PNG at `path` into a surface of scale 1, dropping any alpha channel. Null if the file
// is missing, not a PNG or damaged.
std::unique_ptr<Surface> LoadSurfacePng(const char* path);

}  // namespace winplat
