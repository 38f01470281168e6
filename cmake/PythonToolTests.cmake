# A tool's own Python tests (tools/FOLDER/test_*.py) as one ctest entry; no simulator run.
function(add_python_tool_tests test_name folder)
    if(NOT LINKLINGS_TESTS)
        return()
    endif()
    find_package(Python3 COMPONENTS Interpreter)
    if(Python3_Interpreter_FOUND)
        add_test(NAME ${test_name}
                 COMMAND ${Python3_EXECUTABLE} -m unittest discover -s ${CMAKE_CURRENT_SOURCE_DIR}/tools/${folder}
                         -p "test_*.py")
        set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
    endif()
endfunction()
