# The installed tree: <prefix>/bin/inkconvoy, <prefix>/lib/libink_*.so (shared builds only),
# <prefix>/share/inkconvoy/assets and /fonts. Nothing in it depends on the build or source folder,
# so it can be copied anywhere; the program finds the rest from its own location.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/inkconvoy/assets")

# The UI faces travel with the tree, so a copy runs on a machine without the font package.
set(INK_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf")
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(EXISTS "${INK_FONT_DIR}/${font}")
    install(FILES "${INK_FONT_DIR}/${font}" DESTINATION "${CMAKE_INSTALL_DATADIR}/inkconvoy/fonts")
  else()
    message(WARNING "${INK_FONT_DIR}/${font} not found: the installed tree uses the system's copy at run time")
  endif()
endforeach()
