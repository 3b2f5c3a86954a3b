# Reads every #include of src/ and fails, naming the file, when a file
#  - includes a folder that is not its own and not on a lower layer
#    (the ranks are those of layer_ranks.cmake, which the build links by),
#  - includes, inside a screen family split by area, an area beside or above
#    its own (the areas' ranks are in layer_ranks.cmake too),
#  - includes a header of src/ with angle brackets, or
#  - includes a Qt Widgets header without being built into a Widgets library
#    (ui/ and the screens' views) or sitting above every layer (src/main.cpp).
# Usage: cmake -DSOURCE_DIR=<repo> -DWIDGETS_HEADERS_DIR=<Qt's QtWidgets include folder>
#              -DWIDGET_SOURCES_FILE=<list written by src/CMakeLists.txt> -P check_layers.cmake
include(${CMAKE_CURRENT_LIST_DIR}/layer_ranks.cmake)

# Every header name Qt Widgets installs (QLabel, qlabel.h, QtWidgets, ...).
file(GLOB widgets_headers RELATIVE ${WIDGETS_HEADERS_DIR} ${WIDGETS_HEADERS_DIR}/*)
if(NOT widgets_headers)
    message(FATAL_ERROR "No Qt Widgets headers in '${WIDGETS_HEADERS_DIR}'")
endif()
foreach(header IN LISTS widgets_headers)
    set(widgets_header_${header} TRUE)
endforeach()

# The sources of the Widgets libraries, each with the header of the same name.
file(STRINGS ${WIDGET_SOURCES_FILE} widget_sources)
foreach(source IN LISTS widget_sources)
    set(widgets_allowed_${source} TRUE)
    string(REGEX REPLACE "\\.cpp$" ".h" header "${source}")
    set(widgets_allowed_${header} TRUE)
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src
     ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(failures "")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    # Each screen family is a folder of its own on the screens' layer.
    string(REGEX MATCH "^screens/[^/]+" family "${source}")
    # A family split by area has a rank for its own folder (the page composing
    # the areas) and for each sub-folder.
    string(REGEX MATCH "^screens/[^/]+/[^/]+/" area "${source}")
    string(REGEX REPLACE "/$" "" area "${area}")
    if(NOT area)
        set(area "${family}")
    endif()
    if(family AND DEFINED WEXA_RANK_${family} AND NOT DEFINED WEXA_RANK_${area})
        list(APPEND failures "${source}: area '${area}' has no layer in cmake/layer_ranks.cmake")
        continue()
    endif()
    set(top_level FALSE)
    if(folder STREQUAL source)
        set(top_level TRUE)  # src/main.cpp and the composition sit above every folder
    elseif(NOT DEFINED WEXA_RANK_${folder})
        list(APPEND failures "${source}: folder '${folder}' has no layer in cmake/layer_ranks.cmake")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/src/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" target "${line}")
        string(REGEX MATCH "^[^/]+" target_folder "${target}")
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<")
            if((NOT target_folder STREQUAL target AND DEFINED WEXA_RANK_${target_folder})
               OR EXISTS ${SOURCE_DIR}/src/${target})
                list(APPEND failures "${source}: includes <${target}> of src/ with angle brackets")
            elseif(DEFINED widgets_header_${target_folder}
                   AND NOT top_level AND NOT folder STREQUAL "ui"
                   AND NOT widgets_allowed_${source})
                list(APPEND failures "${source}: includes Qt Widgets <${target}> outside ui/ and the views")
            endif()
            continue()
        endif()
        if(top_level)
            continue()
        endif()
        string(REGEX MATCH "^screens/[^/]+" target_family "${target}")
        if(family AND target_family AND NOT family STREQUAL target_family)
            list(APPEND failures "${source}: includes \"${target}\" of another screen family")
            continue()
        endif()
        if(family AND family STREQUAL target_family AND DEFINED WEXA_RANK_${family})
            string(REGEX MATCH "^screens/[^/]+/[^/]+/" target_area "${target}")
            string(REGEX REPLACE "/$" "" target_area "${target_area}")
            if(NOT target_area)
                set(target_area "${family}")
            endif()
            if(NOT DEFINED WEXA_RANK_${target_area})
                list(APPEND failures "${source}: includes \"${target}\" from an area with no layer")
            elseif(NOT target_area STREQUAL area AND NOT WEXA_RANK_${target_area} LESS WEXA_RANK_${area})
                list(APPEND failures "${source}: includes \"${target}\" of ${target_area}, not below ${area}")
            endif()
            continue()
        endif()
        if(target_folder STREQUAL target)
            list(APPEND failures "${source}: includes \"${target}\" without its folder")
            continue()
        endif()
        if(target_folder STREQUAL folder)
            continue()
        endif()
        if(NOT DEFINED WEXA_RANK_${target_folder})
            list(APPEND failures "${source}: includes \"${target}\" from an unknown folder")
        elseif(NOT WEXA_RANK_${target_folder} LESS WEXA_RANK_${folder})
            list(APPEND failures
                 "${source}: includes \"${target}\" (layer ${WEXA_RANK_${target_folder}}) from layer ${WEXA_RANK_${folder}}")
        endif()
    endforeach()
endforeach()
if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Includes against the layer order:\n${text}")
endif()
