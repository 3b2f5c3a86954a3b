// The host's side of the engine's embedding interface: the application module
// is loaded from the project and its entries resolved by name.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "embedding/wexa_embedding.h"
#include "engine_project.h"

struct EmbeddingModule;

// A view controller and the engine it owns; destroying it releases both.
class ViewController {
public:
    // None when the application module cannot be loaded or the engine does not start.
    static std::unique_ptr<ViewController> create(int width, int height,
                                                  const EngineProject& project);
    ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    WexaEmbedEngine* engine() const;
    // The native window of the controller's view; none without a view.
    HWND viewWindow() const;
    WexaEmbedRegistrar* registrarForPlugin(const char* pluginName) const;
    // A plug-in's registration entry; none when the module has no such entry.
    WexaEmbedPluginRegister pluginEntry(const char* entryName) const;
    void setNextFrameCallback(std::function<void()> callback);
    void forceRedraw();
    std::optional<LRESULT> handleTopLevelMessage(HWND window, UINT message, WPARAM wparam,
                                                 LPARAM lparam);
    void reloadSystemFonts();

private:
    ViewController(const EmbeddingModule* module, WexaEmbedController* controller);
    static void frameDrawn(void* self);

    const EmbeddingModule* _module;
    WexaEmbedController* _controller;
    std::function<void()> _nextFrame;
};

// The engine's DPI of a monitor; 96 when the application module cannot be loaded.
unsigned engineDpiForMonitor(HMONITOR monitor);

// Has the engine resynchronise its output streams, if its module can be loaded.
void resyncEngineOutputStreams();
