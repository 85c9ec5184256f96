# Helpers that keep each folder's CMakeLists.txt to a few lines.

# orv_add_library(<name> [DEPENDS targets...])
#   One static library `orv_<name>` from every .cpp in the calling folder (not its
#   sub-folders). Sources are globbed so that adding a class needs no CMake edit.
function(orv_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    set(sources "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(orv_${name} STATIC ${sources})
  target_include_directories(orv_${name} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
  target_link_libraries(orv_${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# orv_add_tests(<folder> LIBS targets...)
#   One GoogleTest program per tests/<folder>/*Test.cpp, linked with tests/support.
#   Label by file name: *GuiTest.cpp -> gui (runs on its own Xvfb), *NetTest.cpp -> net,
#   anything else -> unit.
function(orv_add_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
  foreach(src IN LISTS tests)
    get_filename_component(exe ${src} NAME_WE)
    add_executable(${exe} ${src})
    target_link_libraries(${exe} PRIVATE orv_test_support ${ARG_LIBS} GTest::gtest_main GTest::gmock)
    if(exe MATCHES "GuiTest$")
      set(label gui)
      # Each GUI program gets an X server of its own, so GUI tests run in parallel.
      set_target_properties(${exe} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/tests/support/with-xvfb")
    elseif(exe MATCHES "NetTest$")
      set(label net)
    else()
      set(label unit)
    endif()
    gtest_discover_tests(${exe}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
      PROPERTIES LABELS ${label} TIMEOUT 300)
  endforeach()
endfunction()

# orv_add_benchmarks(<folder> LIBS targets...)
#   One Google Benchmark program per bench/<folder>/*Bench.cpp; not part of ./test.sh.
function(orv_add_benchmarks folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB benches CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Bench.cpp")
  foreach(src IN LISTS benches)
    get_filename_component(exe ${src} NAME_WE)
    add_executable(${exe} ${src})
    target_link_libraries(${exe} PRIVATE orv_test_support ${ARG_LIBS} benchmark::benchmark)
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  endforeach()
endfunction()
