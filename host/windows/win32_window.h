// The top-level frame window: registers its class, is created at a DPI-scaled
// place and size, keeps an embedded content window filling its client area.
#pragma once

#include <windows.h>

#include <string>

#include "window_scale.h"

class Win32Window {
public:
    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Origin and size are at 96 DPI; the window is created hidden.
    bool open(const std::wstring& title, const WindowPoint& origin, const WindowSize& size);
    bool show();
    void close();
    void embedChild(HWND content);
    RECT clientArea();
    void quitOnClose(bool quit);

protected:
    virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    virtual bool onCreate();
    virtual void onDestroy();

private:
    friend LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam) noexcept;

    bool _quitOnClose = false;
    HWND _window = nullptr;
    HWND _child = nullptr;
};

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

// A dark or light frame, as the user's app theme setting says.
void applySystemTheme(HWND window);
