# The Debian package: `cpack -G DEB` in the build tree makes kalintor_<version>_<arch>.deb from the
# install rules. Its dependencies are read off the linked libraries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalintor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kalintor developers")
set(CPACK_PACKAGE_CONTACT "Kalintor developers <kalintor@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show, record and chart the readings of a bench multimeter")
# Lines are kept under 80 characters; CPack indents them and turns the empty line into " .".
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kalintor turns a bench digital multimeter with a serial interface into a"
  "recording instrument. It shows the live reading on a needle dial, eight"
  "seven-segment digits and an overload lamp, switches the meter's function,"
  "and records the reading at a fixed interval (100 ms to 60 s) into a table"
  "and a time chart."
  ""
  "Recordings are saved and loaded as measurement files (.mmt), exported as"
  "spreadsheets (.xls) and printed as charts. A recording can also be taken"
  "without a window, from the command line."
  ""
  "The program's texts are Russian; numbers use a decimal comma.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/kalintor/kalintor")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
