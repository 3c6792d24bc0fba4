# Thin wrapper over CMake and CTest. `make play` and `make test` do all set-up.
JOBS ?= $(shell nproc)

# Every build that `make test` configures, builds and runs CTest in, in order.
TEST_BUILDS := build build-asan
CMAKE_FLAGS_build := -DCMAKE_BUILD_TYPE=RelWithDebInfo
CMAKE_FLAGS_build-asan := -DCMAKE_BUILD_TYPE=Debug -DBLOKFALL_SANITIZE=ON
# Targets that must be made before the tests run (other builds, packages).
TEST_PREREQS :=

-include mk/*.mk

# Plain `make` builds; the extra targets of mk/ never become the default.
.DEFAULT_GOAL := build

.PHONY: deps play test $(TEST_BUILDS)

deps:
	@scripts/install-deps

play: deps build
	@if [ -x build/blokfall ]; then \
		cd build/data && ../blokfall; \
	else \
		echo "The program is not there yet: build/blokfall was not built."; \
	fi

# Each build folder: configure and build (`make build` is the program's).
$(TEST_BUILDS):
	cmake -S . -B $@ $(CMAKE_FLAGS_$@)
	cmake --build $@ -j $(JOBS)

test: deps
	@$(MAKE) --no-print-directory $(TEST_BUILDS) $(TEST_PREREQS)
	@status=0; for b in $(TEST_BUILDS); do \
		echo "== tests: $$b"; \
		ctest --test-dir $$b --output-on-failure -j $(JOBS) || status=1; \
	done; exit $$status
