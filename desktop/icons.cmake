# The program's icon: drawn once as SVG, made into PNGs of the usual sizes at build time with
# rsvg-convert (librsvg2-bin), built into tarnwick_ui as resources for the windows' icon and
# installed into the hicolor theme for the desktop. Included from src/CMakeLists.txt, where
# tarnwick_ui is made, so that the resources' rule sits with the library that uses them.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(TARNWICK_ICON_SVG ${PROJECT_SOURCE_DIR}/desktop/${TARNWICK_APP_ID}.svg)
set(TARNWICK_ICON_SIZES 16 22 24 32 48 64 128 256)
set(TARNWICK_ICON_ROOT ${CMAKE_BINARY_DIR}/icons CACHE INTERNAL "the made PNG icons, in the layout of a hicolor theme")
set(icon_files)
foreach(size ${TARNWICK_ICON_SIZES})
  set(png ${TARNWICK_ICON_ROOT}/hicolor/${size}x${size}/apps/${TARNWICK_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TARNWICK_ICON_ROOT}/hicolor/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${TARNWICK_ICON_SVG}
    DEPENDS ${TARNWICK_ICON_SVG}
    COMMENT "Making the ${size} px icon"
    VERBATIM)
  list(APPEND icon_files ${png})
endforeach()
add_custom_target(tarnwick_icons ALL DEPENDS ${icon_files})

qt_add_resources(tarnwick_ui tarnwick_icons_resource
  PREFIX /icons
  BASE ${TARNWICK_ICON_ROOT}
  FILES ${icon_files})

install(DIRECTORY ${TARNWICK_ICON_ROOT}/hicolor DESTINATION share/icons)
install(FILES ${TARNWICK_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps)
