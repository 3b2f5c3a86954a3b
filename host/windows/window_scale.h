// Window bounds given at 96 DPI, scaled to a monitor's DPI.
#pragma once

struct WindowPoint {
    unsigned x;
    unsigned y;
};

struct WindowSize {
    unsigned width;
    unsigned height;
};

struct WindowBounds {
    int x;
    int y;
    int width;
    int height;
};

// Each product is cut toward zero, as the window is placed in whole pixels.
inline WindowBounds scaleToDpi(const WindowPoint& origin, const WindowSize& size, unsigned dpi) {
    const double scale = static_cast<double>(dpi) / 96.0;
    return {static_cast<int>(origin.x * scale), static_cast<int>(origin.y * scale),
            static_cast<int>(size.width * scale), static_cast<int>(size.height * scale)};
}
