# Debian package: `cpack -G DEB` in a build folder (scripts/make-deb.sh does
# the whole of it) makes veruruzi_<version>_amd64.deb from the install rules.
set(CPACK_PACKAGE_NAME veruruzi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Veruruzi")
# Who answers for the package and where the project lives: placeholders that
# whoever publishes the package sets (-DVZ_PACKAGE_CONTACT=..., -DVZ_HOMEPAGE=...).
set(VZ_PACKAGE_CONTACT "Veruruzi Zuziva developers <veruruzi@example.org>"
    CACHE STRING "Maintainer of the Debian package (name <address>)")
set(VZ_HOMEPAGE "https://veruruzi.example.org" CACHE STRING "The project's home page")
# The AppStream id: a reverse domain name, fixed once published.
set(VZ_APPSTREAM_ID "org.example.veruruzi" CACHE STRING "AppStream component id")
set(CPACK_PACKAGE_CONTACT "${VZ_PACKAGE_CONTACT}")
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
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VZ_HOMEPAGE}")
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

# What a Debian desktop expects beside the program: the AppStream metadata a
# software centre lists it by, the manual pages (English, and French under
# fr/), and the package's copyright and changelog files, compressed the way
# Debian's tools check for (gzip -9n: no name nor time stamp inside).
include(GNUInstallDirs)
set(VZ_PACKAGE_ASSETS ${PROJECT_SOURCE_DIR}/assets/package)
set(VZ_PACKAGE_OUT ${PROJECT_BINARY_DIR}/package)
configure_file(${VZ_PACKAGE_ASSETS}/metainfo.xml.in
               ${VZ_PACKAGE_OUT}/${VZ_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${VZ_PACKAGE_ASSETS}/veruruzi.1 ${VZ_PACKAGE_OUT}/man/veruruzi.1 @ONLY)
configure_file(${VZ_PACKAGE_ASSETS}/veruruzi.fr.1 ${VZ_PACKAGE_OUT}/man/fr/veruruzi.1 @ONLY)
configure_file(${VZ_PACKAGE_ASSETS}/changelog.in ${VZ_PACKAGE_OUT}/changelog @ONLY)
find_program(VZ_GZIP gzip REQUIRED)
set(VZ_PACKAGE_GZ ${VZ_PACKAGE_OUT}/man/veruruzi.1.gz ${VZ_PACKAGE_OUT}/man/fr/veruruzi.1.gz
    ${VZ_PACKAGE_OUT}/changelog.gz)
add_custom_command(
  OUTPUT ${VZ_PACKAGE_GZ}
  COMMAND ${VZ_GZIP} -9n -c man/veruruzi.1 > man/veruruzi.1.gz
  COMMAND ${VZ_GZIP} -9n -c man/fr/veruruzi.1 > man/fr/veruruzi.1.gz
  COMMAND ${VZ_GZIP} -9n -c changelog > changelog.gz
  DEPENDS ${VZ_PACKAGE_OUT}/man/veruruzi.1 ${VZ_PACKAGE_OUT}/man/fr/veruruzi.1
          ${VZ_PACKAGE_OUT}/changelog
  WORKING_DIRECTORY ${VZ_PACKAGE_OUT} VERBATIM)
add_custom_target(vz_package_files ALL DEPENDS ${VZ_PACKAGE_GZ})
install(FILES ${VZ_PACKAGE_OUT}/${VZ_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VZ_PACKAGE_OUT}/man/veruruzi.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VZ_PACKAGE_OUT}/man/fr/veruruzi.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1)
install(FILES ${VZ_PACKAGE_ASSETS}/copyright ${VZ_PACKAGE_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/veruruzi)

set(CPACK_GENERATOR DEB)
include(CPack)
