# Installation and the Debian package.
#
# The version shown by every program's --version and carried by the package is the project
# version in CMakeLists.txt, set there and nowhere else. Only ProgramInfo.cpp sees it, so a new
# version recompiles one file.
set_source_files_properties(${PROJECT_SOURCE_DIR}/base/ProgramInfo.cpp PROPERTIES
                            COMPILE_DEFINITIONS "KT_VERSION=\"${PROJECT_VERSION}\"")

include(GNUInstallDirs)
set(KT_PACKAGE_MAINTAINER "knit-terminal developers <knit-terminal@example.com>"
    CACHE STRING "Maintainer named in the Debian package")

# The package installs under /usr whatever prefix a build folder was configured with. The service,
# the kiosk script, PAM and the configuration folder name each other by Debian's own paths, so
# they are installed there in any case; the programs and docs follow the prefix.
set(KT_PACKAGE_PREFIX /usr)
set(KT_CONFIG_INSTALL_DIR /etc/knit-terminal)
set(KT_SYSTEMD_UNIT_DIR /lib/systemd/system)
set(KT_LIBEXEC_INSTALL_DIR ${KT_PACKAGE_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/knit-terminal)
set(KNIT_TERMINAL ${KT_PACKAGE_PREFIX}/${CMAKE_INSTALL_BINDIR}/knit-terminal)
set(KIOSK_SESSION ${KT_LIBEXEC_INSTALL_DIR}/kiosk-session)

# Files whose paths are filled in here, in build/packaging/ (the tests read them there too).
set(KT_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/knit-terminal.service ${KT_PACKAGING_OUT}/knit-terminal.service @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/kiosk-session ${KT_PACKAGING_OUT}/kiosk-session @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${KT_PACKAGING_OUT}/changelog @ONLY)
set(KT_MAN_PAGES)
foreach(program knit-terminal kxconf kt-demo-db kt-scale-sim)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/man/${program}.1 ${KT_PACKAGING_OUT}/man/${program}.1 @ONLY)
  list(APPEND KT_MAN_PAGES ${KT_PACKAGING_OUT}/man/${program}.1.gz)
endforeach()
# Debian wants the changelog and the manual pages compressed, without a time stamp inside, so
# the package is the same on every build.
foreach(file ${KT_PACKAGING_OUT}/changelog ${KT_MAN_PAGES})
  string(REGEX REPLACE "\\.gz$" "" plain ${file})
  execute_process(COMMAND gzip -9nf ${plain} RESULT_VARIABLE kt_gzip_failed)
  if(kt_gzip_failed)
    message(FATAL_ERROR "gzip could not compress ${plain}")
  endif()
endforeach()
file(WRITE ${KT_PACKAGING_OUT}/conffiles
     "${KT_CONFIG_INSTALL_DIR}/terminal.ini\n"
     "/etc/pam.d/knit-terminal\n"
     "/etc/xdg/autostart/knit-terminal.desktop\n")

install(TARGETS knit-terminal kxconf kt-demo-db kt-scale-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${KT_PACKAGING_OUT}/kiosk-session DESTINATION ${KT_LIBEXEC_INSTALL_DIR})
install(FILES ${KT_PACKAGING_OUT}/knit-terminal.service DESTINATION ${KT_SYSTEMD_UNIT_DIR})
# The example site settings; the connection record (KXCONF_VUVU.DAT) is written on the PC with
# kxconf and is never shipped.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/terminal.ini DESTINATION ${KT_CONFIG_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pam-knit-terminal
        DESTINATION /etc/pam.d RENAME knit-terminal)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/knit-terminal.desktop DESTINATION /etc/xdg/autostart)
install(FILES ${KT_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/DESIGN.md
              ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${KT_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# `make package` in the build folder: knit-terminal_<version>_amd64.deb. Its Depends are the
# libraries the programs link (found by dpkg-shlibdeps) and what they load or run at run time:
# the Qt SQL drivers, the FreeTDS ODBC driver, the Korean fonts, Qt's Korean translation, the
# kiosk's compositor (Debian 12's cage refuses to start without Xwayland, which it does not depend
# on itself).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME knit-terminal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "knit-terminal developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "production-floor terminal of a circular-knitting plant")
set(CPACK_PACKAGING_INSTALL_PREFIX ${KT_PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KT_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description as plain paragraphs; CPack indents it and marks the blank line.
# The long description as plain paragraphs; CPack indents it and marks the blank line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A touch-screen terminal beside the knitting machines: the operator picks a
department, a machine and an open order, lets the serial-port scale fill in
the weight and saves the roll into the plant's SQL Server database, with a
printed roll label.

The package holds the terminal, kxconf (writes the scrambled connection
record), kt-demo-db and kt-scale-sim (a demo plant and a simulated scale), the
example /etc/knit-terminal/terminal.ini and the kiosk service
knit-terminal.service, which runs the terminal full screen under cage.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "adduser, libqt6sql6-odbc, libqt6sql6-sqlite, unixodbc, tdsodbc, fonts-nanum, qt6-translations-l10n, cage, xwayland, qt6-wayland, libpam-systemd")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups, libsqliteodbc")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${KT_PACKAGING_OUT}/conffiles ${PROJECT_SOURCE_DIR}/packaging/debian/postinst
    ${PROJECT_SOURCE_DIR}/packaging/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
