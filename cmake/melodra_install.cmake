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
install(TARGETS tonegen bufwrite mdr2wav_strokes LIBRARY DESTINATION ${MELODRA_PROGRAM_FOLDER})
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
install(FILES packaging/man/melodra.1 packaging/man/mdr2wav.1 packaging/man/ornalint.1
        DESTINATION share/man/man1)
foreach(size ${MELODRA_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/icon-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${MELODRA_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/icons/icon.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${MELODRA_APP_ID}.svg)

# cpack -G DEB: the same install under /usr, its library dependencies read off the binaries.
set(CPACK_PACKAGE_NAME melodra)
set(CPACK_PACKAGE_VERSION 7.0.0)
set(CPACK_PACKAGE_CONTACT "Melodra developers <melodra@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Carnatic music notation editor and player")
set(CPACK_PACKAGE_DESCRIPTION
    "Writes South-Indian classical (Carnatic) music in a plain-text swara notation and plays it with a sruthi drone, thaalam beats and echo.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package carries the programs without their debugging symbols.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont | musescore-general-soundfont-small")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
