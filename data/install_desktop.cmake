# Installs the launcher, run by `cmake --install` with DESKTOP (the built file), BINDIR, DATADIR
# and STAGE (a directory of the build) set.
# Under /usr the program is on Debian's PATH (/usr/games), so the launcher names it alone, as
# Debian's games do. Under any other prefix GLib drops a launcher whose program is not on PATH,
# so it names the program by its whole path, quoted and escaped as desktop entries ask.
get_filename_component(name "${DESKTOP}" NAME)
file(READ "${DESKTOP}" entry)
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(program "${CMAKE_INSTALL_PREFIX}/${BINDIR}/karrow")
  string(REPLACE "\\" "\\\\\\\\" program "${program}")
  foreach(special "\"" "`" "$")
    string(REPLACE "${special}" "\\\\${special}" program "${program}")
  endforeach()
  string(REPLACE "%" "%%" program "${program}")
  string(REPLACE "\nExec=karrow\n" "\nExec=\"${program}\"\n" entry "${entry}")
endif()
set(staged "${STAGE}/${name}")
file(WRITE "${staged}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${DATADIR}/applications" TYPE FILE FILES "${staged}")
