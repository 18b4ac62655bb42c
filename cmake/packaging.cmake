# The release packages, made by CPack (scripts/package): on Linux the Debian package of what
# dist/CMakeLists.txt installs, with its library dependencies computed from the binary; in the
# Windows build the zip of the executable and its text (dist/windows). Both are named after the
# version of project().
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dublorex developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tell whether two files are identical, byte for byte")
set(CPACK_STRIP_FILES ON)
# Packaging installs what the build made; it does not build the whole tree (tests included) first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME "Dublorex-${PROJECT_VERSION}-windows")
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME dublorex)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Dublorex developers <dublorex@example.org>")
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # The libraries from dpkg-shlibdeps, and the font the layer draws every text in.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
    # On a Wayland desktop without server-side title bars (GNOME) libdecor, loaded when it is
    # there, draws the window's title bar with its plugin.
    # A name in another script is drawn with a font that has it: Noto's core set covers the major
    # scripts but CJK, whose fonts are large enough to be only suggested. Without them such a name
    # is drawn in boxes, and the program works as before.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
        "libdecor-0-0, libdecor-0-plugin-1-cairo | libdecor-0-plugin-1, fonts-noto-core")
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-noto-cjk")
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
    # The extended description, in lines short enough for package tools to show unwrapped.
    string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
        "Dublorex opens one small window, compares two files on a background thread"
        "while a progress bar grows, and shows the verdict as a coloured message and"
        "a picture: files identical, files different, comparison not performed, or"
        "aborted by the user. The texts in the window are Russian.")
endif()
include(CPack)
