// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

// The program's translations are built into it, one cardlist_<language>.qm each.
const QString programTranslations = QStringLiteral(":/translations");

// The words in the code are English: a user who reads English first gets them, whatever other
// languages follow. The C locale (LANG=C) asks for no language, which is English too.
bool isSourceLanguage(const QLocale &locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::C;
}

} // namespace

Translations::Translations(const QStringList &languages)
{
    for (const QString &name : languages) {
        const QLocale locale(name);
        if (isSourceLanguage(locale))
            break;
        if (m_program.load(locale, QStringLiteral("cardlist"), QStringLiteral("_"), programTranslations)) {
            m_language = m_program.language();
            // Qt's own words from the system's Qt (Debian's qt6-translations-l10n), in the same
            // language; where they are missing, Qt speaks English.
            (void)m_qt.load(QLocale(m_language), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            break;
        }
    }
    s_loaded = this;
}

Translations::~Translations()
{
    if (s_loaded == this)
        s_loaded = nullptr;
}

void Translations::install()
{
    for (QTranslator *translator : { &m_program, &m_qt }) {
        if (!translator->isEmpty())
            QCoreApplication::installTranslator(translator);
    }
}

QString Translations::translate(const char *context, const char *sourceText, const char *disambiguation)
{
    if (s_loaded) {
        QString text = s_loaded->m_program.translate(context, sourceText, disambiguation);
        if (!text.isNull())
            return text;
    }
    return QString::fromUtf8(sourceText);
}
