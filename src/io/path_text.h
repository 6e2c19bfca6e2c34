// File paths between the window's texts and the file functions: the bytes of a path are its
// text in the locale's file name encoding, the one conversion every caller uses.
#pragma once

#include <QFile>
#include <QString>
#include <string>

namespace qex {

inline std::string PathOf(const QString& text) { return QFile::encodeName(text).toStdString(); }
inline QString TextOfPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

} // namespace qex
