# zelvan_layer_library(<target> MODEL|WINDOWS SOURCES ... [LINKS ...] [PRIVATE_LINKS ...])
#
# One library of a layer, in the folder under src/ that holds its files. A
# target exports its folder and nothing else: includes name the folder
# ("storage/Database.h"), and the folder is reachable only through an include
# root of its own, so a header of a layer the target does not link cannot be
# found. MODEL targets are free of QtWidgets; WINDOWS targets hold the
# windows of the same folder. Which layer may use which is written once, in
# docs/ARCHITECTURE.md, and the architecture test checks every include and
# every link against it.
function(zelvan_layer_library name kind)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  string(TOLOWER ${kind} kind)
  if(NOT kind MATCHES "^(model|windows)$")
    message(FATAL_ERROR "${name}: kind must be MODEL or WINDOWS")
  endif()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" key ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${key})
  if(NOT EXISTS ${root}/${folder})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    # A copy where the file system has no symbolic links: the build then
    # sees header changes only after the next configure.
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC COPY_ON_ERROR)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  set_target_properties(${name} PROPERTIES ZELVAN_KIND ${kind} ZELVAN_FOLDER ${folder})
  set_property(GLOBAL APPEND PROPERTY ZELVAN_LAYER_TARGETS ${name})
endfunction()

# Writes what the architecture test reads: every layer target with its
# folder, kind, sources and the layer targets it links.
function(zelvan_write_target_map file)
  get_property(targets GLOBAL PROPERTY ZELVAN_LAYER_TARGETS)
  set(out "")
  foreach(t IN LISTS targets)
    get_target_property(kind ${t} ZELVAN_KIND)
    get_target_property(folder ${t} ZELVAN_FOLDER)
    string(APPEND out "target ${t} ${folder} ${kind}\n")
    get_target_property(sources ${t} SOURCES)
    foreach(s IN LISTS sources)
      if(s MATCHES "\\.(h|cpp)$")
        string(APPEND out "source ${t} ${folder}/${s}\n")
      endif()
    endforeach()
    get_target_property(links ${t} LINK_LIBRARIES)
    foreach(l IN LISTS links)
      if(l IN_LIST targets)
        string(APPEND out "link ${t} ${l}\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${file} "${out}")
endfunction()
