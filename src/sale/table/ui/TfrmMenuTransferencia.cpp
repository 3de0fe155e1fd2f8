#include "sale/table/ui/TfrmMenuTransferencia.h"

#include "sale/table/TransferenciaMesa.h"
#include "sale/table/ui/TfrmTransfItens.h"
#include "sale/table/ui/TfrmTransfMesa.h"
#include "kit/MendroBtnMenu.h"
#include "kit/Untfuncoes_tela.h"

#include <QPushButton>

using namespace TransferenciaMesa;

TfrmMenuTransferencia::TfrmMenuTransferencia(const QString &modo, QWidget *parent)
    : TMenuPadrao(QStringLiteral("O QUE DESEJA TRANSFERIR?"), parent, Touch(modo)), sModoVenda(modo)
{
    setObjectName(QStringLiteral("frmMenuTransferencia"));
    adicionarBotao(1, QStringLiteral("Mesa"), [this] { mesa(); })->setObjectName(QStringLiteral("btnMesa"));
    adicionarBotao(2, QStringLiteral("Itens entre mesas"), [this] { itens(); })->setObjectName(QStringLiteral("btnItens"));
    if (modo == QLatin1String("TS"))
        btnFechar()->setText(QStringLiteral("Fechar"));
}

void TfrmMenuTransferencia::responder(int resposta)
{
    if (sModoVenda == QLatin1String("TLG")) {
        if (m_tagTerminal)
            *m_tagTerminal = resposta;
    } else {
        ui_Tag = resposta;
    }
}

void TfrmMenuTransferencia::mesa()
{
    responder(NadaTransferido);
    const Origem o = OrigemCarregada();
    const bool feito = Touch(sModoVenda) ? TfrmTouchTransfMesa::ExibirForm(o.mesa, o.venda, o.controle)
                                         : TfrmTransfMesa::ExibirForm(m_memo, o.mesa, o.venda, o.controle);
    if (!feito)
        return; // the menu stays for another choice
    responder(MesaTransferida);
    accept();
}

void TfrmMenuTransferencia::itens()
{
    responder(NadaTransferido);
    const Origem o = OrigemCarregada();
    const bool feito = Touch(sModoVenda) ? TfrmTouchTransfItens::ExibirForm(o.mesa, o.venda, o.controle)
                                         : TfrmTransfItens::ExibirForm(o.mesa, o.venda, o.controle);
    if (feito)
        responder(ItensTransferidos);
    accept(); // the menu closes after any item transfer attempt
}

int TfrmMenuTransferencia::ExibirForm(bool pb_TLGMesa, int *TagTerminal, QStringList *memCupomVenda)
{
    TfrmMenuTransferencia frm(ModoMenu(pb_TLGMesa));
    frm.m_tagTerminal = TagTerminal;
    frm.m_memo = memCupomVenda;
    if (TagTerminal)
        *TagTerminal = NadaTransferido;
    Untfuncoes::TelaAlphaBlend fundo;
    frm.exec();
    return frm.ui_Tag;
}
