/*
 * Controls the way into card sales: two settings decide between a small menu and going straight to
 * the sale. On either way VendaPermitida runs before AbrirVenda, because besides checking the
 * terminal it sets the iVEN_CRZ value and the TEF configuration. AbrirVenda then picks the touch
 * or the keyboard screen.
 */
#include "sale/card/ui/TfrmMenuVendaCartao.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_replicador.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "payment/tef/Unttef.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmAbrirCartao.h"
#include "sale/card/ui/TfrmTouchMenuCartao.h"
#include "sale/card/ui/TfrmVdCartao.h"
#include "kit/DialogoVenda.h"
#include "kit/MendroBtnMenu.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <utility>
#include <vector>

// True only when the first setting is "S" and the second is not. With both at "S" the menu is
// skipped, and an empty second setting counts as not "S".
bool TfrmMenuVendaCartao::UsarMenu()
{
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_CARABERANTECIPADA")) == QLatin1String("S")
           && MDSettings->LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) != QLatin1String("S");
}

// The checks run in a fixed order and stop at the first failure. The CRZ and the TEF configuration
// come last, so they are not touched unless the checks before them passed.
bool TfrmMenuVendaCartao::VendaPermitida()
{
    if (MDIdentity->bPDV_TEF && !MDIdentity->bTEF_DEDICADO) {
        // Each card network of the terminal must answer, in this order.
        const std::pair<bool, const char *> redes[] = {
            {MDIdentity->bPDV_TEFPADRAO, "P"}, {MDIdentity->bPDV_TEFTECBAN, "T"}, {MDIdentity->bPDV_TEFHIPERCARD, "H"}};
        // Networks the terminal does not use are skipped without being called, and the first one
        // in use that is not active ends the check.
        for (const auto &[usa, rede] : redes)
            if (usa && !Unttef::FuTEFAtivo(QString::fromLatin1(rede)))
                return false;
    }
    // Zero means that no sale type code is defined. The text names the place where it would be
    // set, and the first active setting wins: with both active, the message speaks of the opening
    // and not of the PDV.
    if (MDIdentity->gi_CodiVendSiteCart == 0) {
        QString texto;
        if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_TIPOVENDAABERTURA")))
            texto = QStringLiteral("Não está definido o código do tipo de Venda Cartão para a abertura ")
                    + QString::number(MDIdentity->iCAI_ABERTURA) + QStringLiteral(".");
        else if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_TRPPDV")))
            texto = QStringLiteral("Não está definido o código do tipo de Venda Cartão no cadastro de PDV.");
        else
            texto = QStringLiteral("Não está definido o código do tipo de Venda Cartão na aba Configurações Gerais > Códigos Tipo de Venda.");
        Untfuncoes::Mensagem(kAtencao, texto);
        return false;
    }
    if (Untmd::gb_VendCartFisc && !TMDFiscal::ValidarConfigFinalizadorECF())
        return false;
    if (MDIdentity->bREPLICADOR && !Untfuncoes::ValidarReplicadorAtivo())
        return false;
    // Reset before reading, so that a sale that is not fiscal, or a failed read, does not keep the
    // number of an earlier sale. The value read is stored only on success.
    MDIdentity->iVEN_CRZ = -1;
    if (Untmd::gb_VendCartFisc) {
        int crz = 0;
        if (!Untecf::ObterCRZ(MDIdentity->iECF, crz, true))
            return false;
        MDIdentity->iVEN_CRZ = crz;
    }
    MDSettings->ConfigurarUtilizaTEF();
    return true;
}

void TfrmMenuVendaCartao::AbrirVenda()
{
    // Either of the two flags is enough for the touch menu; the keyboard screen opens only when
    // both are off.
    if (MDIdentity->bPDV_TOUCHVDCARTAO || MDIdentity->bPDV_TLGCARTAO)
        TfrmTouchMenuCartao::ExibirForm(0);
    else
        TfrmVdCartao::ExibirForm();
}

void TfrmMenuVendaCartao::EntrarVendaCartao()
{
    // The menu opens without the sale checks; they run when "Venda" is pressed, so the other two
    // entries do not depend on them.
    if (UsarMenu())
        ExibirForm();
    else if (VendaPermitida())
        AbrirVenda();
}

void TfrmMenuVendaCartao::ExibirForm()
{
    {
        // The dialog lives in its own block so that it is destroyed before the card object is
        // released at the end.
        DialogoVenda d(QStringLiteral("VENDA CARTÃO"));
        d.setObjectName(QStringLiteral("frmMenuVendaCartao"));
        auto *titulo = new QLabel(QStringLiteral("VENDA CARTÃO"), d.corpo());
        QFont f = titulo->font();
        f.setPointSize(16);
        f.setBold(true);
        titulo->setFont(f);
        d.layoutCorpo()->addWidget(titulo, 0, Qt::AlignHCenter);
        struct Item
        {
            const char *nome, *legenda;
            std::function<void()> acao;
        };
        const Item itens[] = {
            {"btnAbrirCartao", "Abrir Cartão", [] { TfrmAbrirCartao::ExibirForm(QLatin1Char('A')); }},
            {"btnVenda", "Venda",
             [] {
                 if (VendaPermitida())
                     AbrirVenda();
             }},
            {"btnAlterarPortaria", "Alterar Portaria", [] { TfrmAbrirCartao::ExibirForm(QLatin1Char('P')); }},
        };
        std::vector<MendroBtnMenu *> botoes;
        for (int i = 0; i < 3; ++i) {
            const QString legenda = QString::fromUtf8(itens[i].legenda);
            auto *b = new MendroBtnMenu(QStringLiteral("%1 %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(legenda), legenda, d.corpo());
            b->setObjectName(QString::fromLatin1(itens[i].nome));
            b->setMinimumSize(360, 60);
            // The connection keeps its own copy of the action, so it does not depend on the table.
            QObject::connect(b, &QPushButton::clicked, &d, itens[i].acao);
            d.layoutCorpo()->addWidget(b);
            botoes.push_back(b);
        }
        // Index 2 is "Alterar Portaria" by its place in the table, so reordering the entries would
        // disable the wrong button.
        botoes[2]->setEnabled(MDSettings->LerConfiguracao(QStringLiteral("CFG_CARPORTARIA")) == QLatin1String("S"));
        d.botao(QStringLiteral("Fechar [F7]"), [&d] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btnFechar"));
        // Returns false for keys other than F7, leaving them unhandled here.
        d.aoTecla = [&](int key, const QString &) {
            if (key != Qt::Key_F7)
                return false;
            d.done(QDialog::Rejected);
            return true;
        };
        d.codigosDeMenu();
        botoes.front()->setFocus();
        d.execSobreFundo();
    }
    // Reached once the menu has closed, so a card object used by the entries is kept while the
    // menu stays open.
    TmdCartao::liberar();
}
