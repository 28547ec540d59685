# The Debian package: `make package` in the build folder (or `cpack -G DEB`) makes
# velk_<version>_<arch>.deb, with the version of the project and the dependencies that
# dpkg-shlibdeps finds in the programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velk authors")
set(CPACK_PACKAGE_CONTACT "${VELK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "disk magazine for the text-mode art scene")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Velk is a disk magazine for the ANSI and ASCII art scene: a faithful port of
a DOS diskmag and the issue it presents, with interviews, art-pack reviews,
articles, full text screens, pictures and art taller than the screen, an
intro with palette fades and an AdLib tune. It runs on a small virtual PC of
its own, shown in a window, in a terminal, or headless for screenshots.
.
The package also holds the organisers' tools that make an issue from its
sources: velk-check, velk-art, velk-articles, velk-pack, velk-datafile, velk-picture,
velk-hsc and velk-psf.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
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
