// Big5 through Qt's ICU-backed converters.
#include "big5text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// ICU's "Big5" is Microsoft's code page 950 (euro sign at A3E1, the F9D6-F9FE
// extension). Qt's "CP950" maps to an IBM table that lacks both.
constexpr const char *Big5Name = "Big5";

} // namespace

bool big5Available()
{
    return QStringEncoder(Big5Name).isValid() && QStringDecoder(Big5Name).isValid();
}

QString decodeBig5Line(QByteArrayView line)
{
    QStringDecoder decoder(Big5Name, QStringConverter::Flag::Stateless);
    // A lead byte at the very end would be dropped silently as an incomplete
    // sequence; decoding it with the line feed that ended it turns it into a
    // replacement character instead, as a lead byte before any other
    // non-trail byte is.
    QByteArray terminated;
    terminated.reserve(line.size() + 1);
    terminated.append(line).append('\n');
    QString text = decoder.decode(terminated);
    Q_ASSERT(text.endsWith(u'\n'));
    text.chop(1);
    return text;
}

QByteArray encodeBig5(QStringView text)
{
    // The converter turns an unmappable character into "?" by itself, but
    // drops a lone surrogate without a trace; those are replaced here first.
    QString writable;
    writable.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            writable += c;
            writable += text[++i];
        } else if (c.isSurrogate() || c == u'\r' || c == u'\n') {
            writable += u'?';
        } else {
            writable += c;
        }
    }
    QStringEncoder encoder(Big5Name, QStringConverter::Flag::Stateless);
    return encoder.encode(writable);
}

bool big5CanStore(char32_t character)
{
    // The converter writes "?" for what Big5 lacks and may map a character
    // to a look-alike; only a character that comes back as itself is stored.
    const QString text = QString::fromUcs4(&character, 1);
    return decodeBig5Line(encodeBig5(text)) == text;
}
