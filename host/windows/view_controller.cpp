/*
 * Loads the application module, resolves its exported entries into a table of function pointers,
 * and drives the engine through that table. ViewController::create() gets the table from
 * loadModule(), asks the module for a controller, and wraps both; the methods then forward to the
 * table with that controller or its engine. Tables live in one map for the whole process, keyed by
 * the project's path text, so controllers and the free functions at the end share a module when
 * their paths are equal. The free functions need no controller and load the default module on
 * first use.
 */
#include "view_controller.h"

#include <map>

// A non-null library marks a table whose entries were all resolved; loadModule() sets it last and
// hands out no table without it.
struct EmbeddingModule {
    HMODULE library = nullptr;
    WexaEmbedControllerCreate controllerCreate = nullptr;
    WexaEmbedControllerDestroy controllerDestroy = nullptr;
    WexaEmbedControllerEngine controllerEngine = nullptr;
    WexaEmbedControllerView controllerView = nullptr;
    WexaEmbedViewWindow viewWindow = nullptr;
    WexaEmbedControllerForceRedraw forceRedraw = nullptr;
    WexaEmbedControllerHandleTopLevelMessage handleTopLevelMessage = nullptr;
    WexaEmbedEngineSetNextFrameCallback setNextFrameCallback = nullptr;
    WexaEmbedEngineReloadSystemFonts reloadSystemFonts = nullptr;
    WexaEmbedEngineRegistrarForPlugin registrarForPlugin = nullptr;
    WexaEmbedDpiForMonitor dpiForMonitor = nullptr;
    WexaEmbedResyncOutputStreams resyncOutputStreams = nullptr;
};

namespace {

template <typename Entry>
bool resolve(HMODULE library, const char* name, Entry& entry) {
    // The cast goes through void* because GetProcAddress returns a generic function pointer.
    // Nothing checks the signature, so Entry must match what the module exports under that name.
    entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return entry != nullptr;
}

// A relative path is taken from the executable's folder, not from the
// working directory, so the program starts the same from any shortcut.
std::wstring besideExecutable(const std::wstring& path) {
    // Both "C:\app\x.dll" and "\\server\x.dll" count as absolute and come back unchanged.
    const bool absolute =
        (path.size() >= 2 && path[1] == L':') || (!path.empty() && path[0] == L'\\');
    if (absolute) {
        return path;
    }
    std::wstring executable(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, executable.data(), static_cast<DWORD>(executable.size()));
        if (length == 0) {
            return path;
        }
        // A buffer that is too small makes the call return the full buffer size, so only a smaller
        // length means the whole path fitted. Otherwise the buffer doubles, from 260 to 520 and so
        // on, and the call is repeated.
        if (length < executable.size()) {
            executable.resize(length);
            break;
        }
        executable.resize(executable.size() * 2);
    }
    const size_t folderEnd = executable.find_last_of(L"\\/");
    if (folderEnd == std::wstring::npos) {
        return path;
    }
    // The separator is kept: "C:\Apps\host.exe" and "data\app.dll" give "C:\Apps\data\app.dll".
    return executable.substr(0, folderEnd + 1) + path;
}

// Modules stay loaded for the life of the process: the engine runs inside them.
const EmbeddingModule* loadModule(const std::wstring& path) {
    // Map nodes do not move when others are added, so the pointers handed out, which controllers
    // keep, stay valid.
    static std::map<std::wstring, EmbeddingModule> loaded;
    const auto found = loaded.find(path);
    if (found != loaded.end()) {
        return found->second.library != nullptr ? &found->second : nullptr;
    }
    // The entry is made before loading, so a failure is remembered too: later calls for this path
    // return null without trying again.
    EmbeddingModule& module = loaded[path];
    // The altered search path looks for the module's own dependencies in the module's folder, and
    // needs an absolute path to do so.
    HMODULE library =
        LoadLibraryExW(besideExecutable(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library == nullptr) {
        return nullptr;
    }
    const bool complete =
        resolve(library, WEXA_EMBED_CONTROLLER_CREATE, module.controllerCreate) &&
        resolve(library, WEXA_EMBED_CONTROLLER_DESTROY, module.controllerDestroy) &&
        resolve(library, WEXA_EMBED_CONTROLLER_ENGINE, module.controllerEngine) &&
        resolve(library, WEXA_EMBED_CONTROLLER_VIEW, module.controllerView) &&
        resolve(library, WEXA_EMBED_VIEW_WINDOW, module.viewWindow) &&
        resolve(library, WEXA_EMBED_CONTROLLER_FORCE_REDRAW, module.forceRedraw) &&
        resolve(library, WEXA_EMBED_CONTROLLER_HANDLE_TOP_LEVEL_MESSAGE,
                module.handleTopLevelMessage) &&
        resolve(library, WEXA_EMBED_ENGINE_SET_NEXT_FRAME_CALLBACK, module.setNextFrameCallback) &&
        resolve(library, WEXA_EMBED_ENGINE_RELOAD_SYSTEM_FONTS, module.reloadSystemFonts) &&
        resolve(library, WEXA_EMBED_ENGINE_REGISTRAR_FOR_PLUGIN, module.registrarForPlugin) &&
        resolve(library, WEXA_EMBED_DPI_FOR_MONITOR, module.dpiForMonitor) &&
        resolve(library, WEXA_EMBED_RESYNC_OUTPUT_STREAMS, module.resyncOutputStreams);
    if (!complete) {
        FreeLibrary(library);
        return nullptr;
    }
    module.library = library;
    return &module;
}

const EmbeddingModule* defaultModule() {
    return loadModule(EngineProject(L"" WEXA_HOST_DATA_FOLDER).applicationModulePath);
}

}  // namespace

std::unique_ptr<ViewController> ViewController::create(int width, int height,
                                                       const EngineProject& project) {
    const EmbeddingModule* module = loadModule(project.applicationModulePath);
    if (module == nullptr) {
        return nullptr;
    }
    // These pointers borrow from project.entryArguments, so the strings must stay unchanged until
    // controllerCreate returns.
    std::vector<const char*> arguments;
    for (const std::string& argument : project.entryArguments) {
        arguments.push_back(argument.c_str());
    }
    const WexaEmbedProject description{project.assetsPath.c_str(), project.icuDataPath.c_str(),
                                       project.applicationModulePath.c_str(), arguments.data(),
                                       static_cast<int>(arguments.size())};
    WexaEmbedController* controller = module->controllerCreate(width, height, &description);
    if (controller == nullptr) {
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_unique. It is reached only with a
    // non-null module and controller, so the other methods check neither.
    return std::unique_ptr<ViewController>(new ViewController(module, controller));
}

ViewController::ViewController(const EmbeddingModule* module, WexaEmbedController* controller)
    : _module(module), _controller(controller) {}

ViewController::~ViewController() {
    // Members are destroyed after this body, so _nextFrame still exists while the controller is
    // being torn down.
    _module->controllerDestroy(_controller);
}

WexaEmbedEngine* ViewController::engine() const {
    return _module->controllerEngine(_controller);
}

HWND ViewController::viewWindow() const {
    WexaEmbedView* view = _module->controllerView(_controller);
    return view != nullptr ? _module->viewWindow(view) : nullptr;
}

WexaEmbedRegistrar* ViewController::registrarForPlugin(const char* pluginName) const {
    return _module->registrarForPlugin(engine(), pluginName);
}

WexaEmbedPluginRegister ViewController::pluginEntry(const char* entryName) const {
    WexaEmbedPluginRegister entry = nullptr;
    // A missing name leaves entry null, which is the answer for the caller, so the result of
    // resolve() is not needed.
    resolve(_module->library, entryName, entry);
    return entry;
}

void ViewController::setNextFrameCallback(std::function<void()> callback) {
    // Stored before registering, so frameDrawn() finds it however soon it is called. There is one
    // slot: a callback still waiting is replaced. The engine is given this object's address, which
    // is why the object must not be copied or moved.
    _nextFrame = std::move(callback);
    _module->setNextFrameCallback(engine(), &ViewController::frameDrawn, this);
}

void ViewController::frameDrawn(void* self) {
    auto* controller = static_cast<ViewController*>(self);
    // Taken out first: the callback runs once, and may set the next one.
    std::function<void()> callback = std::move(controller->_nextFrame);
    // A moved-from std::function has no specified content, so it is emptied explicitly. This must
    // come before the call, or it would erase a callback set from inside it.
    controller->_nextFrame = nullptr;
    if (callback) {
        callback();
    }
}

void ViewController::forceRedraw() {
    _module->forceRedraw(_controller);
}

std::optional<LRESULT> ViewController::handleTopLevelMessage(HWND window, UINT message,
                                                             WPARAM wparam, LPARAM lparam) {
    // The engine's return value says whether it handled the message, and result carries the
    // answer. They are kept apart because 0 is a valid answer to a handled message.
    LRESULT result = 0;
    if (_module->handleTopLevelMessage(_controller, window, message, wparam, lparam, &result) !=
        0) {
        return result;
    }
    return std::nullopt;
}

void ViewController::reloadSystemFonts() {
    _module->reloadSystemFonts(engine());
}

unsigned engineDpiForMonitor(HMONITOR monitor) {
    const EmbeddingModule* module = defaultModule();
    return module != nullptr ? module->dpiForMonitor(monitor) : 96;
}

void resyncEngineOutputStreams() {
    if (const EmbeddingModule* module = defaultModule()) {
        module->resyncOutputStreams();
    }
}
