// SPDX-License-Identifier: MIT
#pragma once

#include "inputstep.h"

#include <QRandomGenerator>

namespace ModelTest {

class CardListModel;

// Random user input, the same for the same seed. It looks at the model's state to aim at what is
// on screen (a visible expand button, the lines of an open card), but the steps it makes are plain
// points and keys, which land on whatever the window shows there.
class StepGenerator
{
public:
    explicit StepGenerator(quint32 seed)
        : m_random(seed)
    { }

    InputStep next(const CardListModel &model);

private:
    int between(int low, int high); // inclusive
    bool chance(int percent);
    QPoint anywhere(const CardListModel &model);
    QPoint randomClickPoint(const CardListModel &model, QString &intent);

    InputStep click(const CardListModel &model);
    InputStep expandButtonClick(const CardListModel &model);
    InputStep space();
    InputStep arrows();
    InputStep tab();
    InputStep otherKey();
    InputStep resize();

    QRandomGenerator m_random;
    int m_arrowSteps = 0;
    int m_downPercent = 70; // how often an arrow step goes down
};

} // namespace ModelTest
