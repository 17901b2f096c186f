# The Debian package, made by CPack from the install rules beside this file.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kryu71)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_VENDOR "МИК «Тарвик»")
set(CPACK_PACKAGE_CONTACT "А. В. Тарвиков <kryu71@tarvik.club>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reference and trainer for the flag signals of the sea")
set(CPACK_PACKAGE_DESCRIPTION
    "KRYU-71 (КРЮ-71) is a desktop reference and trainer for the flag signals\n"
    "of the International Code of Signals, every text in Russian. Choose flags\n"
    "in the drop-down selectors: the program shows their pictures and spoken\n"
    "names and writes the signal's meaning. It covers single-letter signals,\n"
    "the general and the medical sections, the supplement tables and the\n"
    "signal lists of every subsection, with a finder (a signal by its code or\n"
    "by words of its meaning) and a trainer whose progress is kept.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tarvik.club/")
# The Qt libraries come from the linked shared libraries (dpkg-shlibdeps);
# the pictures' SVG plugin ships in the same package as Qt SVG. The captions
# ask for Times New Roman, which fontconfig maps to Liberation Serif.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# Qt's own Russian texts (standard buttons, context menus); English without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
