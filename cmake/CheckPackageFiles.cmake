# Compares the files installed under a prefix with cmake/PackageFiles.txt:
# every installed file must be listed, every line must find a file.
#
# As CPack's pre-build script it checks the package's staging folder. As a
# test it installs the build folder into a folder of its own first:
#   cmake -DBUILD_DIR=<build> -DSTAGE=<empty folder> -DLIST=<PackageFiles.txt>
#         -P CheckPackageFiles.cmake
cmake_policy(VERSION 3.25)

if(DEFINED CPACK_TEMPORARY_DIRECTORY)
  set(LIST "${CPACK_ZANDIVO_FILE_LIST}")
  set(prefix "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
  set(root "${CPACK_TEMPORARY_DIRECTORY}")
else()
  file(REMOVE_RECURSE "${STAGE}")
  file(MAKE_DIRECTORY "${STAGE}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
                          ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix /usr
                  RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
  endif()
  set(prefix "${STAGE}/usr")
  set(root "${STAGE}")
endif()

file(STRINGS "${LIST}" lines REGEX "^[^#]")
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")

set(problems "")
foreach(file IN LISTS installed)
  if(NOT file MATCHES "^usr/")
    string(APPEND problems "\n  outside the prefix: /${file}")
  endif()
endforeach()
set(unlisted ${installed})
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  file(GLOB matches LIST_DIRECTORIES false RELATIVE "${root}" "${prefix}/${line}")
  if(NOT matches)
    string(APPEND problems "\n  listed, not installed: ${line}")
  endif()
  list(REMOVE_ITEM unlisted ${matches})
endforeach()
foreach(file IN LISTS unlisted)
  if(file MATCHES "^usr/")
    string(APPEND problems "\n  installed, not listed: /${file}")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "The installed files differ from ${LIST}:${problems}")
endif()
list(LENGTH installed count)
message(STATUS "${count} installed files match ${LIST}")
