// The embedding interface of the UI engine, as the application module exports
// it to the host: plain C, so that the host and the module need not share a
// C++ runtime. The host resolves every entry by name at run time.
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct WexaEmbedController WexaEmbedController;
typedef struct WexaEmbedEngine WexaEmbedEngine;
typedef struct WexaEmbedView WexaEmbedView;
typedef struct WexaEmbedRegistrar WexaEmbedRegistrar;

// What the engine is started from. The paths may be relative to the folder of
// the executable; the entry arguments are UTF-8 texts.
typedef struct WexaEmbedProject {
    const wchar_t* assetsPath;
    const wchar_t* icuDataPath;
    const wchar_t* applicationModulePath;
    const char* const* entryArguments;
    int entryArgumentCount;
} WexaEmbedProject;

typedef void (*WexaEmbedFrameCallback)(void* userData);

// A plug-in's registration entry.
typedef void (*WexaEmbedPluginRegister)(WexaEmbedRegistrar* registrar);

// Starts an engine for the project and a view controller of the given size
// that owns it; null when the engine cannot start.
typedef WexaEmbedController* (*WexaEmbedControllerCreate)(int width, int height,
                                                          const WexaEmbedProject* project);
// Destroys the controller and with it its engine.
typedef void (*WexaEmbedControllerDestroy)(WexaEmbedController* controller);
typedef WexaEmbedEngine* (*WexaEmbedControllerEngine)(WexaEmbedController* controller);
typedef WexaEmbedView* (*WexaEmbedControllerView)(WexaEmbedController* controller);
typedef HWND (*WexaEmbedViewWindow)(WexaEmbedView* view);
// Schedules a frame even when nothing changed.
typedef void (*WexaEmbedControllerForceRedraw)(WexaEmbedController* controller);
// Lets the controller see a top-level window message first; returns non-zero
// with *result set when it handled the message.
typedef int (*WexaEmbedControllerHandleTopLevelMessage)(WexaEmbedController* controller,
                                                        HWND window, UINT message, WPARAM wparam,
                                                        LPARAM lparam, LRESULT* result);
// The callback runs once, on the UI thread, after the next frame is drawn.
typedef void (*WexaEmbedEngineSetNextFrameCallback)(WexaEmbedEngine* engine,
                                                    WexaEmbedFrameCallback callback,
                                                    void* userData);
typedef void (*WexaEmbedEngineReloadSystemFonts)(WexaEmbedEngine* engine);
typedef WexaEmbedRegistrar* (*WexaEmbedEngineRegistrarForPlugin)(WexaEmbedEngine* engine,
                                                                 const char* pluginName);
typedef UINT (*WexaEmbedDpiForMonitor)(HMONITOR monitor);
// Called after a console was attached, so the engine's own output reaches it.
typedef void (*WexaEmbedResyncOutputStreams)(void);

// The exported names, one per entry above.
#define WEXA_EMBED_CONTROLLER_CREATE "wexa_embed_controller_create"
#define WEXA_EMBED_CONTROLLER_DESTROY "wexa_embed_controller_destroy"
#define WEXA_EMBED_CONTROLLER_ENGINE "wexa_embed_controller_engine"
#define WEXA_EMBED_CONTROLLER_VIEW "wexa_embed_controller_view"
#define WEXA_EMBED_VIEW_WINDOW "wexa_embed_view_window"
#define WEXA_EMBED_CONTROLLER_FORCE_REDRAW "wexa_embed_controller_force_redraw"
#define WEXA_EMBED_CONTROLLER_HANDLE_TOP_LEVEL_MESSAGE \
    "wexa_embed_controller_handle_top_level_message"
#define WEXA_EMBED_ENGINE_SET_NEXT_FRAME_CALLBACK "wexa_embed_engine_set_next_frame_callback"
#define WEXA_EMBED_ENGINE_RELOAD_SYSTEM_FONTS "wexa_embed_engine_reload_system_fonts"
#define WEXA_EMBED_ENGINE_REGISTRAR_FOR_PLUGIN "wexa_embed_engine_registrar_for_plugin"
#define WEXA_EMBED_DPI_FOR_MONITOR "wexa_embed_dpi_for_monitor"
#define WEXA_EMBED_RESYNC_OUTPUT_STREAMS "wexa_embed_resync_output_streams"

// The platform plug-ins the host registers, in this order: the name of the
// registrar it asks the engine for and the plug-in's registration entry.
#define WEXA_PLUGIN_CONNECTIVITY "connectivity"
#define WEXA_PLUGIN_CONNECTIVITY_REGISTER "wexa_plugin_connectivity_register"
#define WEXA_PLUGIN_SECURE_STORAGE "secure_storage"
#define WEXA_PLUGIN_SECURE_STORAGE_REGISTER "wexa_plugin_secure_storage_register"
#define WEXA_PLUGIN_PRINTING "printing"
#define WEXA_PLUGIN_PRINTING_REGISTER "wexa_plugin_printing_register"
#define WEXA_PLUGIN_SQLITE_LIBRARIES "sqlite_libraries"
#define WEXA_PLUGIN_SQLITE_LIBRARIES_REGISTER "wexa_plugin_sqlite_libraries_register"

#ifdef __cplusplus
}
#endif
