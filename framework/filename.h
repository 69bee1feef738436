#pragma once

#include <QByteArray>
#include <QString>

// A file name is bytes to the system and need not be UTF-8, but Qt turns
// each byte it cannot decode into U+FFFD, which names another file. Here a
// byte that is no part of a UTF-8 character travels in the QString as a lone
// surrogate, U+DC80 to U+DCFF, so the name goes back to the very same bytes.
QString AfxDecodeFileName(const QByteArray& bytes);
QByteArray AfxEncodeFileName(const QString& strFileName);

// The name as a person reads it: each byte that is no character shows as U+FFFD.
QString AfxDisplayFileName(const QString& strFileName);
