# Runs the resource embedding's generator on SCRIPT, writing OUTPUT: what configuring a target with
# winplat_embed_resources does.
include(${CMAKE_CURRENT_LIST_DIR}/../../../platform/resources/embed_resources.cmake)
winplat_generate_resource_source("${SCRIPT}" "${OUTPUT}")
