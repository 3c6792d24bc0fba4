# Thin wrapper over CMake and CTest. `make play` and `make test` do all set-up,
# each installing only its own profile of packages (scripts/deps/profiles.txt).
JOBS ?= $(shell nproc)
# The builds' own makes run below this one: no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

# Plain `make` configures and builds the program's folder with its tests. Set
# here, before mk/, so that no target there becomes the default.
.DEFAULT_GOAL := build

# The program's folder: build/blokfall and its data in build/data, whichever
# command made them.
PROGRAM_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Every build that `make test` configures, builds and runs CTest in, in order.
TEST_BUILDS := build build-asan
CMAKE_FLAGS_build := $(PROGRAM_FLAGS) -DBLOKFALL_TESTS=ON
CMAKE_FLAGS_build-asan := -DCMAKE_BUILD_TYPE=Debug -DBLOKFALL_SANITIZE=ON
# Targets that must be made before the tests run.
TEST_PREREQS :=

# For the player's commands: the program's folder is configured only if it never
# was, and then without the tests, whose packages a player has not got; only
# the targets asked for are built. An existing folder is left as it is, tests
# on or off, so that `make play` after `make test` (or before) reconfigures and
# rebuilds nothing. pkg-config looks first at the headers that install-deps
# may have unpacked for a player. Use: $(call program_build,TARGETS).
PROGRAM_ENV := PKG_CONFIG_PATH=$(CURDIR)/build-headers/pkgconfig$${PKG_CONFIG_PATH:+:$$PKG_CONFIG_PATH}
define program_build
	@[ -f build/CMakeCache.txt ] || \
		$(PROGRAM_ENV) cmake -S . -B build $(PROGRAM_FLAGS) -DBLOKFALL_TESTS=OFF
	$(PROGRAM_ENV) cmake --build build -j $(JOBS) --target $(1)
endef

-include mk/*.mk

.PHONY: deps play test $(TEST_BUILDS)

# Everything any command here may need.
deps:
	@scripts/install-deps test

play:
	@scripts/install-deps play
	$(call program_build,blokfall blokfall_data)
	cd build/data && ../blokfall

# Each build folder: configure and build (`make build` is the program's).
$(TEST_BUILDS):
	cmake -S . -B $@ $(CMAKE_FLAGS_$@)
	cmake --build $@ -j $(JOBS)

test:
	@scripts/install-deps test
	@$(MAKE) $(TEST_BUILDS) $(TEST_PREREQS)
	@status=0; for b in $(TEST_BUILDS); do \
		echo "== tests: $$b"; \
		ctest --test-dir $$b --output-on-failure -j $(JOBS) || status=1; \
	done; exit $$status
