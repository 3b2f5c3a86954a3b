cmake_minimum_required(VERSION 3.25)
# Rules of the source tree that the compiler does not enforce. Fails, naming
# the file and line, when code breaks the rule picked by RULE. Comments are
# not read.
#   row_selection  No call of QTableView::selectRow in src/: right to left it
#                  looks for the row's first cell by its place on screen and
#                  selects nothing (ui/table_rows' selectTableRow is the way).
#   logging        No bare qDebug/qInfo/qWarning/qCritical in src/: every line
#                  of the log goes through a category of support/logging, so
#                  a log can be filtered by what wrote it.
#   user_failures  In src/screens and src/ui, a failure's what() and an
#                  AppError's message() only go to the log: the text a person
#                  reads comes from userText, which never carries SQL or a
#                  message meant for developers.
#   text_names     A text has one name: no alias in a texts header gives a
#                  text another name (a re-export keeps the name), and a
#                  column title's name starts with kColumn.
# Usage: cmake -DSOURCE_DIR=<repo> -DRULE=<rule> -P check_source_rules.cmake

# The file's text without comments; newlines are kept so positions still give
# line numbers. A piece of code travels in a CMake list, so semicolons become
# a control character (put back in the report) and square brackets parentheses.
string(ASCII 1 semicolon)
function(read_code path out)
    file(READ ${path} text)
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(REPLACE ";" "${semicolon}" text "${text}")
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The line of `text` on which `piece` first appears.
function(line_of text piece out)
    string(FIND "${text}" "${piece}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks count)
    math(EXPR line "${count} + 1")
    set(${out} ${line} PARENT_SCOPE)
endfunction()

# Appends "file:line: code" to `failures` for every line of code matching `pattern`.
function(find_lines source text pattern)
    string(REGEX MATCHALL "[^\n]*(${pattern})[^\n]*" hits "${text}")
    foreach(hit IN LISTS hits)
        line_of("${text}" "${hit}" line)
        string(STRIP "${hit}" hit)
        list(APPEND failures "${source}:${line}: ${hit}")
    endforeach()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(log_call "qC?(Debug|Info|Warning|Critical)\\(")

# Appends every statement that reads a failure's own text for anything but a
# log line: what(), and message() of a caught failure or of one cast to an
# error class.
function(find_failure_texts source text)
    # A literal's own semicolons and braces would cut a statement short.
    string(REGEX REPLACE "\"([^\"\\\n]|\\\\.)*\"" "\"\"" text "${text}")
    string(REGEX REPLACE "'([^'\\\n]|\\\\.)*'" "''" text "${text}")
    set(names "")
    string(REGEX MATCHALL "catch \\(const [A-Za-z_:]+ ?& ?[A-Za-z_]+\\)" catches "${text}")
    string(REGEX MATCHALL "\\* ?[A-Za-z_]+ ?= ?dynamic_cast<const [A-Za-z_:]*Error ?\\*>" casts
           "${text}")
    foreach(binding IN LISTS catches casts)
        string(REGEX REPLACE "^(catch \\(const [A-Za-z_:]+ ?& ?|\\* ?)([A-Za-z_]+).*$" "\\2" name
               "${binding}")
        list(APPEND names ${name})
    endforeach()
    set(readers "what\\(\\)")
    if(names)
        list(REMOVE_DUPLICATES names)
        list(JOIN names "|" names)
        string(APPEND readers "|[^A-Za-z0-9_](${names})(\\.|->)message\\(\\)")
    endif()
    string(REGEX MATCHALL "[^${semicolon}{}]*(${readers})[^${semicolon}]*" statements "${text}")
    foreach(statement IN LISTS statements)
        string(STRIP "${statement}" code)
        if(code MATCHES "^${log_call}")
            continue()
        endif()
        line_of("${text}" "${code}" line)
        string(REGEX REPLACE "[ \n]+" " " code "${code}")
        list(APPEND failures "${source}:${line}: ${code}")
    endforeach()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

# Appends every alias of a texts header that gives the text another name, and
# every text named as a column title by another prefix than kColumn.
function(find_text_names source text)
    set(alias "inline const QString& (k[A-Za-z0-9_]+) =[ \n]*([A-Za-z_:]*::)?(k[A-Za-z0-9_]+)${semicolon}")
    string(REGEX MATCHALL "${alias}" aliases "${text}")
    foreach(hit IN LISTS aliases)
        string(REGEX REPLACE "${alias}" "\\1" name "${hit}")
        string(REGEX REPLACE "${alias}" "\\3" target "${hit}")
        if(NOT name STREQUAL target)
            line_of("${text}" "${hit}" line)
            string(REGEX REPLACE "[ \n]+" " " hit "${hit}")
            list(APPEND failures "${source}:${line}: ${hit}")
        endif()
    endforeach()
    find_lines(${source} "${text}" "QString&? k(Col|Head)[A-Z]")
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

if(RULE STREQUAL "row_selection")
    set(folders src)
    set(advice "Select a row through selectTableRow (ui/table_rows.h)")
elseif(RULE STREQUAL "logging")
    set(folders src)
    set(advice "Log through a category of support/logging.h (qCWarning(lcScreens) ...)")
elseif(RULE STREQUAL "user_failures")
    set(folders src/screens src/ui)
    set(advice "Show userText(error) to a person and keep the failure's own text for the log")
elseif(RULE STREQUAL "text_names")
    set(folders src)
    set(advice "Call the text by its own name (no renaming alias), column titles kColumn*")
else()
    message(FATAL_ERROR "Unknown RULE '${RULE}'")
endif()

set(globs "")
foreach(folder IN LISTS folders)
    if(RULE STREQUAL "text_names")
        list(APPEND globs ${SOURCE_DIR}/${folder}/*_texts.h ${SOURCE_DIR}/${folder}/*_texts.cpp)
    else()
        list(APPEND globs ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    endif()
endforeach()
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${globs})
list(LENGTH sources count)
if(count LESS 50)
    message(FATAL_ERROR "Only ${count} sources found under '${SOURCE_DIR}'")
endif()

set(failures "")
foreach(source IN LISTS sources)
    read_code(${SOURCE_DIR}/${source} text)
    if(RULE STREQUAL "row_selection")
        find_lines(${source} "${text}" "(QTableView|QTableWidget)::selectRow|(\\.|->)selectRow\\(")
    elseif(RULE STREQUAL "logging")
        find_lines(${source} "${text}" "[^A-Za-z0-9_]q(Debug|Info|Warning|Critical) *\\(")
    elseif(RULE STREQUAL "text_names")
        find_text_names(${source} "${text}")
    else()
        find_failure_texts(${source} "${text}")
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n" text)
    string(REPLACE "${semicolon}" ";" text "${text}")
    message(FATAL_ERROR "${advice}:\n${text}")
endif()
message(STATUS "${count} sources keep the rule '${RULE}'")
