# layer_include_root(<target> <name> <folder>...): gives the target a public include folder of
# its own that holds only the named folders of the source tree (as links). Code of the target and
# of everything that links it includes "<folder>/..." through it; a folder not named there is out
# of reach, so an include that points up a layer does not compile.
function(layer_include_root target name)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    if(NOT IS_SYMLINK ${root}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
