# `make deb`: the Debian package dist/blokfall_<version>_<arch>.deb, built by the
# host build's target blokfall_deb (dpkg-deb over a staged tree).
deb_saved_goal := $(.DEFAULT_GOAL)

.PHONY: deb
deb: deps build
	cmake --build build --target blokfall_deb
	@mkdir -p dist
	@set -e; deb=$$(cat build/deb-path.txt); cp "$$deb" dist/; echo "deb: dist/$$(basename "$$deb")"

.DEFAULT_GOAL := $(deb_saved_goal)
