# Build settings. The defaults are stable so that a save made by one build still opens after a rebuild.
set(QUILLMERE_ARCHIVE_PASSWORD "5f1c9a0e7b3d42c68e0a91f4d27b6c35" CACHE STRING
    "Password of the shipped configuration archive (32 lowercase hexadecimal characters)")
set(QUILLMERE_SAVE_KEY "Qm7Tw4Lk9Rz2" CACHE STRING "Page-encryption key of the save database (12 letters and digits)")
set(QUILLMERE_UPDATE_URL "" CACHE STRING "Base address of the data update server; empty turns updates off")
set(QUILLMERE_DEV_RESOURCE_DIR "${CMAKE_SOURCE_DIR}/Resources/" CACHE PATH
    "Developer resource folder (ends with a slash) read by the level import")
set(QUILLMERE_LAYOUT_OUTPUT "${CMAKE_SOURCE_DIR}/Resources/data/uiconfig" CACHE FILEPATH
    "File that the layout editor writes")
option(QUILLMERE_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)

if(NOT QUILLMERE_ARCHIVE_PASSWORD MATCHES "^[0-9a-f]+$")
    message(FATAL_ERROR "QUILLMERE_ARCHIVE_PASSWORD must be lowercase hexadecimal")
endif()
if(NOT QUILLMERE_SAVE_KEY MATCHES "^[0-9A-Za-z]+$")
    message(FATAL_ERROR "QUILLMERE_SAVE_KEY must be letters and digits")
endif()

set(QUILLMERE_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in" "${QUILLMERE_GENERATED_DIR}/BuildSettings.h" @ONLY)
add_library(BuildSettings INTERFACE)
target_include_directories(BuildSettings INTERFACE "${QUILLMERE_GENERATED_DIR}")
