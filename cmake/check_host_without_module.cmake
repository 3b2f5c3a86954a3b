# The host started without its application module exits 1 with one line on
# standard error, rather than crashing or opening an empty window.
set(folder ${WORK_DIR}/host_without_module)
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
file(COPY ${HOST} DESTINATION ${folder})
get_filename_component(name ${HOST} NAME)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${folder}/${name}
    RESULT_VARIABLE code
    ERROR_VARIABLE errors)
if(NOT code EQUAL 1)
    message(FATAL_ERROR "expected exit code 1, got ${code}")
endif()
if(NOT errors MATCHES "wexa_desk: cannot load")
    message(FATAL_ERROR "expected the missing module to be named, got: ${errors}")
endif()
