# Puts the pictures the help file names (src="bilder/<name>.png") beside the
# copied help file, taken from the pictures scripts/screenshots makes.
# Pictures no longer named are removed, so that nothing stale is shipped; a
# named picture that was never made is left out with a warning, and the help
# tests fail on it.
#   cmake -DHELP=<VekRech.html> -DSHOTS=<docs/screenshots> -DOUT=<bin/bilder>
#         -DSTAMP=<file> -P CopyHelpPictures.cmake
cmake_policy(VERSION 3.25)
file(READ "${HELP}" html)
string(REGEX MATCHALL "src=\"bilder/[^\"]+\"" refs "${html}")
set(named "")
foreach(ref IN LISTS refs)
  string(REGEX REPLACE "^src=\"bilder/([^\"]+)\"$" "\\1" name "${ref}")
  list(APPEND named "${name}")
endforeach()
list(REMOVE_DUPLICATES named)

file(MAKE_DIRECTORY "${OUT}")
file(GLOB present RELATIVE "${OUT}" "${OUT}/*")
foreach(name IN LISTS present)
  if(NOT name IN_LIST named)
    file(REMOVE "${OUT}/${name}")
  endif()
endforeach()
foreach(name IN LISTS named)
  if(EXISTS "${SHOTS}/${name}")
    file(COPY_FILE "${SHOTS}/${name}" "${OUT}/${name}" ONLY_IF_DIFFERENT)
  else()
    file(REMOVE "${OUT}/${name}")
    message(WARNING "The help names bilder/${name}, which is missing in ${SHOTS}")
  endif()
endforeach()
file(TOUCH "${STAMP}")
