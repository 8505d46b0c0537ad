ink_add_bench(SaveStoreBench
  SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/SaveStoreBench.cpp"
  DEPS ink_services_store ZLIB::ZLIB)
