// The game's language whatever the user's locale.
#include "traditionalchinese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void preferTraditionalChineseGlyphs()
{
    // For Han text the default font lacks, Qt asks fontconfig for a fallback
    // in fontconfig's default language, which fontconfig takes from FC_LANG,
    // else from the locale: under C or en_US that gives the Japanese forms of
    // a pan-CJK font. QLocale::setDefault does not reach fontconfig, and the
    // language must be set before fontconfig first reads it. A language the
    // user chose for fontconfig on purpose is left alone.
    if (qEnvironmentVariableIsEmpty("FC_LANG"))
        qputenv("FC_LANG", "zh-tw");
}

bool installTraditionalChineseTranslation()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_TW"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
