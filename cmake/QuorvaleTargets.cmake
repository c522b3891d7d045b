# Helpers that give every library and test of the project the same shape.

set(QUORVALE_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-virtual-move-assign)

# quorvale_add_library(<name> NAMESPACE <ns> DESCRIPTION <text>
#                      SOURCES <files…> PUBLIC_LIBS <targets…> PRIVATE_LIBS <targets…>
#                      PC_REQUIRES <modules…> PC_REQUIRES_PRIVATE <modules…>)
# Makes the shared library lib<name>.so.<major>, its alias <ns>::<name>, its pkg-config
# file and install rules. Public headers live in include/ next to the CMakeLists.txt.
function(quorvale_add_library name)
  cmake_parse_arguments(ARG "" "NAMESPACE;DESCRIPTION"
    "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;PC_REQUIRES;PC_REQUIRES_PRIVATE" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  add_library(${ARG_NAMESPACE}::${name} ALIAS ${name})
  set_target_properties(${name} PROPERTIES
    OUTPUT_NAME ${name}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    CXX_VISIBILITY_PRESET default)
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/${name}>)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  target_compile_options(${name} PRIVATE ${QUORVALE_WARNINGS})
  target_compile_features(${name} PUBLIC cxx_std_20)

  install(TARGETS ${name} EXPORT ${name}-targets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${name})

  list(JOIN ARG_PC_REQUIRES " " PC_REQUIRES)
  list(JOIN ARG_PC_REQUIRES_PRIVATE " " PC_REQUIRES_PRIVATE)
  set(PC_NAME ${name})
  set(PC_DESCRIPTION "${ARG_DESCRIPTION}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/library.pc.in
    ${CMAKE_CURRENT_BINARY_DIR}/${name}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

# quorvale_add_test(<name> SOURCES <files…> LIBS <targets…>)
# One GoogleTest program per library, registered with CTest suite by suite as
# <name>:<suite> once it is built (see QuorvaleTestSuites.cmake).
function(quorvale_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${QUORVALE_WARNINGS})

  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${name}-suites.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D TEST_PROGRAM=$<TARGET_FILE:${name}> -D TEST_PREFIX=${name}
      -D CTEST_FILE=${suites_file} -D TEST_TIMEOUT=300
      -P ${PROJECT_SOURCE_DIR}/cmake/QuorvaleTestSuites.cmake
    BYPRODUCTS ${suites_file}
    VERBATIM)
  # CTest reads the suites once the program has been built and listed.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}-include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS [==[${suites_file}]==])\n"
    "  include([==[${suites_file}]==])\n"
    "else()\n"
    "  add_test([==[${name}-not-built]==] [==[${name}-not-built]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
