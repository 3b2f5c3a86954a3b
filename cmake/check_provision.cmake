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

# Hostile binding files give a clear line, never a crash or a hang, whether
# handed in or already standing at the binding's path.
string(REPEAT "[" 65000 open)
string(REPEAT "]" 65000 close)
set(deep_binding "{\"tenant_uuid\":${open}${close},\"tenant_key\":\"k\",\"tenant_name\":\"n\",\"home_branch\":{\"id\":\"b1\"},\"allowed_branches\":[{\"id\":\"b1\"}]}")
file(WRITE ${home}/deep.json "${deep_binding}")
run(2 --from-json ${home}/deep.json)
if(NOT last_output MATCHES "nested deeper than 64")
    message(FATAL_ERROR "unclear refusal of a deep file: ${last_output}")
endif()
set(binding_path ${home}/.local/share/WexaSoftworks/Pharmacy/installation_binding.json)
file(READ ${binding_path} usable_binding)
file(WRITE ${binding_path} "${deep_binding}")
run(3 --check)
file(WRITE ${binding_path} "${usable_binding}")
run(0 --check)

# A key or a name longer than a folder or a title can carry is refused before
# anything is written, so the installation stays as it was.
string(REPEAT "k" 300 long_key)
run(2 --tenant-key ${long_key} --tenant-name "Demo" --branch-id b1 --branch-key main
       --branch-name Main)
if(NOT last_output MATCHES "tenant key is longer than 100 characters")
    message(FATAL_ERROR "unclear refusal of a long key: ${last_output}")
endif()
string(REPEAT "n" 102400 long_name)
run(2 --tenant-key other --tenant-name ${long_name} --branch-id b1 --branch-key main
       --branch-name Main)
if(NOT last_output MATCHES "tenant name is longer than 200 characters")
    message(FATAL_ERROR "unclear refusal of a long name: ${last_output}")
endif()
file(READ ${binding_path} after_refusals)
if(NOT after_refusals STREQUAL usable_binding)
    message(FATAL_ERROR "a refused binding changed the file: ${after_refusals}")
endif()
