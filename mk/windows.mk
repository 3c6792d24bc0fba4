# `make windows`: the 32-bit Windows build, cross-compiled with MinGW-w64 from the
# same game sources, packed with its bitmaps and a fresh score file into
# dist/blokfall-win32.zip. The bitmaps and the .exe's icon come from the host
# build's art program. The test build makes its own zip the same way
# (cmake/win32_zip.cmake), in its own tree.
WIN32_BUILD := build-win32
WIN32_ZIP := dist/blokfall-win32.zip

.PHONY: windows
windows:
	@scripts/install-deps windows
	$(call program_build,blokfall_assets)
	cmake -DSOURCE_DIR="$(CURDIR)" -DHOST_ASSETS="$(CURDIR)/build/assets/blokfall_assets" \
		-DBINARY_DIR="$(CURDIR)/$(WIN32_BUILD)" -DZIP="$(CURDIR)/$(WIN32_ZIP)" -DJOBS=$(JOBS) \
		-P cmake/win32_zip.cmake
