# The chart drawings of the bend types (blocks/bendsblx, written by
# `make bendblocks`) built into the program as byte arrays, so that a fresh
# installation can lay them down. The source is rewritten only when it
# changes; adding, removing or changing a drawing configures again.
file(GLOB bendblock_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/blocks/bendsblx/*.DXF)
list(SORT bendblock_files)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${bendblock_files})
set(bendblock_arrays "")
set(bendblock_table "")
set(bendblock_index 0)
foreach(file IN LISTS bendblock_files)
  get_filename_component(name ${file} NAME)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" hexlength)
  math(EXPR size "${hexlength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  string(APPEND bendblock_arrays "const unsigned char file${bendblock_index}[] = {\n${bytes}};\n")
  string(APPEND bendblock_table "    {\"${name}\", {reinterpret_cast<const char*>(file${bendblock_index}), ${size}}},\n")
  math(EXPR bendblock_index "${bendblock_index} + 1")
endforeach()
set(bendblock_source "// Written by cmake/bendblockfiles.cmake from blocks/bendsblx; do not edit.
#include \"cad/bars/bendblockfiles.h\"

namespace cad {
namespace {
${bendblock_arrays}
const Bendblockfile files[] = {
${bendblock_table}    {nullptr, {}},
};
}  // namespace

std::span<const Bendblockfile> bendblockfiles() { return {files, ${bendblock_index}}; }

}  // namespace cad
")
set(bendblock_output ${CMAKE_BINARY_DIR}/generated/bendblockfiles.cpp)
if(EXISTS ${bendblock_output})
  file(READ ${bendblock_output} bendblock_old)
else()
  set(bendblock_old "")
endif()
if(NOT bendblock_old STREQUAL bendblock_source)
  file(WRITE ${bendblock_output} "${bendblock_source}")
endif()
target_sources(zorva PRIVATE ${bendblock_output})
