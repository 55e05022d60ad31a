find_package(PkgConfig REQUIRED)

# Each becomes the target PkgConfig::<first word>.
pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
# The mixer is loaded as the sound device opens, not linked: its header lies beside SDL's.
pkg_check_modules(Mixer REQUIRED SDL2_mixer)
pkg_check_modules(Fonts REQUIRED IMPORTED_TARGET freetype2 harfbuzz libunibreak)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(Sqlite REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(OpenSsl REQUIRED IMPORTED_TARGET openssl)
pkg_check_modules(Xml REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(Re2 REQUIRED IMPORTED_TARGET re2)
pkg_check_modules(Rsvg REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(Png REQUIRED IMPORTED_TARGET libpng)

# These ask for a language standard and feature macros that would clash with the precompiled headers.
set_property(TARGET PkgConfig::Re2 PkgConfig::Sdl PROPERTY INTERFACE_COMPILE_OPTIONS "")

# SDL asks for feature macros that the precompiled headers were not built with.
set_property(TARGET PkgConfig::Sdl PROPERTY INTERFACE_COMPILE_OPTIONS "")

find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_program(FLATC flatc REQUIRED)
