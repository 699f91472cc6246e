# libjpeg for the installer's page picture: Debian's libjpeg-turbo source package, built as a
# static library with this build's toolchain (every build: the core decodes the picture, so the
# headless tests read real pixels natively too). Fetched at configure time through
# scripts/debsrc.sh (a private apt configuration under the build tree) and cached there.
#
# Defines:
#   tv_jpeg               interface target: the static library and its public headers
#   TV_LIBJPEG_VERSION    the Debian version that was built
#   global property TV_LIBJPEG_LICENSE: the licence text that travels with the programs

include(${CMAKE_CURRENT_LIST_DIR}/debsrc.cmake)
# The machine's own release; its 2.1.5 is what the code was written and tested against.
set(TV_LIBJPEG_SUITE "" CACHE STRING "Debian suite to take libjpeg-turbo from (empty: the machine's release)")
set(TV_LIBJPEG_UPSTREAM "2.1.5" CACHE STRING "libjpeg-turbo upstream version expected")

tv_debsrc(source libjpeg-turbo "${TV_DEBSRC_DIR}/libjpeg-turbo" "${TV_LIBJPEG_SUITE}" "the installer's page picture"
  _jpeg_src)
if(NOT EXISTS "${_jpeg_src}/jpeglib.h")
  message(FATAL_ERROR "${_jpeg_src} holds no jpeglib.h")
endif()
tv_debian_version("${_jpeg_src}" libjpeg-turbo TV_LIBJPEG_VERSION)
if(NOT TV_LIBJPEG_VERSION MATCHES "^([0-9]+:)?${TV_LIBJPEG_UPSTREAM}-")
  message(FATAL_ERROR "libjpeg-turbo is ${TV_LIBJPEG_VERSION}, expected ${TV_LIBJPEG_UPSTREAM}")
endif()

# Every program links the decoder, so the disc carries the licences (IJG and BSD-style): the
# project's notice, then the package's own two files.
set(_jpeg_license "${CMAKE_BINARY_DIR}/libjpeg-turbo-LICENSE.txt")
file(READ "${_jpeg_src}/LICENSE.md" _jpeg_license_md)
file(READ "${_jpeg_src}/README.ijg" _jpeg_readme_ijg)
file(WRITE "${_jpeg_license}.new"
  "Tarvelo, Brannock and Halcy contain libjpeg-turbo ${TV_LIBJPEG_VERSION} (Debian's source package).\n"
  "This software is based in part on the work of the Independent JPEG Group.\n\n"
  "${_jpeg_license_md}\n\n==== README.ijg ====\n\n${_jpeg_readme_ijg}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${_jpeg_license}.new" "${_jpeg_license}")
file(REMOVE "${_jpeg_license}.new")
set_property(GLOBAL PROPERTY TV_LIBJPEG_LICENSE "${_jpeg_license}")

# The library only: no shared library, no TurboJPEG API, no programs. SIMD is off so that no
# assembler is needed; one small picture decodes in well under a millisecond without it.
include(ExternalProject)
set(_jpeg_bin "${CMAKE_BINARY_DIR}/libjpeg-build")
set(_jpeg_inc "${CMAKE_BINARY_DIR}/libjpeg-include")
set(_jpeg_lib "${_jpeg_bin}/libjpeg.a")
file(MAKE_DIRECTORY "${_jpeg_inc}")
set(_jpeg_toolchain "")
if(CMAKE_TOOLCHAIN_FILE)
  set(_jpeg_toolchain -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
else()
  set(_jpeg_toolchain -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER})
endif()
ExternalProject_Add(libjpeg_build
  SOURCE_DIR "${_jpeg_src}"
  BINARY_DIR "${_jpeg_bin}"
  PREFIX "${CMAKE_BINARY_DIR}/libjpeg-prefix"
  CMAKE_ARGS
    ${_jpeg_toolchain}
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_POSITION_INDEPENDENT_CODE=ON
    # Never installed; a path of this machine (its default for Windows is a drive-letter one).
    -DCMAKE_INSTALL_PREFIX=${CMAKE_BINARY_DIR}/libjpeg-prefix/install
    -Wno-dev -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DWITH_JAVA=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static
  # The public headers alone, so that none of the library's internal ones is on our path.
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different <SOURCE_DIR>/jpeglib.h <SOURCE_DIR>/jmorecfg.h
    <SOURCE_DIR>/jerror.h <BINARY_DIR>/jconfig.h "${_jpeg_inc}"
  BUILD_BYPRODUCTS "${_jpeg_lib}"
  EXCLUDE_FROM_ALL TRUE)

add_library(tv_jpeg INTERFACE)
add_dependencies(tv_jpeg libjpeg_build)
target_link_libraries(tv_jpeg INTERFACE "${_jpeg_lib}")
target_include_directories(tv_jpeg INTERFACE "${_jpeg_inc}")
