# wexa_provision refuses a binding that would not be usable, writes a usable
# one, and --check then reports the installation as bound.
set(home ${WORK_DIR}/provision_home)
file(REMOVE_RECURSE ${home})
file(MAKE_DIRECTORY ${home})
set(env ${CMAKE_COMMAND} -E env HOME=${home} XDG_DATA_HOME=${home}/.local/share
        XDG_CONFIG_HOME=${home}/.config QT_QPA_PLATFORM=offscreen)

function(run expected)
    execute_process(COMMAND ${env} ${PROVISION} ${ARGN}
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL expected)
        message(FATAL_ERROR "wexa_provision ${ARGN}: expected ${expected}, got ${code}\n${out}${err}")
    endif()
    set(last_output "${out}${err}" PARENT_SCOPE)
endfunction()

run(3 --check)
run(2 --tenant-key demo --tenant-name "Demo" --branch-key main)
if(NOT last_output MATCHES "home branch id is empty")
    message(FATAL_ERROR "unclear refusal: ${last_output}")
endif()
run(3 --check)
file(WRITE ${home}/bad.json "{\"tenant_key\": 1")
run(2 --from-json ${home}/bad.json)
run(0 --tenant-key "Al Shifa/2" --tenant-name "Demo" --branch-id b1 --branch-key main
       --branch-name Main --allowed-branch b2:second:Second)
if(NOT last_output MATCHES "tenants/Al_Shifa_2")
    message(FATAL_ERROR "tenant folder not reported: ${last_output}")
endif()
run(0 --check)
file(READ ${home}/.local/share/WexaSoftworks/Pharmacy/installation_binding.json binding)
if(NOT binding MATCHES "\"allowed_branches\":\\[{\"id\":\"b1\",[^}]*\"is_main\":false.*{\"id\":\"b2\"")
    message(FATAL_ERROR "unexpected binding: ${binding}")
endif()
