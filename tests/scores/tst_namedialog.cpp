// Tests of the name question, answered from a timer as a player would.
#include "namedialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs answer on the modal dialog once it is up. Should none come up, any
// modal window is rejected after a while so the test fails instead of hanging.
void whenDialogOpens(const std::function<void(QInputDialog *)> &answer)
{
    auto *poll = new QTimer;
    int attempts = 0;
    QObject::connect(poll, &QTimer::timeout, [poll, answer, attempts]() mutable {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            poll->deleteLater();
            answer(dialog);
        } else if (++attempts > 500) {
            poll->deleteLater();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            qWarning("no name dialog came up");
        }
    });
    poll->start(10);
}

QAbstractButton *button(QInputDialog *dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = dialog->findChild<QDialogButtonBox *>();
    return box ? box->button(which) : nullptr;
}

// The _NET_WM_NAME an X11 window manager shows for a window.
QString x11WindowName(const QWidget *window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                          QStringLiteral("-notype"), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished())
        return QStringLiteral("(xprop did not run)");
    // _NET_WM_NAME = "text"
    const QString output = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype quote = output.indexOf(u'"');
    return quote < 0 ? output : output.sliced(quote + 1).chopped(1);
}

} // namespace

class TestNameDialog : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void titleBarOnX11();
};

void TestNameDialog::answers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("name");

    QTest::newRow("Chinese name confirmed") << "王小明" << true << "王小明";
    QTest::newRow("spaces kept as typed") << "  Al  " << true << "  Al  ";
    QTest::newRow("longer than the file's column, not cut") << "ABCDEFGHIJKLMNOP" << true << "ABCDEFGHIJKLMNOP";
    QTest::newRow("confirmed empty") << "" << true << "";
    QTest::newRow("cancelled after typing") << "王小明" << false << "";
}

void TestNameDialog::answers()
{
    QFETCH(QString, typed);
    QFETCH(bool, confirm);
    QFETCH(QString, name);

    QString prompt, title, initialText;
    bool modal = false, textInput = false;
    whenDialogOpens([&](QInputDialog *dialog) {
        prompt = dialog->labelText();
        title = dialog->windowTitle();
        textInput = dialog->inputMode() == QInputDialog::TextInput;
        modal = dialog->isModal();
        auto *field = dialog->findChild<QLineEdit *>();
        if (field) {
            initialText = field->text();
            // Typed through the input method, as Chinese is.
            QInputMethodEvent typing;
            typing.setCommitString(typed);
            QApplication::sendEvent(field, &typing);
        }
        QAbstractButton *answer = button(dialog, confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        if (answer)
            answer->click();
        else
            dialog->reject();
    });

    QCOMPARE(askPlayerName(), name);
    QCOMPARE(prompt, QStringLiteral("請輸入姓名"));
    QVERIFY(textInput);
    QVERIFY(modal);
    QCOMPARE(initialText, QString());
    // Blank, yet not empty: an empty title would be replaced by the program's name.
    QVERIFY(!title.isEmpty());
    QCOMPARE(title.trimmed(), QString());
}

void TestNameDialog::titleBarOnX11()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("title bars exist on X11 only; this case runs under xvfb as its own CTest entry");
    QVERIFY(!QCoreApplication::applicationName().isEmpty());

    // The check itself can fail: an untitled window shows the program's name.
    QWidget untitled;
    untitled.show();
    QVERIFY(QTest::qWaitForWindowExposed(&untitled));
    QCOMPARE(x11WindowName(&untitled), QCoreApplication::applicationName());

    QString shownTitle = QStringLiteral("(dialog not seen)");
    whenDialogOpens([&](QInputDialog *dialog) {
        shownTitle = x11WindowName(dialog);
        dialog->reject();
    });
    askPlayerName();
    QVERIFY2(shownTitle.trimmed().isEmpty(), qPrintable("title bar shows \"" + shownTitle + "\""));
}

QTEST_MAIN(TestNameDialog)
#include "tst_namedialog.moc"
