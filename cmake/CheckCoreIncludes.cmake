# The core library is QtCore only: fail the build if a core file reaches for a GUI module.
file(GLOB_RECURSE files ${CORE_DIR}/*.cpp ${CORE_DIR}/*.h)
foreach(f IN LISTS files)
  file(STRINGS ${f} hits REGEX "#[ \t]*include[ \t]*[<\"](QtWidgets|QtGui|QtSvg|QtNetwork|QWidget|QApplication|QGuiApplication|QPixmap|QImage|QPainter|QLabel|QColor)")
  if(hits)
    message(FATAL_ERROR "${f} includes a GUI header; the core library is QtCore only: ${hits}")
  endif()
endforeach()
file(WRITE ${STAMP} "ok\n")
