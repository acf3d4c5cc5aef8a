// SPDX-License-Identifier: MIT
#pragma once

#include "cardlistmodel.h"

#include <QStringList>

#include <optional>

class QWidget;

// Reading the real window back and holding it against the model, with the lookups of
// cardlistparts.h.
namespace ModelTest {

// What the window shows at pos, told apart the way the model tells it; nullopt for a widget that
// the model does not know of.
std::optional<Hit> shownAt(const QWidget *form, QPoint pos);
QString widgetName(const QWidget *widget);

// Every way in which the window differs from the model: place and size of each card, its expand
// button's caption, its look, the keyboard focus and the scroll position. Empty when they agree.
QStringList stateDifferences(const CardListModel &model, const QWidget *form);

// Every sample pixel of the list, as the window shows it on the screen, whose colour differs from
// what the model predicts: frame and inside of each card in view, the gaps between cards, the
// strip right of them. Only the part of the view inside the window is looked at.
QStringList pixelDifferences(const CardListModel &model, const QWidget *form);
// The same, once the window has had up to a few seconds to repaint.
QStringList shownPixelDifferences(const CardListModel &model, const QWidget *form);

} // namespace ModelTest
