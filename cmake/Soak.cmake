# The sanitizer soak's driver (scripts/soak.sh): the bot on every level, the pieces compared with
# the board's model after every rule, board rules checked after every settle.
add_executable(linklings-soak tools/soak/main_soak.cpp tools/soak/BoardAgreement.cpp tools/soak/BoardInvariants.cpp)
target_link_libraries(linklings-soak PRIVATE linklings_sim)
