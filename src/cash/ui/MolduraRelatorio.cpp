#include "cash/ui/MolduraRelatorio.h"

#include "core/TMDIdentity.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/TInterface.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace MolduraRelatorio {

Moldura Abrir(QDialog *d, const QString &nome, const QString &titulo, bool rodapeFiscal)
{
    d->setObjectName(nome);
    d->setWindowTitle(titulo);
    d->setStyleSheet(MendroInterface->folhaEstilo());
    QFont f(TInterface::familiaFonte());
    f.setPointSize(11);
    d->setFont(f);
    auto *v = new QVBoxLayout(d);
    v->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QWidget(d);
    barra->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTituloSimples(barra, rodapeFiscal, titulo, false);
    v->addWidget(barra);
    auto *g = new QGridLayout;
    g->setContentsMargins(24, 18, 24, 12);
    g->setVerticalSpacing(10);
    return {v, g, rodapeFiscal};
}

Botoes AdicionarBotoes(QDialog *d, const Moldura &m, const QString &textoConfirmar, const QString &nomeFechar)
{
    m.v->addLayout(m.g);
    auto *b = new QHBoxLayout;
    b->setContentsMargins(24, 0, 24, 18);
    b->addStretch(1);
    auto *confirmar = new QPushButton(textoConfirmar, d);
    confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    DialogoMendro::estiloBotaoPrincipal(confirmar);
    auto *fechar = new QPushButton(QStringLiteral("Fechar [F7]"), d);
    fechar->setObjectName(nomeFechar);
    b->addWidget(confirmar);
    b->addWidget(fechar);
    m.v->addLayout(b);
    if (m.rodapeFiscal)
        (void)Untfuncoes::LigarMenuFiscalComStatus(d); // "F12 - Menu Fiscal", a click opens it
    QObject::connect(fechar, &QPushButton::clicked, d, &QDialog::reject);
    return {confirmar, fechar};
}

QLabel *Painel(QWidget *pai, const QString &nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setMinimumWidth(260);
    l->setStyleSheet(QStringLiteral("background: #eef2f7; border: 1px solid #c9d5e2; border-radius: 4px; padding: 4px 8px;"));
    return l;
}

void MostrarAbertura(const PaineisAbertura &p, const QString &hora, const QString &gerente, const QString &operador,
                     Currency fundoInicial, Currency vendaBruta)
{
    const QString simbolo = MDIdentity->sMOE_SIMBOLO + QLatin1Char(' ');
    p.hora->setText(hora.left(5));
    p.gerente->setText(gerente);
    p.operador->setText(operador);
    p.fundoInicial->setText(simbolo + fundoInicial.format(QStringLiteral("###,##0.00")));
    p.vendaBruta->setText(simbolo + vendaBruta.format(QStringLiteral("###,##0.00")));
}

void OferecerCodigos(QComboBox *cbx, const std::vector<int> &codigos)
{
    for (int c : codigos)
        cbx->addItem(QString::number(c), c);
    cbx->setEnabled(true);
    cbx->setCurrentIndex(0);
    cbx->setFocus();
}

} // namespace MolduraRelatorio
