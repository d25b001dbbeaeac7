#pragma once

#include "app/WindowCatalogue.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>

// The program's pictures, drawn with QPainter at run time so that they stay
// sharp on any screen and need no image files.
namespace Artwork {

// The login window: the background (stretched to the screen), the panel that
// the name and password fields stand on, and the two clickable pictures.
QPixmap LoginBackground(const QSize &size);
QPixmap LoginPanel(const QSize &size);
QPixmap LoginButton(const QSize &size);
QPixmap CloseButton(const QSize &size);

// Where the panel picture draws its field captions; the window places the
// fields beside them.
constexpr int LoginFieldLeft = 160;
constexpr int LoginUserRowTop = 132;
constexpr int LoginPasswordRowTop = 180;
constexpr int LoginButtonTop = 238;

// A window's picture: a rounded tile in its group's colour with the window's
// sign on it; a brighter one for a selected tree item.
QPixmap WindowPicture(WindowId id, int size, bool selected = false);
QIcon WindowIcon(WindowId id);

} // namespace Artwork
