# Private headers are seen only by their own target and by what links it. Each target
# gets a directory in the build tree, private_headers/<target>/, that holds links to the
# headers of its folder (a layer's own files, not its subfolders, which are targets of
# their own), so that "profile/profile_file.h" resolves only for a target that links
# runtimelang_profile.

# runtimelang_private_headers(<target> <folder>...)
# Gives <target>, and what links it, the headers of each <folder> (relative to the source
# root). Called for every target with the folder it is made in; call it yourself for a
# test that shares another folder's test helpers.
function(runtimelang_private_headers target)
  set(root ${PROJECT_BINARY_DIR}/private_headers/${target})
  foreach(folder IN LISTS ARGN)
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h
                                        ${PROJECT_SOURCE_DIR}/${folder}/*.inc)
    if(NOT headers)
      continue()
    endif()
    set(links ${root}/${folder})
    file(MAKE_DIRECTORY ${links})
    # A header removed or renamed since the last configure must not stay reachable.
    file(GLOB old_links ${links}/*)
    foreach(link IN LISTS old_links)
      get_filename_component(name ${link} NAME)
      if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/${name})
        file(REMOVE ${link})
      endif()
    endforeach()
    foreach(header IN LISTS headers)
      get_filename_component(name ${header} NAME)
      if(NOT IS_SYMLINK ${links}/${name})
        file(CREATE_LINK ${header} ${links}/${name} SYMBOLIC)
      endif()
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${root}>)
    else()
      target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
    endif()
  endforeach()
endfunction()

# Gives every target made in `directory` and below it the headers of its own folder.
function(runtimelang_private_headers_below directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${directory})
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT|INTERFACE)_LIBRARY$|^EXECUTABLE$")
      runtimelang_private_headers(${target} ${folder})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    runtimelang_private_headers_below(${subdirectory})
  endforeach()
endfunction()
