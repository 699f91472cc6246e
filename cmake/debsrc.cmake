# Debian packages fetched at configure time through scripts/debsrc.sh (a private apt
# configuration under the build tree) and cached there.
include_guard(GLOBAL)

set(TV_DEBSRC_DIR "${CMAKE_BINARY_DIR}/debsrc" CACHE PATH "Where Debian packages are fetched to and cached")

# tv_debsrc(<source|binary> <package[=version]> <outdir> <suite> <what it is needed for> <result>)
# Puts the unpacked source folder or the .deb's path into <result>; an empty suite means the
# machine's own release. Configuring stops with the reason when the fetch fails.
function(tv_debsrc mode request outdir suite purpose result)
  set(suite_args "")
  set(from "")
  if(suite)
    set(suite_args --suite "${suite}" --state "${TV_DEBSRC_DIR}/.apt-${suite}")
    set(from " from ${suite}")
  endif()
  execute_process(
    COMMAND bash "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../scripts/debsrc.sh" ${suite_args} ${mode} ${request} "${outdir}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${out}")
    message(FATAL_ERROR "Cannot fetch the Debian ${mode} package ${request}${from} (needed for ${purpose}):\n${err}\n"
      "scripts/debsrc.sh needs apt-get, dpkg-dev and the package archive; run scripts/setup.sh.")
  endif()
  set(${result} "${out}" PARENT_SCOPE)
endfunction()

# tv_debian_version(<unpacked source> <package> <result>): the full Debian version, with its
# revision, that heads the package's changelog.
function(tv_debian_version srcdir package result)
  file(STRINGS "${srcdir}/debian/changelog" head LIMIT_COUNT 1)
  string(REGEX REPLACE "^${package} \\(([^)]+)\\).*" "\\1" version "${head}")
  set(${result} "${version}" PARENT_SCOPE)
endfunction()
