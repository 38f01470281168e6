# The balancer's own tests: its options and its criteria on made-up games, no simulator run.
if(LINKLINGS_TESTS)
    find_package(Python3 COMPONENTS Interpreter)
    if(Python3_Interpreter_FOUND)
        add_test(NAME BalanceTool.OptionsAndCriteria
                 COMMAND ${Python3_EXECUTABLE} -m unittest discover -s ${CMAKE_CURRENT_SOURCE_DIR}/tools/balance
                         -p "test_*.py")
        set_tests_properties(BalanceTool.OptionsAndCriteria PROPERTIES ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
    endif()
endif()
