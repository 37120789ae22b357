// Tests that the game speaks Traditional Chinese under the C locale: dialog buttons and glyph forms.
#include "congratulation.h"
#include "namedialog.h"
#include "traditionalchinese.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs inspect on the modal window once it is up, then closes it.
void whenModalOpens(const std::function<void(QWidget *)> &inspect)
{
    QTimer::singleShot(0, [inspect] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget *modal = QApplication::activeModalWidget();
        inspect(modal);
        modal->close();
    });
}

QStringList buttonTexts(QWidget *dialog)
{
    QStringList texts;
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        texts << button->text();
    texts.sort();
    return texts;
}

// One Han character drawn black on white, 48 pixels high, in the given font.
QImage drawn(const QFont &font, QChar character)
{
    QImage image(64, 64, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont sized = font;
    sized.setPixelSize(48);
    painter.setFont(sized);
    painter.drawText(image.rect(), Qt::AlignCenter, QString(character));
    return image;
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void congratulationButton();
    void nameDialogButtons();
    void hanTextInTraditionalForms_data();
    void hanTextInTraditionalForms();
};

void TestLanguage::congratulationButton()
{
    QStringList texts;
    whenModalOpens([&](QWidget *box) { texts = buttonTexts(box); });
    showCongratulation(nullptr);
    QCOMPARE(texts, QStringList{"確定"});
}

void TestLanguage::nameDialogButtons()
{
    QStringList texts;
    whenModalOpens([&](QWidget *dialog) { texts = buttonTexts(dialog); });
    askPlayerName();
    QCOMPARE(texts, (QStringList{"取消", "確定"}));
}

void TestLanguage::hanTextInTraditionalForms_data()
{
    QTest::addColumn<QChar>("character");

    // Characters of the game's own texts whose Japanese and Traditional
    // Chinese forms differ in the pan-CJK font.
    QTest::newRow("榜 of 排行榜") << QChar(u'榜');
    QTest::newRow("請 of 請輸入姓名") << QChar(u'請');
    QTest::newRow("確 of 確定") << QChar(u'確');
}

void TestLanguage::hanTextInTraditionalForms()
{
    QFETCH(QChar, character);

    // The reference fonts are named here only to tell the two forms apart;
    // the game itself draws with the default font.
    const QImage traditional = drawn(QFont(QStringLiteral("Noto Sans CJK TC")), character);
    const QImage japanese = drawn(QFont(QStringLiteral("Noto Sans CJK JP")), character);
    if (traditional == japanese)
        QSKIP("the pan-CJK font that tells the forms apart is not installed");
    QCOMPARE(drawn(QApplication::font(), character), traditional);
}

// The locale is C whatever the machine's, before anything reads it.
int main(int argc, char *argv[])
{
    for (const char *variable : {"LANG", "LC_ALL", "LC_CTYPE", "LC_MESSAGES"})
        qputenv(variable, "C");
    qunsetenv("LANGUAGE");
    qunsetenv("FC_LANG");
    preferTraditionalChineseGlyphs();
    QApplication app(argc, argv);
    if (!installTraditionalChineseTranslation())
        qWarning("Qt's Traditional Chinese translation is missing (package qt6-translations-l10n)");
    TestLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_language.moc"
