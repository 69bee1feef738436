/*
 * Converts file names between the system's bytes and QString without losing a byte. Decoding walks
 * the bytes with DecodeCharacter and turns whatever it rejects into one escape per byte; encoding
 * undoes the escapes and writes the rest with AppendUtf8. The round trip depends on the decoder's
 * strictness: as it refuses surrogates written in UTF-8, an unpaired escape in a decoded name can
 * only stand for a raw byte.
 */
#include "filename.h"

#include <cstdint>

namespace {

constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

bool IsEscape(char16_t ch)
{
    return ch >= kFirstEscape && ch <= kLastEscape;
}

// The length of the UTF-8 character at pos and its code point, or 0 where the
// bytes there are no well-formed character (overlong forms and surrogates included).
int DecodeCharacter(const QByteArray& bytes, qsizetype pos, char32_t& codePoint)
{
    const auto byte = [&](qsizetype at) { return std::uint8_t(bytes[at]); };
    const std::uint8_t lead = byte(pos);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    int nLength = 0;
    char32_t minimum = 0;
    // C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF, so none of
    // them counts as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        nLength = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        nLength = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        nLength = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A character cut off by the end of the name is refused here, before the loop could read past
    // the last byte.
    if (pos + nLength > bytes.size())
        return 0;
    for (int i = 1; i < nLength; ++i) {
        const std::uint8_t next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The lead byte alone does not rule out every overlong form: E0 80 80 passes the loop but
    // yields 0, below the minimum of 0x800.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return nLength;
}

void AppendUtf8(QByteArray& bytes, char32_t codePoint)
{
    if (codePoint < 0x80) {
        bytes.append(char(codePoint));
    } else if (codePoint < 0x800) {
        bytes.append(char(0xC0 | (codePoint >> 6)));
        bytes.append(char(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        bytes.append(char(0xE0 | (codePoint >> 12)));
        bytes.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.append(char(0x80 | (codePoint & 0x3F)));
    } else {
        bytes.append(char(0xF0 | (codePoint >> 18)));
        bytes.append(char(0x80 | ((codePoint >> 12) & 0x3F)));
        bytes.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.append(char(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace

QString AfxDecodeFileName(const QByteArray& bytes)
{
    QString strName;
    strName.reserve(bytes.size());
    for (qsizetype pos = 0; pos < bytes.size();) {
        char32_t codePoint = 0;
        const int nLength = DecodeCharacter(bytes, pos, codePoint);
        if (nLength == 0) {
            // Only bytes from 0x80 up can fail to decode, so the sum stays within the escapes:
            // 0xFF becomes U+DCFF. Just one byte is consumed, and decoding resumes at the next: E2
            // 82 41 gives U+DCE2, U+DC82 and "A".
            strName.append(QChar(char16_t(kFirstEscape + std::uint8_t(bytes[pos]) - 0x80)));
            ++pos;
            continue;
        }
        const char32_t ucs4[] = { codePoint };
        strName.append(QString::fromUcs4(ucs4, 1));
        pos += nLength;
    }
    return strName;
}

QByteArray AfxEncodeFileName(const QString& strFileName)
{
    QByteArray bytes;
    bytes.reserve(strFileName.size());
    for (qsizetype i = 0; i < strFileName.size(); ++i) {
        const char16_t ch = strFileName[i].unicode();
        if (IsEscape(ch)) {
            bytes.append(char(ch - kFirstEscape + 0x80));
        } else if (QChar::isHighSurrogate(ch) && i + 1 < strFileName.size()
            && QChar::isLowSurrogate(strFileName[i + 1].unicode())) {
            AppendUtf8(bytes, QChar::surrogateToUcs4(ch, strFileName[i + 1].unicode()));
            // Skips the low half, which may itself lie in the escape range: U+1F480 is D83D DC80,
            // and its second unit would otherwise add a stray byte 0x80.
            ++i;
        } else if (QChar::isSurrogate(ch)) {
            // No name the system gave holds one; typed in, it reads as Qt writes it.
            AppendUtf8(bytes, QChar::ReplacementCharacter);
        } else {
            AppendUtf8(bytes, ch);
        }
    }
    return bytes;
}

QString AfxDisplayFileName(const QString& strFileName)
{
    QString strShown = strFileName;
    for (QChar& ch : strShown) {
        if (IsEscape(ch.unicode()))
            ch = QChar::ReplacementCharacter;
    }
    return strShown;
}
