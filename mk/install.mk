# `make install`: the game for players, under PREFIX (DESTDIR is honoured too).
install_saved_goal := $(.DEFAULT_GOAL)

PREFIX ?= /usr/local

.PHONY: install
install: deps build
	cmake --install build --prefix "$(PREFIX)"

.DEFAULT_GOAL := $(install_saved_goal)
