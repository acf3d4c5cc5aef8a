// SPDX-License-Identifier: MIT
#pragma once

#include "cardlistmodel.h"

#include <QStringList>

#include <memory>

class TForm1;

namespace ModelTest {

struct InputStep;

// A freshly shown window and a fresh model side by side, fed the same input.
class ModelSession
{
public:
    ModelSession();
    ~ModelSession();
    Q_DISABLE_COPY(ModelSession)

    // Whether the window came up and holds what the model takes for granted about the toolkit
    // and the layout; the problems found, empty when it does.
    QStringList setupProblems() const { return m_setupProblems; }

    // Feeds one step to both; the ways they differ afterwards, with the pixels when asked.
    QStringList run(const InputStep &step, bool checkPixels);

    const CardListModel &model() const { return m_model; }
    TForm1 *window() const { return m_form.get(); }

private:
    std::unique_ptr<TForm1> m_form;
    CardListModel m_model;
    QStringList m_setupProblems;
};

} // namespace ModelTest
