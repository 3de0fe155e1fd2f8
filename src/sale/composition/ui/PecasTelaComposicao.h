#pragma once
// Pieces that the screens of composed and combined products share: an amount as they show it,
// and on touch the gap between the tiles, the ▲/▼ page buttons and the blue caption band over a
// grid or list.
#include "core/Currency.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QString>

namespace PecasTelaComposicao {

// An amount as the composition screens show it.
inline QString valorTela(Currency v) { return v.format(QStringLiteral("###,###,##0.00")).trimmed(); }

constexpr int kGap = 4;

inline QPushButton *botaoPagina(QWidget *pai, const QString &texto, const char *nome = nullptr)
{
    auto *b = new QPushButton(texto, pai);
    if (nome)
        b->setObjectName(QString::fromLatin1(nome));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setMinimumSize(48, 40);
    b->setStyleSheet(QStringLiteral("QPushButton { font-size: 16pt; background: #DDE6F2; border: 1px solid #B8C6DA; "
                                    "border-radius: 6px; } QPushButton:pressed { background: #B8C6DA; }"
                                    "QPushButton:disabled { color: #A0A7B0; }"));
    return b;
}

inline QLabel *rotuloTitulo(QWidget *pai, const QString &texto, const char *nome = nullptr)
{
    auto *l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    l->setFixedHeight(25);
    QFont f = l->font();
    f.setPointSize(11);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("background: #1F4E8C; color: white; padding-left: 8px; "
                                    "border-top-left-radius: 6px; border-top-right-radius: 6px;"));
    return l;
}

} // namespace PecasTelaComposicao
