# The Wayland protocols beyond the core one that the program speaks (xdg-shell, xdg-decoration,
# viewporter, fractional-scale), as
# the code that wayland-scanner writes at build time for one side, `client` or `server`: into
# `dir`, a header per protocol (<name>-<side>.h) and its interfaces' code (<name>.c), whose paths
# the list `files` is set to.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)

function(wayland_protocol_code side dir files)
    pkg_get_variable(protocols wayland-protocols pkgdatadir)
    pkg_get_variable(scanner wayland-scanner wayland_scanner)
    if(NOT protocols OR NOT scanner)
        message(FATAL_ERROR "wayland-protocols and wayland-scanner are needed for the Wayland display")
    endif()
    file(MAKE_DIRECTORY ${dir})
    set(written)
    foreach(protocol
            stable/xdg-shell/xdg-shell.xml
            stable/viewporter/viewporter.xml
            staging/fractional-scale/fractional-scale-v1.xml
            unstable/xdg-decoration/xdg-decoration-unstable-v1.xml)
        get_filename_component(name ${protocol} NAME_WE)
        set(xml ${protocols}/${protocol})
        add_custom_command(
            OUTPUT ${dir}/${name}-${side}.h ${dir}/${name}.c
            COMMAND ${scanner} ${side}-header ${xml} ${dir}/${name}-${side}.h
            COMMAND ${scanner} private-code ${xml} ${dir}/${name}.c
            DEPENDS ${xml} VERBATIM)
        list(APPEND written ${dir}/${name}-${side}.h ${dir}/${name}.c)
    endforeach()
    set(${files} ${written} PARENT_SCOPE)
endfunction()
