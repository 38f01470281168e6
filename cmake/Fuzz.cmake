# libFuzzer targets for the outside input of the game: level data, the store file and the
# simulator's scripts (fuzz/Fuzz*.cpp). Clang only:
#   CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Asan -DLINKLINGS_FUZZ=ON -DLINKLINGS_TESTS=OFF
# scripts/fuzz.sh does this and runs them. In the test build the same checks replay the
# committed inputs (fuzz/corpus/NAME, crashers included) as ordinary tests.
option(LINKLINGS_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
set(FUZZ_TARGETS LevelData StoreFile SimScript)

if(LINKLINGS_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "LINKLINGS_FUZZ needs clang: configure with CXX=clang++")
    endif()
    # Every library the targets link is instrumented for coverage, beside the sanitizers of the
    # build type. Clang 14 cannot emit coverage for coroutines under the function-type check
    # ("Cannot represent a difference across sections"), so that one check is left out.
    get_property(fuzz_instrumented DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS fuzz_instrumented)
        get_target_property(kind ${target} TYPE)
        if(kind MATCHES "LIBRARY$")
            target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link -fno-sanitize=function)
        endif()
    endforeach()
    foreach(name IN LISTS FUZZ_TARGETS)
        add_executable(Fuzz${name} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/Fuzz${name}.cpp)
        target_link_libraries(Fuzz${name} PRIVATE linklings_sim)
        target_compile_options(Fuzz${name} PRIVATE -fsanitize=fuzzer -fno-sanitize=function)
        target_link_options(Fuzz${name} PRIVATE -fsanitize=fuzzer)
    endforeach()
elseif(LINKLINGS_TESTS)
    foreach(name IN LISTS FUZZ_TARGETS)
        add_executable(Replay${name} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/Fuzz${name}.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
        target_link_libraries(Replay${name} PRIVATE linklings_sim)
        add_test(NAME FuzzCorpus.${name} COMMAND Replay${name} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
    endforeach()
endif()
