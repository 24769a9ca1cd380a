# What a desktop needs besides the program, and the Debian package built
# from the installed files by CPack (scripts/package).

set(ZANDIVO_RESOURCES ${PROJECT_SOURCE_DIR}/resources)

install(FILES ${ZANDIVO_RESOURCES}/zandivo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZANDIVO_RESOURCES}/package/de.zandivo.Zandivo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZANDIVO_RESOURCES}/icons/zandivo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The PNG sizes are rendered from the SVG by tools/icons/app-icons.sh.
install(DIRECTORY ${ZANDIVO_RESOURCES}/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        FILES_MATCHING PATTERN "*.png")

# Debian looks for the copyright of every package beside its documentation.
install(FILES ${ZANDIVO_RESOURCES}/package/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zandivo)

# Debian keeps manual pages compressed, without a time stamp in the header.
find_program(ZANDIVO_GZIP gzip REQUIRED)
set(ZANDIVO_MANPAGE ${CMAKE_CURRENT_BINARY_DIR}/zandivo.1.gz)
add_custom_command(OUTPUT ${ZANDIVO_MANPAGE}
                   COMMAND ${ZANDIVO_GZIP} -9nc ${ZANDIVO_RESOURCES}/package/zandivo.1 > ${ZANDIVO_MANPAGE}
                   DEPENDS ${ZANDIVO_RESOURCES}/package/zandivo.1
                   COMMENT "Compressing the manual page")
add_custom_target(zandivo_manpage ALL DEPENDS ${ZANDIVO_MANPAGE})
# The reminder program is described on the same page; "man zandivo-erinnerung"
# finds it through a link.
file(CREATE_LINK zandivo.1.gz ${CMAKE_CURRENT_BINARY_DIR}/zandivo-erinnerung.1.gz SYMBOLIC)
install(FILES ${ZANDIVO_MANPAGE} ${CMAKE_CURRENT_BINARY_DIR}/zandivo-erinnerung.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Every file the package holds, relative to the prefix. The package build
# stops when the installed files differ from it, and a test compares it
# with what "cmake --install" puts into a folder of its own.
set(ZANDIVO_PACKAGE_FILE_LIST ${PROJECT_SOURCE_DIR}/cmake/PackageFiles.txt)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zandivo)
set(CPACK_PACKAGE_VENDOR Zandivo)
set(CPACK_PACKAGE_CONTACT "Zandivo <info@zandivo.de>")
# Debian's control fields are English, like the long description below.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keep household bills paid on fixed dates")
set(CPACK_PACKAGE_DESCRIPTION
    "Zandivo keeps a household's bills that are paid on fixed dates: each invoice
has up to sixteen payment terms, the payee's bank connection, a contact, a note
and a scanned document. A month calendar shows what is due with the public
holidays of a federal state; overviews, totals, a diagram and SEPA transfer
slips are printed. Changed invoice files are kept as automatic snapshots.
The user interface is German.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.zandivo.de)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps; these are what the program loads
# or draws with without linking it: the SVG plugin for every icon, Qt's own
# German texts, and the fonts the pages are drawn in (a Tahoma where
# fonts-wine is there, else its metric twins).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n, fonts-liberation, fonts-dejavu-core")
# Links and mail addresses open through gio where no xdg-open is installed,
# as on a bare GNOME. Scanning loads the SANE library with its backends
# only when a scan starts, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsane1, fonts-wine, libglib2.0-bin")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS
    "xdg-utils, cups, printer-driver-cups-pdf, sane-utils, gvfs-backends, gnome-calculator | kcalc")
set(CPACK_ZANDIVO_FILE_LIST ${ZANDIVO_PACKAGE_FILE_LIST})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CheckPackageFiles.cmake)
include(CPack)
