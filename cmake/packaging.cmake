# Debian package: `cpack -G DEB` in a build folder (scripts/make-deb.sh does
# the whole of it) makes veruruzi_<version>_amd64.deb from the install rules.
set(CPACK_PACKAGE_NAME veruruzi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Veruruzi")
set(CPACK_PACKAGE_CONTACT "Veruruzi <veruruzi@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Simulateur d'un gaz parfait pour l'enseignement")
set(CPACK_PACKAGE_DESCRIPTION
  "Veruruzi Zuziva simule un gaz parfait dans un cylindre : volume, température,
quantité de matière et pression, avec tableau de valeurs, calculatrice,
graphique et exercices corrigés.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # veruruzi_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.invalid/veruruzi")
# Libraries the program links to, found by dpkg-shlibdeps, plus what it
# loads at run time: the platform plugins, the SVG icon plugins, the French
# translations of Qt's dialogs and the faces it draws with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n, fonts-liberation2, fonts-dejavu-core")
# The live zoom uses Qt's private high-DPI interface: the program runs with
# the Qt it was built against only.
if(VZ_LIVE_ZOOM AND VZ_HAVE_QHIGHDPISCALING)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-base-abi (= ${Qt6Core_VERSION})")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xvfb")

set(CPACK_GENERATOR DEB)
include(CPack)
