# Installing the game like any other: `cmake --install build --prefix P` puts the executable in
# P/games, the data in P/share/tessaloon, and the desktop entry, icons, AppStream metadata and
# manual page where desktops and `man` look. The game finds its data from where its executable
# is, so any prefix works. `cpack` (scripts/package.sh) makes a Debian package of the same.

set(TESS_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

# The desktop icon: the window icon's drawing at the sizes desktops ask for.
set(TESS_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(TESS_ICON_FILES
  ${TESS_ICON_DIR}/hicolor/48x48/apps/tessaloon.png
  ${TESS_ICON_DIR}/hicolor/128x128/apps/tessaloon.png
  ${TESS_ICON_DIR}/hicolor/256x256/apps/tessaloon.png)
add_custom_command(
  OUTPUT ${TESS_ICON_FILES}
  COMMAND assetgen --icons ${TESS_ICON_DIR}
  DEPENDS assetgen
  COMMENT "Drawing the desktop icons"
  VERBATIM)
add_custom_target(desktop_icons ALL DEPENDS ${TESS_ICON_FILES})

install(TARGETS tessaloon RUNTIME DESTINATION games)
install(DIRECTORY ${TESS_RUN_DIR}/picture DESTINATION share/tessaloon)
install(DIRECTORY ${TESS_RUN_DIR}/lang DESTINATION share/tessaloon)
# The sounds are whatever assetgen wrote beside the executable; they are known only once it ran.
install(CODE "
  file(GLOB tess_sounds \"${TESS_RUN_DIR}/*.sts\")
  if(NOT tess_sounds)
    message(FATAL_ERROR \"no sounds in ${TESS_RUN_DIR}: build the game_data target first\")
  endif()
  file(INSTALL \${tess_sounds} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/tessaloon\")
")
# The menu starts the game by its full path: PREFIX/games is seldom on a session's PATH.
# The prefix is known only when installing (cmake --install --prefix, cpack).
install(CODE "
  set(TESS_EXEC \"\${CMAKE_INSTALL_PREFIX}/games/tessaloon\")
  if(TESS_EXEC MATCHES \" \")
    set(TESS_EXEC \"\\\"\${TESS_EXEC}\\\"\")
  endif()
  configure_file(\"${TESS_PACKAGING_DIR}/tessaloon.desktop.in\" \"${CMAKE_BINARY_DIR}/tessaloon.desktop\" @ONLY)
  file(INSTALL \"${CMAKE_BINARY_DIR}/tessaloon.desktop\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
")
install(FILES ${TESS_PACKAGING_DIR}/tessaloon.metainfo.xml
        DESTINATION share/metainfo RENAME io.github.tessaloon.Tessaloon.metainfo.xml)
install(FILES ${TESS_PACKAGING_DIR}/tessaloon.6 DESTINATION share/man/man6)
install(DIRECTORY ${TESS_ICON_DIR}/hicolor DESTINATION share/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaloon)
set(CPACK_PACKAGE_VERSION 0.8)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fly as an apprentice-angel poet and gather the stars of six areas")
set(CPACK_PACKAGE_CONTACT "The Tessaloon developers <tessaloon@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from what the executable links; fonts and the soundfont are data it opens.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, timgm6mb-soundfont")
include(CPack)
