// What the game says to a screen reader: the pictures in words and the news of play.
#pragma once

#include "cards.h"

#include <QString>

// What a slot's picture shows: "背面", the face's name or "已配對".
QString pictureName(const CardPicture &picture);

// The board's news at the moments a sighted player sees something happen.
QString previewNews();
QString clockStartedNews();
QString pairNews(const QString &faceName, int score);
QString boardClearedNews(int score, int seconds);
