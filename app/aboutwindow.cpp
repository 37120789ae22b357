// The instructions window: six lines of text and an "O.k" button.
#include "aboutwindow.h"

#include <QPainter>
#include <QShortcut>

namespace {

// The label keeps the text (and its place) while the window draws it: the
// lines are laid out at a tighter pitch than the font's own line spacing so
// that all six fit the box, and a line may run a few pixels past its right
// edge, which the label's own painting would cut off.
class AboutLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override {}
};

} // namespace

const QRect AboutWindow::TextBox(28, 14, 193, 81);

QStringList AboutWindow::lines()
{
    return {
        QStringLiteral("1.遊戲開始時會顯示所有卡通人物之"),
        QStringLiteral("位置,請把握機會好好記住."),
        QStringLiteral("2.積分與時間相關,翻出一對的時間愈"),
        QStringLiteral("短,則分數愈高."),
        QStringLiteral("3.本遊戲由Zelvoran所製作,歡迎批"),
        QStringLiteral("評指教."),
    };
}

qreal AboutWindow::linePitch(const QFontMetricsF &metrics)
{
    return std::min(metrics.lineSpacing(), qreal(TextBox.height()) / lines().size());
}

AboutWindow::AboutWindow()
{
    setWindowTitle(QStringLiteral("說明"));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 255));
    setPalette(palette);
    setAutoFillBackground(true);
    resize(ClientWidth, ClientHeight);

    text_ = new AboutLabel(lines().join(QLatin1Char('\n')), this);
    text_->setGeometry(TextBox);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ok_ = new QPushButton(QStringLiteral("O.k"), this);
    ok_->setGeometry(86, 108, 69, 25);
    ok_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QWidget::close);
    setFocusProxy(ok_);
    ok_->setFocus();
    new QShortcut(Qt::Key_Escape, this, this, &QWidget::close);
}

void AboutWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font());
    const qreal pitch = linePitch(metrics);
    // Centre each line's ink in its pitch: CJK glyphs sit high in the ascent.
    const qreal firstBaseline = TextBox.top() + (pitch + metrics.ascent() - metrics.descent()) / 2;
    const QStringList text = lines();
    for (int i = 0; i < text.size(); ++i)
        painter.drawText(QPointF(TextBox.left(), firstBaseline + i * pitch), text[i]);
}

void showAboutWindow(QPointer<AboutWindow> &about)
{
    if (!about)
        about = new AboutWindow;
    about->show();
    about->raise();
    about->activateWindow();
}
