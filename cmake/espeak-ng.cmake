# espeak-ng for the Windows builds: Debian's source package, built as a static library with this
# build's toolchain file, and the English run-time data from the matching espeak-ng-data package.
# Both are fetched at configure time through scripts/debsrc.sh (a private apt configuration
# under the build tree) and cached there.
#
# Defines:
#   tv_espeak_ng           interface target: the static libraries, headers, LIBESPEAK_NG_EXPORT
#   TV_ESPEAK_DATA_DIR     folder holding espeak-ng-data/ with the files English needs
#   TV_ESPEAK_DATA_FILES   those files, relative to TV_ESPEAK_DATA_DIR
#   TV_ESPEAK_LICENSE      espeak-ng's licence text (GPL-3.0-or-later)
#   TV_ESPEAK_VERSION      the Debian version that was built

include(${CMAKE_CURRENT_LIST_DIR}/debsrc.cmake)
# The Debian 12 source of 1.51 is incomplete in the archive; the next release's builds.
set(TV_ESPEAK_SUITE "trixie" CACHE STRING "Debian suite to take espeak-ng from")
set(TV_ESPEAK_UPSTREAM "1.52" CACHE STRING "espeak-ng upstream version expected from that suite")

tv_debsrc(source espeak-ng "${TV_DEBSRC_DIR}/espeak-ng" "${TV_ESPEAK_SUITE}" "the speech server" _espeak_src)
tv_debian_version("${_espeak_src}" espeak-ng TV_ESPEAK_VERSION)
if(NOT TV_ESPEAK_VERSION MATCHES "^${TV_ESPEAK_UPSTREAM}[.]")
  message(FATAL_ERROR "espeak-ng from ${TV_ESPEAK_SUITE} is ${TV_ESPEAK_VERSION}, expected ${TV_ESPEAK_UPSTREAM}.x")
endif()

# The run-time data of the same version, English only.
tv_debsrc(binary "espeak-ng-data=${TV_ESPEAK_VERSION}" "${TV_DEBSRC_DIR}/espeak-ng-data" "${TV_ESPEAK_SUITE}"
  "the speech server" _espeak_deb)
set(TV_ESPEAK_DATA_FILES
  espeak-ng-data/phontab espeak-ng-data/phonindex espeak-ng-data/phondata espeak-ng-data/intonations
  espeak-ng-data/en_dict espeak-ng-data/lang/gmw/en espeak-ng-data/lang/gmw/en-GB-x-rp)
set(TV_ESPEAK_DATA_DIR "${TV_DEBSRC_DIR}/espeak-ng-data/english-${TV_ESPEAK_VERSION}")
if(NOT EXISTS "${TV_ESPEAK_DATA_DIR}/.done")
  set(_x "${TV_DEBSRC_DIR}/espeak-ng-data/.extract")
  file(REMOVE_RECURSE "${_x}" "${TV_ESPEAK_DATA_DIR}")
  execute_process(COMMAND dpkg-deb -x "${_espeak_deb}" "${_x}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Cannot unpack ${_espeak_deb}: ${err}")
  endif()
  file(GLOB_RECURSE _phontab "${_x}/phontab")
  if(NOT _phontab)
    message(FATAL_ERROR "${_espeak_deb} holds no espeak-ng-data/phontab")
  endif()
  list(GET _phontab 0 _phontab)
  get_filename_component(_root "${_phontab}" DIRECTORY)
  get_filename_component(_root "${_root}" DIRECTORY)
  foreach(f IN LISTS TV_ESPEAK_DATA_FILES)
    if(NOT EXISTS "${_root}/${f}")
      message(FATAL_ERROR "${_espeak_deb} holds no ${f}")
    endif()
    get_filename_component(d "${TV_ESPEAK_DATA_DIR}/${f}" DIRECTORY)
    file(COPY "${_root}/${f}" DESTINATION "${d}")
  endforeach()
  file(REMOVE_RECURSE "${_x}")
  file(TOUCH "${TV_ESPEAK_DATA_DIR}/.done")
endif()
set(TV_ESPEAK_LICENSE "${_espeak_src}/COPYING")

# The library: its own CMake build, only the library targets (the data target would run the
# Windows program it builds). sonic is taken as present and switched off so that the build
# downloads nothing.
include(ExternalProject)
set(_espeak_bin "${CMAKE_BINARY_DIR}/espeak-ng-build")
set(_espeak_libs "${_espeak_bin}/src/libespeak-ng/libespeak-ng.a" "${_espeak_bin}/src/ucd-tools/libucd.a")
ExternalProject_Add(espeak_ng_build
  SOURCE_DIR "${_espeak_src}"
  BINARY_DIR "${_espeak_bin}"
  PREFIX "${CMAKE_BINARY_DIR}/espeak-ng-prefix"
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF -DESPEAK_BUILD_MANPAGES=OFF
    -DUSE_ASYNC=OFF -DUSE_KLATT=OFF -DUSE_SPEECHPLAYER=OFF -DUSE_MBROLA=OFF -DUSE_LIBPCAUDIO=OFF
    -DUSE_LIBSONIC=OFF -DSONIC_LIB=unused -DSONIC_INC=unused -DFETCHCONTENT_FULLY_DISCONNECTED=ON
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target espeak-ng ucd
  # The library marks its API for export from a DLL of its own; inside the server DLL it stays
  # internal, so the export directives go.
  COMMAND ${CMAKE_OBJCOPY} --remove-section=.drectve <BINARY_DIR>/src/libespeak-ng/libespeak-ng.a
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${_espeak_libs}
  EXCLUDE_FROM_ALL TRUE)

add_library(tv_espeak_ng INTERFACE)
add_dependencies(tv_espeak_ng espeak_ng_build)
target_link_libraries(tv_espeak_ng INTERFACE ${_espeak_libs})
target_include_directories(tv_espeak_ng INTERFACE "${_espeak_src}/src/include")
target_compile_definitions(tv_espeak_ng INTERFACE LIBESPEAK_NG_EXPORT)
