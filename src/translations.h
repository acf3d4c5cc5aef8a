// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QStringList>
#include <QTranslator>

// The program's words in its user's language, and Qt's own words (the scroll bar's menu) in the
// same one. That is the first of the user's languages that the program speaks: English, the
// language of the words in the code, or one whose translation is built into the program. A user
// none of whose languages it speaks reads English, without a word about it.
//
// The object is made before the application object, as --help and the line about a display that
// cannot be opened are said before that exists, and lives while the program runs.
class Translations
{
    Q_DISABLE_COPY_MOVE(Translations)
public:
    // Loads the translations for languages, the user's in order of preference, in the form that
    // QLocale::uiLanguages() gives them.
    explicit Translations(const QStringList &languages = QLocale::system().uiLanguages());
    ~Translations();

    // The language the program speaks, as the name of its translation says it ("de"); "en" when it
    // speaks the words in the code.
    QString language() const { return m_language; }

    // Hands the translations to the application object, for tr() and QCoreApplication::translate().
    void install();

    // sourceText in the language loaded, as QCoreApplication::translate() gives it once the
    // translations are installed; this works before the application object exists.
    static QString translate(
        const char *context, const char *sourceText, const char *disambiguation = nullptr);

private:
    QTranslator m_program;
    QTranslator m_qt;
    QString m_language = QStringLiteral("en");

    static inline const Translations *s_loaded = nullptr;
};
