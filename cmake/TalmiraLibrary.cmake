# talmira_expose(<target> <folder below src/> [FILES <headers...>])
# Gives <target> an include root of its own in the build tree that holds its folder (or only the
# named headers of it) at the folder's path below src/. Its users include "platform/kit/X.h" as
# anywhere else, but only headers of the libraries they link: a folder that includes a folder it
# does not link fails to compile.
function(talmira_expose target folder)
  cmake_parse_arguments(E "" "" "FILES" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(link ${root}/${folder})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(E_FILES)
    file(MAKE_DIRECTORY ${link})
    foreach(header IN LISTS E_FILES)
      if(NOT IS_SYMLINK ${link}/${header})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder}/${header} ${link}/${header} SYMBOLIC)
      endif()
    endforeach()
  elseif(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${link} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# talmira_strict(<target>): the warnings of the project's own code are errors, in the build of
# record (GCC, TALMIRA_WARNINGS_AS_ERRORS); the clang builds of the sanitizers and fuzzers only
# show theirs.
function(talmira_strict target)
  if(TALMIRA_WARNINGS_AS_ERRORS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# talmira_strict_folders(<directory> <regex> [EXCEPT <warnings...>]): talmira_strict for every
# compiled target defined in <directory> or below it, in the folders whose path below the source
# root matches <regex>; the warnings named after EXCEPT (without "-W") are still shown, not errors.
function(talmira_strict_folders directory pattern)
  cmake_parse_arguments(S "" "" "EXCEPT" ${ARGN})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${directory})
  if(rel MATCHES "${pattern}")
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        talmira_strict(${target})
        foreach(warning IN LISTS S_EXCEPT)
          target_compile_options(${target} PRIVATE -Wno-error=${warning})
        endforeach()
      endif()
    endforeach()
  endif()
  get_property(folders DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    talmira_strict_folders(${folder} "${pattern}" EXCEPT ${S_EXCEPT})
  endforeach()
endfunction()

# talmira_add_library(NAME <target> [SHARED] LIBS <targets...>)
# A library made of every .cpp and .h of the calling folder (not its subfolders), exposing that
# folder to the targets that link it.
function(talmira_add_library)
  cmake_parse_arguments(L "SHARED" "NAME" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(L_SHARED)
    add_library(${L_NAME} SHARED ${sources})
  else()
    add_library(${L_NAME} STATIC ${sources})
  endif()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  talmira_expose(${L_NAME} ${folder})
  talmira_strict(${L_NAME})
  target_link_libraries(${L_NAME} PUBLIC ${L_LIBS})
endfunction()
