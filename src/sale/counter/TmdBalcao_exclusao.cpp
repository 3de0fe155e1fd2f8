// Item deletion of the open counter sale from the touch receipt's marks: the item stays in the
// sale marked cancelled, with its cancellation record, after the printer cancelled it.
#include "sale/counter/TmdBalcao.h"

#include "core/Autorizacao.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/counter/CancelamentoCupomBalcao.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/MarcasExclusao.h"
#include "sale/model/TMDVenda.h"

// Turns the marks on the rows of cdsCupom into cancelled items of the open sale, matching both
// sets by VIT_NUMLANCTO. The deletion makes two passes over a list of numbers taken at the start:
// the first only asks and changes nothing, so a refusal leaves the sale whole, and the second
// cancels and commits item by item. The marks are cleared on each return, and the total is then
// read again from the sale model.
void TmdBalcao::MarcarItensExclusao(bool marcar)
{
    MarcasExclusao::MarcarTodos(cdsCupom, marcar);
}

// True means at least one item went, not that all did: with 3, 5 and 8 marked and a failure on 5,
// item 3 stays cancelled, 8 is not tried and the result is still true. SemPerguntar skips both the
// confirmation and the authorisation, so the supervisor recorded is then empty.
bool TmdBalcao::ExcluirItensMarcados(const QString &ModoVenda, bool SemPerguntar)
{
    const QList<int> marcados = MarcasExclusao::Marcados(cdsCupom);
    if (marcados.isEmpty() || !bVendaAberta || PreVendaTerminal()) {
        MarcarItensExclusao(false);
        return false;
    }
    const auto recusar = [this] {
        MarcarItensExclusao(false);
        return false;
    };
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALNAOPERMITIREXCITEM"))) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitada a função de exclusão de item."));
        return recusar();
    }
    ClientDataSet &it = MDVenda->cdsVendaItem;
    // Moves the cursor of cdsVendaItem; the field reads that follow depend on it having found the
    // row.
    const auto localizar = [&it](int numero) { return it.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero}); };
    bool impresso = false;
    for (int numero : marcados) {
        if (!localizar(numero))
            continue;
        // Gathered over all marked items, because the authorisation below is asked once for the
        // lot.
        impresso = impresso || it.FieldByName(QStringLiteral("VIT_IMPR")).asString() == QLatin1String("S");
        if (!SemPerguntar && !Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão do item \rNº ") + QString::number(numero)
                                   + QStringLiteral(" - ") + it.FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed()
                                   + QLatin1Char('?')))
            return recusar();
    }
    // One decision for the whole deletion: always, or only when a printed item goes.
    QString supervisor;
    const bool pedir = MDSettings->LerConfiguracao(QStringLiteral("CFG_BALAUTCANCITEM")).toUpper() == QLatin1String("S")
                       || (impresso && MDSettings->LerConfiguracao(QStringLiteral("CFG_BALAUTCANCCUP")).toUpper() == QLatin1String("S"));
    if (pedir && !SemPerguntar && !Autorizacao::Solicitar(QStringLiteral("Autorização"), {}, ModoVenda != QLatin1String("D"), supervisor))
        return recusar();

    QStringList producao;
    bool excluiu = false;
    for (int numero : marcados) {
        if (!localizar(numero))
            continue;
        const Currency qtde = it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency();
        const Currency unit = it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
        const int numeroF = int(it.FieldByName(QStringLiteral("VIT_NUMLANCTOF")).asInteger());
        const int produto = int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        // InserirItem gives an item without value the fiscal number 0 and never sends it to the
        // printer, so 2 x 0.00 has nothing to cancel there.
        if (bSistemaECF && Untfuncoes::ArredondarProduto({qtde, unit}, 2) > Currency() && numeroF > 0) {
            QString aliquota, motivo;
            (void)TMDFiscal::BuscaAliquota(produto, aliquota, motivo, false); // the item was registered with it
            if (!Untecf::CancelarItem({.Modelo = MDIdentity->iECF, .NumItem = QString::number(numeroF),
                                       .Codigo = QString::number(produto),
                                       .Descricao = it.FieldByName(QStringLiteral("PRO_DESCRICAO")).asString(),
                                       .Aliquota = aliquota, .Qtde = qtde.format(Untfuncoes::MascaraQTDE()),
                                       .VlrUnit = unit.format(QStringLiteral("#####0.00"))}))
                break; // the printer said why; the items cancelled before stay cancelled
        }
        const bool foiImpresso = it.FieldByName(QStringLiteral("VIT_IMPR")).asString() == QLatin1String("S");
        MDVenda->CancVendaItem(supervisor, QDateTime::currentDateTime(), foiImpresso ? QStringLiteral("D") : QStringLiteral("A"),
                          true);
        if (MDVenda->AplicarVenda() != 0) {
            MDVenda->CancelarAlteracoesVenda();
            break; // told by the record set's apply
        }
        // Committed per item, so that a failure on the next one cannot undo a cancellation the
        // printer has already made.
        MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
        // The receipt row goes only after the commit, so the screen keeps showing an item that was
        // not cancelled.
        if (cdsCupom.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero}))
            cdsCupom.Delete();
        producao << QString::number(numero);
        excluiu = true;
    }
    MarcarItensExclusao(false);
    vTotBruto = Untfuncoes::Arredondar(MDVenda->TotalItem(iVEN_CONTROLE), 2);
    lbVlrTotal = ValorTela(vTotBruto);
    const CancelamentoCupomBalcao::Ganchos &g = CancelamentoCupomBalcao::ganchos();
    // Production is told once for the whole deletion, with the numbers joined, as in "3,5".
    if (!producao.isEmpty() && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALTRPPORLANCTO")) && g.CancelarItemTRP)
        g.CancelarItemTRP(QStringLiteral("C"), MDIdentity->dCAI_DATA, iVEN_CONTROLE, producao.join(QLatin1Char(',')), false);
    atualizarTela(ModoVenda);
    return excluiu;
}
