# cmake --install: the program folder goes to <prefix>/lib/melodra as the build tree has it,
# with launchers in <prefix>/bin and the desktop integration under <prefix>/share.
set(MELODRA_PROGRAM_FOLDER lib/melodra)
set(MELODRA_PROGRAMS melodra mdr2wav ornalint)
set(MELODRA_APP_ID org.melodra.Melodra)

# As targets, so that the package can strip them.
foreach(program ${MELODRA_PROGRAMS})
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${MELODRA_PROGRAM_FOLDER})
  endif()
endforeach()
install(TARGETS tonegen bufwrite mdr2wav_strokes melodra_sound
        LIBRARY DESTINATION ${MELODRA_PROGRAM_FOLDER})
# The data the build writes into the program folder; what tests leave there stays out.
install(DIRECTORY ${MELODRA_BIN_DIR}/ DESTINATION ${MELODRA_PROGRAM_FOLDER}
        FILES_MATCHING
        PATTERN "*.tbn" PATTERN "sr*.wav" PATTERN "talsnd10.wav" PATTERN "*.bmp"
        PATTERN "*.png" PATTERN "*.txt" PATTERN "*.html" PATTERN "*.mdr"
        PATTERN "srtemp.wav" EXCLUDE)

# A launcher is a relative link: each program finds its folder from its own executable and
# leaves the caller's folder alone until it has resolved its arguments.
foreach(program ${MELODRA_PROGRAMS})
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${bin}\")
    if(EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MELODRA_PROGRAM_FOLDER}/${program}\")
      file(CREATE_LINK ../${MELODRA_PROGRAM_FOLDER}/${program} \"\${bin}/${program}\" SYMBOLIC)
    endif()")
endforeach()

install(FILES packaging/${MELODRA_APP_ID}.desktop DESTINATION share/applications)
install(FILES packaging/${MELODRA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES packaging/${MELODRA_APP_ID}.xml DESTINATION share/mime/packages)

# Man pages and the Debian changelog gzipped as Debian ships them (-n: no name or time stamp in
# the archive, so a rebuild gives the same bytes).
set(MELODRA_MAINTAINER "Melodra developers <developers@melodra.org>"
    CACHE STRING "Maintainer named in the Debian package and its changelog")
set(MELODRA_DEBIAN_VERSION ${PROJECT_VERSION}-1)
set(docs ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/debian/changelog.in ${docs}/changelog.Debian @ONLY)
set(gzipped ${docs}/changelog.Debian.gz)
add_custom_command(OUTPUT ${docs}/changelog.Debian.gz
                   COMMAND gzip -9nc ${docs}/changelog.Debian > ${docs}/changelog.Debian.gz
                   DEPENDS ${docs}/changelog.Debian)
foreach(page melodra mdr2wav ornalint)
  set(source ${CMAKE_SOURCE_DIR}/packaging/man/${page}.1)
  add_custom_command(OUTPUT ${docs}/${page}.1.gz COMMAND gzip -9nc ${source} > ${docs}/${page}.1.gz
                     DEPENDS ${source})
  list(APPEND gzipped ${docs}/${page}.1.gz)
endforeach()
add_custom_target(melodra_gzipped_docs ALL DEPENDS ${gzipped})
install(FILES ${docs}/melodra.1.gz ${docs}/mdr2wav.1.gz ${docs}/ornalint.1.gz
        DESTINATION share/man/man1)
install(FILES packaging/debian/copyright ${docs}/changelog.Debian.gz
        DESTINATION share/doc/melodra)
install(FILES packaging/debian/lintian-overrides DESTINATION share/lintian/overrides
        RENAME melodra)
foreach(size ${MELODRA_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/icon-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${MELODRA_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/icons/icon.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${MELODRA_APP_ID}.svg)

# cpack -G DEB: the same install under /usr.
set(CPACK_PACKAGE_NAME melodra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT "${MELODRA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Carnatic music notation editor and player")
set(CPACK_PACKAGE_DESCRIPTION
    "Writes South-Indian classical (Carnatic) music in a plain-text swara notation
and plays it with a sruthi drone, thaalam beats and echo, or saves it as a WAV
file. With graded lessons, a gamakam guide, mdr2wav for rendering from a
terminal and ornalint for checking gamakam data files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package carries the programs without their debugging symbols.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# The library dependencies are read off the binaries by cmake/melodra_cpack.cmake, not by
# CPACK_DEBIAN_PACKAGE_SHLIBDEPS: that one also adds ldconfig calls for any library under
# /usr/lib, though the program folder's libraries are private and never in the linker's path.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/melodra_cpack.cmake)
set(CPACK_MELODRA_BINARIES ${MELODRA_BIN_DIR}/melodra ${MELODRA_BIN_DIR}/mdr2wav
    ${MELODRA_BIN_DIR}/ornalint ${MELODRA_BIN_DIR}/libtonegen.so
    ${MELODRA_BIN_DIR}/libbufwrite.so ${MELODRA_BIN_DIR}/libmdr2wav_strokes.so
    ${MELODRA_BIN_DIR}/libmelodra_sound.so)
# Libraries the programs open at first use, out of dpkg-shlibdeps' sight.
get_filename_component(aubio_file ${MELODRA_AUBIO_FILE} REALPATH)
set(CPACK_MELODRA_OPENED "${MELODRA_AUBIO_SONAME}=${aubio_file}")
set(CPACK_MELODRA_DEPENDS "timgm6mb-soundfont | musescore-general-soundfont-small")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
