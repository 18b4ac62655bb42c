// The Windows build reads every file through ReadFile and maps none. A view of a file would change
// what other programs may do with it while it is compared: SetEndOfFile fails with
// ERROR_USER_MAPPED_FILE on a file that has a mapped view, so a program that shortens the file
// (a log kept to a size, a download started again) would fail where the streams' full sharing
// promises it can write. And a page that cannot be read (a network drive lost, a medium pulled)
// raises EXCEPTION_IN_PAGE_ERROR in the middle of the comparison, which the documentation has
// handled by structured exception handling around every access; the toolchain of this build has
// none, and no documented call puts readable pages in place of a view under a running access. A
// read that fails only fails. So no stream has views here, and nothing is mapped.
#include "compare/file_views.h"

FileViews* OpenFileViews(HANDLE /*file*/) {
    return nullptr;
}

DWORD MapNextView(FileViews* /*views*/, const unsigned char** /*bytes*/) {
    return 0;
}

bool ViewHoldsFile(FileViews* /*views*/, DWORD /*begin*/, DWORD /*end*/) {
    return true;
}

ULONGLONG CloseFileViews(FileViews* /*views*/, DWORD /*delivered*/) {
    return 0;
}
