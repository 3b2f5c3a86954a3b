cmake_minimum_required(VERSION 3.25)
# Reads wexa_desk.exe back with the MinGW binutils: a 64-bit program of the
# GUI subsystem that imports what the host calls (and no MinGW runtime DLL, as
# it must start alone), with its icon, manifest and version resource.
function(fail what output)
    message(FATAL_ERROR "${what}\n--- read back ---\n${output}")
endfunction()

execute_process(COMMAND ${OBJDUMP} -f -p ${EXE} OUTPUT_VARIABLE headers RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${EXE}")
endif()
if(NOT headers MATCHES "file format pei-x86-64")
    fail("not a 64-bit x86 Windows program" "${headers}")
endif()
if(NOT headers MATCHES "Subsystem[ \t]+00000002[ \t]+\\(Windows GUI\\)")
    fail("not of the Windows GUI subsystem" "${headers}")
endif()

# objdump lists each DLL's imports after its "DLL Name:" line.
set(dll "")
set(imports "")
string(REPLACE "\n" ";" lines "${headers}")
foreach(line IN LISTS lines)
    if(line MATCHES "DLL Name: (.+)$")
        string(TOLOWER "${CMAKE_MATCH_1}" dll)
        list(APPEND dlls ${dll})
    elseif(dll AND line MATCHES "^[ \t]+[0-9a-f]+[ \t]+[0-9]+[ \t]+([A-Za-z_0-9]+)$")
        list(APPEND imports "${dll}:${CMAKE_MATCH_1}")
    elseif(line MATCHES "^[ \t]*$")
        set(dll "")
    endif()
endforeach()

set(allowed_dlls advapi32.dll dwmapi.dll kernel32.dll msvcrt.dll ole32.dll shell32.dll user32.dll)
foreach(name IN LISTS dlls)
    if(NOT name IN_LIST allowed_dlls)
        fail("imports an unexpected DLL: ${name}" "${headers}")
    endif()
endforeach()

set(required
    kernel32.dll:AttachConsole kernel32.dll:IsDebuggerPresent kernel32.dll:AllocConsole
    kernel32.dll:GetCommandLineW kernel32.dll:LocalFree kernel32.dll:WideCharToMultiByte
    kernel32.dll:LoadLibraryA kernel32.dll:GetProcAddress kernel32.dll:FreeLibrary
    kernel32.dll:GetModuleHandleW
    msvcrt.dll:freopen_s msvcrt.dll:_dup2
    ole32.dll:CoInitializeEx ole32.dll:CoUninitialize
    shell32.dll:CommandLineToArgvW
    advapi32.dll:RegGetValueW
    dwmapi.dll:DwmSetWindowAttribute
    user32.dll:RegisterClassW user32.dll:UnregisterClassW user32.dll:LoadIconW
    user32.dll:LoadCursorW user32.dll:CreateWindowExW user32.dll:DestroyWindow
    user32.dll:ShowWindow user32.dll:DefWindowProcW user32.dll:SetWindowLongPtrW
    user32.dll:GetWindowLongPtrW user32.dll:MonitorFromPoint user32.dll:GetClientRect
    user32.dll:SetParent user32.dll:MoveWindow user32.dll:SetFocus user32.dll:SetWindowPos
    user32.dll:GetMessageW user32.dll:TranslateMessage user32.dll:DispatchMessageW
    user32.dll:PostQuitMessage)
foreach(import IN LISTS required)
    if(NOT import IN_LIST imports)
        fail("does not import ${import}" "${headers}")
    endif()
endforeach()

# windres decompiles the resources into a script; the manifest comes back as
# quoted text with its quotes doubled.
execute_process(COMMAND ${WINDRES} -i ${EXE} -O rc OUTPUT_VARIABLE resources RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "${WINDRES} could not read the resources of ${EXE}")
endif()
string(REGEX REPLACE "\n  0x[^\n]*" "" resources "${resources}")
set(expected
    "101 14 /\\* RT_GROUP_ICON \\*/"
    "FILEVERSION 0, 2, 0, 67\n"
    "PRODUCTVERSION 0, 2, 0, 67\n"
    "VALUE \"FileDescription\", \"Dr\\. Ostrel Dizaz - WEXA Pharmacy\""
    "VALUE \"FileVersion\", \"0\\.2\\.0\\+67\""
    "VALUE \"InternalName\", \"DrOstrelPharm\""
    "VALUE \"OriginalFilename\", \"wexa_desk\\.exe\""
    "VALUE \"ProductName\", \"Dr\\. Ostrel Dizaz\""
    "VALUE \"ProductVersion\", \"0\\.2\\.0\\+67\""
    "<requestedExecutionLevel level=\"\"asInvoker\"\""
    "<dpiAwareness xmlns=\"\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\"\">PerMonitorV2</dpiAwareness>"
    "<supportedOS Id=\"\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"\"/>")
foreach(pattern IN LISTS expected)
    if(NOT resources MATCHES "${pattern}")
        fail("resources lack ${pattern}" "${resources}")
    endif()
endforeach()
