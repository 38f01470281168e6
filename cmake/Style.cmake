# The include-direction check runs with the tests, so a lower layer that includes a higher one
# fails the test run.
if(LINKLINGS_TESTS)
    find_package(Python3 COMPONENTS Interpreter REQUIRED)
    add_test(NAME IncludeDirection
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_includes.py
             WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
endif()
