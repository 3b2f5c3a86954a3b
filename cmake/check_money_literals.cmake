cmake_minimum_required(VERSION 3.25)
# Money is compared and rounded only in src/support/money.h/.cpp. Fails,
# naming the file and line, when code anywhere else in src/ or tools/ writes a
# money or quantity tolerance as a number, in any spelling: a cent or one and
# a half (0.01, .010, 0.015), anything below a cent written as a decimal
# (0.005, .0001, 0.00001f), or any negative power of ten (1e-5, 1E-7, 1.0e-9).
# Comments are not read.
# Usage: cmake -DSOURCE_DIR=<repo> -P check_money_literals.cmake
set(tolerance "(^|[^0-9A-Za-z_.])(0?\\.00[0-9]*[1-9][0-9]*|0?\\.01[05]?0*|[0-9.]*[0-9][eE]-[0-9]+)([^0-9]|$)")
# Figures that are not money: a suggestion's confidence score, and the
# owners' share percentages with their own limit.
set(not_money
    src/invoicing/local_medicine_ai_service.cpp
    src/ledger/partner_service.cpp)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp)
set(failures "")
set(count 0)
foreach(source IN LISTS sources)
    if(source MATCHES "^src/support/money\\.(h|cpp)$" OR source IN_LIST not_money)
        continue()
    endif()
    math(EXPR count "${count} + 1")
    file(STRINGS ${SOURCE_DIR}/${source} candidates REGEX "${tolerance}")
    foreach(line IN LISTS candidates)
        string(REGEX REPLACE "//.*$" "" code "${line}")
        if(code MATCHES "${tolerance}")
            string(STRIP "${line}" line)
            list(APPEND failures "${source}: ${line}")
        endif()
    endforeach()
endforeach()
if(count LESS 100)
    message(FATAL_ERROR "Only ${count} sources found under '${SOURCE_DIR}'")
endif()
if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Money tolerance written outside support/money (use its helpers):\n${text}")
endif()
message(STATUS "${count} sources without a money tolerance literal")
