/*
 * A two-button question is mapped onto the dialog's result: accepted means take away, any other
 * ending means eat here. While it runs, a file-level pointer exposes the open dialog through
 * aberta(), so other code can reach it during the modal loop.
 */
#include "kit/TfrmTouchViagem.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A QPointer turns null by itself when the dialog is destroyed, so aberta() cannot hand out a
// dangling pointer.
QPointer<TfrmTouchViagem> g_viagemAberta;

QPushButton *botaoViagem(QWidget *pai, const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setMinimumSize(220, 120);
    // Keeps Qt's automatic default button from letting Enter choose an answer.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    QFont f = b->font();
    f.setPointSize(20);
    f.setBold(true);
    b->setFont(f);
    DialogoMendro::estiloBotaoPrincipal(b, true);
    return b;
}
} // namespace

TfrmTouchViagem::TfrmTouchViagem(QWidget *parent)
    : DialogoMendro(QStringLiteral("VIAGEM"), parent)
{
    setObjectName(QStringLiteral("frmTouchViagem"));
    setEstilo(Estilo::Autoatendimento);
    auto *texto = new QLabel(QStringLiteral("Para viagem ou para comer no local?"), corpo());
    texto->setObjectName(QStringLiteral("lblViagem"));
    texto->setAlignment(Qt::AlignCenter);
    QFont f = texto->font();
    f.setPointSize(16);
    texto->setFont(f);
    layoutCorpo()->addWidget(texto);
    m_local = botaoViagem(corpo(), QStringLiteral("Local"), "btnLocal");
    m_viagem = botaoViagem(corpo(), QStringLiteral("Viagem"), "btnViagem");
    connect(m_viagem, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_local, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(24);
    botoes->addStretch();
    botoes->addWidget(m_local);
    botoes->addWidget(m_viagem);
    botoes->addStretch();
    layoutCorpo()->addSpacing(8);
    layoutCorpo()->addLayout(botoes);
    adjustSize();
}

bool TfrmTouchViagem::ExibirForm()
{
    TfrmTouchViagem dlg(QApplication::activeWindow());
    // The previous pointer is saved and put back afterwards, so a question opened while another is
    // running does not erase the outer one from aberta().
    const QPointer<TfrmTouchViagem> anterior = g_viagemAberta;
    g_viagemAberta = &dlg;
    // Closing the dialog from outside with reject() also counts as eat here.
    const bool viagem = dlg.execSobreFundo() == QDialog::Accepted;
    g_viagemAberta = anterior;
    return viagem;
}

TfrmTouchViagem *TfrmTouchViagem::aberta()
{
    return g_viagemAberta.data();
}
