# The Linux build's resources: the icons, cursors and bitmaps that a resource script names by number
# (lines such as `200 BITMAP "tile.bmp"`, the files relative to the script) are read at configure
# time into a generated C++ source, which registers them with the layer's program module when the
# program starts. The Windows build compiles the same script with windres, so both builds carry the
# same files from one list.

# Appends the resource `id` of `kind` (ICON, CURSOR, BITMAP or ICON_SIZES) read from `path` to the
# generated source's `arrays` and `entries`, and its file to `files`, counting it in `count`.
# `origin` says where the file was named, for the message when it is missing.
function(winplat_add_resource id kind path origin)
    get_filename_component(name "${path}" NAME)
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "Resource ${id} ${kind}: ${path} (${origin}) not found")
    endif()
    file(READ "${path}" hex HEX)
    if(kind STREQUAL "BITMAP")
        # A bitmap resource is the file without its 14-byte file header.
        string(SUBSTRING "${hex}" 0 4 magic)
        if(NOT magic STREQUAL "424d")
            message(FATAL_ERROR "Resource ${id} BITMAP: ${path} is not a bitmap file")
        endif()
        string(SUBSTRING "${hex}" 28 -1 hex)
        set(type "Bitmap")
    elseif(kind STREQUAL "ICON")
        set(type "IconGroup")
    elseif(kind STREQUAL "ICON_SIZES")
        set(type "IconSizes")
    else()
        set(type "CursorGroup")
    endif()
    if(hex STREQUAL "")
        message(FATAL_ERROR "Resource ${id} ${kind}: ${path} holds no data")
    endif()
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    # Thirty-two bytes a line (the regular expressions of CMake have no counted repetition).
    string(REPEAT "0x..," 32 line)
    string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
    string(APPEND arrays "// ${name}\nconst unsigned char kResource${count}[] = {\n    ${bytes}\n};\n\n")
    string(APPEND entries
        "    {winplat::ResourceType::${type}, ${id}, kResource${count}, sizeof kResource${count}},\n")
    list(APPEND files "${path}")
    math(EXPR count "${count} + 1")
    set(arrays "${arrays}" PARENT_SCOPE)
    set(entries "${entries}" PARENT_SCOPE)
    set(files "${files}" PARENT_SCOPE)
    set(count "${count}" PARENT_SCOPE)
endfunction()

# Writes the generated source for `script` to `output`, with the icon files that ICON_SIZES names
# after it (pairs of an icon's number and a file, relative to the current source folder). Stops the
# configuration if the script or a file it names is missing, empty or (for a bitmap) not a bitmap
# file.
function(winplat_generate_resource_source script output)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ICON_SIZES")
    if(NOT EXISTS "${script}")
        message(FATAL_ERROR "Resource script ${script} not found")
    endif()
    get_filename_component(directory "${script}" DIRECTORY)
    file(STRINGS "${script}" lines)
    set(arrays "")
    set(entries "")
    set(files "")
    set(count 0)
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^[ \t]*([0-9]+)[ \t]+(ICON|CURSOR|BITMAP)[ \t]+\"([^\"]+)\"")
            continue()
        endif()
        string(REPLACE "\\\\" "/" name "${CMAKE_MATCH_3}")
        winplat_add_resource(${CMAKE_MATCH_1} ${CMAKE_MATCH_2} "${directory}/${name}"
                             "named in ${script}")
    endforeach()
    while(arg_ICON_SIZES)
        list(POP_FRONT arg_ICON_SIZES id path)
        get_filename_component(path "${path}" ABSOLUTE)
        winplat_add_resource(${id} ICON_SIZES "${path}" "given after ICON_SIZES")
    endwhile()
    if(count EQUAL 0)
        message(FATAL_ERROR "Resource script ${script} names no icon, cursor or bitmap")
    endif()
    set(content "// Generated from ${script} by winplat_embed_resources; do not edit.
#include <iterator>

#include \"winplat/module_resources.h\"

namespace {

${arrays}const winplat::EmbeddedResource kResources[] = {
${entries}};

const bool kRegistered = winplat::RegisterEmbeddedResources(kResources, std::size(kResources));

}  // namespace
")
    file(CONFIGURE OUTPUT "${output}" CONTENT "${content}" @ONLY)
    set(WINPLAT_RESOURCE_FILES "${files}" PARENT_SCOPE)
endfunction()

# Builds the resources that `script` names into the executable `target`, and the icon sizes that
# follow ICON_SIZES (`winplat_embed_resources(target script ICON_SIZES 100 sizes.ico)`).
# Configuration runs again when the script or one of its files changes.
function(winplat_embed_resources target script)
    get_filename_component(script "${script}" ABSOLUTE)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp")
    winplat_generate_resource_source("${script}" "${output}" ${ARGN})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${script}" ${WINPLAT_RESOURCE_FILES})
    target_sources(${target} PRIVATE "${output}")
endfunction()
