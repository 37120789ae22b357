// What a healthy main window looks like at any moment: board pictures, counters, timers and displays.
#include "gameinvariants.h"

#include "backgroundmusic.h"
#include "playsession.h"
#include "timings.h"
#include "windowparts.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <array>

namespace {

QString slotText(const CardPicture &picture)
{
    // Text for failure messages; the final return covers a kind outside the listed ones.
    switch (picture.kind) {
    case CardPicture::Kind::Back:
        return QStringLiteral("back %1").arg(picture.number);
    case CardPicture::Kind::Face:
        return QStringLiteral("face %1").arg(picture.number);
    case CardPicture::Kind::Cleared:
        return QStringLiteral("the cleared picture");
    }
    return QStringLiteral("nothing");
}

// Returns the first violated range as text, or an empty text when all hold.
QString counters(const CardGame &game)
{
    if (game.opencount() < 0 || game.opencount() > 2)
        return QStringLiteral("opencount %1 is outside 0..2").arg(game.opencount());
    // Pairs are cleared two at a time, so an odd count such as 3 is reported even though it lies
    // within range.
    if (game.clearedcount() < 0 || game.clearedcount() > SlotCount || game.clearedcount() % 2 != 0)
        return QStringLiteral("clearedcount %1 is not even in 0..40").arg(game.clearedcount());
    if (game.dealindex() < 0 || game.dealindex() > SlotCount)
        return QStringLiteral("dealindex %1 is outside 0..40").arg(game.dealindex());
    if (game.score() < 0)
        return QStringLiteral("score %1 is outside 0..32767").arg(game.score());
    if (game.backindex() < 0 || game.backindex() >= BackCount)
        return QStringLiteral("backindex %1 is outside 0..7").arg(game.backindex());
    return {};
}

// Twenty faces of 0..104, each on exactly two slots.
QString dealtFaces(const CardGame &game)
{
    // Counts slots per face. The range check comes before the increment, so an out-of-range face
    // never indexes outside the array.
    std::array<int, FaceCount> slotsWithFace{};
    for (int s = 0; s < SlotCount; ++s) {
        const int face = game.faceOf(s);
        if (face < 0 || face >= FaceCount)
            return QStringLiteral("slot %1 holds face %2, outside 0..104").arg(s).arg(face);
        ++slotsWithFace[face];
    }
    for (int face = 0; face < FaceCount; ++face) {
        // Each face must lie on zero or two slots; a face found on one or three slots is reported.
        if (slotsWithFace[face] != 0 && slotsWithFace[face] != 2)
            return QStringLiteral("face %1 lies on %2 slots").arg(face).arg(slotsWithFace[face]);
    }
    return {};
}

// The cleared slots: different slots, two by two holding the same face.
QString clearedPairs(const CardGame &game)
{
    // seen catches a slot listed twice. Entries pair up as (0,1), (2,3) and so on, so each odd
    // entry is compared with the one before it; for example, if clearedslot(2) is 5 and
    // clearedslot(3) is 9, slots 5 and 9 must hold the same face.
    std::array<bool, SlotCount> seen{};
    for (int i = 0; i < game.clearedcount(); ++i) {
        const int s = game.clearedslot(i);
        if (s < 0 || s >= SlotCount || seen[s])
            return QStringLiteral("cleared entry %1 is slot %2, out of range or twice").arg(i).arg(s);
        seen[s] = true;
        if (i % 2 == 1 && game.faceOf(s) != game.faceOf(game.clearedslot(i - 1)))
            return QStringLiteral("cleared slots %1 and %2 hold different faces").arg(game.clearedslot(i - 1)).arg(s);
    }
    // Checks in the other direction: isCleared must be true exactly for the listed slots, no more
    // and no fewer.
    for (int s = 0; s < SlotCount; ++s) {
        if (game.isCleared(s) != seen[s])
            return QStringLiteral("isCleared(%1) disagrees with the cleared slots").arg(s);
    }
    return {};
}

// Exactly one of the preview and the clock runs; the music poll always does.
QString timers(MainWindow &w)
{
    const CardGame &game = w.session().game();
    // Equal states mean both timers run or neither does, and either case is reported.
    if (w.session().clockTimer().isEnabled() == w.session().previewTimer().isEnabled())
        return QStringLiteral("the clock and preview timers are both %1").arg(w.session().clockTimer().isEnabled() ? "enabled" : "disabled");
    if (w.session().previewTimer().isEnabled() != (game.phase() == CardGame::Phase::Preview))
        return QStringLiteral("the preview timer is %1 in phase %2")
            .arg(w.session().previewTimer().isEnabled() ? "enabled" : "disabled").arg(int(game.phase()));
    if (!w.music().endPoll().isActive() || w.music().endPoll().interval() != BackgroundMusic::EndPollMs)
        return QStringLiteral("the music is not polling every %1 ms").arg(BackgroundMusic::EndPollMs);
    if (w.session().previewTimer().isEnabled()) {
        if (w.session().previewTimer().interval() != Timings::PreviewStepMs)
            return QStringLiteral("the preview timer runs at %1 ms").arg(w.session().previewTimer().interval());
        // During the preview, dealing is unfinished and nothing is open or cleared.
        if (game.dealindex() >= SlotCount || game.opencount() != 0 || game.clearedcount() != 0)
            return QStringLiteral("preview with dealindex %1, opencount %2, clearedcount %3")
                .arg(game.dealindex()).arg(game.opencount()).arg(game.clearedcount());
    } else {
        if (w.session().clockTimer().interval() != Timings::ClockTickMs)
            return QStringLiteral("the clock timer runs at %1 ms").arg(w.session().clockTimer().interval());
        // The clock may run only once every slot has been dealt.
        if (game.dealindex() != SlotCount)
            return QStringLiteral("the clock runs with dealindex %1").arg(game.dealindex());
    }
    return {};
}

CardPicture back(const CardGame &game) { return {CardPicture::Kind::Back, qint16(game.backindex())}; }
CardPicture face(const CardGame &game, int s) { return {CardPicture::Kind::Face, game.faceOf(s)}; }
// The cleared picture has no number of its own; pixmapOf ignores the number for this kind.
const CardPicture Cleared{CardPicture::Kind::Cleared, 0};

// What slot s must show; `alternative` is a second picture allowed there (the
// face of the slot being previewed, inside the wait), else the same.
void expectedPicture(MainWindow &window, Moment moment, int s, CardPicture &picture, CardPicture &alternative)
{
    const CardGame &game = window.session().game();
    // During the preview every slot shows a back; inside a preview wait, the slot at dealindex may
    // also show its face.
    if (game.phase() == CardGame::Phase::Preview) {
        picture = alternative = back(game);
        if (moment == Moment::InPreviewWait && s == game.dealindex())
            alternative = face(game, s);
    } else if (game.clearedcount() == SlotCount) {
        // The last pair shows the cleared picture while the player is
        // congratulated; the reveal then shows every face.
        picture = alternative = moment == Moment::InCongratulation ? Cleared : face(game, s);
    } else if (game.opencount() >= 1 && (s == game.openslot(0) || (game.opencount() == 2 && s == game.openslot(1)))) {
        picture = alternative = face(game, s);
    } else {
        picture = alternative = game.isCleared(s) ? Cleared : back(game);
    }
}

// Returns a reference into the window's own PictureSets, so cacheKey identifies that exact pixmap.
// The number indexes faces or backs unchecked, so it must already be in range.
const QPixmap &pixmapOf(const MainWindow &window, const CardPicture &picture)
{
    const PictureSets &pictures = picturesOf(window);
    switch (picture.kind) {
    case CardPicture::Kind::Face:
        return pictures.faces[picture.number];
    case CardPicture::Kind::Back:
        return pictures.backs[picture.number];
    case CardPicture::Kind::Cleared:
        break;
    }
    return pictures.cleared;
}

// Stops at the first wrong slot. The model may match either allowed picture, and the widget is
// compared with the pixmap of the model's picture.
QString board(MainWindow &window, Moment moment)
{
    const CardGame &game = window.session().game();
    for (int s = 0; s < SlotCount; ++s) {
        CardPicture picture, alternative;
        expectedPicture(window, moment, s, picture, alternative);
        const CardPicture &model = game.card(s);
        if (model != picture && model != alternative)
            return QStringLiteral("slot %1 is %2 where %3 belongs").arg(s).arg(slotText(model), slotText(picture));
        // The widget must show the very pixmap of that picture, not a copy or a stale one.
        if (slotOf(window, s)->picture().cacheKey() != pixmapOf(window, model).cacheKey())
            return QStringLiteral("slot %1 is %2 but its widget shows another picture").arg(s).arg(slotText(model));
    }
    return {};
}

QString displays(MainWindow &window)
{
    const CardGame &game = window.session().game();
    const QString scoreText = scoreDisplayOf(window)->text();
    // The score display stays empty until the first pair is cleared; with clearedcount 0, an empty
    // text is expected whatever the score.
    const QString expectedScore = game.clearedcount() == 0 ? QString() : QString::number(game.score());
    if (scoreText != expectedScore)
        return QStringLiteral("the score display shows \"%1\" for score %2 with %3 cleared")
            .arg(scoreText).arg(game.score()).arg(game.clearedcount());

    const QString timeText = timeDisplayOf(window)->text();
    if (game.phase() == CardGame::Phase::Preview && !timeText.isEmpty())
        return QStringLiteral("the time display shows \"%1\" during the preview").arg(timeText);
    // The expression is compiled once. Fields need no zero padding ("0:5:7" matches), and the
    // range checks reject values such as "24:00:00" or "1:60:00".
    static const QRegularExpression clock(QStringLiteral("^(\\d+):(\\d+):(\\d+)$"));
    if (!timeText.isEmpty()) {
        const auto match = clock.match(timeText);
        if (!match.hasMatch() || match.captured(1).toInt() > 23 || match.captured(2).toInt() > 59
            || match.captured(3).toInt() > 59)
            return QStringLiteral("the time display shows \"%1\", not an elapsed h:m:s").arg(timeText);
    }
    return {};
}

} // namespace

QString brokenInvariant(MainWindow &window, Moment moment)
{
    const CardGame &game = window.session().game();
    // The congratulation and name dialogs belong only to a fully cleared board.
    if ((moment == Moment::InCongratulation || moment == Moment::InNameDialog) && game.clearedcount() != SlotCount)
        return QStringLiteral("a dialog of the game's end is open with %1 cleared").arg(game.clearedcount());
    if (moment == Moment::InPreviewWait && game.phase() != CardGame::Phase::Preview)
        return QStringLiteral("a preview wait runs outside the preview");
    // In this order: the later checks index pictures by what the earlier ones vouch for.
    QString broken = counters(game);
    if (broken.isEmpty())
        broken = dealtFaces(game);
    if (broken.isEmpty())
        broken = clearedPairs(game);
    if (broken.isEmpty())
        broken = timers(window);
    if (broken.isEmpty())
        broken = board(window, moment);
    if (broken.isEmpty())
        broken = displays(window);
    return broken;
}

QString expectedClockText(int seconds)
{
    // Fields are not zero-padded, matching what displays accepts. For example, 3725 s gives
    // 3725/3600 = 1, 3725/60 % 60 = 2 and 3725 % 60 = 5, which yields "1:2:5".
    return QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(seconds / 60 % 60).arg(seconds % 60);
}
