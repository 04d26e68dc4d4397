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
set(KT_SYSTEMD_UNIT_DIR /lib/systemd/system)
set(KT_LIBEXEC_INSTALL_DIR ${KT_PACKAGE_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/knit-terminal)
set(KNIT_TERMINAL ${KT_PACKAGE_PREFIX}/${CMAKE_INSTALL_BINDIR}/knit-terminal)
set(KIOSK_SESSION ${KT_LIBEXEC_INSTALL_DIR}/kiosk-session)
set(KT_DATA_DIR ${CMAKE_INSTALL_DATADIR}/knit-terminal)
set(KT_EXAMPLE_INI ${KT_PACKAGE_PREFIX}/${KT_DATA_DIR}/terminal.ini)

# Files whose paths are filled in here, in build/packaging/ (the tests read them there too).
set(KT_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/knit-terminal.service ${KT_PACKAGING_OUT}/knit-terminal.service @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/kiosk-session ${KT_PACKAGING_OUT}/kiosk-session @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${KT_PACKAGING_OUT}/changelog @ONLY)
# The maintainer scripts of the terminal's package, in their own folder (CPack takes them from a
# list of paths and dpkg wants them executable).
foreach(script postinst prerm postrm)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/${script}
                 ${KT_PACKAGING_OUT}/debian/${script} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
endforeach()
set(KT_MAN_PAGES)
foreach(program knit-terminal kxconf kt-demo-db kt-scale-sim)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/man/${program}.1 ${KT_PACKAGING_OUT}/man/${program}.1 @ONLY)
  set(KT_MAN_${program} ${KT_PACKAGING_OUT}/man/${program}.1.gz)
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
# The site's terminal.ini is no conffile: the package ships the example under /usr/share, and
# postinst copies it to /etc/knit-terminal once, when the site has none. So a new example never
# makes dpkg ask about the site's edits (an unattended upgrade cannot answer).
file(WRITE ${KT_PACKAGING_OUT}/conffiles
     "/etc/pam.d/knit-terminal\n"
     "/etc/xdg/autostart/knit-terminal.desktop\n")

# Two packages: knit-terminal (the terminal, kxconf, the kiosk service) and knit-terminal-demo
# (kt-demo-db and kt-scale-sim, a demo plant and a simulated scale), which a terminal PC on the
# floor does without.
install(TARGETS knit-terminal kxconf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT terminal)
install(PROGRAMS ${KT_PACKAGING_OUT}/kiosk-session DESTINATION ${KT_LIBEXEC_INSTALL_DIR}
        COMPONENT terminal)
install(FILES ${KT_PACKAGING_OUT}/knit-terminal.service DESTINATION ${KT_SYSTEMD_UNIT_DIR}
        COMPONENT terminal)
# The example site settings, also the template postinst copies; the connection record
# (KXCONF_VUVU.DAT) is written on the PC with kxconf and is never shipped.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/terminal.ini
        DESTINATION ${KT_DATA_DIR} COMPONENT terminal)
# Templates a site copies and fills in: the scale adapter's stable name.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/70-knit-scale.rules
        DESTINATION ${KT_DATA_DIR} COMPONENT terminal)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pam-knit-terminal
        DESTINATION /etc/pam.d RENAME knit-terminal COMPONENT terminal)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/knit-terminal.desktop DESTINATION /etc/xdg/autostart
        COMPONENT terminal)
install(FILES ${KT_MAN_knit-terminal} ${KT_MAN_kxconf} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT terminal)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/DESIGN.md
              ${PROJECT_SOURCE_DIR}/docs/FAULTS.md
              ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${KT_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/knit-terminal COMPONENT terminal)

install(TARGETS kt-demo-db kt-scale-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT demo)
install(FILES ${KT_MAN_kt-demo-db} ${KT_MAN_kt-scale-sim} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT demo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${KT_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/knit-terminal-demo COMPONENT demo)

# `make package` in the build folder: knit-terminal_<version>_amd64.deb and
# knit-terminal-demo_<version>_amd64.deb. Their Depends are the libraries the programs link
# (found by dpkg-shlibdeps) and, for the terminal, what it loads or runs at run time: the Qt SQL
# drivers, the FreeTDS ODBC driver, the Korean fonts, Qt's Korean translation, the kiosk's compositor (Debian 12's cage
# refuses to start without Xwayland, which it does not depend on itself), and Debian's systemd
# helpers its maintainer scripts call.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL terminal demo)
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
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_TERMINAL_PACKAGE_NAME knit-terminal)
# CPack puts CPACK_PACKAGE_DESCRIPTION_SUMMARY on the synopsis line itself; the description is
# only the long text (repeating the synopsis there is a lintian error).
set(CPACK_COMPONENT_TERMINAL_DESCRIPTION
    "A touch-screen terminal beside the knitting machines: the operator picks a
department, a machine and an open order, lets the serial-port scale fill in
the weight and saves the roll into the plant's SQL Server database, with a
printed roll label.

The package holds the terminal, kxconf (writes the scrambled connection
record), the example site settings /usr/share/knit-terminal/terminal.ini
(copied to /etc/knit-terminal once), a udev rule template for the scale's
USB serial adapter and the kiosk service knit-terminal.service, which runs
the terminal full screen under cage.")
set(CPACK_DEBIAN_TERMINAL_PACKAGE_DEPENDS
    "adduser, libqt6sql6-odbc, libqt6sql6-sqlite, unixodbc, tdsodbc, fonts-nanum, qt6-translations-l10n, cage, xwayland, qt6-wayland, libpam-systemd, init-system-helpers (>= 1.54~), sqlite3")
set(CPACK_DEBIAN_TERMINAL_PACKAGE_SUGGESTS
    "cups, libsqliteodbc, knit-terminal-demo, prometheus-node-exporter")
set(CPACK_DEBIAN_TERMINAL_PACKAGE_CONTROL_EXTRA
    ${KT_PACKAGING_OUT}/conffiles ${KT_PACKAGING_OUT}/debian/postinst
    ${KT_PACKAGING_OUT}/debian/prerm ${KT_PACKAGING_OUT}/debian/postrm)

set(CPACK_DEBIAN_DEMO_PACKAGE_NAME knit-terminal-demo)
set(CPACK_COMPONENT_DEMO_DESCRIPTION
    "demo plant and simulated scale for knit-terminal
kt-demo-db makes an embedded demo plant database with departments,
machines, orders, lots, workers and rolls; kt-scale-sim plays a weighing
scale on a pseudo-terminal. For trying the terminal and training without the
plant's server or a scale; a terminal PC on the floor needs neither.")
set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION misc)
include(CPack)
