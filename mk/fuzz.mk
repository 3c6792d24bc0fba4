# The fuzz build: clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
# Its only tests are the fuzz runs, 30 s each in `make test`; `make fuzz` runs
# them for FUZZ_SECONDS each.
FUZZ_SECONDS ?= 60

TEST_BUILDS += build-fuzz
CMAKE_FLAGS_build-fuzz := -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	-DBLOKFALL_FUZZ=ON -DBLOKFALL_SANITIZE=ON -DBLOKFALL_TESTS=OFF

.PHONY: fuzz
fuzz:
	@scripts/install-deps fuzz
	@$(MAKE) build-fuzz
	BLOKFALL_FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir build-fuzz --output-on-failure -j $(JOBS)
