# The Windows program's resource: its icon (drawn from the same SVG as the Linux icons) and its
# version, shown by the file's properties and "Apps and features". Included by CMakeLists.txt.
enable_language(RC)

set(VONTAR_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/assets/favicon.svg)
set(VONTAR_ICO ${CMAKE_CURRENT_BINARY_DIR}/packaging/vontar-orvanel.ico)
find_program(VONTAR_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(VONTAR_ICOTOOL icotool REQUIRED)
set(VONTAR_ICO_PNGS)
foreach(taille 16 32 48 256)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/packaging/ico/${taille}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging/ico
    COMMAND ${VONTAR_RSVG_CONVERT} -w ${taille} -h ${taille} -o ${png} ${VONTAR_ICON_SVG}
    DEPENDS ${VONTAR_ICON_SVG}
    VERBATIM)
  list(APPEND VONTAR_ICO_PNGS ${png})
endforeach()
# The 256 px image stays PNG inside the icon, as Windows expects it.
add_custom_command(
  OUTPUT ${VONTAR_ICO}
  COMMAND ${VONTAR_ICOTOOL} -c -o ${VONTAR_ICO} ${CMAKE_CURRENT_BINARY_DIR}/packaging/ico/16.png
          ${CMAKE_CURRENT_BINARY_DIR}/packaging/ico/32.png ${CMAKE_CURRENT_BINARY_DIR}/packaging/ico/48.png
          -r ${CMAKE_CURRENT_BINARY_DIR}/packaging/ico/256.png
  DEPENDS ${VONTAR_ICO_PNGS}
  COMMENT "Drawing the Windows icon"
  VERBATIM)

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/vontar-orvanel.rc.in
               ${CMAKE_CURRENT_BINARY_DIR}/packaging/vontar-orvanel.rc @ONLY)
set(VONTAR_WINDOWS_RESOURCE ${CMAKE_CURRENT_BINARY_DIR}/packaging/vontar-orvanel.rc)
set_source_files_properties(${VONTAR_WINDOWS_RESOURCE} PROPERTIES OBJECT_DEPENDS ${VONTAR_ICO})
