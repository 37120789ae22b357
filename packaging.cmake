# A Debian package of the installed game, built by `cpack -G DEB` in the build folder
# (tools/make-deb.sh), and the files Debian asks of every package: the copyright, the changelog
# and the manual page of the command (their sources are in packaging/).

# The manual page and the changelog go in compressed by gzip -9n, as Debian's own tools do
# (no name or time inside, so every build packs the same bytes); the copyright goes in as it is.
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(CODE "set(duomori_gzipped [[${PROJECT_SOURCE_DIR}/packaging/duomori.6]] [[${CMAKE_INSTALL_MANDIR}/man6]]
                            [[${PROJECT_SOURCE_DIR}/packaging/changelog]] [[${CMAKE_INSTALL_DOCDIR}]])")
install(CODE [[
  while(duomori_gzipped)
    list(POP_FRONT duomori_gzipped duomori_source duomori_folder)
    cmake_path(ABSOLUTE_PATH duomori_folder BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
    cmake_path(GET duomori_source FILENAME duomori_name)
    set(duomori_target "${duomori_folder}/${duomori_name}.gz")
    message(STATUS "Installing: $ENV{DESTDIR}${duomori_target}")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${duomori_folder}")
    execute_process(COMMAND gzip -9n --stdout "${duomori_source}"
                    OUTPUT_FILE "$ENV{DESTDIR}${duomori_target}" COMMAND_ERROR_IS_FATAL ANY)
    file(CHMOD "$ENV{DESTDIR}${duomori_target}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${duomori_target}")
  endwhile()
]])

set(CPACK_PACKAGE_NAME duomori)
set(CPACK_PACKAGE_VENDOR "Duomori developers")
# The project has no mail address of its own. An address under .invalid, a name reserved never
# to exist (RFC 2606, RFC 6761), names the project without pointing anywhere real, and Debian's
# lintian takes it as a well-formed address. packaging/changelog signs with the same one.
set(CPACK_PACKAGE_CONTACT "Duomori developers <duomori@duomori.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Forty face-down cards hide twenty pairs of pictures. Every deal opens
with a look at each card in turn; then the clock runs. Pairs found sooner
score more, and the ten best results are kept. Traditional Chinese
interface, four original tunes as background music.

The game can be played with the keyboard alone, and with a screen reader
such as Orca.")
# No Homepage field: the project has no web site.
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
