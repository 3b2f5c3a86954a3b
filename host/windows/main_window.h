// The application's window: hosts the engine's view and shows itself when the
// engine has drawn its first frame.
#pragma once

#include <memory>

#include "engine_project.h"
#include "view_controller.h"
#include "win32_window.h"

class MainWindow : public Win32Window {
public:
    explicit MainWindow(const EngineProject& project);
    ~MainWindow() override;

protected:
    LRESULT handleMessage(HWND window, UINT message, WPARAM wparam,
                          LPARAM lparam) noexcept override;
    bool onCreate() override;
    void onDestroy() override;

private:
    EngineProject _project;
    std::unique_ptr<ViewController> _controller;
};

// Registers the platform plug-ins on the controller's engine, in their fixed
// order; false when the module lacks a plug-in's entry or its registrar.
bool registerPlugins(ViewController& controller);
