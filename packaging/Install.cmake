# Installs the game like any Linux desktop game, and packs that install as a .deb:
#   bin/velmora, the asset pack in share/velmora (the program finds it beside itself), the desktop
#   entry, the hicolor icons and the AppStream metainfo.
include(GNUInstallDirs)

set(VELMORA_APP_ID com.velmora.Velmora)
set(VELMORA_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${VELMORA_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora
  PATTERN ".stamp" EXCLUDE PATTERN "manifest.txt" EXCLUDE)
install(DIRECTORY ${VELMORA_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${VELMORA_PACKAGING_DIR}/linux/${VELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${VELMORA_PACKAGING_DIR}/linux/${VELMORA_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${VELMORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${VELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Only the game goes into the package (no test or library component exists to add).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Side-scrolling ninja action over a hundred levels")
set(CPACK_PACKAGE_CONTACT "The Velmora developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# The dependencies are read from the libraries the program links (dpkg-shlibdeps), so they name
# exactly the Debian runtime packages it uses.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
