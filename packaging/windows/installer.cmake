# The Windows installer (NSIS), included by CMakeLists.txt in the Windows build:
#   cmake --build build-windows --target windows_installer
# writes build-windows/VONTAR-Orvanel-Pro-<version>-setup.exe, the version read from package.json.
find_program(VONTAR_MAKENSIS makensis)
set(VONTAR_INSTALLER ${CMAKE_CURRENT_BINARY_DIR}/VONTAR-Orvanel-Pro-${PROJECT_VERSION}-setup.exe)
if(VONTAR_MAKENSIS)
  add_custom_command(
    OUTPUT ${VONTAR_INSTALLER}
    COMMAND ${VONTAR_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DEXE=$<TARGET_FILE:vontar-orvanel> -DICON=${VONTAR_ICO}
            -DOUTFILE=${VONTAR_INSTALLER} ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/installer.nsi
    DEPENDS vontar-orvanel ${VONTAR_ICO} ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/installer.nsi
    COMMENT "Building the Windows installer"
    VERBATIM)
  add_custom_target(windows_installer ALL DEPENDS ${VONTAR_INSTALLER})
endif()
