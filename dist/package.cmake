# The Debian packages: `make package` in the build folder (or `cpack -G DEB`) makes
# velk_<version>_<arch>.deb, the reader's program and its issue (section games, the program in
# /usr/games as Debian's games have it), and velk-tools_<version>_<arch>.deb, the organisers'
# tools in /usr/bin. Both have the version of the project and the dependencies that
# dpkg-shlibdeps finds in their programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velk authors")
set(CPACK_PACKAGE_CONTACT "${VELK_MAINTAINER}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
# bin/velk is for prefixes whose games/ is on no PATH; /usr/games is on every user's.
set(CPACK_COMPONENTS_ALL velk tools)
set(CPACK_DEBIAN_VELK_PACKAGE_NAME velk)
set(CPACK_DEBIAN_VELK_PACKAGE_SECTION games)
set(CPACK_DEBIAN_VELK_DESCRIPTION "disk magazine for the text-mode art scene
Velk is a disk magazine for the ANSI and ASCII art scene: a faithful port
of a DOS diskmag and the issue it presents, with interviews, art-pack
reviews, articles, full text screens, pictures and art taller than the
screen, an intro with palette fades and an AdLib tune. It runs on a small
virtual PC of its own, shown in a window, in a terminal, or headless for
screenshots.
.
The tools that make an issue of one's own are in velk-tools.")
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME velk-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SUGGESTS velk)
# velk-check and velk-issue build take the font programs' faces from the system's console fonts,
# and make its X11 faces (x11/NAME in fonts.txt) into fonts with pcf2bdf and bdf2psf.
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "console-setup-linux, pcf2bdf, bdf2psf")
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "tools to make an issue of the Velk disk magazine
The organisers' tools that make an issue of Velk, the disk magazine for the
text-mode art scene, from its sources, into the one issue file a reader
opens with velk: velk-issue new lays out a small issue to start from,
velk-check checks a content folder, velk-issue build makes the issue file
and velk-issue info shows what one holds. velk-art, velk-articles,
velk-picture, velk-hsc, velk-psf, velk-pack and velk-datafile make its
screens, articles, pictures, song, character sets, companion programs and
data file one at a time.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELK_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
