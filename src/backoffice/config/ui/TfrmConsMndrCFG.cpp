#include "backoffice/config/ui/TfrmConsMndrCFG.h"

#include "core/ParteAtual.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/Untmd.h"

#include <QMap>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

QString simNao(bool b)
{
    return b ? QStringLiteral("SIM") : QStringLiteral("NÃO");
}

} // namespace

void TfrmConsMndrCFG::ExibirForm()
{
    TfrmConsMndrCFG frm;
    frm.Preencher(ModuloAtual());
    frm.execSobreFundo();
}

TfrmConsMndrCFG::TfrmConsMndrCFG()
    : DialogoMendro(QStringLiteral("CONFIGURAÇÕES MENDRO.CFG"))
{
    setObjectName(QStringLiteral("frmConsMndrCFG"));
    auto *grupo = new QGroupBox(QStringLiteral("Dados de configuração"));
    auto *f = new QFormLayout(grupo);
    auto rotulo = [f](const QString &nome, const QString &legenda, const QString &inicial) {
        auto *l = new QLabel(inicial);
        l->setObjectName(nome);
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
        f->addRow(legenda + QLatin1Char(':'), l);
        return l;
    };
    lblVersaoPAF = rotulo(QStringLiteral("lblVersaoPAF"), QStringLiteral("Versão PAF"), {});
    lblSincronismo = rotulo(QStringLiteral("lblSincronismo"), QStringLiteral("Sincronismo"), {});
    lblConfVendaMesa = rotulo(QStringLiteral("lblConfVendaMesa"), QStringLiteral("Conferência Venda Mesa Fiscal"), {});
    lblConfVendaCartao = rotulo(QStringLiteral("lblConfVendaCartao"), QStringLiteral("Conferência Venda Cartão Fiscal"), {});
    lblHomologacao = rotulo(QStringLiteral("lblHomologacao"), QStringLiteral("Homologação"), {});
    lblHomologacaoTEF = rotulo(QStringLiteral("lblHomologacaoTEF"), QStringLiteral("Homologação TEF"), {});
    lblTipoCupom = rotulo(QStringLiteral("lblTipoCupom"), QStringLiteral("Tipo Cupom"), QStringLiteral("SIM"));
    lblTipoCupomBalcao = rotulo(QStringLiteral("lblTipoCupomBalcao"), QStringLiteral("Tipo Cupom Venda Balcão"), QStringLiteral("Resumido"));
    layoutCorpo()->addWidget(grupo);
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar [ESC]"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    linha->addWidget(btnFechar);
    layoutCorpo()->addLayout(linha);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmConsMndrCFG::Preencher(TMDCore &md)
{
    const TMDConfigFiscal &c = MDConfigFiscal(md);
    QString versao = QString::number(c.gr_VersSistPAF);
    if (versao.size() == 1)
        versao += QStringLiteral(".0");
    lblVersaoPAF->setText(versao);
    lblSincronismo->setText(simNao(c.gb_Sincronismo));
    lblConfVendaMesa->setText(simNao(Untmd::gb_VendMesaConfFisc));
    lblConfVendaCartao->setText(simNao(Untmd::gb_VendCartConfFisc));
    lblHomologacao->setText(simNao(c.gb_SISTHMLG));
    lblHomologacaoTEF->setText(simNao(c.gb_SISTHMLGTEF));
    if (c.gs_TipoCupoNaoFisc == QLatin1String("N"))
        lblTipoCupom->setText(QStringLiteral("Normal"));
    else if (c.gs_TipoCupoNaoFisc == QLatin1String("A"))
        lblTipoCupom->setText(QStringLiteral("Angola"));
    static const QMap<QString, QString> balcao{{QStringLiteral("C"), QStringLiteral("Normal")},
                                               {QStringLiteral("S"), QStringLiteral("Senha")},
                                               {QStringLiteral("R"), QStringLiteral("Resumido")},
                                               {QStringLiteral("P"), QStringLiteral("Paraguai")}};
    if (balcao.contains(c.gs_VendBalcTipoCupo))
        lblTipoCupomBalcao->setText(balcao.value(c.gs_VendBalcTipoCupo));
}

void TfrmConsMndrCFG::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    DialogoMendro::keyPressEvent(e);
}
