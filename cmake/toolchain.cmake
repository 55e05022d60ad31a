if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
  message(FATAL_ERROR
    "Pebblemoor needs clang 19 or later, not ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}: g++ 12 destroys "
    "the temporaries of a co_await expression twice. Run ./play, or configure with 'cmake --preset release'.")
endif()

option(PEBBLEMOOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Records are filled by naming only the fields that differ from their defaults.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-designated-field-initializers -pthread)
# The standard library of Debian 12 trips this warning inside its own std::stable_sort.
add_compile_options(-Wno-deprecated-declarations)
add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
add_link_options(-fuse-ld=lld -pthread LINKER:--as-needed)
# Named first, or a library that needs a std::string member pulls in whichever of our files holds a copy of it.
add_link_options(-lstdc++)

if(PEBBLEMOOR_SANITIZE)
  # The wire format cuts the size prefix off its buffers, which leaves 64-bit fields misaligned.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=alignment -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  # Coverage for the fuzzers.
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=address,undefined)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
