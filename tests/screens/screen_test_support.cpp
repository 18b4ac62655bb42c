/*
 * Runs the program's WinMain for a test, waits for chosen points in its run and checks the
 * window's pixels against saved pictures, the tile and the program's own bitmaps. SetUp makes a
 * temporary working folder with small input files; Start or StartHeldAtCreation then creates
 * program_, which the waits and checks need. WaitFirstPaint, which WaitBar and WaitVerdict call
 * first, also fills tile_, so one of them must come before a check against the texture. A held
 * start shares creationHold between the window's thread and the test, under its mutex.
 */
#include "screen_test_support.h"

#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "core/surface.h"
#include "shell/main_window.h"
#include "shell/resource_ids.h"
#include "waiting_call.h"
#include "winplat/png.h"

namespace screentest {

namespace {

// The window's thread, held inside WM_CREATE until the test lets it go on.
struct CreationHold {
    std::mutex mutex;
    std::condition_variable changed;
    // The window's thread sets reached and the two button states; the test sets released. One
    // condition variable serves both directions, so each waiter tests its own flag.
    bool reached = false;
    bool released = false;
    bool stopEnabled = false;
    bool closeEnabled = false;
};
CreationHold creationHold;

// MainWndProc handles the message first, so the button handles are in programState when they are
// read here. Its result is returned unchanged after the hold.
LRESULT CALLBACK HoldingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = MainWndProc(window, message, wParam, lParam);
    if (message == WM_CREATE) {
        std::unique_lock lock(creationHold.mutex);
        creationHold.stopEnabled = IsEnabled(programState.stopButton);
        creationHold.closeEnabled = IsEnabled(programState.closeButton);
        creationHold.reached = true;
        creationHold.changed.notify_all();
        // Waiting gives up the mutex, so the test can read the states and call LetCreationFinish
        // meanwhile. If released is already set, this does not block.
        creationHold.changed.wait(lock, [] { return creationHold.released; });
    }
    return result;
}

std::string ReferencePath(const std::string& name) {
    return std::string(DUBLOREX_SCREEN_REFERENCES) + "/" + name + ".png";
}

}  // namespace

bool IsEnabled(HWND window) {
    return IsWindowEnabled(window) != FALSE;
}

// Takes the class name with HoldingProc before WinMain runs, so a window created under that name
// passes its messages through the hold. The name must stay equal to the one the program uses.
int WINAPI HoldingWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR tail, int show) {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = HoldingProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDR_ICON));
    windowClass.hCursor = LoadCursorA(instance, MAKEINTRESOURCEA(IDR_CURSOR));
    // A system colour given as a brush is its index plus one, so that index 0 is not taken for a
    // null brush.
    windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "DublorexAppClass";
    RegisterClassA(&windowClass);
    return WinMain(instance, previous, tail, show);
}

// False means that the timeout passed before WM_CREATE was handled; a hold already reached returns
// true at once.
bool WaitCreationHeld(winplat::headless::Milliseconds timeout) {
    std::unique_lock lock(creationHold.mutex);
    return creationHold.changed.wait_for(lock, timeout, [] { return creationHold.reached; });
}

void LetCreationFinish() {
    std::lock_guard lock(creationHold.mutex);
    creationHold.released = true;
    creationHold.changed.notify_all();
}

bool SavePicture(const Picture& picture, const std::string& path) {
    winplat::Surface surface(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        // Pixels lie row after row without padding: at width 494, row 2 starts at index 988. The
        // cast makes the product std::size_t before it can overflow an int.
        std::copy_n(&picture.pixels[std::size_t(y) * picture.width], picture.width, surface.Row(y));
    }
    return winplat::SaveSurfacePng(surface, path.c_str());
}

std::string Describe(const HandleCounts& counts) {
    return "windows " + std::to_string(counts.windows) + ", DCs " +
           std::to_string(counts.deviceContexts) + ", brushes " + std::to_string(counts.brushes) +
           ", pens " + std::to_string(counts.pens) + ", bitmaps " + std::to_string(counts.bitmaps) +
           ", fonts " + std::to_string(counts.fonts) + ", threads " +
           std::to_string(counts.threads) + ", files " + std::to_string(counts.files);
}

// Works on its own copy. Icons and cursors got from LoadIcon and LoadCursor are shared and not the
// program's to destroy, so their counts would blur a comparison.
HandleCounts WithoutSharedImages(HandleCounts counts) {
    counts.icons = 0;
    counts.cursors = 0;
    return counts;
}

namespace {

std::vector<int> DescriptorsOn(const std::string& name) {
    // The links in /proc/self/fd hold absolute paths, so a relative name must be resolved first.
    // This throws if the file does not exist.
    std::string target = std::filesystem::canonical(name).string();
    std::vector<int> descriptors;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        auto link = std::filesystem::read_symlink(entry.path(), error);
        // A descriptor can be closed by another thread between listing and reading its link; such
        // an entry is skipped instead of throwing.
        if (!error && link == target) {
            descriptors.push_back(std::stoi(entry.path().filename().string()));
        }
    }
    return descriptors;
}

}  // namespace

// Counts for the whole process, so descriptors the test itself holds on the file are included.
int OpenDescriptorsOn(const std::string& name) {
    return int(DescriptorsOn(name).size());
}

// Whether the call that the thread of `task` waits in waits for `descriptor`: a read of it, or the
// poll in which a read of the layer waits for its data (its descriptors read from this process's
// memory, where the thread's call keeps them).
static bool WaitsFor(const std::filesystem::path& task, int descriptor) {
    filetest::WaitingCall call = filetest::CallOf(task);
    if (call.number == SYS_read) {
        return call.first == unsigned(descriptor);
    }
    // For a poll, first is the address of the pollfd array and second its length. The limit of 16
    // keeps the allocation below small whatever the length says.
    if (!filetest::IsPoll(call) || call.second == 0 || call.second > 16) {
        return false;
    }
    std::vector<pollfd> waits(call.second);
    std::ifstream memory("/proc/self/mem", std::ios::binary);
    memory.seekg(std::streamoff(call.first));
    memory.read(reinterpret_cast<char*>(waits.data()),
                std::streamsize(call.second * sizeof(pollfd)));
    // The array may be gone by the time it is read. Without the stream check, entries left at zero
    // would pass for a wait on descriptor 0.
    return memory && std::any_of(waits.begin(), waits.end(),
                                 [&](const pollfd& wait) { return wait.fd == descriptor; });
}

// `own` is the test's descriptor on the same file, left out so that only other openings count. The
// answer holds for one moment, so callers repeat the call until it is true.
bool SomeThreadWaitsInARead(const std::string& name, int own) {
    for (int descriptor : DescriptorsOn(name)) {
        if (descriptor == own) {
            continue;
        }
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            if (WaitsFor(task.path(), descriptor)) {
                return true;
            }
        }
    }
    return false;
}

BitmapPixels ReadBitmap(HBITMAP bitmap, int width, int height) {
    BitmapPixels read;
    read.width = width;
    read.height = height;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            read.pixels.push_back(winplat::PixelFromColor(GetPixel(dc, x, y)));
        }
    }
    // The bitmap must leave this DC before the DC goes: a bitmap can be selected into one DC at a
    // time, and the program still uses it.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return read;
}

// Right and bottom are exclusive: {20, 100, 494, 120} covers rows 100 to 119. Only exact matches
// count, and the area is not clipped, so it must lie inside the picture.
int CountColor(const Picture& picture, RECT area, std::uint32_t color) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            count += picture.At(x, y) == color ? 1 : 0;
        }
    }
    return count;
}

void ScreenTest::SetUp() {
    char pattern[] = "/tmp/dublorex-screen-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // Command-line tails and the helpers use bare names, which resolve in this folder from here
    // on.
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    MakeFile("same1", "The same few bytes in two files.\n");
    MakeFile("same2", "The same few bytes in two files.\n");
    // As long as same1, 33 bytes, and different only in the last but one, so the lengths alone
    // cannot tell them apart.
    MakeFile("other", "The same few bytes in two files!\n");
}

void ScreenTest::TearDown() {
    // A program still running is closed from its title bar; one that is stuck is left behind.
    program_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

Program& ScreenTest::Start(const std::string& tail, double scale) {
    program_ = std::make_unique<Program>(WinMain, tail, scale);
    return *program_;
}

Program& ScreenTest::StartHeldAtCreation(const std::string& tail) {
    program_ = std::make_unique<Program>(HoldingWinMain, tail);
    // EXPECT, since ASSERT returns without a value and cannot be used in a function that returns a
    // reference.
    EXPECT_TRUE(WaitCreationHeld(winplat::headless::kPatience));
    return *program_;
}

bool ScreenTest::StopEnabledAtCreation() const {
    std::lock_guard lock(creationHold.mutex);
    return creationHold.stopEnabled;
}

bool ScreenTest::CloseEnabledAtCreation() const {
    std::lock_guard lock(creationHold.mutex);
    return creationHold.closeEnabled;
}

void ScreenTest::WaitFirstPaint() {
    ASSERT_TRUE(program_->WaitUntil([this] { return program_->Window() != nullptr; }));
    ASSERT_TRUE(program_->WaitIdle());
    tile_ = ReadBitmap(programState.tileBitmap, 32, 32);
}

void ScreenTest::WaitBar() {
    WaitFirstPaint();
    // The point lies far along the bar, so a short bar does not end the wait. Inputs without a
    // length, such as a pipe, get the full 300 from the first progress point.
    ASSERT_TRUE(program_->WaitUntil([this] { return program_->Pixel(250, 10) == kBarColour; }));
}

void ScreenTest::WaitVerdict() {
    WaitFirstPaint();
    ASSERT_TRUE(program_->WaitUntil([] { return programState.compareDone.load(); }));
    // The worker's last act is the result screen: once its thread has ended, the screen is drawn.
    ASSERT_EQ(WaitForSingleObject(programState.workerThread, 5000), WAIT_OBJECT_0);
    // Handles what the worker's drawing left for the window's thread, such as repainting the
    // buttons.
    ASSERT_TRUE(program_->WaitIdle());
}

std::unique_ptr<winplat::Surface> ScreenTest::Reference(const std::string& name) {
    return winplat::LoadSurfacePng(ReferencePath(name).c_str());
}

void ScreenTest::ExpectScreen(const std::string& name) {
    ASSERT_TRUE(program_->WaitIdle());
    std::string reference = ReferencePath(name);
    Picture shown = program_->Snapshot();
    // With this variable set, the snapshot replaces the reference and nothing is compared.
    if (std::getenv("DUBLOREX_WRITE_REFERENCES") != nullptr) {
        ASSERT_TRUE(SavePicture(shown, reference)) << reference;
        std::printf("wrote %s\n", reference.c_str());
        return;
    }
    auto expected = Reference(name);
    ASSERT_NE(expected, nullptr) << "no reference picture " << reference;
    // Equal sizes keep the loop below inside both pictures.
    ASSERT_EQ(expected->Width(), shown.width);
    ASSERT_EQ(expected->Height(), shown.height);
    int differing = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            differing += expected->Pixel(x, y) != shown.At(x, y) ? 1 : 0;
        }
    }
    if (differing != 0) {
        std::string actual = std::string(DUBLOREX_SCREEN_ACTUAL) + "/" + name + ".png";
        std::filesystem::create_directories(DUBLOREX_SCREEN_ACTUAL);
        SavePicture(shown, actual);
        ADD_FAILURE() << differing << " pixels differ from " << reference << "; shown: " << actual;
    }
}

// The tile repeats from the window's corner, not the area's: pixel (300, 343) must equal tile
// pixel (12, 23).
void ScreenTest::ExpectTexture(const Picture& picture, RECT area) const {
    int differing = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            differing += picture.At(x, y) != tile_.At(x % 32, y % 32) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels off the texture in (" << area.left << ", " << area.top
                            << ", " << area.right << ", " << area.bottom << ")";
}

void ScreenTest::ExpectSrcAnd(const Picture& picture, HBITMAP bitmap, int left, int top, int width,
                              int height) const {
    BitmapPixels source = ReadBitmap(bitmap, width, height);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The texture is taken at the window position, then ANDed with the source: white keeps
            // it, black gives black, and a component 0xD5 under 0xFC becomes 0xD4.
            std::uint32_t below = tile_.At((left + x) % 32, (top + y) % 32);
            differing += picture.At(left + x, top + y) != (below & source.At(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels off texture AND picture at (" << left << ", " << top << ")";
}

void ScreenTest::ExpectCopy(const Picture& picture, HBITMAP bitmap, int left, int top, int width,
                            int height) const {
    BitmapPixels source = ReadBitmap(bitmap, width, height);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            differing += picture.At(left + x, top + y) != source.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels off the copied picture at (" << left << ", " << top << ")";
}

void ScreenTest::ExpectHelpOrLogo(const Picture& picture, bool help) const {
    if (help) {
        EXPECT_GT(CountColor(picture, {20, 140, picture.width, 340}, kHelpColour), 200);
        ExpectCopy(picture, programState.bannerBitmap, 30, 343, 100, 30);
    } else {
        EXPECT_EQ(CountColor(picture, {0, 0, picture.width, picture.height}, kHelpColour), 0);
        ExpectSrcAnd(picture, programState.logoBitmap, 30, 200, 400, 100);
        // Without help, the banner's 100 by 30 place must show bare texture.
        ExpectTexture(picture, {30, 343, 130, 373});
    }
}

void ScreenTest::MakeFile(const std::string& name, const std::string& content) const {
    // The temporary stream closes at the end of the statement, so the content is written before
    // the program starts.
    std::ofstream(name, std::ios::binary) << content;
}

void ScreenTest::MakeFifo(const std::string& name) const {
    // Opening a pipe for reading alone blocks until it has a writer, so tests open it for both
    // before the program starts.
    ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
}

}  // namespace screentest
