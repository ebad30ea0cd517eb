# Helpers shared by every folder's CMakeLists.txt.

# Warnings for our own code (Qt's headers come in as system headers and stay
# quiet). CI builds with VZ_WARNINGS_AS_ERRORS=ON.
function(vz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
  if(VZ_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# vz_library(<folder> SOURCES ... [DEPENDS ...]): the static library vz_<folder>.
function(vz_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(vz_${folder} STATIC ${ARG_SOURCES})
  target_include_directories(vz_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vz_${folder} PUBLIC ${ARG_DEPENDS})
  vz_warnings(vz_${folder})
endfunction()

# vz_test(<folder> <unit> [LIBS ...] [TIMEOUT s]): tests/<folder>/tst_<unit>.cpp,
# a Qt Test executable run by CTest on the offscreen platform.
function(vz_test folder unit)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS;SOURCES" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(target tst_${unit})
  add_executable(${target} ${PROJECT_SOURCE_DIR}/tests/${folder}/tst_${unit}.cpp ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} vz_testfonts Qt6::Test)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE VZ_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  vz_warnings(${target})
  add_test(NAME ${folder}.${unit} COMMAND ${target})
  set_tests_properties(${folder}.${unit} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    TIMEOUT ${ARG_TIMEOUT}
    LABELS ${folder})
endfunction()
