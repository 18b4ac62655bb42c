/*
 * Checks handle closing, the per-thread error code and string length against the platform's kernel
 * calls. The handle tests put Tracked objects into the shared handle table and watch a local flag
 * to learn when the table lets go of them. Because that table outlives a test, each test removes
 * what it added.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <thread>

#include "core/handle_table.h"

namespace {

using winplat::Handles;
using winplat::ObjectKind;

// An object that tells when it has been released.
class Tracked final : public winplat::Object {
  public:
    explicit Tracked(bool& released) : released_(released) {}
    ~Tracked() override { released_ = true; }

  private:
    // Refers to the test's local, which must outlive the object.
    bool& released_;
};

TEST(CloseHandleTest, ClosesFileAndThreadHandlesAndReleasesTheirObjects) {
    for (ObjectKind kind : {ObjectKind::File, ObjectKind::Thread}) {
        bool released = false;
        std::size_t before = Handles().Count(kind);
        HANDLE handle = Handles().Add(kind, std::make_shared<Tracked>(released));

        EXPECT_TRUE(CloseHandle(handle));
        EXPECT_TRUE(released);
        EXPECT_EQ(Handles().Count(kind), before);

        // Clears the code so that a stale error cannot satisfy the check below.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(CloseHandle(handle)) << "a handle closes once";
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
}

TEST(CloseHandleTest, RefusesValuesThatAreNoFileOrThreadHandle) {
    bool released = false;
    HANDLE brush = Handles().Add(ObjectKind::Brush, std::make_shared<Tracked>(released));
    for (HANDLE value : {brush, HANDLE(nullptr), INVALID_HANDLE_VALUE, HANDLE(0x7654321)}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(CloseHandle(value));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    EXPECT_FALSE(released) << "a brush is deleted with DeleteObject, not closed";
    EXPECT_NE(Handles().Find(brush, ObjectKind::Brush), nullptr);
    // Releases the object while `released` still exists, since its destructor writes there.
    Handles().Remove(brush, ObjectKind::Brush);
}

TEST(LastErrorTest, EachThreadHasItsOwn) {
    SetLastError(ERROR_ACCESS_DENIED);
    DWORD seenByOther = 0xFFFF;
    std::thread other([&] {
        DWORD start = GetLastError();
        SetLastError(ERROR_FILE_NOT_FOUND);
        // An inherited error is passed out as it is, so the check below fails and shows it.
        seenByOther = start == ERROR_SUCCESS ? GetLastError() : start;
    });
    other.join();
    EXPECT_EQ(seenByOther, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST(StringLengthTest, CountsBytesAndTakesNullAsEmpty) {
    EXPECT_EQ(lstrlenA(nullptr), 0);
    EXPECT_EQ(lstrlenA(""), 0);
    // Nine single-byte letters and three dots make 12.
    EXPECT_EQ(lstrlenA("\xCF\xEE\xE4\xEE\xE6\xE4\xE8\xF2\xE5..."), 12);
}

}  // namespace
