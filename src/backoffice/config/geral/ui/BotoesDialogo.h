/*
 * Adds the foot row to a dialog: the confirm button runs the function passed in, and the cancel
 * button rejects the dialog.
 */
#pragma once
// The confirm and "Cancelar [F6]" buttons at the foot of the general configuration's dialogs.
#include "kit/DialogoMendro.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace ConfigGeral {

inline void botoesSalvarCancelar(DialogoMendro *d, QVBoxLayout *lay, std::function<void()> salvar,
                                 const QString &legenda = QStringLiteral("Salvar [F5]"))
{
    auto *h = new QHBoxLayout;
    auto *s = new QPushButton(legenda, d->corpo());
    s->setObjectName(QStringLiteral("btnSalvar"));
    auto *c = new QPushButton(QStringLiteral("Cancelar [F6]"), d->corpo());
    c->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {s, c}) {
        // Without focus of their own the buttons are skipped when Enter moves through the fields,
        // and a click leaves the focus on the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(36);
    }
    h->addStretch();
    h->addWidget(s);
    h->addWidget(c);
    lay->addLayout(h);
    QObject::connect(s, &QPushButton::clicked, d, std::move(salvar));
    QObject::connect(c, &QPushButton::clicked, d, &QDialog::reject);
}

} // namespace ConfigGeral
