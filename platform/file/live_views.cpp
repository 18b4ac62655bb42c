#include "file/live_views.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <new>

#include "winplat/view_faults.h"

namespace winplat::file {
namespace {

// One entry of the table. The handler runs in the middle of any code of the faulting thread, so it
// takes no lock: it reads an entry's place and owner between two equal even readings of
// `sequence`, which the threads that change entries (under the table's mutex) make odd while they
// change them.
struct LiveView {
    std::atomic<std::uint32_t> sequence{0};
    std::atomic<std::uintptr_t> begin{0};  // 0: a free entry
    std::atomic<std::uintptr_t> end{0};
    std::atomic<pid_t> owner{0};
    std::atomic<bool> lost{false};
    std::shared_ptr<FileMappingObject> mapping;  // under the table's mutex only
};

// The views that a process maps at once; the program maps two.
constexpr std::size_t kLiveViewCount = 64;

struct LiveViewTable {
    std::mutex mutex;
    LiveView views[kLiveViewCount];
    struct sigaction previous {};
    std::uintptr_t pageSize = 0;
    bool handling = false;
};

// Never destroyed: a worker may map or fault while the process ends. Made in place, so that mapping
// a view needs no memory but the view's own.
LiveViewTable& Table() {
    alignas(LiveViewTable) static unsigned char place[sizeof(LiveViewTable)];
    static auto* table = new (place) LiveViewTable;
    return *table;
}

pid_t CurrentThread() {
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

void Publish(LiveView& view, std::uintptr_t begin, std::uintptr_t end, pid_t owner) {
    const std::uint32_t sequence = view.sequence.load(std::memory_order_relaxed);
    view.sequence.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    view.begin.store(begin, std::memory_order_relaxed);
    view.end.store(end, std::memory_order_relaxed);
    view.owner.store(owner, std::memory_order_relaxed);
    view.lost.store(false, std::memory_order_relaxed);
    view.sequence.store(sequence + 2, std::memory_order_release);
}

// The calling thread's own view that holds `address`, or null; its end, as read with its place, in
// `viewEnd`.
LiveView* OwnViewHolding(std::uintptr_t address, std::uintptr_t& viewEnd) {
    const pid_t self = CurrentThread();
    for (LiveView& view : Table().views) {
        const std::uint32_t sequence = view.sequence.load(std::memory_order_acquire);
        if ((sequence & 1) != 0) {
            continue;
        }
        const std::uintptr_t begin = view.begin.load(std::memory_order_relaxed);
        const std::uintptr_t end = view.end.load(std::memory_order_relaxed);
        const pid_t owner = view.owner.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (view.sequence.load(std::memory_order_relaxed) != sequence) {
            continue;
        }
        if (begin != 0 && owner == self && begin <= address && address < end) {
            viewEnd = end;
            return &view;
        }
    }
    return nullptr;
}

// Puts zero pages in place of the view from the page of `address` to its end and marks it. The
// mapping call is made as a system call of its own: the C library's, and a sanitizer's in its
// place, are not meant for a signal handler.
bool TakeOverFault(std::uintptr_t address) {
    std::uintptr_t end = 0;
    LiveView* view = OwnViewHolding(address, end);
    if (view == nullptr) {
        return false;
    }
    const std::uintptr_t page = address & ~(Table().pageSize - 1);
    const long replaced = ::syscall(SYS_mmap, page, end - page, PROT_READ,
                                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (replaced == -1) {
        return false;
    }
    view->lost.store(true, std::memory_order_relaxed);
    return true;
}

// A bus error that is not a fault of a live view: what the handler before would have done. The
// system's own action ends the process, so it is restored: a fault comes again as the access is
// made again, a signal sent by a process is raised again and arrives as this handler returns.
void PassOn(int signal, siginfo_t* info, void* context) {
    const struct sigaction& previous = Table().previous;
    if ((previous.sa_flags & SA_SIGINFO) != 0) {
        previous.sa_sigaction(signal, info, context);
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
        return;
    }
    const bool sent = info->si_code <= 0;
    if (sent && previous.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(SIGBUS, &standard, nullptr);
    if (sent) {
        ::raise(SIGBUS);
    }
}

void OnBusError(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    // A code above 0 is a fault of the system's; 0 and below, a signal that a process sent.
    const bool fault = info->si_code > 0;
    if (!fault || !TakeOverFault(reinterpret_cast<std::uintptr_t>(info->si_addr))) {
        PassOn(signal, info, context);
    }
    errno = savedErrno;
}

// Installs the handler once, keeping the one before it; under the table's mutex.
bool HandleBusErrors(LiveViewTable& table) {
    if (table.handling) {
        return true;
    }
    table.pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigemptyset(&action.sa_mask);
    table.handling = ::sigaction(SIGBUS, &action, &table.previous) == 0;
    return table.handling;
}

}  // namespace

bool AddLiveView(void* base, std::size_t length, std::shared_ptr<FileMappingObject> mapping) {
    LiveViewTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (!HandleBusErrors(table)) {
        return false;
    }
    for (LiveView& view : table.views) {
        if (view.begin.load(std::memory_order_relaxed) == 0) {
            const auto begin = reinterpret_cast<std::uintptr_t>(base);
            const std::uintptr_t pages = (length + table.pageSize - 1) & ~(table.pageSize - 1);
            view.mapping = std::move(mapping);
            Publish(view, begin, begin + pages, CurrentThread());
            return true;
        }
    }
    return false;
}

bool RemoveLiveView(const void* base, std::size_t& length) {
    LiveViewTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto begin = reinterpret_cast<std::uintptr_t>(base);
    for (LiveView& view : table.views) {
        if (begin != 0 && view.begin.load(std::memory_order_relaxed) == begin) {
            length = view.end.load(std::memory_order_relaxed) - begin;
            Publish(view, 0, 0, 0);
            view.mapping.reset();
            return true;
        }
    }
    return false;
}

}  // namespace winplat::file

bool winplat::ViewPagesLost(const void* base) {
    auto& table = file::Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto begin = reinterpret_cast<std::uintptr_t>(base);
    for (file::LiveView& view : table.views) {
        if (begin != 0 && view.begin.load(std::memory_order_relaxed) == begin) {
            return view.lost.load(std::memory_order_relaxed);
        }
    }
    return false;
}
