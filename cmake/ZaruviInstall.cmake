# cmake --install: the program and everything it reads beside it go to one folder (default /opt/zaruvi,
# any prefix allowed), since the program finds its data, language files, help and update notes beside
# its executable. The launcher, menu entry, icons, metainfo, manual page and copyright go to /usr for a
# prefix under /opt, and to the prefix itself otherwise (ZARUVI_SYSTEM_PREFIX overrides the choice).
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /opt/zaruvi CACHE PATH "Install folder" FORCE)
endif()
set(ZARUVI_SYSTEM_PREFIX "" CACHE PATH "Folder for the launcher and desktop files (empty: automatic)")
set(ZARUVI_HOMEPAGE "https://zaruvi.org/" CACHE STRING "Project home page (ends with /)")
set(ZARUVI_MAINTAINER_EMAIL "maintainers@zaruvi.org" CACHE STRING "Package maintainer address")

# Files and folders of build/ that the program reads beside it, installed when they exist: one line
# each. The data folder brings everything generated into it (dictionary, downloaded movies included).
set(ZARUVI_INSTALL_FILES help.chm)
set(ZARUVI_INSTALL_DIRS data language update)
# Further programs installed beside the main one when built.
set(ZARUVI_INSTALL_PROGRAMS)

install(TARGETS zaruvi RUNTIME DESTINATION .)
# A build without its data folder makes it first, as scripts/run does; a folder that exists (or is a
# link to another build's) is taken as it is.
install(CODE "
  if(NOT EXISTS \"${CMAKE_BINARY_DIR}/data\")
    execute_process(COMMAND \"${CMAKE_SOURCE_DIR}/scripts/data\" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR \"the data folder could not be made (scripts/data)\")
    endif()
  endif()")
foreach(file IN LISTS ZARUVI_INSTALL_FILES)
  install(FILES ${CMAKE_BINARY_DIR}/${file} DESTINATION . OPTIONAL)
endforeach()
foreach(dir IN LISTS ZARUVI_INSTALL_DIRS)
  # The folder exists after install even when the build has none (update/ is filled by the program).
  install(DIRECTORY DESTINATION ${dir})
  # Through a link to another build's folder (build/data often is one) to the files themselves.
  install(CODE "
    if(EXISTS \"${CMAKE_BINARY_DIR}/${dir}\")
      file(REAL_PATH \"${CMAKE_BINARY_DIR}/${dir}\" from)
      file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${dir}\" TYPE DIRECTORY FILES \"\${from}/\"
           FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
           DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                 WORLD_READ WORLD_EXECUTE)
    endif()")
endforeach()
foreach(program IN LISTS ZARUVI_INSTALL_PROGRAMS)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/${program} DESTINATION . OPTIONAL)
endforeach()

# The icon theme's sizes, rendered from the SVG at build time.
set(ZARUVI_ICON_SIZES 16 24 32 48 64 128 256)
set(icon_pngs)
foreach(size IN LISTS ZARUVI_ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/desktop/icons/${size}x${size}/${ZARUVI_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/desktop/icons/${size}x${size}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:zaruvi-icon> png ${CMAKE_SOURCE_DIR}/resources/icon/zaruvi.svg ${size} ${png}
    DEPENDS zaruvi-icon ${CMAKE_SOURCE_DIR}/resources/icon/zaruvi.svg VERBATIM)
  list(APPEND icon_pngs ${png})
endforeach()
add_custom_target(zaruvi_icons ALL DEPENDS ${icon_pngs})

install(CODE "
  set(ZARUVI_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")
  set(ZARUVI_BINARY_DIR \"${CMAKE_BINARY_DIR}\")
  set(ZARUVI_SYSTEM_PREFIX \"${ZARUVI_SYSTEM_PREFIX}\")
  set(ZARUVI_APP_ID \"${ZARUVI_APP_ID}\")
  set(ZARUVI_WINDOW_CLASS \"${ZARUVI_WINDOW_CLASS}\")
  set(ZARUVI_HOMEPAGE \"${ZARUVI_HOMEPAGE}\")
  set(ZARUVI_MAINTAINER_EMAIL \"${ZARUVI_MAINTAINER_EMAIL}\")
  set(ZARUVI_ICON_SIZES \"${ZARUVI_ICON_SIZES}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")")
install(SCRIPT cmake/InstallDesktop.cmake)
