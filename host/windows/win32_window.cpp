/*
 * Runs a top-level window whose messages are routed to a C++ object. open() registers the shared
 * window class if needed, scales the bounds and creates the window; windowProcedure() ties the
 * object to the handle during WM_NCCREATE and passes later messages to the virtual
 * handleMessage(). Closing can start from close() or from Windows through WM_DESTROY, and both
 * paths meet in close(). The object count and the registration flag are shared by all windows.
 */
#include "win32_window.h"

#include <dwmapi.h>

#include "host_texts.h"
#include "resource.h"
#include "view_controller.h"

namespace {

constexpr const wchar_t* kWindowClass = L"" WEXA_HOST_WINDOW_CLASS;
constexpr DWORD kUseImmersiveDarkMode = 20;

// Counts Win32Window objects, not open windows: an object that is closed but not destroyed keeps
// the class registered.
int liveWindows = 0;
bool classRegistered = false;

void enableNonClientDpiScaling(HWND window) {
    HMODULE user32 = LoadLibraryA(WEXA_HOST_USER32);
    if (user32 == nullptr) {
        return;
    }
    using Enable = BOOL(WINAPI*)(HWND);
    // Looked up at run time, so a system without this entry just skips the scaling instead of
    // failing to start.
    auto enable = reinterpret_cast<Enable>(
        reinterpret_cast<void*>(GetProcAddress(user32, WEXA_HOST_NON_CLIENT_DPI_SCALING)));
    if (enable != nullptr) {
        enable(window);
    }
    FreeLibrary(user32);
}

void fill(HWND child, const RECT& area) {
    MoveWindow(child, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

}  // namespace

Win32Window::Win32Window() {
    ++liveWindows;
}

Win32Window::~Win32Window() {
    // Lowered before close(), so that the last object finds zero there and gives up the class. A
    // derived part is already gone by now, so close() reaches the empty onDestroy() of this class.
    --liveWindows;
    close();
}

bool Win32Window::open(const std::wstring& title, const WindowPoint& origin,
                       const WindowSize& size) {
    // An object holds one window at a time. This also runs onDestroy() before the first window
    // exists.
    close();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!classRegistered) {
        WNDCLASSW windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = windowProcedure;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP_ICON));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kWindowClass;
        RegisterClassW(&windowClass);
        classRegistered = true;
    }
    const POINT point{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
    const unsigned dpi = engineDpiForMonitor(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
    // For example, a width of 1280 on a monitor at 144 DPI becomes 1920.
    const WindowBounds bounds = scaleToDpi(origin, size, dpi);
    HWND window =
        CreateWindowExW(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, bounds.x, bounds.y,
                        bounds.width, bounds.height, nullptr, nullptr, instance, this);
    if (window == nullptr) {
        return false;
    }
    applySystemTheme(window);
    return onCreate();
}

bool Win32Window::show() {
    // ShowWindow tells whether the window was visible before, so the first show of a hidden window
    // returns false.
    return ShowWindow(_window, SW_SHOWNORMAL);
}

void Win32Window::close() {
    // Overrides must bear repeated calls: DestroyWindow below sends WM_DESTROY, whose handler
    // calls close() again.
    onDestroy();
    if (_window != nullptr) {
        HWND window = _window;
        // Cleared first, so the nested close() finds no window to destroy a second time.
        _window = nullptr;
        DestroyWindow(window);
    }
    if (liveWindows == 0) {
        UnregisterClassW(kWindowClass, nullptr);
        classRegistered = false;
    }
}

void Win32Window::embedChild(HWND content) {
    _child = content;
    // The content becomes a child before it is placed, as MoveWindow takes a child's position
    // relative to its parent's client area.
    SetParent(content, _window);
    fill(content, clientArea());
    SetFocus(content);
}

RECT Win32Window::clientArea() {
    RECT area{};
    GetClientRect(_window, &area);
    return area;
}

void Win32Window::quitOnClose(bool quit) {
    _quitOnClose = quit;
}

bool Win32Window::onCreate() {
    return true;
}

void Win32Window::onDestroy() {}

LRESULT Win32Window::handleMessage(HWND window, UINT message, WPARAM wparam,
                                   LPARAM lparam) noexcept {
    switch (message) {
        case WM_DESTROY:
            // Windows is already destroying this window, so close() must only do the remaining
            // cleanup.
            _window = nullptr;
            close();
            if (_quitOnClose) {
                PostQuitMessage(0);
            }
            return 0;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            // Windows suggests a rectangle fitted to the new DPI. Taking it raises WM_SIZE, which
            // refits the child.
            SetWindowPos(window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_SIZE:
            if (_child != nullptr) {
                fill(_child, clientArea());
            }
            return 0;
        case WM_ACTIVATE:
            if (_child != nullptr) {
                // The frame takes no keyboard input itself, so focus is handed on to the content.
                SetFocus(_child);
            }
            return 0;
        case WM_DWMCOLORIZATIONCOLORCHANGED:
            applySystemTheme(window);
            return 0;
        default:
            // The handle the message came with: after WM_DESTROY the object
            // has forgotten its own, and WM_NCDESTROY still needs the default.
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* object = static_cast<Win32Window*>(creation->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        enableNonClientDpiScaling(window);
        // Set here because messages reach handleMessage() before CreateWindowExW has returned the
        // handle.
        object->_window = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // Null for messages sent ahead of WM_NCCREATE; those get the default handling.
    auto* object = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (object != nullptr) {
        return object->handleMessage(window, message, wparam, lparam);
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void applySystemTheme(HWND window) {
    DWORD lightTheme = 0;
    DWORD size = sizeof(lightTheme);
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, L"" WEXA_HOST_PERSONALIZE_KEY,
                                        L"" WEXA_HOST_LIGHT_THEME_VALUE, RRF_RT_REG_DWORD, nullptr,
                                        &lightTheme, &size);
    // Without a readable setting the frame keeps its present look.
    if (status != ERROR_SUCCESS) {
        return;
    }
    const BOOL dark = lightTheme == 0;
    DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
}
