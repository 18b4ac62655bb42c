// An open file behind a file handle: the descriptor of the system underneath, closed when the last
// user of the object lets go of it (a read in progress keeps it open past CloseHandle).
#pragma once

#include <unistd.h>

#include <memory>

#include "core/handle_table.h"

namespace winplat {

class FileObject final : public Object {
  public:
    explicit FileObject(int descriptor) : descriptor_(descriptor) {}
    ~FileObject() override { ::close(descriptor_); }

    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

    int Descriptor() const { return descriptor_; }

  private:
    int descriptor_;
};

// The file behind `file`, or null when it is not a live file handle.
inline std::shared_ptr<FileObject> FindFile(const void* file) {
    return Handles().Get<FileObject>(file, ObjectKind::File);
}

}  // namespace winplat
