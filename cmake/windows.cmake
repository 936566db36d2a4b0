# The Windows edition (cross-built with cmake/mingw-w64-x86_64.cmake): how its tests run under
# Wine and how the installed layout is made.
#
# The layout that "cmake --install build-windows --prefix X" makes, and the packages take:
#   X/zolt.exe, X/zolt-run.exe        the programs
#   X/*.dll                           Qt, libjpeg and the compiler's runtime, found by following
#                                     the programs' and plugins' imports (objdump -p)
#   X/platforms/qwindows.dll          the window system; qoffscreen.dll for zolt-run's PDF
#   X/styles/qwindowsvistastyle.dll   the Windows look
#   X/imageformats/qico.dll           task pictures in ICO (BMP is Qt's own, JPEG libjpeg's)
#   X/translations/qtbase_ru.qm       Qt's own dialogs in Russian
#   X/data/size.ini, X/data/Задачи/   the installed data the first start copies from
#   X/data/Эталоны/                   the references, read where they lie and never copied
# A file "portable.txt" beside zolt.exe makes a portable copy (files/user_places.h).

set(ZOLT_WINDOWS_PREFIX "" CACHE PATH "Qt and libjpeg-turbo built for Windows (scripts/windows-toolchain.sh)")
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)

# The compiler's runtime DLLs (libstdc++, libgcc, winpthread) ship beside the programs.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
                OUTPUT_VARIABLE ZOLT_LIBGCC OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(ZOLT_MINGW_RUNTIME_DIR "${ZOLT_LIBGCC}" DIRECTORY)
set(ZOLT_DLL_DIRS "${ZOLT_WINDOWS_PREFIX}/bin" "${ZOLT_MINGW_RUNTIME_DIR}"
                  "/usr/${ZOLT_MINGW_TRIPLET}/lib")

# ctest runs every test program through Wine in the build's own prefix (scripts/windows.sh
# makes it, with Wine's fonts in it).
set(ZOLT_WINEPREFIX "${PROJECT_BINARY_DIR}/wine")
set(ZOLT_WINEPATH "")
foreach(dir ${ZOLT_DLL_DIRS})
  string(REPLACE "/" "\\\\" windowsDir "Z:${dir}")
  if(ZOLT_WINEPATH)
    string(APPEND ZOLT_WINEPATH ";")
  endif()
  string(APPEND ZOLT_WINEPATH "${windowsDir}")
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/wine-run.sh.in ${PROJECT_BINARY_DIR}/wine-run.sh
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
               GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run.sh)

function(zolt_install_windows_layout)
  install(TARGETS zolt zolt-run RUNTIME DESTINATION .)
  set(plugins "${ZOLT_WINDOWS_PREFIX}/plugins")
  install(FILES ${plugins}/platforms/qwindows.dll ${plugins}/platforms/qoffscreen.dll
          DESTINATION platforms)
  install(FILES ${plugins}/styles/qwindowsvistastyle.dll DESTINATION styles)
  install(FILES ${plugins}/imageformats/qico.dll DESTINATION imageformats)
  # Qt's Russian texts are the same file on every platform: Debian's own.
  find_file(ZOLT_QTBASE_RU qtbase_ru.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  install(FILES ${ZOLT_QTBASE_RU} DESTINATION translations)
  install(FILES ${PROJECT_SOURCE_DIR}/data/size.ini DESTINATION data)
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/Задачи" DESTINATION data)
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/Эталоны" DESTINATION data)
  # Last: the DLLs every installed program and plugin imports, and theirs in turn.
  install(CODE "
    set(ZOLT_OBJDUMP \"${CMAKE_OBJDUMP}\")
    set(ZOLT_STRIP \"${CMAKE_STRIP}\")
    set(ZOLT_DLL_DIRS \"${ZOLT_DLL_DIRS}\")
    cmake_policy(SET CMP0011 NEW)
    include(\"${PROJECT_SOURCE_DIR}/cmake/windows-dlls.cmake\")
  ")
endfunction()

# The window tests find Qt's Russian texts beside themselves, as zolt.exe does.
foreach(folder tests/app tests/windows)
  file(COPY /usr/share/qt6/translations/qtbase_ru.qm
       DESTINATION ${PROJECT_BINARY_DIR}/${folder}/translations)
endforeach()
