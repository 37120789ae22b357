// Tests of the name question, answered from a timer as a player would.
#include "namedialog.h"

#include <QApplication>
#include <QClipboard>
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
    // The timer has no parent and polls every 10 ms; it fires inside the modal dialog's own event
    // loop, since askPlayerName blocks until the dialog closes.
    auto *poll = new QTimer;
    int attempts = 0;
    // attempts is captured by value in a mutable lambda, so the count lives in the connection's
    // copy; 500 tries at 10 ms give the dialog about five seconds to appear.
    QObject::connect(poll, &QTimer::timeout, [poll, answer, attempts]() mutable {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            poll->deleteLater();
            answer(dialog);
        } else if (++attempts > 500) {
            poll->deleteLater();
            // Closing the modal window ends its event loop, so the call under test returns and the
            // test fails on its checks instead of waiting forever.
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            qWarning("no name dialog came up");
        }
    });
    poll->start(10);
}

QAbstractButton *button(QInputDialog *dialog, QDialogButtonBox::StandardButton which)
{
    // Null when the dialog has no button box or no button of that kind; answers() then falls back
    // to reject().
    auto *box = dialog->findChild<QDialogButtonBox *>();
    return box ? box->button(which) : nullptr;
}

// The _NET_WM_NAME an X11 window manager shows for a window.
QString x11WindowName(const QWidget *window)
{
    // Runs the xprop tool on the window's native id, which needs xprop on the path and an X11
    // display.
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                          QStringLiteral("-notype"), QStringLiteral("_NET_WM_NAME")});
    // waitForFinished waits up to 30 seconds by default and returns false when xprop cannot start,
    // so a marker text comes back instead of a name.
    if (!xprop.waitForFinished())
        return QStringLiteral("(xprop did not run)");
    // _NET_WM_NAME = "text"
    const QString output = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    // From a line such as _NET_WM_NAME = "abc" the text after the first quote, minus the closing
    // quote, is returned; with no quote in the output, the whole output is returned.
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

const QString Prompt = QStringLiteral("請輸入姓名");
// Once any input has been refused this longer prompt replaces Prompt and stays, even after a later
// name that fits, as the last data row shows.
const QString PromptAfterRefusal = QStringLiteral("請輸入姓名（最多10個字，部分字元無法儲存）");

void TestNameDialog::answers_data()
{
    // Each entry of edits is a separate paste or input-method commit, so later entries are added
    // to text already in the field.
    QTest::addColumn<QStringList>("edits"); // each typed through the input method, or pasted
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("promptAfter");

    using L = QStringList;
    QTest::newRow("Chinese name confirmed") << L{"王小明"} << false << true << "王小明" << Prompt;
    QTest::newRow("spaces kept as typed") << L{"  Al  "} << false << true << "  Al  " << Prompt;
    QTest::newRow("confirmed empty") << L{} << false << true << "" << Prompt;
    QTest::newRow("cancelled after typing") << L{"王小明"} << false << false << "" << Prompt;
    // Ten characters is the limit: an eleventh is refused whether it comes alone or in the same
    // paste as the others.
    QTest::newRow("ten characters, the column's width") << L{"ABCDEFGHIJ"} << false << true << "ABCDEFGHIJ" << Prompt;
    QTest::newRow("eleven characters typed one by one")
        << L{"ABCDEFGHIJ", "K"} << false << true << "ABCDEFGHIJ" << PromptAfterRefusal;
    QTest::newRow("eleven characters pasted at once") << L{"ABCDEFGHIJK"} << true << true << "ABCDEFGHIJ" << PromptAfterRefusal;
    // After the two characters already present, only 8 of the 200 pasted fit: 2 + 8 = 10.
    QTest::newRow("200 characters pasted after a name of two")
        << L{"王小", QString(200, u'x')} << true << true << "王小xxxxxxxx" << PromptAfterRefusal;
    // CR LF counts as one line break here, giving one space between the first character and the
    // rest and one space at the end.
    QTest::newRow("pasted line break becomes a space") << L{"王\r\n小明\n"} << true << true << "王 小明 " << Prompt;
    QTest::newRow("pasted tab becomes a space") << L{"A\tB"} << true << true << "A B" << Prompt;
    // Dropping a control character counts as a refusal and changes the prompt, while tab and line
    // breaks become spaces without one.
    QTest::newRow("other control characters left out") << L{"A\x01" "B\x7f"} << true << true << "AB" << PromptAfterRefusal;
    // Characters the file cannot store are dropped and the refusal prompt shown; the row after
    // next checks that symbols Big5 holds are kept.
    QTest::newRow("simplified characters left out") << L{"王们这明"} << false << true << "王明" << PromptAfterRefusal;
    QTest::newRow("emoji left out") << L{"A😀B"} << false << true << "AB" << PromptAfterRefusal;
    QTest::newRow("characters Big5 alone has kept") << L{"林═€十╳"} << false << true << "林═€十╳" << Prompt;
    QTest::newRow("refused, then a name that fits")
        << L{"们", "陳美玲"} << false << true << "陳美玲" << PromptAfterRefusal;
}

void TestNameDialog::answers()
{
    QFETCH(QStringList, edits);
    QFETCH(bool, pasted);
    QFETCH(bool, confirm);
    QFETCH(QString, name);
    QFETCH(QString, promptAfter);

    // Everything is captured inside the callback and compared only after askPlayerName returns,
    // since a failed QCOMPARE inside the lambda would just leave the lambda with the dialog still
    // open.
    QString prompt, title, initialText, shownPrompt, shownText;
    bool modal = false, textInput = false;
    whenDialogOpens([&](QInputDialog *dialog) {
        prompt = dialog->labelText();
        title = dialog->windowTitle();
        textInput = dialog->inputMode() == QInputDialog::TextInput;
        modal = dialog->isModal();
        auto *field = dialog->findChild<QLineEdit *>();
        if (field) {
            initialText = field->text();
            for (const QString &edit : std::as_const(edits)) {
                if (pasted) {
                    QGuiApplication::clipboard()->setText(edit);
                    field->paste();
                } else {
                    // Typed through the input method, as Chinese is.
                    QInputMethodEvent typing;
                    // The whole string is committed in one event, the way an input method delivers
                    // a composed word, rather than key by key.
                    typing.setCommitString(edit);
                    QApplication::sendEvent(field, &typing);
                }
            }
            shownText = field->text();
        }
        shownPrompt = dialog->labelText();
        // Clicking the real button takes the dialog's own accept or reject path; reject() is used
        // only if the button cannot be found.
        QAbstractButton *answer = button(dialog, confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        if (answer)
            answer->click();
        else
            dialog->reject();
    });

    QCOMPARE(askPlayerName(), name);
    QCOMPARE(prompt, Prompt);
    QVERIFY(textInput);
    QVERIFY(modal);
    QCOMPARE(initialText, QString());
    // Blank, yet not empty: an empty title would be replaced by the program's name.
    QVERIFY(!title.isEmpty());
    // A title that is not empty yet trims to nothing consists of whitespace only.
    QCOMPARE(title.trimmed(), QString());
    // What the field shows is what the board and the file will keep.
    if (confirm)
        QCOMPARE(shownText, name);
    QCOMPARE(shownPrompt, promptAfter);
}

void TestNameDialog::titleBarOnX11()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("title bars exist on X11 only; this case runs under xvfb as its own CTest entry");
    // The check below relies on a non-empty application name; otherwise an untitled window and a
    // blank title would look the same.
    QVERIFY(!QCoreApplication::applicationName().isEmpty());

    // The check itself can fail: an untitled window shows the program's name.
    QWidget untitled;
    untitled.show();
    QVERIFY(QTest::qWaitForWindowExposed(&untitled));
    // Proves that x11WindowName reads real titles: an untitled window gets the application name
    // from Qt.
    QCOMPARE(x11WindowName(&untitled), QCoreApplication::applicationName());

    // Stays this marker if the dialog never came up, and since it is not blank the check below
    // then fails.
    QString shownTitle = QStringLiteral("(dialog not seen)");
    whenDialogOpens([&](QInputDialog *dialog) {
        shownTitle = x11WindowName(dialog);
        dialog->reject();
    });
    // The returned name is ignored; the callback rejects the dialog once it has read the title.
    askPlayerName();
    QVERIFY2(shownTitle.trimmed().isEmpty(), qPrintable("title bar shows \"" + shownTitle + "\""));
}

QTEST_MAIN(TestNameDialog)
#include "tst_namedialog.moc"
