#include "sale/composition/ui/PecasTecladoVenda.h"

#include "shell/kit/Barras.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace PecasTecladoVenda {

QLabel *legenda(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setStyleSheet(QStringLiteral("color: #3A4A60; font-size: 10pt;"));
    return l;
}

QLabel *valor(QWidget *pai, const char *nome, int tamanho)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setStyleSheet(QStringLiteral("background: white; border: 1px solid #B8C6DA; border-radius: 4px; padding: 4px 8px; "
                                    "font-size: %1pt; font-weight: bold; color: #102A4C;")
                         .arg(tamanho));
    return l;
}

QWidget *barraTitulo(QDialog *tela)
{
    auto *pnlTitulo = new QWidget(tela);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, 0, true, false, false);
    // The bar carries no sale type here: its place shows the screen's caption.
    if (auto *nome = pnlTitulo->findChild<QLabel *>(QStringLiteral("lblTipoVenda")))
        nome->setText(tela->windowTitle());
    return pnlTitulo;
}

QWidget *painelLancto(QWidget *pai, QVBoxLayout *&ent)
{
    auto *pnlBgLancto = new QWidget(pai);
    pnlBgLancto->setObjectName(QStringLiteral("pnlBgLancto"));
    pnlBgLancto->setStyleSheet(QStringLiteral("QWidget#pnlBgLancto { background: #F8FAFD; border: 1px solid #C8D4E4; border-radius: 6px; }"));
    ent = new QVBoxLayout(pnlBgLancto);
    ent->setContentsMargins(14, 12, 14, 12);
    ent->setSpacing(4);
    return pnlBgLancto;
}

QWidget *painelCupom(QWidget *pai, const char *nomeCabecalho, QPlainTextEdit *&memCupom, QWidget *&pnlBgTotal)
{
    auto *pnlCupom = new QWidget(pai);
    pnlCupom->setObjectName(QStringLiteral("pnlCupom"));
    pnlCupom->setFixedWidth(440);
    auto *rec = new QVBoxLayout(pnlCupom);
    rec->setContentsMargins(0, 0, 0, 0);
    rec->setSpacing(0);
    auto *cab = new QLabel(QStringLiteral("CUPOM DE VENDA"), pnlCupom);
    cab->setObjectName(QLatin1String(nomeCabecalho));
    cab->setAlignment(Qt::AlignCenter);
    cab->setFixedHeight(30);
    cab->setStyleSheet(QStringLiteral("background: #1F4E8C; color: white; font-weight: bold; font-size: 11pt; "
                                      "border-top-left-radius: 6px; border-top-right-radius: 6px;"));
    rec->addWidget(cab);
    memCupom = new QPlainTextEdit(pnlCupom);
    memCupom->setObjectName(QStringLiteral("memCupom"));
    memCupom->setReadOnly(true);
    memCupom->setFocusPolicy(Qt::NoFocus);
    memCupom->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFEF4; color: #222; border: 1px solid #C8D4E4; "
                                           "font-family: 'DejaVu Sans Mono'; font-size: 9pt; }"));
    rec->addWidget(memCupom, 1);
    pnlBgTotal = new QWidget(pnlCupom);
    pnlBgTotal->setObjectName(QStringLiteral("pnlBgTotal"));
    pnlBgTotal->setStyleSheet(QStringLiteral("QWidget#pnlBgTotal { background: #102A4C; border-bottom-left-radius: 6px; "
                                             "border-bottom-right-radius: 6px; }"));
    rec->addWidget(pnlBgTotal);
    return pnlCupom;
}

} // namespace PecasTecladoVenda
