// A file mapping behind a mapping handle: the open file it maps and the mapping's size. Its views
// hold it, and so the file, after its handle and the file's are closed.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "core/handle_table.h"
#include "file/file_object.h"

namespace winplat {

class FileMappingObject final : public Object {
  public:
    FileMappingObject(std::shared_ptr<FileObject> file, std::uint64_t size)
        : file_(std::move(file)), size_(size) {}

    int Descriptor() const { return file_->Descriptor(); }
    std::uint64_t Size() const { return size_; }

  private:
    const std::shared_ptr<FileObject> file_;
    const std::uint64_t size_;
};

// The mapping behind `mapping`, or null when it is not a live mapping handle.
inline std::shared_ptr<FileMappingObject> FindFileMapping(const void* mapping) {
    return Handles().Get<FileMappingObject>(mapping, ObjectKind::FileMapping);
}

}  // namespace winplat
