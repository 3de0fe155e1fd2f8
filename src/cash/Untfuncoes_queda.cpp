#include "cash/Untfuncoes_queda.h"

#include "cash/ECFCaixa.h"
#include "cash/RelogioCaixa.h"
#include "core/GanchoRecurso.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/FbClient.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/CancelamentoCupomQueda.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "sale/model/TMDVenda.h"

#include <QFile>
#include <stdexcept>

namespace {

void logQueda(const QString &texto)
{
    MDLogs->GravarLogPDVTXT(QStringLiteral("QUEDA"), texto);
}

// Ends the recovery after a printer failure: nothing kept (the caller's transaction scope rolls
// back), the message logged and maybe shown.
bool falhar(bool exibir, const QString &texto)
{
    logQueda(QStringLiteral("TratarQuedaSistema: ExibirMsg = ") + QString::fromLatin1(exibir ? "True" : "False")
             + QStringLiteral(" Mensagem: ") + texto);
    if (exibir)
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), texto);
    return false;
}

const QString MSG_CUPOM = QStringLiteral("O sistema foi interrompido durante a impressão de um cupom fiscal. Para continuar, "
                                         "o sistema precisa fazer comunicação com a impressora fiscal.");

int inteiro(const QString &s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QDate dataJournal(const QString &s)
{
    return QDate::fromString(s.trimmed(), QStringLiteral("yyyy/MM/dd"));
}

// A statement of the recovery on component 3; false when the database refused it (already
// shown and logged there).
bool gravar(TMDCore &m, const QString &sql, const SqlParams &p)
{
    return MDDatabase(m).ExecutarSQL(sql, 0, 3, p) == TMDDatabase::rsOk;
}

// A read whose failure stops the recovery (a missing answer would change what it does).
bool ler(TMDCore &m, const QString &sql, DataSetPtr &ds, const SqlParams &p)
{
    if (MDDatabase(m).Consultar(sql, ds, 3, p) == TMDDatabase::rsOk)
        return true;
    logQueda(QStringLiteral("TratarQuedaSistema: falha na leitura: ") + sql);
    return false;
}

// The fee added as an item by an interrupted finishing goes back to the sale-mode row; false when
// a statement failed.
bool devolverTaxa(TMDCore &m, const Untmd::tDadosControleOperacao &d)
{
    const int tipo = inteiro(d.VEN_TIPOVENDA);
    QString cfgProduto, cfgTipo, tabela, coluna;
    if (tipo == 2) {
        cfgProduto = QStringLiteral("CFG_DELPROCODTXENTREGA");
        cfgTipo = QStringLiteral("CFG_DELTIPOTXENTREGA");
        tabela = QStringLiteral("VENDADELIVERY");
        coluna = QStringLiteral("VDE_VLRTXENTR");
    } else if (tipo == 3) {
        cfgProduto = QStringLiteral("CFG_MESPROCODTXSERVICO");
        cfgTipo = QStringLiteral("CFG_MESTIPOTXSERVICO");
        tabela = QStringLiteral("VENDAMESA");
        coluna = QStringLiteral("VME_VLRTXSERV");
    } else if (tipo == 4) {
        cfgProduto = QStringLiteral("CFG_CARPROCODTXSERVICO");
        cfgTipo = QStringLiteral("CFG_CARTIPOTXSERVICO");
        tabela = QStringLiteral("VENDACARTAO");
        coluna = QStringLiteral("VCA_VLRTXSERV");
    } else {
        return true;
    }
    if (MDSettings(m).LerConfiguracao(cfgTipo) != QLatin1String("P") || !isPlainIdentifier(tabela) || !isPlainIdentifier(coluna))
        return true;
    const SqlParams chave{{"LOJ", inteiro(d.LOJ_CODIGO)}, {"DATA", dataJournal(d.CAI_DATA)}, {"VEN", inteiro(d.VEN_CONTROLE)}};
    if (tipo == 2) {
        DataSetPtr del;
        if (!ler(m, QStringLiteral("SELECT VDE_PREPEDIDO FROM VENDADELIVERY WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                   "AND VEN_CONTROLE = :VEN"),
                 del, chave))
            return false;
        if (!del->IsEmpty() && !del->FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().trimmed().isEmpty())
            return true;
    }
    SqlParams pItem = chave;
    pItem.push_back({"PRO", int(MDSettings(m).LerConfiguracaoInt(cfgProduto))});
    DataSetPtr itens;
    if (!ler(m, QStringLiteral("SELECT VIT_NUMLANCTO, VIT_VLRUNIT FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                               "AND VEN_CONTROLE = :VEN AND PRO_CODIGO = :PRO AND VIT_CANCITEM = 'N' ORDER BY VIT_NUMLANCTO"),
             itens, pItem))
        return false;
    const bool temItem = !itens->IsEmpty();
    if (temItem || tipo == 4) {
        SqlValue valor; // null for a tab card, or when the price is not above 0
        if (tipo != 4 && temItem) {
            const Currency preco = itens->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
            if (preco > Currency())
                valor = preco.roundTo(2, Currency::Rounding::HalfUp);
        }
        SqlParams p = chave;
        p.push_back({"VLR", valor});
        if (!gravar(m, QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + coluna
                           + QStringLiteral(" = :VLR WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                    p))
            return false;
    }
    if (temItem) {
        SqlParams p = chave;
        p.push_back({"NUM", int(itens->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger())});
        return gravar(m, QStringLiteral("UPDATE VENDAITEM SET VIT_CF = 'N', VIT_CANCELADO = 'S', VIT_CANCITEM = 'S' "
                                        "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND VIT_NUMLANCTO = :NUM"),
                      p);
    }
    return true;
}

// Voids the half-made sales of the date: counter sales left "A", delivery and tab-card sales "T".
// False when a statement failed. Fiscal: one of them went to the fiscal printer.
bool anularVendas(TMDCore &m, const QDate &data, int pdv, bool &fiscal)
{
    fiscal = false;
    SqlParams p{{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", data}};
    QString sql = QStringLiteral("SELECT VEN_CONTROLE, VEN_TIPOVENDA, PDV_CODIGO, CAI_ABERTURA, VEN_CF FROM VENDA WHERE LOJ_CODIGO = :LOJ "
                                 "AND CAI_DATA = :DATA AND ((VEN_TIPOVENDA = 1 AND VEN_SITUACAO = 'A') OR "
                                 "(VEN_TIPOVENDA IN (2, 4) AND VEN_SITUACAO = 'T'))");
    if (pdv > 0) {
        sql += QStringLiteral(" AND PDV_CODIGO = :PDV");
        p.push_back({"PDV", pdv});
    }
    DataSetPtr vendas;
    if (!ler(m, sql, vendas, p))
        return false;
    for (vendas->First(); !vendas->Eof(); vendas->Next()) {
        const int controle = int(vendas->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        if (vendas->FieldByName(QStringLiteral("VEN_CF")).asString() == QLatin1String("S"))
            fiscal = true;
        const SqlParams chave{{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", data}, {"VEN", controle}};
        const QString hora = Caixa::Agora().time().toString(QStringLiteral("HH:mm:ss"));
        DataSetPtr itens;
        if (!ler(m, QStringLiteral("SELECT VIT_NUMLANCTO FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                   "AND VEN_CONTROLE = :VEN AND VIT_CANCELADO = 'N'"),
                 itens, chave))
            return false;
        for (itens->First(); !itens->Eof(); itens->Next()) {
            SqlParams pi = chave;
            pi.push_back({"NUM", int(itens->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger())});
            if (!gravar(m, QStringLiteral("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                          "AND VEN_CONTROLE = :VEN AND VIT_NUMLANCTO = :NUM"),
                        pi))
                return false;
            pi.push_back({"PDV", vendas->FieldByName(QStringLiteral("PDV_CODIGO"))});
            pi.push_back({"ABE", vendas->FieldByName(QStringLiteral("CAI_ABERTURA"))});
            pi.push_back({"HORA", QTime::fromString(hora, QStringLiteral("HH:mm:ss"))});
            if (!gravar(m, QStringLiteral("INSERT INTO CANCVENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, CCI_PDV, "
                                          "CCI_ABERTURA, CCI_HORA, CCI_USUOPERADOR, CCI_USUGERENTE, CCI_MOMENTO) VALUES (:LOJ, :DATA, "
                                          ":VEN, :NUM, :PDV, :ABE, :HORA, 'SISTEMA', 'SISTEMA', 'Q')"),
                        pi))
                return false;
        }
        if (!gravar(m, QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                      "AND VEN_CONTROLE = :VEN"),
                    chave))
            return false;
        if (vendas->FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger() == 4
            && !gravar(m, QStringLiteral("UPDATE VENDA V SET V.VEN_SITUACAO = 'C' WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA "
                                         "AND EXISTS (SELECT 1 FROM VENDACARTAO C WHERE C.LOJ_CODIGO = V.LOJ_CODIGO "
                                         "AND C.CAI_DATA = V.CAI_DATA AND C.VEN_CONTROLE = V.VEN_CONTROLE "
                                         "AND C.VCA_CONTROLE_PRINCIPAL = (SELECT P.VCA_CONTROLE FROM VENDACARTAO P "
                                         "WHERE P.LOJ_CODIGO = :LOJ AND P.CAI_DATA = :DATA AND P.VEN_CONTROLE = :VEN))"),
                       chave))
            return false;
    }
    return true;
}

// Whether a production row of the sale is still open ("A") on the production display; false when
// the read failed. A store whose database has no production table has none.
bool producaoEmAberto(TMDCore &m, const SqlParams &chave, bool &aberta)
{
    aberta = false;
    DataSetPtr tabela;
    if (!ler(m, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TRP'"), tabela, {}))
        return false;
    if (tabela->IsEmpty())
        return true;
    DataSetPtr ds;
    if (!ler(m, QStringLiteral("SELECT FIRST 1 1 FROM VENDAITEM I JOIN TRP T ON T.LOJ_CODIGO = I.LOJ_CODIGO AND T.CAI_DATA = "
                               "I.CAI_DATA AND T.VEN_CONTROLE = I.VEN_CONTROLE WHERE I.LOJ_CODIGO = :LOJ AND I.CAI_DATA = :DATA "
                               "AND I.VEN_CONTROLE = :VEN AND I.VIT_TRP > 0 AND T.TRP_SITUACAO = 'A'"),
             ds, chave))
        return false;
    aberta = !ds->IsEmpty();
    return true;
}

// Whether the coupon the closing's journal names is the printer's last one and closed: the printer
// then took its payments. False when the journal names no coupon or the printer cannot tell.
bool cupomFechadoNaImpressora(ECFCaixa &ecf, const Untmd::tDadosControleOperacao &d)
{
    const int cupom = inteiro(d.Operacao.value(QStringLiteral("R07_COO")));
    if (cupom <= 0 || Untpafecf::PagamentosDoJournal(d.Operacao).isEmpty())
        return false;
    bool aberto = true;
    QString coo;
    return ecf.CupomAberto(aberto) && !aberto && ecf.NumeroCupom(coo) && inteiro(coo) == cupom;
}

// Writes the payment records (ECFR07) of the closed coupon that the journal names, where they are
// missing: the process may have died between the printer taking the payments and their commit.
// False when they could not be read or written (the journal stays for the next start).
bool registrarPagamentosCupom(TMDCore &m, const Untmd::tDadosControleOperacao &d)
{
    int escritos = 0;
    if (!Untpafecf::RegistrarECFR07Faltantes(Untpafecf::PagamentosDoJournal(d.Operacao), escritos)) {
        logQueda(QStringLiteral("TratarQuedaSistema: registros de pagamento (ECFR07) do cupom %1 não gravados")
                     .arg(d.Operacao.value(QStringLiteral("R07_COO"))));
        return false;
    }
    if (escritos > 0)
        MDLogs(m).GravarLogPDVTXT(QStringLiteral("QUEDA"), QStringLiteral("TratarQuedaSistema: %1 registro(s) de pagamento (ECFR07) "
                                                                        "do cupom %2 gravado(s)")
                                                           .arg(escritos)
                                                           .arg(d.Operacao.value(QStringLiteral("R07_COO"))));
    return true;
}

// The sale that still owns the coupon the printer holds open: one of this terminal left open
// ("A", not voided above) with the coupon's COO, of whichever day (a tab card opened on a day the
// store has not closed yet keeps its coupon into the next). A tab card that keeps its coupon open
// between visits stores its sale right after the printer opened the coupon and only then clears
// the opening's journal, so a fall in between leaves both: the card carries on with its coupon.
// 0 when none; false when the printer or the database did not answer.
bool vendaDonaDoCupom(TMDCore &m, ECFCaixa &ecf, int pdv, int &dono)
{
    dono = 0;
    QString coo;
    if (!ecf.NumeroCupom(coo))
        return false;
    DataSetPtr ds;
    if (!ler(m, QStringLiteral("SELECT VEN_CONTROLE, VEN_COO FROM VENDA WHERE LOJ_CODIGO = :LOJ "
                               "AND PDV_CODIGO = :PDV AND VEN_SITUACAO = 'A' AND VEN_CF = 'S' AND VEN_TIPOVENDA <> 1 "
                               "AND VEN_COO IS NOT NULL ORDER BY CAI_DATA, VEN_CONTROLE"),
             ds, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", pdv}}))
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        if (inteiro(coo) > 0 && inteiro(ds->FieldByName(QStringLiteral("VEN_COO")).asString()) == inteiro(coo))
            dono = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    return true;
}

} // namespace

namespace Untfuncoes {

MENDRO_REGISTRO_GANCHOS(QuedaServicos)

bool TratarQuedaSistema(const QDate &DataCaixa, int PDV, bool ExibirMsg)
{
    TMDCore &m = ModuloAtual();
    ECFCaixa &ecf = ECFCaixa::atual();
    QuedaServicos &srv = QuedaServicos::instancia();
    TransacaoEscopo tr(m, 3); // rolled back by every early return below
    auto pararGravacao = [&] {
        logQueda(QStringLiteral("TratarQuedaSistema: falha ao gravar no banco de dados; nada foi gravado."));
        return false;
    };
    bool excluir = false;
    bool concluida = false; // the operation had finished: nothing of it is undone
    bool cancelamentoConcluido = false; // a sale's cancellation completed: its follow-ups run after the commit
    int itemIncluido = 0;               // the launch stored from the journal: its production rows after the commit
    int etapa = 0;
    Untmd::tDadosControleOperacao d;
    const bool existe = PDV >= 1 && MDJournal(m).ExisteControleOperacao();
    if (existe && !MDJournal(m).CarregarDadosControleOperacao(d)) {
        // Moved into the log folder by the reading; one that could not be moved stays.
    } else if (existe) {
        const SqlParams chave{{"LOJ", inteiro(d.LOJ_CODIGO)}, {"DATA", dataJournal(d.CAI_DATA)}, {"VEN", inteiro(d.VEN_CONTROLE)}};
        if (MDIdentity(m).bPDV_TEF && MDIdentity(m).sTEF_SITEF == QLatin1String("S") && MDSettings(m).LerConfiguracao(QStringLiteral("CFG_TEF")) == QLatin1String("S")) {
            DataSetPtr v;
            if (!ler(m, QStringLiteral("SELECT VEN_COO FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                     v, chave))
                return pararGravacao();
            const QString coo = !v->IsEmpty() ? v->FieldByName(QStringLiteral("VEN_COO")).asString() : QString();
            if (!chamarOuAvisar(srv.carregarCupomSiTef, {true, QStringLiteral("A recuperação do cupom TEF (SiTef)")}, coo,
                                Caixa::Agora()))
                logQueda(QStringLiteral("TratarQuedaSistema: cupom TEF (SiTef) não recuperado"));
        }
        (void)ecf.PDVAtualizarGT(QStringLiteral("S")); // a failure is shown and logged by the database layer
        logQueda(QStringLiteral("TratarQuedaSistema: dDadosControleOperacao.Etapa = ") + d.Etapa);
        etapa = inteiro(d.Etapa);
        switch (etapa) {
        case 1:
        case 2: {
            if (d.VendaItem.VIT_CF == QLatin1String("S")) {
                SqlParams p = chave;
                p.push_back({"NUM", inteiro(d.VendaItem.VIT_NUMLANCTO)});
                DataSetPtr item;
                bool lido;
                if (etapa == 1)
                    lido = ler(m, QStringLiteral("SELECT 1 FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                 "AND VEN_CONTROLE = :VEN AND VIT_NUMLANCTO = :NUM"),
                               item, p);
                else {
                    p.push_back({"TEN", inteiro(d.CVA_TENTATIVA)});
                    lido = ler(m, QStringLiteral("SELECT 1 FROM CANCVENDAITEMAUX WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                 "AND VEN_CONTROLE = :VEN AND VIT_NUMLANCTO = :NUM AND CVA_TENTATIVA = :TEN"),
                               item, p);
                }
                if (!lido) // "not found" would insert the item a second time
                    return pararGravacao();
                const bool existeItem = !item->IsEmpty();
                logQueda(QStringLiteral("TratarQuedaSistema: bExisteItemBD = ") + QString::fromLatin1(existeItem ? "True" : "False"));
                if (!existeItem) {
                    int ultimo = 0;
                    if (!ecf.UltimoItemVendido(ultimo, ExibirMsg))
                        return falhar(ExibirMsg, MSG_CUPOM);
                    if (ultimo == inteiro(d.VendaItem.VIT_NUMLANCTOF)) {
                        logQueda(QStringLiteral("TratarQuedaSistema: será incluído o item no BD: MD.IncluirVendaItemControleOperacao"));
                        if (!MDJournal(m).IncluirVendaItemControleOperacao(d, 0, 3))
                            return pararGravacao();
                        itemIncluido = inteiro(d.VendaItem.VIT_NUMLANCTO);
                    } else {
                        logQueda(QStringLiteral("TratarQuedaSistema: não será incluído o item no BD"));
                    }
                }
            }
            excluir = true;
            break;
        }
        case 3:
        case 4:
        case 5: {
            if (!ecf.VerificaECFLigado())
                return falhar(ExibirMsg, QStringLiteral("O sistema foi interrompido durante o cancelamento. Para continuar, o sistema "
                                                        "precisa fazer comunicação com a impressora fiscal."));
            QString coo;
            if (!ecf.NumeroCupom(coo) || inteiro(coo) <= 0)
                return falhar(ExibirMsg, QStringLiteral("Não foi possível capturar o COO do último cupom. Para continuar, o sistema "
                                                        "precisa fazer comunicação com a impressora fiscal."));
            logQueda(QStringLiteral("TratarQuedaSistema: COO do ECF = ") + coo + QStringLiteral(" dDadosControleOperacao.COO = ") + d.COO);
            bool aberto = true;
            if (inteiro(coo) == inteiro(d.COO) && etapa == 5 && ecf.CupomAberto(aberto) && !aberto) {
                // A tab card's coupon is still open when its cancellation starts, and cancelling an
                // open coupon prints no document of its own: the same COO with no coupon open means
                // the printer cancelled it before the interruption.
                logQueda(QStringLiteral("TratarQuedaSistema: cupom aberto do cartão já cancelado no ECF (mesmo COO, nenhum cupom "
                                        "aberto)"));
                if (!MDJournal(m).TratarControleOperacaoCancelamento(d, QString(), 3))
                    return pararGravacao();
                cancelamentoConcluido = true;
            } else if (inteiro(coo) == inteiro(d.COO)) {
                if (ecf.CancelarCupom(QStringLiteral("0"))) {
                    if (!MDJournal(m).TratarControleOperacaoCancelamento(d, QString(), 3))
                        return pararGravacao();
                    cancelamentoConcluido = true;
                    logQueda(QStringLiteral("TratarQuedaSistema: cancelou o cupom fiscal e vai chamar a função: "
                                            "MD.TratarControleOperacaoCancelamento"));
                } else {
                    logQueda(QStringLiteral("TratarQuedaSistema: não conseguiu cancelar o cupom fiscal"));
                }
            } else {
                logQueda(QStringLiteral("TratarQuedaSistema: COO diferente"));
                if (!ecf.CancelarCupom(QStringLiteral("0")))
                    logQueda(QStringLiteral("TratarQuedaSistema: não conseguiu cancelar o cupom fiscal"));
                if (!MDJournal(m).TratarControleOperacaoCancelamento(d, QString(), 3))
                    return pararGravacao();
                cancelamentoConcluido = true;
            }
            excluir = true;
            break;
        }
        case 6: {
            if (!ecf.VerificaECFLigado())
                return falhar(ExibirMsg, MSG_CUPOM);
            DataSetPtr v;
            if (!ler(m, QStringLiteral("SELECT VEN_TIPOVENDA, VEN_SITUACAO, VEN_CF FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                       "AND VEN_CONTROLE = :VEN"),
                     v, chave))
                return pararGravacao();
            // A closing whose sale was stored after its coupon was closed is complete: the sale
            // is effective ("F", VEN_CF "S") only once the printer closed the coupon, so with no
            // coupon open only the journal goes.
            bool cupomAberto = true;
            if (!v->IsEmpty() && v->FieldByName(QStringLiteral("VEN_SITUACAO")).asString() == QLatin1String("F")
                && v->FieldByName(QStringLiteral("VEN_CF")).asString() == QLatin1String("S") && ecf.CupomAberto(cupomAberto)
                && !cupomAberto) {
                logQueda(QStringLiteral("TratarQuedaSistema: venda já gravada com o cupom fechado; nada a desfazer"));
                if (!registrarPagamentosCupom(m, d))
                    return pararGravacao();
                excluir = true;
                concluida = true;
                break;
            }
            // A coupon the printer closed holds its payments (their records are written where
            // missing) whether it stands or is cancelled below; one still open holds none that count.
            const bool fechadoNaImpressora = cupomFechadoNaImpressora(ecf, d);
            if (fechadoNaImpressora && !registrarPagamentosCupom(m, d))
                return pararGravacao();
            if (!v->IsEmpty()) {
                const qint64 tipo = v->FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger();
                const QString sit = v->FieldByName(QStringLiteral("VEN_SITUACAO")).asString();
                QString nova;
                if (tipo == 1 && sit == QLatin1String("F"))
                    nova = QStringLiteral("A");
                else if (tipo == 2 && sit == QLatin1String("A"))
                    nova = QStringLiteral("T");
                else if (tipo == 4 && sit == QLatin1String("F")
                         && MDSettings(m).LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) == QLatin1String("S"))
                    nova = QStringLiteral("T");
                if (!nova.isEmpty()) {
                    SqlParams p = chave;
                    p.push_back({"SIT", nova});
                    if (!gravar(m, QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = :SIT WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                  "AND VEN_CONTROLE = :VEN"),
                                p))
                        return pararGravacao();
                    logQueda(QStringLiteral("TratarQuedaSistema: Atualizou VEN_SITUACAO = ") + nova);
                }
            }
            MDDatabase(m).ConfirmarTransacaoPermanecerAberta(3);
            logQueda(QStringLiteral("TratarQuedaSistema: vai chamar a função para cancelar o cupom no ECF"));
            if (!ecf.CancelarCupom(QStringLiteral("0"))) {
                logQueda(QStringLiteral("TratarQuedaSistema: não conseguiu cancelar o cupom fiscal"));
            } else if (fechadoNaImpressora) {
                // The closed coupon's payments are refunded with it, as a sale's cancellation marks them.
                if (!Untpafecf::EstornarPagamentosJournal(d.Operacao, 0, 3))
                    return pararGravacao();
            }
            excluir = true;
            break;
        }
        case 7: {
            const bool sitef = MDIdentity(m).sTEF_SITEF == QLatin1String("S");
            if (MDIdentity(m).bTEF_DEDICADO || !MDConfigFiscal(m).gb_SISTHMLGTEF || sitef) {
                if (!MDJournal(m).TratarControleOperacaoFinalizarVenda(d, 0, 3))
                    return pararGravacao();
                if (!MDConfigFiscal(m).gb_SISTHMLGTEF) {
                    if (!chamarOuAvisar(srv.confirmarDTef,
                                        {MDIdentity(m).bPDV_TEF && !sitef, QStringLiteral("A confirmação da transação TEF")}))
                        logQueda(QStringLiteral("TratarQuedaSistema: transação TEF não confirmada"));
                    (void)chamarOuAvisar(srv.mensagemVendaEfetivada,
                                         {MDIdentity(m).sTEF_GP == QLatin1String("S") || MDIdentity(m).sTEF_DTEF == QLatin1String("S"),
                                          QStringLiteral("O aviso de venda efetivada do TEF")});
                }
                if (sitef) {
                    if (!chamarOuAvisar(srv.confirmarSiTef, {true, QStringLiteral("A confirmação da transação TEF (SiTef)")}))
                        logQueda(QStringLiteral("TratarQuedaSistema: transação TEF (SiTef) não confirmada"));
                    // Only a notice: the confirmation above already told when the client is missing.
                    (void)chamarOuAvisar(srv.mensagemQuedaSiTef, {false, QStringLiteral("O aviso de queda do SiTef")});
                }
                if (!ecf.FecharCupomNFV(QStringLiteral("RG")))
                    logQueda(QStringLiteral("TratarQuedaSistema: não conseguiu fechar o relatório gerencial"));
            } else {
                if (!ecf.VerificaECFLigado())
                    return falhar(ExibirMsg, MSG_CUPOM);
                // whatever is left open goes first; the cancellation below decides
                (void)ecf.FecharCupomNFV(QStringLiteral("RG"));
                (void)ecf.EstornarCNFV();
                if (ecf.CancelarCupom(QStringLiteral("0"))) {
                    logQueda(QStringLiteral("TratarQuedaSistema: conseguiu cancelar o cupom fiscal"));
                } else {
                    logQueda(QStringLiteral("TratarQuedaSistema: não conseguiu cancelar o cupom fiscal. A venda será efetivada."));
                    if (!MDJournal(m).TratarControleOperacaoFinalizarVenda(d, 0, 3))
                        return pararGravacao();
                }
            }
            excluir = true;
            break;
        }
        case 8:
        case 9:
        case 10: {
            if (etapa == 8 && !ecf.VerificaECFLigado())
                return falhar(ExibirMsg, QStringLiteral("O sistema foi interrompido durante a impressão de uma Conferência. Para "
                                                        "continuar, o sistema precisa fazer comunicação com a impressora fiscal."));
            const QDate data = dataJournal(d.CAI_DATA);
            const int controle = inteiro(d.VEN_CONTROLE);
            MDVenda(m).AbrirVenda(data, controle);
            auto proximaEtapa = [&](int nova) {
                // Written over the last stage in one step; a failure is told and logged there.
                if (!MDJournal(m).GravarControlepOperacao(nova, d.VEN_CF, MDIdentity(m).iLOJ_CODIGO, MDIdentity(m).dCAI_DATA, controle, 2))
                    logQueda(QStringLiteral("TratarQuedaSistema: etapa %1 não gravada").arg(nova));
            };
            // The conference went to the fiscal printer when the journal holds the COO before it:
            // a COO that moved since says the printer took it, and it is not printed again (a
            // report the fall left open is closed with the other open documents at start).
            QString cooAgora;
            const bool conferenciaImpressa = etapa == 8 && !d.COO.trimmed().isEmpty() && ecf.NumeroCupom(cooAgora)
                                             && inteiro(cooAgora) > inteiro(d.COO);
            if (conferenciaImpressa) {
                logQueda(QStringLiteral("TratarQuedaSistema: conferência do delivery já impressa (COO %1 -> %2)").arg(d.COO, cooAgora));
                proximaEtapa(9);
            } else if (etapa == 8) {
                // A step that could not run is told and logged; the recovery goes on with the next.
                const bool relGerencial = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_DELIMPCONFRELGERENCIAL")) == QLatin1String("S");
                // The slip of the step that journalled it: the closing's is the sale's own, the
                // dispatch's carries the pre-order's lines.
                const bool doFechamento = d.Operacao.value(Untmd::kOrigemDadosCliente) == Untmd::kOrigemFechamento;
                if (!chamarOuAvisar(srv.imprimirDadosClienteDelivery,
                                    {true, QStringLiteral("A reimpressão dos dados do cliente do delivery")}, false, relGerencial,
                                    !doFechamento, false))
                    logQueda(QStringLiteral("TratarQuedaSistema: dados do cliente do delivery não reimpressos"));
                proximaEtapa(9);
            }
            if (etapa <= 9) {
                // Rows still open on the production display mean the sending was done before the
                // interruption: sending again would show the order twice in the kitchen.
                bool producaoAberta = false;
                if (!producaoEmAberto(m, chave, producaoAberta)) {
                    MDVenda(m).FecharVenda();
                    return pararGravacao();
                }
                if (!producaoAberta) {
                    if (!chamarOuAvisar(srv.enviarTRP, {true, QStringLiteral("O reenvio à produção")}, false, MDDatabase(m).HoraServidor()))
                        logQueda(QStringLiteral("TratarQuedaSistema: produção não reenviada"));
                    proximaEtapa(10);
                } else {
                    logQueda(QStringLiteral("TratarQuedaSistema: produção já enviada (TRP em aberto)"));
                }
            }
            DataSetPtr impr;
            // A failed read only skips the reprint of the production tickets (shown and logged).
            const bool lido = MDDatabase(m).Consultar(QStringLiteral("SELECT 1 FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                         "AND VEN_CONTROLE = :VEN AND COALESCE(VIT_IMPR, 'N') <> 'S'"),
                                          impr, 3, chave)
                              == TMDDatabase::rsOk;
            if (lido && !impr->IsEmpty()
                && !chamarOuAvisar(srv.imprimirDepto, {true, QStringLiteral("A reimpressão dos tickets de produção")}, false, false, true))
                logQueda(QStringLiteral("TratarQuedaSistema: tickets de produção não reimpressos"));
            MDVenda(m).FecharVenda();
            excluir = true;
            break;
        }
        case EtapaAberturaCupom:
            // Nothing of the sale to finish: its coupon, if the printer opened it, is cancelled
            // below with the other open coupons, and its row, if stored, voided.
            logQueda(QStringLiteral("TratarQuedaSistema: interrompido na abertura do cupom"));
            excluir = true;
            break;
        default:
            break;
        }
        if (!concluida && ((etapa >= 3 && etapa <= 7) || etapa == 11) && !devolverTaxa(m, d))
            return pararGravacao();
    }
    bool anulouFiscal = false;
    if (!anularVendas(m, DataCaixa, PDV, anulouFiscal))
        return pararGravacao();
    // Only a coupon that no sale owns any more is cancelled: a voided sale's, or the one the opening
    // step journalled. A coupon open without either may be an open table's, which carries on open
    // from one start to the next; a journal of another step settles its coupon itself.
    if (PDV > 0 && MDIdentity(m).iECF > 0 && (etapa == EtapaAberturaCupom || anulouFiscal)) {
        // A coupon still open on the printer belongs to no sale now: a voided sale's (cut while
        // its items were being registered) or one opened before its sale was stored. It is
        // cancelled there too, before the voiding is committed, so the printer never holds an
        // open coupon the database does not know, which would refuse the next sale. A second
        // start finds no coupon open and cancels nothing twice. A coupon whose sale was stored and
        // stays open (a tab card's, cut before its first item) is that sale's and is kept, so the
        // card's items go on it as on any visit. When a voided sale or the journal
        // names a coupon, a printer that cannot tell stops the recovery with nothing written;
        // otherwise that is only logged.
        const bool exigido = anulouFiscal || etapa == EtapaAberturaCupom;
        bool aberto = false;
        if (!ecf.CupomAberto(aberto)) {
            if (exigido)
                return falhar(ExibirMsg, MSG_CUPOM);
            logQueda(QStringLiteral("TratarQuedaSistema: o ECF não informou se há cupom aberto"));
        } else if (aberto) {
            int dono = 0;
            if (!vendaDonaDoCupom(m, ecf, PDV, dono)) {
                if (exigido)
                    return falhar(ExibirMsg, MSG_CUPOM);
                logQueda(QStringLiteral("TratarQuedaSistema: o ECF não informou o COO do cupom aberto"));
            } else if (dono > 0)
                logQueda(QStringLiteral("TratarQuedaSistema: cupom fiscal aberto da venda %1, que continua aberta; mantido no ECF").arg(dono));
            else if (ecf.CancelarCupomAberto())
                logQueda(QStringLiteral("TratarQuedaSistema: cupom fiscal aberto sem venda cancelado no ECF"));
            else if (exigido)
                return falhar(ExibirMsg, MSG_CUPOM);
            else
                logQueda(QStringLiteral("TratarQuedaSistema: não conseguiu cancelar o cupom fiscal aberto"));
        }
    }
    tr.confirmar();
    if (PDV > 0 && excluir && MDJournal(m).ExisteControleOperacao())
        MDJournal(m).ExcluirControleOperacao();
    // As the cancellation does after its own commit: the audit total, coupons and production rows.
    if (cancelamentoConcluido)
        Untecf::ExecutarPosCancelamentoPendente(m);
    // As the launch does once its item is stored: the item's production display rows.
    if (itemIncluido > 0)
        (void)chamarOuAvisar(srv.enviarTRPItemRecuperado, {false, QStringLiteral("O envio do item recuperado à produção")}, m,
                             dataJournal(d.CAI_DATA), inteiro(d.VEN_CONTROLE), itemIncluido);
    return true;
}

bool TratarQuedaAntesDaVenda()
{
    const TMDIdentity &id = MDIdentity(ModuloAtual());
    return TratarQuedaSistema(id.dCAI_DATA, id.iPDV_CODIGO, true);
}

bool RegistrarDocumentosImpressos(TMDCore &m, ECFCaixa &ecf, const Untmd::tDadosControleOperacao &d,
                                  const RecuperacaoJournal::Situacao &s, const QString &GNF)
{
    for (int i = 0; i < s.impressos.size(); ++i) {
        const QString tipo = RecuperacaoJournal::Registro(d, s.impressos[i]);
        if (tipo.isEmpty())
            continue;
        const QString coo = s.coos.value(i);
        if (!ecf.RegistrarDocumento(tipo, coo, GNF)) {
            MDLogs(m).GravarLogPDVTXT(QStringLiteral("QUEDA"), QStringLiteral("registro %1 do documento %2 (COO %3) não gravado")
                                                           .arg(tipo, s.impressos[i], coo));
            return false;
        }
    }
    return true;
}

bool MudarDataVenda(const QDate &NovaData, bool SomenteUmDia, const QDate &DataAntiga)
{
    TMDCore &m = ModuloAtual();
    SqlParams p{{"LOJ", MDIdentity(m).iLojaPadrao}};
    QString sql = QStringLiteral("SELECT V.VEN_TIPOVENDA, V.VEN_CONTROLE, V.CAI_DATA, COALESCE(MV.VEN_CONTROLEcaixa, 0) AS MAPEADO "
                                 "FROM VENDA V LEFT JOIN MAPEAMENTOVENDA MV ON MV.LOJ_CODIGO = V.LOJ_CODIGO "
                                 "AND MV.CAI_DATAcaixa = V.CAI_DATA AND MV.VEN_CONTROLEcaixa = V.VEN_CONTROLE "
                                 "WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_TIPOVENDA <> 1 "
                                 "AND COALESCE(V.VEN_SITUACAO, '') NOT IN ('C', 'F', 'T')");
    if (SomenteUmDia) {
        sql += QStringLiteral(" AND V.CAI_DATA = :ANTIGA");
        p.push_back({"ANTIGA", DataAntiga});
    }
    sql += QStringLiteral(" ORDER BY V.VEN_TIPOVENDA");
    DataSetPtr vendas;
    if (MDDatabase(m).Consultar(sql, vendas, 1, p) != TMDDatabase::rsOk)
        return false;
    auto ok = [&](const QString &s, const SqlParams &pp) { return MDDatabase(m).ExecutarSQL(s, 0, 1, pp) == TMDDatabase::rsOk; };
    for (vendas->First(); !vendas->Eof(); vendas->Next()) {
        const int tipo = int(vendas->FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
        const int antigo = int(vendas->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        const QDate dataAntiga = vendas->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        const int novo = MDCounters(m).GerarControleData(MDIdentity(m).iLojaPadrao, NovaData, QStringLiteral("VEN_CONTROLE"));
        if (novo <= 0)
            return false;
        const SqlParams velho{{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", dataAntiga}, {"VEN", antigo}};
        SqlParams pp = velho;
        pp.push_back({"NDATA", NovaData});
        pp.push_back({"NVEN", novo});
        if (vendas->FieldByName(QStringLiteral("MAPEADO")).asInteger() > 0) {
            for (const char *tabela : {"MAPEAMENTOVENDA", "MAPEAMENTOVENDAITEM"})
                if (!ok(QStringLiteral("UPDATE ") + QLatin1String(tabela)
                            + QStringLiteral(" SET VEN_CONTROLEcaixa = :NVEN, CAI_DATAcaixa = :NDATA WHERE LOJ_CODIGO = :LOJ "
                                             "AND CAI_DATAcaixa = :DATA AND VEN_CONTROLEcaixa = :VEN"),
                        pp))
                    return false;
        }
        QString modo;
        if (tipo == 2)
            modo = QStringLiteral("UPDATE VENDADELIVERY SET VDE_DTABERTURA = :DATA WHERE VDE_DTABERTURA IS NULL");
        else if (tipo == 3)
            modo = QStringLiteral("UPDATE VENDAMESA SET VME_DTABERTURA = :DATA WHERE VME_DTABERTURA IS NULL");
        else if (tipo == 4)
            modo = QStringLiteral("UPDATE VENDACARTAO SET VCA_DTABERTURA = :DATA WHERE VCA_DTABERTURA IS NULL");
        if (!modo.isEmpty()
            && !ok(modo + QStringLiteral(" AND LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"), velho))
            return false;
        if (!ok(QStringLiteral("UPDATE VENDA SET VEN_CONTROLE = :NVEN, CAI_DATA = :NDATA WHERE LOJ_CODIGO = :LOJ "
                               "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                pp))
            return false;
    }
    return true;
}

} // namespace Untfuncoes
