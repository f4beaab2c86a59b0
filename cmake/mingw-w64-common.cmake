# What both Windows toolchains share; RECHENBLATT_MINGW_TRIPLET names the target.
set(CMAKE_C_COMPILER ${RECHENBLATT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RECHENBLATT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${RECHENBLATT_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${RECHENBLATT_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# One executable with nothing beside it: the compiler's runtime goes inside.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Windows 7 and later.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 UNICODE _UNICODE NOMINMAX
                        WIN32_LEAN_AND_MEAN)
# A stack overwritten past a local buffer ends the program instead of running on, and the C
# library's copies check their bounds where the compiler knows them. The runtime for both goes
# inside too.
add_compile_options(-fstack-protector-strong)
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(-fstack-protector-strong)
