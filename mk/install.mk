# `make install`: the game for players, under PREFIX (DESTDIR is honoured too).
# The same packages and the same build folder as `make play`.
PREFIX ?= /usr/local

.PHONY: install
install:
	@scripts/install-deps play
	$(call program_build,blokfall blokfall_install_data)
	cmake --install build --prefix "$(PREFIX)"
