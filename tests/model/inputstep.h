// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

namespace ModelTest {

class CardListModel;

// One key event as the window system delivers it.
struct KeyStroke
{
    bool press = true;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat = false;
};

// One step of user input: a click or double click at a point of the window, a run of key events,
// or a new window size. Steps are concrete, so that any subsequence can be replayed.
struct InputStep
{
    enum class Kind { Click, DoubleClick, Keys, Resize };
    Kind kind = Kind::Click;
    QPoint pos; // Click, DoubleClick
    QList<KeyStroke> keys; // Keys
    QSize size; // Resize
    QString intent; // what the step was made to do, for the report

    QString describe() const;
    // Feeds the step to the model.
    void applyTo(CardListModel &model) const;
    // Sends the step to the window through the window system layer, as real input arrives.
    void perform(QWidget *window) const;
};

} // namespace ModelTest
