option(QUILLANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# Designated initialisers leave members out on purpose, so that one warning is off.
add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
    -Wsuggest-override -Wno-missing-field-initializers -Werror -fPIC)

# GCC 12 reports these inside the standard library's and Qt's own inlined code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized -Wno-restrict)
endif()

add_link_options(LINKER:--as-needed)
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# The vptr check is off: it takes objects of the web engine, whose type information is hidden in its
# library, for objects of no type at all.
if(QUILLANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr
        -fno-sanitize-recover=undefined -g1)
    add_link_options(-fsanitize=address,undefined)
endif()

# Instruments every library for libFuzzer; tests/Fuzz then makes a fuzzing program per entry.
option(QUILLANE_FUZZ "Build the libFuzzer programs (clang only)" OFF)
if(QUILLANE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "QUILLANE_FUZZ needs clang: configure with CXX=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=vptr -g1)
    add_link_options(-fsanitize=address,undefined)
endif()
