# Installation layout and the Debian package (cpack -G DEB), included by the top CMakeLists.txt.
# Everything a family's desktop needs: the program, its menu entry, its icons and its AppStream
# metadata. The user's data lives in their own data folder and is never part of the package.

set(VONTAR_RELEASE_DATE "2026-12-13")
set(VONTAR_ICON_NAME "com.vontar.orvanel")
set(VONTAR_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/assets/favicon.svg)

install(TARGETS vontar-orvanel RUNTIME DESTINATION bin)
# The window module, in the program's private library folder (platform/window_shell_module.h).
install(TARGETS vontar-fenetre LIBRARY DESTINATION lib/vontar-orvanel)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/com.vontar.orvanel.desktop DESTINATION share/applications)

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/com.vontar.orvanel.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/packaging/com.vontar.orvanel.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/com.vontar.orvanel.metainfo.xml DESTINATION share/metainfo)

install(FILES ${VONTAR_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps RENAME ${VONTAR_ICON_NAME}.svg)

# The bitmap icons are drawn from the SVG at build time; without rsvg-convert the package
# cannot be made (scripts/package.sh checks for it), the program itself still builds.
find_program(VONTAR_RSVG_CONVERT rsvg-convert)
if(VONTAR_RSVG_CONVERT)
  set(VONTAR_ICON_PNGS)
  foreach(taille 48 128 256)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/packaging/icons/${taille}/${VONTAR_ICON_NAME}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging/icons/${taille}
      COMMAND ${VONTAR_RSVG_CONVERT} -w ${taille} -h ${taille} -o ${png} ${VONTAR_ICON_SVG}
      DEPENDS ${VONTAR_ICON_SVG}
      COMMENT "Drawing the ${taille} px icon"
      VERBATIM)
    install(FILES ${png} DESTINATION share/icons/hicolor/${taille}x${taille}/apps)
    list(APPEND VONTAR_ICON_PNGS ${png})
  endforeach()
  add_custom_target(vontar_icons ALL DEPENDS ${VONTAR_ICON_PNGS})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vontar-orvanel-pro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR VONTAR)
set(CPACK_PACKAGE_CONTACT "VONTAR <assistance@vontar.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Préparation complète et hors ligne d'un mariage")
# The synopsis is the summary above; CPack indents these lines as the extended description.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "VONTAR Orvanel Pro aide les mariés, leurs familles et leur comité à préparer un\n"
  "mariage de bout en bout sans Internet : cérémonies et rétroplanning, invités et\n"
  "tables, prestataires et acomptes, dot et achats, budget et contributions des\n"
  "familles, documents A4 et partage du travail sur le Wi-Fi local.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vontar.example/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Libraries come from the program's own links; xdg-open opens saved files and allowed links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
include(CPack)
