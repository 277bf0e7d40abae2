# The packages: `cpack -G DEB` in the build folder makes tarnwick_VERSION_ARCH.deb for Debian;
# on a Windows build machine `cpack -G NSIS` makes the installer (docs/WINDOWS.md). Included
# last from the top CMakeLists.txt, after every install rule.

set(TARNWICK_MAINTAINER "Tarnwick maintainers <maintainers@tarnwick.example.org>" CACHE STRING
    "Who the packages name as their maintainer")

set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR "The Tarnwick maintainers")
set(CPACK_PACKAGE_CONTACT "${TARNWICK_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL "${TARNWICK_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "replacement labels for player-piano music roll boxes")
# Debian's control file wants the long description in lines of at most 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tarnwick makes replacement labels for the boxes of player-piano music rolls."
  "A restorer or collector picks a scanned blank label (a template), types the"
  "roll's text into its fields, sets fonts, colours, a texture and a signature,"
  "and prints the label onto sheets of adhesive labels, at once or later in"
  "batches. Its templates, settings and saved labels are plain files in a"
  "working folder, the same on every platform.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tarnwick)
set(CPACK_STRIP_FILES ON)

if(UNIX AND NOT APPLE)
  # What Debian asks of every package: the copyright and a changelog in the documentation.
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
    COMMAND gzip -n -9 -c ${CMAKE_BINARY_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/debian/changelog.gz
    DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog
    COMMENT "Compressing the package's changelog")
  add_custom_target(tarnwick_debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
          DESTINATION share/doc/tarnwick)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Beside the libraries dpkg-shlibdeps finds: the fonts the stored layouts name (their
  # metric-compatible stand-ins) and Qt's platform plugins, without which no window opens.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")
  # The key store behind the upload password, and the sheet stocks gLabels has measured.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager, glabels-data")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
elseif(WIN32)
  # windeployqt (a post-build step of tarnwick, src/CMakeLists.txt) has put Qt's libraries and
  # plugins into deploy/; they go beside the programs, with the other libraries the programs
  # load (libcurl, OpenSSL, QtKeychain, libcsv, the compiler's runtime) as found on the build
  # machine's PATH. Windows' own libraries stay out.
  install(DIRECTORY ${CMAKE_BINARY_DIR}/deploy/ DESTINATION bin)
  install(CODE [[
    file(GET_RUNTIME_DEPENDENCIES
      EXECUTABLES
        "$<TARGET_FILE:tarnwick>" "$<TARGET_FILE:tarnwick-batch>" "$<TARGET_FILE:tarnwick-setup>"
        "$<TARGET_FILE:tarnwick-previews>" "$<TARGET_FILE:tarnwick-sign>" "$<TARGET_FILE:tarnwick-replace>"
      RESOLVED_DEPENDENCIES_VAR libraries
      UNRESOLVED_DEPENDENCIES_VAR unresolved
      DIRECTORIES $ENV{PATH}
      PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
      POST_EXCLUDE_REGEXES ".*[/\\][Ss]ystem32[/\\].*" ".*[/\\]Qt6[^/\\]*\.dll$")
    file(INSTALL ${libraries} DESTINATION "${CMAKE_INSTALL_PREFIX}/bin")
  ]])
  set(CPACK_GENERATOR NSIS)
  set(CPACK_NSIS_DISPLAY_NAME Tarnwick)
  set(CPACK_NSIS_PACKAGE_NAME "Tarnwick ${PROJECT_VERSION}")
  set(CPACK_NSIS_INSTALLED_ICON_NAME bin/tarnwick.exe)
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  set(CPACK_NSIS_MODIFY_PATH OFF)
  set(CPACK_PACKAGE_EXECUTABLES tarnwick Tarnwick)
  set(CPACK_NSIS_URL_INFO_ABOUT "${TARNWICK_HOMEPAGE}")
  set(CPACK_NSIS_CONTACT "${TARNWICK_MAINTAINER}")
endif()

include(CPack)
