# The Debian package (scripts/package): cpack -G DEB in build/ gives zaruvi_<version>_<arch>.deb holding
# what cmake --install puts into /opt/zaruvi and /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zaruvi)
set(CPACK_PACKAGE_VENDOR "The Zaruvi developers")
set(CPACK_PACKAGE_CONTACT "The Zaruvi developers <${ZARUVI_MAINTAINER_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "course in Mandarin Chinese")
# The synopsis comes from the summary; CPack indents the body's lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zaruvi is a course in Mandarin Chinese for learners who speak English,
Chinese or Japanese: pinyin initials and finals with mouth pictures and
spoken examples, the syllable table, pronunciation drills, the 3500 common
characters, HSK words, picture cards, handwriting with stroke-order
animations, a pinyin converter, graded lessons and dialogues with a
recording panel, and extra reading.

The program is under the GPL (version 3 or later); the course content
written for it is under CC BY-SA 4.0.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZARUVI_HOMEPAGE})
# Plug-ins and fonts the program loads by name. scripts/package adds the libraries from dpkg-shlibdeps on
# the program itself (CPack's own search would run `file` on each of the data folder's thousands of files).
set(ZARUVI_PACKAGE_DEPENDS
  "qt6-image-formats-plugins, fonts-liberation2, fonts-arphic-uming, fonts-arphic-ukai, fonts-wqy-microhei, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${ZARUVI_PACKAGE_DEPENDS}")
file(WRITE ${CMAKE_BINARY_DIR}/package-depends.txt "${ZARUVI_PACKAGE_DEPENDS}\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# The install places files outside the prefix (/usr/bin, /usr/share), so it runs with DESTDIR.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /opt/zaruvi)
set(CPACK_PACKAGING_INSTALL_PREFIX /opt/zaruvi)
# Only the program's own install rules, not those of tests or tools.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Zaruvi;ALL;/")
# cpack and cmake --install take what is built; scripts/package builds only what the package holds.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
