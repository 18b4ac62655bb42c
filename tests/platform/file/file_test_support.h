// Helpers for tests that read real files: a private temporary folder, and a check run without the
// privileges of root (CI runs as root, and root reads every file whatever its mode).
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace filetest {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dublorex-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        // Others may pass through, so that an unprivileged check reaches the files in here.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all |
                                                std::filesystem::perms::group_exec |
                                                std::filesystem::perms::others_exec);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes `bytes` to the file `name` in here and gives its full path.
    std::string Write(const std::string& name, std::string_view bytes) const {
        std::string path = (path_ / name).string();
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
        return path;
    }

  private:
    std::filesystem::path path_;
};

// The exit status of a child that could not give up root.
constexpr int kCannotDropPrivileges = 77;

// Runs `check` in a child process as the user and group "nobody" (65534) when this process is root,
// else as this user; gives the child's exit status: 0 when `check` held, 1 when not.
inline int RunUnprivileged(const std::function<bool()>& check) {
    pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(kCannotDropPrivileges);
        }
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace filetest
