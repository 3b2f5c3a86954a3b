// A stand-in for the application module, for running the host where the real
// module is not built: its view is a child window that paints one colour and
// reports each drawn frame. The entry arguments steer it:
//   --fail                  the engine does not start (no controller);
//   --first-frame-delay=MS  the first frame is drawn MS milliseconds after it is asked for.
// The view's window text tells the registered plug-ins and the entry
// arguments, and its property "WexaFramesDrawn" the frames drawn, so a test
// can read both from outside the process.
#include <windows.h>
// After windows.h, which it needs.
#include <shellscalingapi.h>

#include <string>
#include <vector>

#include "embedding/wexa_embedding.h"

#define WEXA_EXPORT extern "C" __declspec(dllexport)

struct WexaEmbedRegistrar {
    WexaEmbedEngine* engine;
    std::string name;
};

// Lives by value inside the controller, so its address holds until the controller is deleted. The
// view handle repeats the controller's, because plug-in registration starts from the engine and
// finds the controller through that window.
struct WexaEmbedEngine {
    std::vector<std::string> arguments;
    std::vector<std::string> plugins;
    std::vector<WexaEmbedRegistrar*> registrars;
    WexaEmbedFrameCallback nextFrame = nullptr;
    void* nextFrameData = nullptr;
    HWND view = nullptr;
};

struct WexaEmbedView {
    HWND window = nullptr;
};

struct WexaEmbedController {
    WexaEmbedEngine engine;
    WexaEmbedView view;
    HWND holder = nullptr;
    UINT firstFrameDelay = 0;
    UINT framesDrawn = 0;
};

namespace {

constexpr wchar_t kViewClass[] = L"WexaTestEngineView";
constexpr wchar_t kHolderClass[] = L"WexaTestEngineHolder";
constexpr wchar_t kFramesProperty[] = L"WexaFramesDrawn";
// SetTimer with an id already in use on the window replaces the pending timer, so several redraw
// requests before a frame collapse into one.
constexpr UINT_PTR kFrameTimer = 1;

HINSTANCE moduleInstance() {
    HMODULE module = nullptr;
    // Looks the module up by the address of this very function, which gives the DLL's instance and
    // not the executable's. The reference count stays unchanged, so there is no handle to free.
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&moduleInstance), &module);
    return module;
}

std::wstring wide(const std::string& utf8) {
    // A source length of 0 makes MultiByteToWideChar fail, so empty text returns early.
    if (utf8.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
    return text;
}

// Rebuilds the whole text from both lists, so it must run again after either changes. One plug-in
// "printing" and arguments "a" and "b c" give "plugins=printing;args=a|b c".
void describe(WexaEmbedController* controller) {
    std::string text = "plugins=";
    for (size_t i = 0; i < controller->engine.plugins.size(); ++i) {
        text += (i == 0 ? "" : ",") + controller->engine.plugins[i];
    }
    text += ";args=";
    for (size_t i = 0; i < controller->engine.arguments.size(); ++i) {
        text += (i == 0 ? "" : "|") + controller->engine.arguments[i];
    }
    SetWindowTextW(controller->view.window, wide(text).c_str());
}

void paint(HWND view, HDC context) {
    RECT area{};
    GetClientRect(view, &area);
    HBRUSH brush = CreateSolidBrush(RGB(0x1f, 0x6f, 0x5c));
    FillRect(context, &area, brush);
    DeleteObject(brush);
}

// Draws a frame, whether or not the window is visible yet, as an engine
// rendering to its own surface does, then runs the next-frame callback once.
void drawFrame(WexaEmbedController* controller) {
    HWND view = controller->view.window;
    HDC context = GetDC(view);
    paint(view, context);
    ReleaseDC(view, context);
    ++controller->framesDrawn;
    // The count is stored as the handle's value, 1 after the first frame. It is set before the
    // callback runs, so a window shown by the callback already has a frame on record.
    SetPropW(view, kFramesProperty, reinterpret_cast<HANDLE>(UINT_PTR{controller->framesDrawn}));
    WexaEmbedFrameCallback callback = controller->engine.nextFrame;
    void* data = controller->engine.nextFrameData;
    // Cleared before the call, so a callback that sets a new next-frame callback does not have it
    // wiped.
    controller->engine.nextFrame = nullptr;
    controller->engine.nextFrameData = nullptr;
    if (callback != nullptr) {
        callback(data);
    }
}

LRESULT CALLBACK viewProcedure(HWND view, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null while the window is being created and once the controller's destruction has begun, so
    // the timer case checks it first.
    auto* controller =
        reinterpret_cast<WexaEmbedController*>(GetWindowLongPtrW(view, GWLP_USERDATA));
    switch (message) {
        case WM_TIMER:
            if (wparam == kFrameTimer && controller != nullptr) {
                // A window timer repeats until killed; killing it first makes one request draw one
                // frame.
                KillTimer(view, kFrameTimer);
                drawFrame(controller);
                return 0;
            }
            break;
        case WM_PAINT: {
            PAINTSTRUCT painting;
            HDC context = BeginPaint(view, &painting);
            paint(view, context);
            EndPaint(view, &painting);
            return 0;
        }
        case WM_DESTROY:
            RemovePropW(view, kFramesProperty);
            break;
        default:
            break;
    }
    return DefWindowProcW(view, message, wparam, lparam);
}

void registerClasses() {
    static bool registered = false;
    if (registered) {
        return;
    }
    WNDCLASSW view{};
    view.lpfnWndProc = viewProcedure;
    view.hInstance = moduleInstance();
    view.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    view.lpszClassName = kViewClass;
    RegisterClassW(&view);
    WNDCLASSW holder{};
    holder.lpfnWndProc = DefWindowProcW;
    holder.hInstance = moduleInstance();
    holder.lpszClassName = kHolderClass;
    RegisterClassW(&holder);
    registered = true;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

WEXA_EXPORT WexaEmbedController* wexa_embed_controller_create(int width, int height,
                                                              const WexaEmbedProject* project) {
    auto* controller = new WexaEmbedController;
    for (int i = 0; i < project->entryArgumentCount; ++i) {
        const std::string argument = project->entryArguments[i];
        // Checked before a window exists, so the controller is all there is to undo; arguments
        // after it are not read.
        if (argument == "--fail") {
            delete controller;
            return nullptr;
        }
        const std::string delay = "--first-frame-delay=";
        if (startsWith(argument, delay)) {
            // "--first-frame-delay=3000" leaves "3000" and so 3000 ms. The argument is still added
            // to the list and appears in the view's text.
            controller->firstFrameDelay = std::stoul(argument.substr(delay.size()));
        }
        controller->engine.arguments.push_back(argument);
    }
    registerClasses();
    // The view is created inside a hidden window of the engine's own until the
    // host gives it a parent.
    controller->holder = CreateWindowExW(0, kHolderClass, L"", WS_POPUP, 0, 0, width, height,
                                         nullptr, nullptr, moduleInstance(), nullptr);
    controller->view.window =
        CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                        controller->holder, nullptr, moduleInstance(), nullptr);
    // The window procedure and registerPlugin both reach the controller through this value, so it
    // has to be set before a plug-in registers or a timer fires.
    SetWindowLongPtrW(controller->view.window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(controller));
    SetPropW(controller->view.window, kFramesProperty, nullptr);
    controller->engine.view = controller->view.window;
    describe(controller);
    return controller;
}

WEXA_EXPORT void wexa_embed_controller_destroy(WexaEmbedController* controller) {
    if (controller == nullptr) {
        return;
    }
    // The link is cut first: messages sent while the window is torn down then find no controller.
    SetWindowLongPtrW(controller->view.window, GWLP_USERDATA, 0);
    // The view may by now be a child of the host's window, where destroying the holder would not
    // reach it.
    DestroyWindow(controller->view.window);
    DestroyWindow(controller->holder);
    for (WexaEmbedRegistrar* registrar : controller->engine.registrars) {
        delete registrar;
    }
    delete controller;
}

WEXA_EXPORT WexaEmbedEngine* wexa_embed_controller_engine(WexaEmbedController* controller) {
    return &controller->engine;
}

WEXA_EXPORT WexaEmbedView* wexa_embed_controller_view(WexaEmbedController* controller) {
    // A view window that could not be created shows up here, as a null view.
    return controller->view.window != nullptr ? &controller->view : nullptr;
}

WEXA_EXPORT HWND wexa_embed_view_window(WexaEmbedView* view) {
    return view->window;
}

// Asks for a frame and returns; drawing happens when the timer message is dispatched, so a
// callback set in the meantime still catches it. With a delay of 3000 the first frame takes 3000
// ms; later ones use USER_TIMER_MINIMUM.
WEXA_EXPORT void wexa_embed_controller_force_redraw(WexaEmbedController* controller) {
    const UINT delay = controller->framesDrawn == 0 ? controller->firstFrameDelay : 0;
    SetTimer(controller->view.window, kFrameTimer,
             delay > USER_TIMER_MINIMUM ? delay : USER_TIMER_MINIMUM, nullptr);
}

WEXA_EXPORT int wexa_embed_controller_handle_top_level_message(WexaEmbedController*, HWND, UINT,
                                                               WPARAM, LPARAM, LRESULT*) {
    // Zero means not handled, so *result stays unset and the host goes on with the message itself.
    return 0;
}

WEXA_EXPORT void wexa_embed_engine_set_next_frame_callback(WexaEmbedEngine* engine,
                                                           WexaEmbedFrameCallback callback,
                                                           void* userData) {
    engine->nextFrame = callback;
    engine->nextFrameData = userData;
}

WEXA_EXPORT void wexa_embed_engine_reload_system_fonts(WexaEmbedEngine*) {}

WEXA_EXPORT WexaEmbedRegistrar* wexa_embed_engine_registrar_for_plugin(WexaEmbedEngine* engine,
                                                                       const char* pluginName) {
    // A new registrar per call, even for a repeated name. The plug-in is not listed until its
    // registration entry runs.
    auto* registrar = new WexaEmbedRegistrar{engine, pluginName};
    engine->registrars.push_back(registrar);
    return registrar;
}

WEXA_EXPORT UINT wexa_embed_dpi_for_monitor(HMONITOR monitor) {
    UINT dpiX = 96;
    UINT dpiY = 96;
    if (GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY) != S_OK) {
        return 96;
    }
    return dpiX;
}

WEXA_EXPORT void wexa_embed_resync_output_streams() {}

namespace {

// Appends the name the registrar was asked for, so the view's text shows the plug-ins in their
// order of registration.
void registerPlugin(WexaEmbedRegistrar* registrar) {
    WexaEmbedEngine* engine = registrar->engine;
    engine->plugins.push_back(registrar->name);
    auto* controller =
        reinterpret_cast<WexaEmbedController*>(GetWindowLongPtrW(engine->view, GWLP_USERDATA));
    describe(controller);
}

}  // namespace

// The four entries differ in exported name alone. What gets listed comes from the registrar, so a
// host that pairs an entry with another plug-in's registrar shows up in the text.
WEXA_EXPORT void wexa_plugin_connectivity_register(WexaEmbedRegistrar* registrar) {
    registerPlugin(registrar);
}
WEXA_EXPORT void wexa_plugin_secure_storage_register(WexaEmbedRegistrar* registrar) {
    registerPlugin(registrar);
}
WEXA_EXPORT void wexa_plugin_printing_register(WexaEmbedRegistrar* registrar) {
    registerPlugin(registrar);
}
WEXA_EXPORT void wexa_plugin_sqlite_libraries_register(WexaEmbedRegistrar* registrar) {
    registerPlugin(registrar);
}
