# The day's puzzle as a tool: `linklings-daily` makes a run of days and reports on each (used by
# tools/daily/daily_report.py); tools/daily/web_check.sh builds the same program with Emscripten
# for node, to hold a table of days to the same texts.
add_executable(linklings-daily tools/daily/main_daily.cpp)
target_link_libraries(linklings-daily PRIVATE linklings_core)

# The report's own tests: its goals and reports on made-up days.
add_python_tool_tests(DailyReportTool.GoalsAndReports daily)
