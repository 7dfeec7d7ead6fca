# `make package`: a Debian package of the install above, made by CPack from a Release build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brickmoor)
set(CPACK_PACKAGE_VENDOR Vexbrook)
set(CPACK_PACKAGE_CONTACT "Vexbrook <games@vexbrook.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# `make package` puts the game in /usr/games, where Debian keeps games (BRICKMOOR_GAME_BINDIR).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drop-and-merge puzzle game")
# CPack indents each line and writes the empty one as Debian's " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Brickmoor is a puzzle game on a board of five columns and seven rows: send
the block in hand up a column, and equal neighbours merge into the next power
of two, in chains with combos. Classic, speed and daily tournament modes;
mouse, keyboard and gamepad; window or full screen.

The package also holds brickmoor-server, the score server of the
leaderboards and the tournament, with an example systemd unit.")
# Packing installs what is built already and builds nothing itself (`make package` builds the
# programs first; the package test must not start a build of the whole tree).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# The synthesised WAVs are most of the package: gzip packs them in a second or two.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
