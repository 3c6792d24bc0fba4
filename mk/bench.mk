# `make bench`: the frame step, start-up, allocations and memory, and the real
# program in a real window (and under Wine where it is installed), measured in
# an optimised build of its own (no sanitizers). What runs is the target
# run_bench (bench/CMakeLists.txt); it ends with a table of each figure against
# its target and fails when one misses it.
CMAKE_FLAGS_build-bench := -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
	-DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DBLOKFALL_TESTS=OFF -DBLOKFALL_BENCH=ON

.PHONY: bench
bench:
	@scripts/install-deps bench
	cmake -S . -B build-bench $(CMAKE_FLAGS_build-bench)
	cmake --build build-bench -j $(JOBS) --target run_bench
