// The host's tests, run under Wine: tables of the text conversion, the
// command line and the DPI scaling, and runs of wexa_desk.exe with the
// stand-in application module from data/ beside it.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host_texts.h"
#include "text_conversion.h"
#include "window_scale.h"

namespace {

// --- Text conversion -------------------------------------------------------

struct Utf8Case {
    const char* what;
    std::wstring text;
    std::string utf8;
};

// Invalid UTF-16 empties the whole result: neither the valid part before a lone surrogate nor a
// replacement character is kept.
TEST(ToUtf8, ConvertsValidTextAndEmptiesInvalidText) {
    const std::wstring loneHigh(1, wchar_t(0xD83D));
    const std::wstring loneLow(1, wchar_t(0xDE00));
    // The six Arabic letters take two bytes apiece, and the pair becomes one four-byte sequence.
    // The literal before "b" is split because a \x escape would swallow the b as another hex
    // digit.
    const Utf8Case cases[] = {
        {"empty", L"", ""},
        {"ASCII", L"wexa_desk --flag", "wexa_desk --flag"},
        {"Arabic", L"\u0635\u064a\u062f\u0644\u064a\u0629",
         "\xd8\xb5\xd9\x8a\xd8\xaf\xd9\x84\xd9\x8a\xd8\xa9"},
        {"surrogate pair", L"a\U0001F600b",
         "a\xf0\x9f\x98\x80"
         "b"},
        {"lone high surrogate", L"a" + loneHigh + L"b", ""},
        {"lone low surrogate", loneLow + L"b", ""},
        {"high surrogate at the end", L"abc" + loneHigh, ""},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(toUtf8(c.text.c_str()), c.utf8) << c.what;
    }
    EXPECT_EQ(toUtf8(nullptr), "");
}

TEST(ToUtf8, TakesAtMost32767Units) {
    struct LengthCase {
        const char* what;
        std::wstring text;
        size_t bytes;
    };
    // 32766 letters plus a pair are 32768 units; the cut at 32767 keeps the high half alone, and
    // the result is empty. With 32765 letters the pair ends exactly at unit 32767 and gives 32765
    // + 4 = 32769 bytes.
    const LengthCase cases[] = {
        {"just under", std::wstring(32766, L'a'), 32766},
        {"exactly the limit", std::wstring(32767, L'a'), 32767},
        {"longer text is cut", std::wstring(40000, L'a'), 32767},
        // Two bytes a unit: the cut is counted in UTF-16 units, not bytes.
        {"Arabic over the limit", std::wstring(32800, L'\u0628'), 2 * 32767},
        // The cut falls between the halves of a pair: what is left is invalid.
        {"pair split by the cut", std::wstring(32766, L'a') + L"\U0001F600", 0},
        {"pair just inside", std::wstring(32765, L'a') + L"\U0001F600", 32765 + 4},
    };
    for (const LengthCase& c : cases) {
        const std::string utf8 = toUtf8(c.text.c_str());
        EXPECT_EQ(utf8.size(), c.bytes) << c.what;
    }
}

TEST(CommandLineArgs, AreTheArgumentsAfterTheProgramAsUtf8) {
    struct ArgumentsCase {
        std::wstring commandLine;
        std::vector<std::string> arguments;
    };
    const std::wstring loneHigh(1, wchar_t(0xD83D));
    // The program's name is dropped whether or not it is quoted, and quotes group words without
    // staying in the argument. An empty quoted argument still counts as one.
    const ArgumentsCase cases[] = {
        {L"wexa_desk.exe", {}},
        {L"\"C:\\Program Files\\Wexa\\wexa_desk.exe\"", {}},
        {L"\"C:\\Program Files\\Wexa\\wexa_desk.exe\" one \"two words\" three",
         {"one", "two words", "three"}},
        {L"wexa_desk.exe \u0631\u0628\u062d", {"\xd8\xb1\xd8\xa8\xd8\xad"}},
        {L"wexa_desk.exe \"\"", {""}},
        // An argument that is not valid UTF-16 reaches the application empty.
        {L"wexa_desk.exe before " + loneHigh + L" after", {"before", "", "after"}},
    };
    for (const ArgumentsCase& c : cases) {
        EXPECT_EQ(argumentsOfCommandLine(c.commandLine.c_str()), c.arguments);
    }
}

// --- DPI scaling -----------------------------------------------------------

TEST(ScaleToDpi, ScalesOriginAndSizeAndCutsTowardZero) {
    struct ScaleCase {
        unsigned dpi;
        int x, y, width, height;
    };
    // The scale is dpi / 96. At 120 the origin is 10 * 1.25 = 12.5, cut to 12, and the width 1280
    // * 1.25 = 1600; at 72 the origin 7.5 becomes 7. Rounding to nearest would give 13 and 8.
    const ScaleCase cases[] = {
        {96, 10, 10, 1280, 720},   {120, 12, 12, 1600, 900},  {144, 15, 15, 1920, 1080},
        {168, 17, 17, 2240, 1260}, {192, 20, 20, 2560, 1440}, {72, 7, 7, 960, 540},
    };
    for (const ScaleCase& c : cases) {
        const WindowBounds bounds = scaleToDpi({10, 10}, {1280, 720}, c.dpi);
        EXPECT_EQ(bounds.x, c.x) << c.dpi;
        EXPECT_EQ(bounds.y, c.y) << c.dpi;
        EXPECT_EQ(bounds.width, c.width) << c.dpi;
        EXPECT_EQ(bounds.height, c.height) << c.dpi;
    }
}

// --- Runs of the host ------------------------------------------------------

using namespace std::chrono_literals;

// Both names have to match the test engine's own, since the view is found and read from another
// process by them.
constexpr wchar_t kViewClass[] = L"WexaTestEngineView";
constexpr wchar_t kFramesProperty[] = L"WexaFramesDrawn";
// Wine's first window of a session may take a while on a loaded machine.
constexpr auto kWindowTimeout = 90s;
constexpr DWORD kExitTimeoutMs = 60000;

std::wstring folderOf(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L"\\/"));
}

std::wstring testFolder() {
    std::wstring path(MAX_PATH * 4, L'\0');
    // The call returns the length without the terminator, so the resize cuts the buffer down to
    // the path.
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return folderOf(path);
}

// One run of the program. The destructor ends a process that is still running, so a test that
// stops at a failed ASSERT leaves none behind.
class Host {
public:
    Host(const std::wstring& executable, const std::wstring& arguments,
         const std::wstring& workingFolder) {
        // The path is quoted because it may hold spaces. CreateProcessW may write into the command
        // line, hence a modifiable string.
        std::wstring commandLine = L"\"" + executable + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        _started = CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                  0, nullptr, workingFolder.c_str(), &startup, &_process) != 0;
    }
    ~Host() {
        if (_started) {
            // A wait of 0 ms just asks whether the process has ended. Exit code 99 is neither of
            // the codes the tests expect.
            if (WaitForSingleObject(_process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(_process.hProcess, 99);
            }
            CloseHandle(_process.hThread);
            CloseHandle(_process.hProcess);
        }
    }
    bool started() const { return _started; }

    // The process's top-level window of the host's class, shown or not.
    HWND findWindow() const {
        struct Search {
            DWORD process;
            HWND found;
        } search{_process.dwProcessId, nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t name[64] = {};
                GetClassNameW(window, name, 64);
                // The process can own other top-level windows, such as the test engine's hidden
                // holder, so the owner alone is not enough.
                if (owner == s->process && std::wstring(name) == L"" WEXA_HOST_WINDOW_CLASS) {
                    s->found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // The exit code, or -1 when the process has not ended within the time.
    long exitCode(DWORD timeoutMs) const {
        if (WaitForSingleObject(_process.hProcess, timeoutMs) != WAIT_OBJECT_0) {
            return -1;
        }
        DWORD code = 0;
        GetExitCodeProcess(_process.hProcess, &code);
        return static_cast<long>(code);
    }

private:
    bool _started = false;
    PROCESS_INFORMATION _process{};
};

std::wstring windowText(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

std::wstring className(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// A missing property reads as null and so as 0 frames.
UINT_PTR framesDrawn(HWND view) {
    return reinterpret_cast<UINT_PTR>(GetPropW(view, kFramesProperty));
}

SIZE clientSize(HWND window) {
    RECT area{};
    GetClientRect(window, &area);
    return {area.right - area.left, area.bottom - area.top};
}

// The delay of 3000 ms leaves time to look at the window while it is still hidden; the other
// arguments check quoting and non-ASCII text through to the engine.
TEST(HostRun, OpensHiddenShowsAtTheFirstFrameAndExitsWithZeroWhenClosed) {
    const std::wstring folder = testFolder();
    Host host(folder + L"\\wexa_desk.exe",
              L"--first-frame-delay=3000 \"two words\" \u0631\u0628\u062d", folder);
    ASSERT_TRUE(host.started());

    HWND window = nullptr;
    // One deadline bounds the three waits below together, not one by one.
    const auto deadline = std::chrono::steady_clock::now() + kWindowTimeout;
    while ((window = host.findWindow()) == nullptr && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_NE(window, nullptr) << "no window of the host's class";
    // The window exists from its creation on; the view is embedded just after.
    HWND view = nullptr;
    // The search covers direct children, so the view turns up only after the host has taken it
    // from the engine's holder.
    while ((view = FindWindowExW(window, nullptr, kViewClass, nullptr)) == nullptr &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_NE(view, nullptr) << "the engine's view is not embedded";
    // Before the first frame: created, hidden, nothing drawn.
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(framesDrawn(view), 0u);

    EXPECT_EQ(className(window), L"" WEXA_HOST_WINDOW_CLASS);
    EXPECT_EQ(windowText(window), L"" WEXA_HOST_TITLE);
    // At 96 DPI the window is placed at (10, 10) with an outer size of 1280 by
    // 720; the client area is what the frame leaves of it.
    RECT bounds{};
    GetWindowRect(window, &bounds);
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.top, 10);
    EXPECT_EQ(bounds.right - bounds.left, 1280);
    EXPECT_EQ(bounds.bottom - bounds.top, 720);
    RECT frame{0, 0, 0, 0};
    // Adjusting an empty rectangle gives the frame's thickness: left and top turn negative, right
    // and bottom positive, so the differences are what the frame takes from 1280 by 720.
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const SIZE client = clientSize(window);
    EXPECT_EQ(client.cx, 1280 - (frame.right - frame.left));
    EXPECT_EQ(client.cy, 720 - (frame.bottom - frame.top));
    const SIZE viewSize = clientSize(view);
    EXPECT_EQ(viewSize.cx, client.cx);
    EXPECT_EQ(viewSize.cy, client.cy);
    // The host registers the plug-ins before it embeds the view, so the list is complete once the
    // view is found. Arguments appear in command-line order, without quotes.
    EXPECT_EQ(windowText(view),
              L"plugins=connectivity,secure_storage,printing,sqlite_libraries;"
              L"args=--first-frame-delay=3000|two words|\u0631\u0628\u062d");

    while (!IsWindowVisible(window) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(IsWindowVisible(window)) << "never shown";
    // The engine counts a frame before it runs the callback that shows the window, so a visible
    // window with a count of 0 was shown some other way.
    EXPECT_GE(framesDrawn(view), 1u) << "shown before the first frame";

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(host.exitCode(kExitTimeoutMs), 0);
}

// Sets the system DPI that Wine starts new processes with, and puts the old
// value back at the end.
class SystemDpi {
public:
    explicit SystemDpi(DWORD dpi) {
        DWORD size = sizeof(_old);
        // A missing value is remembered as such, so that the destructor deletes it and does not
        // write a 0 in its place.
        _hadOld = RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_REG_DWORD, nullptr, &_old,
                               &size) == ERROR_SUCCESS;
        _set = RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_DWORD, &dpi, sizeof(dpi)) ==
               ERROR_SUCCESS;
    }
    ~SystemDpi() {
        if (_hadOld) {
            RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, REG_DWORD, &_old, sizeof(_old));
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue);
        }
    }
    bool set() const { return _set; }

private:
    static constexpr const wchar_t* kKey = L"Control Panel\\Desktop";
    static constexpr const wchar_t* kValue = L"LogPixels";
    DWORD _old = 0;
    bool _hadOld = false;
    bool _set = false;
};

TEST(HostRun, PlacesAndSizesTheWindowByTheMonitorsDpi) {
    // Physical pixels, as the host itself sees them.
    SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    struct DpiCase {
        DWORD dpi;
        RECT bounds;
    };
    // RECT holds edges, not sizes. At 144 DPI the right edge is 15 + 1920 = 1935; at 120 the
    // origin 12.5 is cut to 12 and the right edge is 1612.
    const DpiCase cases[] = {
        {144, {15, 15, 15 + 1920, 15 + 1080}},
        {120, {12, 12, 12 + 1600, 12 + 900}},
    };
    const std::wstring folder = testFolder();
    for (const DpiCase& c : cases) {
        // Declared before the host, so it is destroyed after it: the old value is not put back
        // while the process is still starting.
        SystemDpi dpi(c.dpi);
        ASSERT_TRUE(dpi.set());
        Host host(folder + L"\\wexa_desk.exe", L"", folder);
        ASSERT_TRUE(host.started());
        HWND window = nullptr;
        const auto deadline = std::chrono::steady_clock::now() + kWindowTimeout;
        while (((window = host.findWindow()) == nullptr || !IsWindowVisible(window)) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
        }
        ASSERT_NE(window, nullptr) << c.dpi;
        RECT bounds{};
        GetWindowRect(window, &bounds);
        EXPECT_EQ(bounds.left, c.bounds.left) << c.dpi;
        EXPECT_EQ(bounds.top, c.bounds.top) << c.dpi;
        EXPECT_EQ(bounds.right, c.bounds.right) << c.dpi;
        EXPECT_EQ(bounds.bottom, c.bounds.bottom) << c.dpi;
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(host.exitCode(kExitTimeoutMs), 0) << c.dpi;
    }
}

TEST(HostRun, EngineThatCannotStartExitsWithOneWithoutAMessageLoop) {
    const std::wstring folder = testFolder();
    // The test engine returns no controller, onCreate gives false and the program leaves before
    // its loop. A process that hung instead would give -1.
    Host host(folder + L"\\wexa_desk.exe", L"--fail", folder);
    ASSERT_TRUE(host.started());
    // With a message loop the hidden window would wait for ever to be closed.
    EXPECT_EQ(host.exitCode(kExitTimeoutMs), 1);
}

TEST(HostRun, MissingApplicationModuleExitsWithOne) {
    // A copy of the program with no data folder beside it, started from the
    // folder that has one: the module is looked for beside the program.
    const std::wstring folder = testFolder();
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps runs at the same time from sharing a folder.
    const std::wstring copyFolder =
        std::wstring(temp) + L"wexa_desk_alone_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(copyFolder.c_str(), nullptr);
    const std::wstring copy = copyFolder + L"\\wexa_desk.exe";
    ASSERT_TRUE(CopyFileW((folder + L"\\wexa_desk.exe").c_str(), copy.c_str(), FALSE));
    {
        // The working folder is the one with data/, so a program that looked for the module there
        // would open its window and not exit with 1. The inner scope closes the process handles
        // before the copy is deleted, since Windows does not delete the file of a running program.
        Host host(copy, L"", folder);
        ASSERT_TRUE(host.started());
        EXPECT_EQ(host.exitCode(kExitTimeoutMs), 1);
    }
    DeleteFileW(copy.c_str());
    RemoveDirectoryW(copyFolder.c_str());
}

}  // namespace
