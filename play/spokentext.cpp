// What the game says to a screen reader: the pictures in words and the news of play.
#include "spokentext.h"

#include "facenames.h"

QString pictureName(const CardPicture &picture)
{
    switch (picture.kind) {
    case CardPicture::Kind::Face:
        return faceName(picture.number);
    case CardPicture::Kind::Cleared:
        return QStringLiteral("已配對");
    case CardPicture::Kind::Back:
        break;
    }
    return QStringLiteral("背面");
}

// The preview's faces are not spoken: one every 0.3 s would flood the
// reader's speech. It says once that the preview runs and once that it ended.
QString previewNews()
{
    return QStringLiteral("預覽中，請稍候");
}

QString clockStartedNews()
{
    return QStringLiteral("預覽結束，開始計時");
}

QString pairNews(const QString &faceName, int score)
{
    return QStringLiteral("配對成功：%1，積分 %2").arg(faceName, QString::number(score));
}

QString boardClearedNews(int score, int seconds)
{
    return QStringLiteral("全部配對完成，積分 %1，時間 %2 秒").arg(score).arg(seconds);
}
