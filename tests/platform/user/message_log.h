// What a test's window procedure saw, in order, from whichever thread.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

// A list of text lines behind one mutex, so a window procedure can add on its own thread while the
// test's thread reads or clears; readers get a copy or a bool, not a reference into the list.
class MessageLog {
  public:
    void Add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }

    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

    bool Contains(const std::string& line) const {
        std::lock_guard lock(mutex_);
        return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};
