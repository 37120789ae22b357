// The game's language whatever the user's locale: Traditional Chinese glyphs and standard buttons.
#pragma once

// Before the application object exists: fontconfig, which picks the font for
// Chinese text the default font lacks, is to prefer Traditional Chinese forms.
void preferTraditionalChineseGlyphs();

// Once the application object exists: Qt's own texts, such as the standard
// buttons of the dialogs, in Traditional Chinese. False when Qt's translation
// is not installed; the buttons then keep Qt's English.
bool installTraditionalChineseTranslation();
