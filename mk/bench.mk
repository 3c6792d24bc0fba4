# `make bench`: the frame step, start-up, allocations and memory, measured in
# an optimised build of its own (no sanitizers), ending with a table of each
# figure against its target.
CMAKE_FLAGS_build-bench := -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
	-DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DBLOKFALL_TESTS=OFF -DBLOKFALL_BENCH=ON

.PHONY: bench
bench:
	@scripts/install-deps bench
	cmake -S . -B build-bench $(CMAKE_FLAGS_build-bench)
	cmake --build build-bench -j $(JOBS) --target blokfall_bench
	build-bench/bench/blokfall_bench
