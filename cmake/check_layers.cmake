# Reads every #include "..." of src/ and fails, naming the file, when a file
# includes a folder that is not its own and not on a lower layer.
# Usage: cmake -DSOURCE_DIR=<repo> -P check_layers.cmake
set(rank_support 0)
set(rank_db 1)
set(rank_access 2)
set(rank_context 3)
set(rank_records 4)
# Domains added later take their place here, between records and ui.
set(rank_ui 7)
set(rank_screens 8)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src
     ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(failures "")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(folder STREQUAL source)
        continue()  # src/main.cpp sits above every folder
    endif()
    if(NOT DEFINED rank_${folder})
        list(APPEND failures "${source}: folder '${folder}' has no layer in cmake/check_layers.cmake")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/src/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
        string(REGEX MATCH "^[^/]+" target_folder "${target}")
        if(target_folder STREQUAL target)
            list(APPEND failures "${source}: includes \"${target}\" without its folder")
            continue()
        endif()
        if(target_folder STREQUAL folder)
            continue()
        endif()
        # Screens sit side by side; one screen family never includes another.
        if(NOT DEFINED rank_${target_folder})
            list(APPEND failures "${source}: includes \"${target}\" from an unknown folder")
        elseif(NOT rank_${target_folder} LESS rank_${folder})
            list(APPEND failures
                 "${source}: includes \"${target}\" (layer ${rank_${target_folder}}) from layer ${rank_${folder}}")
        endif()
    endforeach()
endforeach()
if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Includes against the layer order:\n${text}")
endif()
