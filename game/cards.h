// The game's cards: how many there are and how one picture of them is named.
#pragma once

#include <QtGlobal>

// 40 slots in 5 rows of 8 hold 20 pairs; a deal draws its faces from 105 and
// shows them under one of 8 card backs. Slot s lies in row s / 8, column s % 8.
constexpr int RowCount = 5;
constexpr int ColumnCount = 8;
constexpr int SlotCount = RowCount * ColumnCount;
constexpr int PairCount = SlotCount / 2;
constexpr int FaceCount = 105;
constexpr int BackCount = 8;

// One picture a slot can show: a face (0..104), a card back (0..7) or the
// cleared picture of a found pair.
struct CardPicture
{
    enum class Kind : quint8 { Back, Face, Cleared };
    Kind kind = Kind::Back;
    qint16 number = 0; // the face or back number; 0 for the cleared picture (there is one)

    static constexpr CardPicture face(int f) { return {Kind::Face, qint16(f)}; }
    static constexpr CardPicture back(int b) { return {Kind::Back, qint16(b)}; }
    static constexpr CardPicture cleared() { return {Kind::Cleared, 0}; }

    friend bool operator==(const CardPicture &, const CardPicture &) = default;
};
