# Installs the game as Debian lays out games, and packs that install as a .deb:
#   games/velmora, the asset pack in share/games/velmora (the program finds it from its own
#   folder), the desktop entry, the hicolor icons, the AppStream metainfo, the manual page
#   velmora.6 (made by the program itself from its flag table) and the copyright and changelog.
include(GNUInstallDirs)

set(VELMORA_APP_ID com.velmora.Velmora)
set(VELMORA_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS velmora RUNTIME DESTINATION games)
install(DIRECTORY ${VELMORA_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/games/velmora
  PATTERN ".stamp" EXCLUDE PATTERN "manifest.txt" EXCLUDE)

# Debian keeps manual pages and changelogs compressed, without a time stamp in the gzip header.
find_program(VELMORA_GZIP gzip REQUIRED)
set(VELMORA_MANUAL ${CMAKE_BINARY_DIR}/velmora.6.gz)
add_custom_command(OUTPUT ${VELMORA_MANUAL}
  COMMAND sh -c "\"$1\" --manual-page | \"$2\" -9n > \"$3\"" sh $<TARGET_FILE:velmora> ${VELMORA_GZIP} ${VELMORA_MANUAL}
  DEPENDS velmora VERBATIM COMMENT "Writing the manual page")
set(VELMORA_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${VELMORA_CHANGELOG}
  COMMAND ${VELMORA_GZIP} -9nc ${VELMORA_PACKAGING_DIR}/debian/changelog > ${VELMORA_CHANGELOG}
  DEPENDS ${VELMORA_PACKAGING_DIR}/debian/changelog)
add_custom_target(velmora_package_docs ALL DEPENDS ${VELMORA_MANUAL} ${VELMORA_CHANGELOG})
install(FILES ${VELMORA_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${VELMORA_CHANGELOG} ${VELMORA_PACKAGING_DIR}/debian/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)
install(DIRECTORY ${VELMORA_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${VELMORA_PACKAGING_DIR}/linux/${VELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${VELMORA_PACKAGING_DIR}/linux/${VELMORA_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${VELMORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${VELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Only the game goes into the package (no test or library component exists to add).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling ninja action over a hundred levels")
set(VELMORA_PACKAGE_MAINTAINER "Velmora developers <developers@velmora.invalid>" CACHE STRING
  "The Maintainer of the .deb: a name and an address in angle brackets")
set(CPACK_PACKAGE_CONTACT "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMORA_PACKAGE_MAINTAINER}")
# The lines after the summary (CPack indents them and marks the empty line as the control file wants).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A ninja runs over endless ground, jumps and fires six weapons at thirteen
kinds of enemy over a hundred levels; the coins earned buy boosts in the shop.

It plays with the keyboard, the mouse, a touch screen or a game controller,
in a window or full screen, and can record and replay a run.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# The dependencies are read from the libraries the program links (dpkg-shlibdeps), so they name
# exactly the Debian runtime packages it uses.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
