#pragma once
// Small helpers that many tests share: an amount from its text, a date as the messages write it,
// and a screen's widgets by their names.
#include "core/Currency.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <gtest/gtest.h>

namespace Apoio {

// The registration screens' refusal to delete a row that other tables use.
inline const QString MensagemFK =
    QStringLiteral("Não é possível excluir esse registro, pois ele está relacionado com outras tabelas.");

// An amount written as the program writes it ("1,50").
inline Currency c(const char *texto) { return Currency::fromString(QString::fromLatin1(texto)); }

// dd/mm/yyyy.
inline QString dma(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

inline QLineEdit *campo(QWidget *w, const char *nome) { return w->findChild<QLineEdit *>(QString::fromLatin1(nome)); }

// The button, which must be there.
inline QPushButton *botao(QWidget *w, const char *nome)
{
    auto *b = w->findChild<QPushButton *>(QString::fromLatin1(nome));
    EXPECT_NE(b, nullptr) << nome;
    return b;
}

// The label's text, or "<sem nome>" when the screen has no such label.
inline QString rotulo(QWidget *w, const char *nome)
{
    auto *l = w->findChild<QLabel *>(QString::fromLatin1(nome));
    return l ? l->text() : QStringLiteral("<sem ") + QString::fromLatin1(nome) + QLatin1Char('>');
}

} // namespace Apoio
