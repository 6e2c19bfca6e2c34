# `cpack -G DEB` in the build folder makes qex-profiler_<version>_<arch>.deb from the install
# rules; dpkg-shlibdeps finds the libraries' packages.
set(CPACK_PACKAGE_NAME qex-profiler)
set(CPACK_PACKAGE_VENDOR "Qex-Profiler")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Edit the elevation profile of a cycling stage")
set(CPACK_PACKAGE_DESCRIPTION
    "Qex-Profiler draws and edits the elevation profile of a cycling stage, an XML text file that a
racing game reads, as text beside a filled altitude chart. qex-profiler-cli runs the same code
headless for batch work.")
# The programs look for their data under the prefix they were built for, so the package must
# hold the files there.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Qex-Profiler maintainers <maintainers@qex-profiler.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's absolute layout is measured in this font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_GENERATOR DEB)
include(CPack)
