# `make deb`: the Debian package dist/blokfall_<version>_<arch>.deb, built by the
# host build's target blokfall_deb (dpkg-deb over a staged tree). The player's
# packages and build folder, and dpkg-dev for the package's dependencies.
.PHONY: deb
deb:
	@scripts/install-deps deb
	$(call program_build,blokfall_deb)
	@mkdir -p dist
	@set -e; deb=$$(cat build/deb-path.txt); cp "$$deb" dist/; echo "deb: dist/$$(basename "$$deb")"
