# The application module maps none of the libraries its loaded modules carry
# (Qt Network, libzip, pugixml, libcrypto, Qt Print Support): a start would
# pay for them before the sign-in is painted. Each module names the library
# it exists for.
function(needed_libraries file out)
    execute_process(COMMAND ${READELF} -d ${file} OUTPUT_VARIABLE dynamic RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "${READELF} -d ${file} failed")
    endif()
    string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
    set(${out} "${needed}" PARENT_SCOPE)
endfunction()

needed_libraries(${APP} app_needed)
foreach(library libQt6Network libzip libpugixml libcrypto libQt6PrintSupport)
    if(app_needed MATCHES "\\[${library}\\.")
        message(FATAL_ERROR "${APP} needs ${library} at start: ${app_needed}")
    endif()
endforeach()
foreach(pair "${CRYPTO}=libcrypto" "${NETWORK}=libQt6Network" "${WORKBOOK}=libzip"
             "${PRINTING}=libQt6PrintSupport")
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 module)
    list(GET pair 1 library)
    needed_libraries(${module} module_needed)
    if(NOT module_needed MATCHES "\\[${library}\\.")
        message(FATAL_ERROR "${module} does not carry ${library}: ${module_needed}")
    endif()
endforeach()
