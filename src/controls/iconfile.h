// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace Controls {

// The images of a Windows icon file (.ico) as icon tools write them: each one a PNG file or an
// uncompressed 32-bit bitmap with alpha. An empty list for anything else.
//
// Qt's own reader for the format decodes the PNG images through an image reader that finds their
// format by loading every image plugin there is, with the libraries each one needs, at every start
// (docs/performance.md has what that costs). The PNG decoder built into
// Qt, asked for by name and with the search for other readers turned off, needs no plugin.
QList<QImage> readIconFile(const QByteArray &data);

} // namespace Controls
