// Names one picture of the sets, whatever size it is drawn at.
#pragma once

#include <QtGlobal>

// Face f is {Picture1, f}; back b is {Picture2, b}; the cleared picture is
// {Picture2, 8}, the stores' own numbering.
struct PictureId
{
    static constexpr int FaceCount = 105;
    static constexpr int Picture2Count = 9; // the 8 backs and the cleared picture
    static constexpr int ClearedElement = 8;

    enum class Store : quint8 { Picture1, Picture2 };
    Store store = Store::Picture2;
    int element = 0;

    static constexpr PictureId face(int f) { return {Store::Picture1, f}; }
    static constexpr PictureId picture2(int element) { return {Store::Picture2, element}; }

    friend bool operator==(const PictureId &, const PictureId &) = default;
};
