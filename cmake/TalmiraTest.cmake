# talmira_add_test(NAME <name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable, registered with ctest. GUI tests run on Qt's offscreen platform;
# QtWebEngine needs its sandbox off only when the tests run as root (CI does).
function(talmira_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest talmira_test_main)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    TIMEOUT 600)
endfunction()

# talmira_add_folder_tests(LIBS <targets...>)
# Every "*_test.cpp" of the calling folder becomes a test executable of its own, so that one
# broken test file never stops the others from building.
function(talmira_add_folder_tests)
  cmake_parse_arguments(T "" "" "LIBS;EXTRA_SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" prefix ${rel})
    talmira_add_test(NAME ${prefix}_${name} SOURCES ${src} ${T_EXTRA_SOURCES} LIBS ${T_LIBS})
  endforeach()
endfunction()
