# Fuzz targets: fuzz/<name>_fuzz.cpp each define LLVMFuzzerTestOneInput.
# Every build replays each target's corpus and its past crash inputs as a
# test; with TW_FUZZ (clang) the libFuzzer programs are built as well, for
# `make fuzz`.
option(TW_FUZZ "Also build the libFuzzer programs (needs clang)" OFF)
file(GLOB TW_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
if(TW_FUZZ)
  add_custom_target(fuzzers)
endif()
foreach(src ${TW_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" name ${name})
  add_executable(replay_${name} ${src} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_link_libraries(replay_${name} PRIVATE tarnwick_core)
  add_test(NAME FuzzReplay.${name}
    COMMAND replay_${name} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name} ${CMAKE_SOURCE_DIR}/fuzz/crashes/${name})
  set_tests_properties(FuzzReplay.${name} PROPERTIES TIMEOUT 300)
  if(TW_FUZZ)
    add_executable(fuzz_${name} ${src})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE tarnwick_core)
    add_dependencies(fuzzers fuzz_${name})
  endif()
endforeach()
