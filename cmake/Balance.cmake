# The balancer's own tests: its options and its criteria on made-up games.
add_python_tool_tests(BalanceTool.OptionsAndCriteria balance)
