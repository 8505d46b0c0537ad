ink_add_bench(ink_rewards_bench SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/RewardsBench.cpp" DEPS ink_rewards ink_economy)
