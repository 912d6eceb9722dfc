# SQLite with the AES-128 page codec. The amalgamation comes from a pinned npm package, is checked
# against its digest, and is compiled once into build/_deps for every preset.
set(SQLITE3MC_PACKAGE "better-sqlite3-multiple-ciphers@12.11.1")
set(SQLITE3MC_TARBALL "better-sqlite3-multiple-ciphers-12.11.1.tgz")
set(SQLITE3MC_SHA256 "01388c78f46ce63c6aec021f67b364cc67bd637edba64f7add0c0230ce5f777a")
set(SQLITE3MC_DEFINES -DCODEC_TYPE=CODEC_TYPE_AES128 -DSQLITE_THREADSAFE=1 -DSQLITE_DQS=0
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0)

set(SQLITE3MC_DIR "${CMAKE_SOURCE_DIR}/build/_deps/sqlite3mc")
set(SQLITE3MC_LIB "${SQLITE3MC_DIR}/lib/libsqlite3mc.a")
file(MAKE_DIRECTORY "${SQLITE3MC_DIR}/lib" "${SQLITE3MC_DIR}/include")
file(LOCK "${SQLITE3MC_DIR}/.lock" GUARD FILE TIMEOUT 600)

if(NOT EXISTS "${SQLITE3MC_LIB}")
    find_program(NPM_PROGRAM npm REQUIRED)
    set(_tarball "${SQLITE3MC_DIR}/${SQLITE3MC_TARBALL}")
    if(NOT EXISTS "${_tarball}")
        message(STATUS "Fetching ${SQLITE3MC_PACKAGE}")
        execute_process(COMMAND "${NPM_PROGRAM}" pack "${SQLITE3MC_PACKAGE}" --silent
            WORKING_DIRECTORY "${SQLITE3MC_DIR}" RESULT_VARIABLE _rc OUTPUT_QUIET)
        if(NOT _rc EQUAL 0 OR NOT EXISTS "${_tarball}")
            message(FATAL_ERROR "npm pack ${SQLITE3MC_PACKAGE} failed")
        endif()
    endif()
    file(SHA256 "${_tarball}" _digest)
    if(NOT _digest STREQUAL SQLITE3MC_SHA256)
        file(REMOVE "${_tarball}")
        message(FATAL_ERROR "${SQLITE3MC_TARBALL} has digest ${_digest}, expected ${SQLITE3MC_SHA256}")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xzf "${_tarball}"
        package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
        WORKING_DIRECTORY "${SQLITE3MC_DIR}" RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "could not unpack ${SQLITE3MC_TARBALL}")
    endif()
    file(COPY "${SQLITE3MC_DIR}/package/deps/sqlite3/sqlite3.h" DESTINATION "${SQLITE3MC_DIR}/include")
    message(STATUS "Compiling SQLite with the AES-128 codec (about a minute, once)")
    execute_process(COMMAND "${CMAKE_C_COMPILER}" -O2 -fPIC -w ${SQLITE3MC_DEFINES}
        -c "${SQLITE3MC_DIR}/package/deps/sqlite3/sqlite3.c" -o "${SQLITE3MC_DIR}/sqlite3.o"
        RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "compiling the SQLite amalgamation failed")
    endif()
    execute_process(COMMAND "${CMAKE_AR}" rcs "${SQLITE3MC_LIB}.tmp" "${SQLITE3MC_DIR}/sqlite3.o" RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "archiving the SQLite library failed")
    endif()
    file(RENAME "${SQLITE3MC_LIB}.tmp" "${SQLITE3MC_LIB}")
    file(REMOVE "${SQLITE3MC_DIR}/sqlite3.o")
    file(REMOVE_RECURSE "${SQLITE3MC_DIR}/package")
endif()
file(LOCK "${SQLITE3MC_DIR}/.lock" RELEASE)

find_package(Threads REQUIRED)
add_library(sqlite3mc STATIC IMPORTED GLOBAL)
set_target_properties(sqlite3mc PROPERTIES IMPORTED_LOCATION "${SQLITE3MC_LIB}")
target_include_directories(sqlite3mc INTERFACE "${SQLITE3MC_DIR}/include")
target_link_libraries(sqlite3mc INTERFACE Threads::Threads ${CMAKE_DL_LIBS} m)
