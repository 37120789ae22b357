# The game's tunes, in playing order (the last is followed by the first). Each name NAME is the
# file music/NAME.mid, composed from tools/music/NAME.abc by tools/music/compose.sh.
# To add a tune: write its .abc, compose its .mid, and add its name here; the player, the build,
# the installation, the tools and the tests all read this list.
set(DUOMORI_TUNES doraemon maruko totoro undersea)
