# `make windows`: the 32-bit Windows build, cross-compiled with MinGW-w64 from the
# same game sources, packed with its bitmaps and a fresh score file into
# dist/blokfall-win32.zip. The bitmaps and the .exe's icon come from the host
# build's art program.
windows_saved_goal := $(.DEFAULT_GOAL)

WIN32_BUILD := build-win32
WIN32_ZIP := dist/blokfall-win32.zip
WIN32_HOST_BUILD := build
CMAKE_FLAGS_$(WIN32_BUILD) := -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
	-DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS=-s -DBLOKFALL_TESTS=OFF \
	-DBLOKFALL_HOST_ASSETS=$(abspath $(WIN32_HOST_BUILD))/assets/blokfall_assets

# The Wine test of `make test` runs the .exe from the zip.
TEST_PREREQS += windows

.PHONY: windows
windows: deps $(WIN32_HOST_BUILD)
	cmake -S . -B $(WIN32_BUILD) $(CMAKE_FLAGS_$(WIN32_BUILD))
	cmake --build $(WIN32_BUILD) -j $(JOBS) --target blokfall
	@set -e; \
	assets=$$(find $(WIN32_HOST_BUILD) -name blokfall_assets -type f -perm -u+x | head -n 1); \
	if [ -z "$$assets" ]; then echo "windows: $(WIN32_HOST_BUILD) has no blokfall_assets" >&2; exit 1; fi; \
	stage=$(WIN32_BUILD)/stage; \
	rm -rf "$$stage"; mkdir -p "$$stage/blokfall" "$$(dirname $(WIN32_ZIP))"; \
	cp $(WIN32_BUILD)/blokfall.exe "$$stage/blokfall/"; \
	"$$assets" "$$stage/blokfall"; \
	(cd "$$stage" && cmake -E tar cf blokfall-win32.zip --format=zip blokfall); \
	mv "$$stage/blokfall-win32.zip" $(WIN32_ZIP); \
	echo "windows: $(WIN32_ZIP)"

.DEFAULT_GOAL := $(windows_saved_goal)
