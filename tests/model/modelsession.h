// SPDX-License-Identifier: MIT
#pragma once

#include "cardlistmodel.h"

#include <QStringList>

#include <memory>
#include <optional>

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
    // and the layout, and whether the toolkit's habits could be read from it; the problems found,
    // empty when all is well.
    QStringList setupProblems() const { return m_setupProblems; }

    // Feeds one step to both; the ways they differ afterwards, with the pixels when asked.
    QStringList run(const InputStep &step, bool checkPixels);

    const CardListModel &model() const { return *m_model; }
    TForm1 *window() const { return m_form.get(); }

private:
    std::unique_ptr<TForm1> m_form;
    std::optional<CardListModel> m_model; // made once the toolkit's habits are read
    QStringList m_setupProblems;
};

} // namespace ModelTest
