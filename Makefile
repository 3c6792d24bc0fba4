# Thin wrapper over the CMake presets (CMakePresets.json): each command installs
# its own profile of packages (scripts/deps/profiles.txt), then calls them.
JOBS ?= $(shell nproc)
# The presets name no number of jobs: a machine's own is not known there.
export CMAKE_BUILD_PARALLEL_LEVEL := $(JOBS)
export CTEST_PARALLEL_LEVEL := $(JOBS)
# The builds' own makes run below this one: no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
# The trees of `make test`, each a workflow preset: configure, build, run the tests.
# packager-debian and packager-clang build as packagers do (README.md, "Builds a
# packager makes"): Debian's flags under Ninja, and clang; the LTO trees are
# `make packager-lto`'s. The last, web, is the browser's build and its test in
# headless Chromium.
TEST_WORKFLOWS := build build-asan build-fuzz packager-debian packager-clang web
LTO_WORKFLOWS := packager-lto packager-lto-fat
# packager-debian takes its flags from the environment, as a package's build
# does: Debian's own, with every hardening option, CPPFLAGS apart as given.
DEBIAN_FLAGS = eval "$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# $(call workflow,TREE): the one tree's workflow, in its environment.
workflow = ( if [ $(1) = packager-debian ]; then $(DEBIAN_FLAGS); fi; cmake --workflow --preset $(1) )
# $(call workflows,TREES): every tree, even after one fails; the failed ones are named at the end.
workflows = failed=; for tree in $(1); do \
		echo "== $$tree"; \
		$(call workflow,$$tree) || failed="$$failed $$tree"; \
	done; \
	[ -z "$$failed" ] || { echo "== failed:$$failed"; exit 1; }

# The player's commands share the program's folder, build: configured only if
# it never was, and then without the tests, whose packages a player has not
# got. An existing folder is left as it is, tests on or off, so that `make play`
# after `make test` (or before) reconfigures and rebuilds nothing.
PROGRAM_FOLDER := [ -f build/CMakeCache.txt ] || cmake --preset play

.PHONY: build deps play test packager-lto install uninstall deb windows web play-web fuzz bench

# Plain `make`: the test build, without installing anything.
build:
	cmake --preset build
	cmake --build --preset build

# Everything any command here may need.
deps:
	@scripts/install-deps test

play:
	@scripts/install-deps play
	@$(PROGRAM_FOLDER)
	cmake --build --preset play
	cd build/data && ../blokfall

test:
	@scripts/install-deps test
	@$(call workflows,$(TEST_WORKFLOWS))

# The link-time optimised trees, GCC's -flto and fat objects at -O3: run
# before each release (README.md says so), not in CI's `make test`.
packager-lto:
	@scripts/install-deps test
	@$(call workflows,$(LTO_WORKFLOWS))

# Under /usr, Debian's layout for games; elsewhere the GNU one. DESTDIR is
# honoured too.
install:
	@scripts/install-deps play
	@$(PROGRAM_FOLDER)
	cmake --build --preset install
	cmake --install build --prefix "$(PREFIX)"

# What the last `make install` put down, by build/install_manifest.txt.
uninstall:
	cmake --build build --target uninstall

# dist/blokfall_<version>_<arch>.deb, built by the program's folder.
deb:
	@scripts/install-deps deb
	@$(PROGRAM_FOLDER)
	cmake --build --preset deb
	@mkdir -p dist
	@set -e; deb=$$(cat build/deb-path.txt); cp "$$deb" dist/; echo "deb: dist/$$(basename "$$deb")"

# dist/blokfall-win32.zip from the cross build build-win32, which builds the
# host's art program it draws the icon and the bitmaps with; the test build
# makes its own zip the same way, in its own tree.
windows:
	@scripts/install-deps windows
	cmake -DSOURCE_DIR="$(CURDIR)" -DBINARY_DIR="$(CURDIR)/build-win32" \
		-DZIP="$(CURDIR)/dist/blokfall-win32.zip" -DJOBS=$(JOBS) -P cmake/win32_zip.cmake

# dist/blokfall-web/ (the page, the game compiled by emscripten, its data) and
# dist/blokfall-web.zip, the same with index.html at its root, from the tree
# build-web, which draws the data with the host's programs in build.
web:
	@scripts/install-deps web
	cmake --preset web
	cmake --build --preset web-dist
	@rm -rf dist/blokfall-web
	@mkdir -p dist
	@cp -R build-web/blokfall-web build-web/blokfall-web.zip dist/
	@echo "web: dist/blokfall-web/ and dist/blokfall-web.zip"

# The page served on 127.0.0.1 at a free port, until Ctrl+C; open the address
# it prints.
play-web: web
	@echo "play-web: the game at the address below (Ctrl+C ends the server)"
	python3 -m http.server --bind 127.0.0.1 --directory dist/blokfall-web 0

# The fuzz runs for FUZZ_SECONDS each (30 in `make test`).
fuzz:
	@scripts/install-deps fuzz
	BLOKFALL_FUZZ_SECONDS=$(FUZZ_SECONDS) cmake --workflow --preset build-fuzz

# The frame step, first frames against our Xlib floor, CPU per screen on bare
# X, openbox and weston, timing, memory and a soak of BENCH_SOAK_S seconds
# (600; 60 for a quick run), ending with a table of each figure against its
# floor and target.
BENCH_SOAK_S ?= 600
bench: export BENCH_SOAK_S := $(BENCH_SOAK_S)
bench:
	@scripts/install-deps bench
	cmake --workflow --preset build-bench
	cmake --build build-bench --target run_bench
