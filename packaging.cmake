# A Debian package of the installed game, built by `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME duomori)
set(CPACK_PACKAGE_VENDOR "Duomori developers")
set(CPACK_PACKAGE_CONTACT "Duomori developers <duomori@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Forty face-down cards hide twenty pairs of pictures. Every deal opens
with a look at each card in turn; then the clock runs. Pairs found sooner
score more, and the ten best results are kept. Traditional Chinese
interface, four original tunes as background music.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the linked libraries do not pull in: the X11 platform plugin, FluidSynth
# (loaded at run time, so dpkg-shlibdeps cannot see it), a General MIDI
# soundfont, a font that shows Traditional Chinese and Qt's own Traditional
# Chinese texts (the dialogs' standard buttons).
string(REGEX REPLACE "^libfluidsynth\\.so\\.([0-9]+)$" "libfluidsynth\\1" fluidsynth_package
       "${DUOMORI_FLUIDSYNTH_SONAME}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, ${fluidsynth_package}, fluid-soundfont-gm | timgm6mb-soundfont, fonts-noto-cjk, qt6-translations-l10n")
# The sound server's ALSA plugin: the music's cheapest way to the server (music/audiodriver.cpp).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libasound2-plugins")
include(CPack)
