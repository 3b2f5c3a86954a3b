#include "main_window.h"

namespace {

struct Plugin {
    const char* name;
    const char* entry;
};

constexpr Plugin kPlugins[] = {
    {WEXA_PLUGIN_CONNECTIVITY, WEXA_PLUGIN_CONNECTIVITY_REGISTER},
    {WEXA_PLUGIN_SECURE_STORAGE, WEXA_PLUGIN_SECURE_STORAGE_REGISTER},
    {WEXA_PLUGIN_PRINTING, WEXA_PLUGIN_PRINTING_REGISTER},
    {WEXA_PLUGIN_SQLITE_LIBRARIES, WEXA_PLUGIN_SQLITE_LIBRARIES_REGISTER},
};

}  // namespace

bool registerPlugins(ViewController& controller) {
    for (const Plugin& plugin : kPlugins) {
        WexaEmbedPluginRegister entry = controller.pluginEntry(plugin.entry);
        WexaEmbedRegistrar* registrar = controller.registrarForPlugin(plugin.name);
        if (entry == nullptr || registrar == nullptr) {
            return false;
        }
        entry(registrar);
    }
    return true;
}

MainWindow::MainWindow(const EngineProject& project) : _project(project) {}

// Released by hand: the engine's view sends its parent messages while it is
// torn down, and they must find no controller rather than a half-deleted one.
MainWindow::~MainWindow() {
    _controller.reset();
}

bool MainWindow::onCreate() {
    if (!Win32Window::onCreate()) {
        return false;
    }
    const RECT frame = clientArea();
    _controller.reset();
    _controller =
        ViewController::create(frame.right - frame.left, frame.bottom - frame.top, _project);
    if (!_controller || _controller->engine() == nullptr || _controller->viewWindow() == nullptr) {
        return false;
    }
    if (!registerPlugins(*_controller)) {
        return false;
    }
    embedChild(_controller->viewWindow());
    _controller->setNextFrameCallback([this] { show(); });
    // A frame is pending even if the first one was drawn before the callback was set.
    _controller->forceRedraw();
    return true;
}

void MainWindow::onDestroy() {
    _controller.reset();
    Win32Window::onDestroy();
}

LRESULT MainWindow::handleMessage(HWND window, UINT message, WPARAM wparam,
                                  LPARAM lparam) noexcept {
    if (_controller) {
        if (const std::optional<LRESULT> result =
                _controller->handleTopLevelMessage(window, message, wparam, lparam)) {
            return *result;
        }
    }
    if (message == WM_FONTCHANGE && _controller) {
        _controller->reloadSystemFonts();
    }
    return Win32Window::handleMessage(window, message, wparam, lparam);
}
