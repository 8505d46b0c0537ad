# Fuzzes the save store's bucket text reader. The store's own sources get coverage instrumentation
# so the fuzzer can steer into the reader.
target_compile_options(ink_services_store PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
add_executable(BucketTextFuzz "${CMAKE_CURRENT_SOURCE_DIR}/BucketTextFuzz.cpp")
ink_target_link(BucketTextFuzz PRIVATE ink_services_store)
target_compile_options(BucketTextFuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(BucketTextFuzz PRIVATE -fsanitize=fuzzer,address,undefined)
