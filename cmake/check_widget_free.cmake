# Fails, naming the library and the symbols, when a static library that must
# stay free of Qt Widgets (every layer but ui and the screens' views) needs a
# symbol that Qt Widgets defines: the proof that the logic runs without widgets.
# Usage: cmake -DNM=<nm> -DWIDGETS_LIBRARY=<libQt6Widgets.so> -DLIBRARIES=<a|b|...>
#              -DWORK_DIR=<folder> -P check_widget_free.cmake
set(widgets_symbols ${WORK_DIR}/qt_widgets_symbols.txt)
execute_process(
    COMMAND ${NM} -D --defined-only --without-symbol-versions --format=just-symbols ${WIDGETS_LIBRARY}
    OUTPUT_FILE ${widgets_symbols}
    RESULT_VARIABLE result)
file(SIZE ${widgets_symbols} size)
if(NOT result EQUAL 0 OR size EQUAL 0)
    message(FATAL_ERROR "Could not read the symbols of ${WIDGETS_LIBRARY}")
endif()

string(REPLACE "|" ";" libraries "${LIBRARIES}")
list(LENGTH libraries count)
if(count LESS 1)
    message(FATAL_ERROR "No libraries to check")
endif()
set(failures "")
foreach(library IN LISTS libraries)
    execute_process(
        COMMAND ${NM} -u --format=just-symbols ${library}
        COMMAND sort -u
        COMMAND grep -Fx -f ${widgets_symbols}
        COMMAND c++filt
        OUTPUT_VARIABLE used
        RESULTS_VARIABLE results)
    list(GET results 0 nm_result)
    if(NOT nm_result EQUAL 0)
        list(APPEND failures "${library}: nm failed")
    elseif(used)
        get_filename_component(name ${library} NAME)
        list(APPEND failures "${name} uses Qt Widgets:\n${used}")
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}")
endif()
message(STATUS "${count} libraries without Qt Widgets")
