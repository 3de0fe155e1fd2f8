/*
 * Brings orders from the online-ordering platform into the store's sales and serves the monitor
 * that shows them. AtualizarConsulta drives a cycle: it completes what was left over, sends
 * scheduled orders to production, fetches new ones and takes each through reading, ValiVend,
 * ProcVend and CupoFisc. Failures inside the checks and the import travel as exceptions up to
 * ValiVend or ProcVend, which log them, answer the platform with status 6 and record the
 * rejection. The sale's rows share one transaction, while registrations and rejections are
 * committed apart from it.
 */
#include "sale/online/ImportacaoZuntFood.h"
#include "sale/delivery/EntregaPedido.h"

#include "core/TMDIdentity.h"
#include "core/ArquivoAtomico.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "production/ImprimirDepto.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/model/GanchosCupomVenda.h"
#include "sale/model/TMDVenda.h"
#include "sale/online/TMDZuntFood.h"

#include <QDir>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSet>

#include <stdexcept>
#include <utility>

namespace ZuntFoodImpo {

namespace {

// The sink for the monitor's message lines, set by DefinirMemoria. It may be empty, in which case
// RegiErroMemo drops the lines.
std::function<void(const QStringList &)> g_memoria;

void rastro(const QString &texto) { MDLogs->GravarLogPDVTXT(QStringLiteral("ZuntFood"), texto); }

// The default store wins when one is set; otherwise the terminal's own store is used. Most
// statements below take their store key from here.
int loja() { return MDIdentity->iLojaPadrao > 0 ? MDIdentity->iLojaPadrao : MDIdentity->iLOJ_CODIGO; }

// A setting counts as on when it reads "S", in either case and with blanks around it; anything
// else, an empty value included, is off.
bool cfgS(const char *chave) { return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S"); }

// Ends a check or an import step. The text travels as UTF-8 and is read back as UTF-8 in the catch
// blocks, which keeps its accents; both ends must stay alike.
[[noreturn]] void falhar(const QString &texto) { throw std::runtime_error(texto.toStdString()); }

QString aspas(qint64 id) { return QStringLiteral("\"%1\"").arg(id); }

// "ddd.ddd.ddd-dd" for 11 characters, "dd.ddd.ddd/dddd-dd" for any other non-empty text.
QString formatarDocumento(const QString &d)
{
    if (d.isEmpty())
        return {};
    if (d.size() == 11)
        return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
    // Built by position without checking the length: "12345678000195" becomes
    // "12.345.678/0001-95", and a shorter text leaves the last groups short or empty.
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4) + QLatin1Char('-')
           + d.mid(12, 2);
}

// Turns a failed reading into an exception, so callers can use the dataset at once and need to
// test just for no rows. It belongs inside a try block such as those of ValiVend, ProcVend and
// ExpoSenh.
DataSetPtr consultar(const QString &sql, const SqlParams &p, quint8 comp = TMDDatabase::ibtAuxiliar)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, comp, p) != TMDDatabase::rsOk)
        falhar(QStringLiteral("Falha na leitura do banco de dados."));
    return ds;
}

// The caller chooses the transaction mode and component. ProcVend passes 0 with its own component
// for the sale's rows; the registrations pass 3 with the auxiliary one and so are committed by
// themselves.
void executar(const QString &sql, const SqlParams &p, quint8 transacao, quint8 comp)
{
    if (MDDatabase->ExecutarSQL(sql, transacao, comp, p) != TMDDatabase::rsOk)
        falhar(QStringLiteral("Falha na gravação do banco de dados."));
}

QString listaCodigos(const QList<int> &codigos)
{
    QStringList s;
    for (int c : codigos)
        s << QString::number(c);
    return s.join(QStringLiteral(", "));
}

// The codes of `codigos` missing from the store's table (an IN list of bound parameters).
QList<int> ausentes(const QString &tabela, const QString &coluna, const QList<int> &codigos)
{
    // An empty list has to return here, because "IN ()" is not valid SQL.
    if (codigos.isEmpty())
        return {};
    QStringList marcas;
    SqlParams p{{"L", loja()}};
    // Gives each code its own parameter: 10 and 25 become "IN (:C0,:C1)" with C0 = 10 and C1 = 25.
    // The table and column names go into the text itself, so they must be constants of the
    // program.
    for (int i = 0; i < codigos.size(); ++i) {
        const QString nome = QStringLiteral("C%1").arg(i);
        marcas << QLatin1Char(':') + nome;
        p.push_back({nome, codigos[i]});
    }
    DataSetPtr ds = consultar(QStringLiteral("SELECT %1 FROM %2 WHERE LOJ_CODIGO = :L AND %1 IN (%3)").arg(coluna, tabela, marcas.join(QLatin1Char(','))),
                              p);
    QSet<int> achados;
    for (ds->First(); !ds->Eof(); ds->Next())
        achados.insert(int(ds->FieldByName(coluna).asInteger()));
    // Walks the list received and not the set, which keeps the missing codes in the order's own
    // sequence for the message.
    QList<int> faltam;
    for (int c : codigos)
        if (!achados.contains(c))
            faltam << c;
    return faltam;
}

void recusar(const TVenda &v, const QString &texto)
{
    (void)EnviarRetornoPedido(v.iNumePedi, 6, texto, {});
    (void)GravarRejeicao(v.iNumePedi, 6, texto, v.rValoTota);
}

} // namespace

void DefinirMemoria(std::function<void(const QStringList &)> memoria) { g_memoria = std::move(memoria); }

// Stamps all lines of a call with the same moment and hands them over in one go. Without a sink or
// without lines it does nothing.
void RegiErroMemo(const QStringList &linhas)
{
    if (!g_memoria || linhas.isEmpty())
        return;
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    QStringList l;
    for (const QString &x : linhas)
        l << agora + QStringLiteral("   ") + x;
    g_memoria(l);
}

// Adds one "id|status|observation|courier" entry, so 123 with status 6 and no courier gives
// "123|6|text|". The last two values go in through a single arg call, so a "%1" inside the
// observation is not taken for a placeholder.
void GerarListaRetorno(QStringList &lista, qint64 id, int status, const QString &obs, const QString &entregador)
{
    lista << QStringLiteral("%1|%2|%3|%4").arg(id).arg(status).arg(obs, entregador);
}

bool EnviarRetornoPedido(qint64 id, int status, const QString &obs, const QString &entregador)
{
    QStringList lista, retorno;
    GerarListaRetorno(lista, id, status, obs, entregador);
    const bool ok = TMDZuntFood::instancia().EnviRequStatPedi(lista, retorno);
    // A failed send is shown to the operator and reported to the caller. When the platform gave no
    // reason, a line is made up here so that the failure does not pass in silence.
    if (!ok) {
        if (retorno.isEmpty())
            retorno << QStringLiteral("Pedido %1: status %2 não enviado à plataforma; fica na fila de envio.").arg(id).arg(status);
        RegiErroMemo(retorno);
    }
    // The status file for the call center is written whether or not the platform took the status,
    // and its outcome does not change the answer.
    if (cfgS("CFG_ZFDGERAARQUSTAT"))
        (void)TmdDelivery::criar().GeraArquCallCentStatPedi(status, id, true); // its failure is told by the writer
    return ok;
}

// Returns the code of an observation text, registering the text the first time it is seen, or -1
// when it can be neither read nor stored.
int ObterCodigoObservacao(const QString &texto)
{
    DataSetPtr ds;
    // Search and insert cut the text at the same 255 characters. With different cuts a long text
    // would not find its own row again and would be registered anew each time.
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 COP_CODIGO FROM CALLOBSERVACAOSTATUSPEDIDO WHERE COP_DESCRICAO = :D"), ds,
                              TMDDatabase::ibtAuxiliar, {{"D", texto.left(255)}})
        != TMDDatabase::rsOk)
        return -1;
    if (!ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("COP_CODIGO")).asInteger());
    const int codigo = MDCounters->GerarControle(loja(), QStringLiteral("COP_CODIGO"));
    if (codigo <= 0
        || MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO CALLOBSERVACAOSTATUSPEDIDO (LOJ_CODIGO, COP_CODIGO, COP_DESCRICAO) VALUES (:L, :C, :D)"), 3,
                                   TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"C", codigo}, {"D", texto.left(255)}})
               != TMDDatabase::rsOk)
        return -1;
    return codigo;
}

// Records a refused order for CarregarLista to show, under the current cash date. It enters with
// CPR_IMPORTADO 'N', which AtualizarSituacaoPedidoRejeitado later turns to 'S'.
bool GravarRejeicao(qint64 id, int status, const QString &texto, Currency valor)
{
    const int cop = ObterCodigoObservacao(texto);
    const int controle = MDCounters->GerarControle(loja(), QStringLiteral("CPR_CONTROLE"));
    // Without a number there is no key to store the rejection under. A missing observation code,
    // by contrast, does not stop it and is stored as null.
    if (controle <= 0)
        return false;
    return MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO CALLPEDIDOSREJEITADOS (LOJ_CODIGO, CAI_DATA, CPR_CONTROLE, CRP_CODIGO, COP_CODIGO, "
                                                  "CPR_PREPEDIDO, CPR_IMPORTADO, CPR_HORA, CPR_VALOR) VALUES (:L, :D, :C, :S, :O, :P, 'N', :H, :V)"),
                                   3, TMDDatabase::ibtAuxiliar,
                                   {{"L", loja()},
                                    {"D", MDIdentity->dCAI_DATA},
                                    {"C", controle},
                                    {"S", status},
                                    {"O", cop > 0 ? SqlValue(cop) : SqlValue()},
                                    {"P", QString::number(id)},
                                    {"H", MDDatabase->DataHoraServidor()},
                                    {"V", valor}})
           == TMDDatabase::rsOk;
}

// Marks all rejections of this platform order in the store, whatever their cash date, which takes
// them off the monitor's list. It also answers true when no row matched, since just the
// statement's result is tested.
bool AtualizarSituacaoPedidoRejeitado(qint64 id)
{
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CALLPEDIDOSREJEITADOS SET CPR_IMPORTADO = 'S' WHERE LOJ_CODIGO = :L AND CPR_PREPEDIDO = :P"),
                                   3, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"P", QString::number(id)}})
           == TMDDatabase::rsOk;
}

// Sets the status on the delivery and on the TRP row of the same sale. The second update runs only
// if the first succeeded, and the caller learns of either failure through the one result.
bool AtualizarStatusPedido(int VEN_CONTROLE, int status, quint8 Transacao, quint8 Componente, const QString &obs)
{
    // An empty observation clears the one stored before, because the code is then written as null.
    // The lookup comes before the updates and may register the text in a commit of its own.
    const int cop = obs.isEmpty() ? 0 : ObterCodigoObservacao(obs);
    const SqlParams chave{{"L", loja()}, {"D", MDIdentity->dCAI_DATA}, {"V", VEN_CONTROLE}};
    SqlParams p = chave;
    p.push_back({"S", status});
    p.push_back({"O", cop > 0 ? SqlValue(cop) : SqlValue()});
    // Status 7 also puts 'C' in VDE_CALLSTATUS; any other status leaves that column alone.
    const QString cancelado = status == 7 ? QStringLiteral(", VDE_CALLSTATUS = 'C'") : QString();
    // The two statements share the caller's transaction (mode 0) or one started and committed here.
    const quint8 primeiro = Transacao == 3 ? 1 : Transacao;
    // A caller's mode 3 is split into 1 for the first statement and 2 for the second, so the pair
    // is committed together. Passing 3 to both would commit the first before the second had run.
    const quint8 segundo = Transacao == 3 ? 2 : Transacao;
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDADELIVERY SET CRP_CODIGO = :S, COP_CODIGO = :O") + cancelado
                                       + QStringLiteral(" WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                   primeiro, Componente, p)
               == TMDDatabase::rsOk
           && MDDatabase->ExecutarSQL(QStringLiteral("UPDATE TRP SET CRP_CODIGO = :S WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND TRP_CTRLVENDA = :V"), segundo,
                                      Componente, {{"S", status}, {"L", loja()}, {"D", MDIdentity->dCAI_DATA}, {"V", VEN_CONTROLE}})
                  == TMDDatabase::rsOk;
}

QString LinhaEndereco(const QString &tipo, const QString &logradouro)
{
    const QString rua = logradouro.trimmed(), t = tipo.trimmed();
    if (rua.isEmpty())
        return {};
    // The kind counts as already there only as a whole word: "Rua" with "RUA Augusta" stays "RUA
    // Augusta", but "Av" with "Avenida Brasil" becomes "Av Avenida Brasil" because an "e" and not
    // a blank follows the match. The size test keeps at() inside the text.
    const bool jaTemTipo = !t.isEmpty() && rua.startsWith(t, Qt::CaseInsensitive) && (rua.size() == t.size() || rua.at(t.size()).isSpace());
    return t.isEmpty() || jaTemTipo ? rua : t + QLatin1Char(' ') + rua;
}

// ---- Checks.

void ValiCabeVenda(const TVenda &v)
{
    // Cheap checks on the order itself come first, then the database, then the question to the
    // operator. The first failure ends the check.
    if (v.oCliente.iClieCodi == 0)
        falhar(QStringLiteral("Dados do Cliente inexistente."));
    // Kind 2 is the delivery, which needs a street; a take-out goes through without an address.
    if (v.oEndereco.sEndeLogr.trimmed().isEmpty() && v.iTipoEntr == 2)
        falhar(QStringLiteral("Dados do Endereço inexistente."));
    // Has to stay ahead of the next check, which reads the first payment. The codes of the other
    // payments are verified by ValiFina.
    if (v.aVendaFinal.empty())
        falhar(QStringLiteral("Dados do Finalizador inexistente."));
    if (v.aVendaFinal.front().iCodiFina == 0)
        falhar(QStringLiteral("Finalizador não cadastrado."));
    // Looks for the platform's number among the sales of the cash date and the two days before it,
    // so on the 10th it covers the 8th to the 10th. Cancelled sales are left out, which lets such
    // an order be imported again.
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 1 FROM VENDADELIVERY VD JOIN VENDA V ON V.LOJ_CODIGO = VD.LOJ_CODIGO AND V.CAI_DATA = "
                                             "VD.CAI_DATA AND V.VEN_CONTROLE = VD.VEN_CONTROLE WHERE VD.LOJ_CODIGO = :L AND VD.VDE_PREPEDIDO = :P AND "
                                             "VD.CAI_DATA BETWEEN :D0 AND :D1 AND COALESCE(V.VEN_SITUACAO, '') <> 'C'"),
                              {{"L", loja()}, {"P", QString::number(v.iNumePedi)}, {"D0", MDIdentity->dCAI_DATA.addDays(-2)}, {"D1", MDIdentity->dCAI_DATA}});
    if (!ds->IsEmpty())
        falhar(QStringLiteral("Pedido(%1) já importado anteriormente.").arg(v.iNumePedi));
    // The question is asked only when the two dates differ, and the cycle waits for the answer. A
    // "no" becomes a refusal like any other.
    if (v.dDataPedi != MDIdentity->dCAI_DATA
        && !Untfuncoes::Confirmar(QStringLiteral("A Data do Caixa está diferente da Data de Geração do Pedido %1. Deseja importar o Pedido?").arg(v.iNumePedi)))
        falhar(QStringLiteral("Data do Pedido(%1) diferente da Data do Caixa(%2).")
                   .arg(v.dDataPedi.toString(QStringLiteral("dd/MM/yyyy")), MDIdentity->dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy"))));
    const bool nfce = MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons;
    // A fee above the gross value is accepted when the setting is "P", where ProcVend launches the
    // fee as an item of the sale, and on terminals that issue the consumer invoice.
    if (v.rValoTaxaEntr > v.rValoBrut && MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTIPOTXENTREGA")) != QLatin1String("P") && !nfce)
        falhar(QStringLiteral("Valor da taxa de entrega superior ao valor bruto."));
    if (v.rValoDesc > v.rValoBrut)
        falhar(QStringLiteral("Valor do desconto é superior ao valor bruto."));
}

// Confirms that the items agree with the header and that their products, composition operations
// and, for sales on the fiscal printer, tax rates are registered in the store.
void ValiProd(const TVenda &v)
{
    if (v.iQtdeItem == 0)
        falhar(QStringLiteral("Quantidade de itens no cabeçalho igual a zero."));
    // The header's count is compared with the length of the list received, so an order cut short
    // on the way is refused.
    if (v.iQtdeItem != v.iLengArrayItem)
        falhar(QStringLiteral("Quantidade de itens indicado no cabeçalho está diferente da quantidade de itens vendidos."));
    // Collected without repeats, so a product sold in several lines is looked up once and named
    // once in the message. Composition codes of 0 or less mean that the item has none.
    QList<int> produtos, operacoes;
    Currency soma;
    for (const TVendaItem &i : v.aVendaItem) {
        if (!produtos.contains(i.iCodiProd))
            produtos << i.iCodiProd;
        if (i.iCodiComp > 0 && !operacoes.contains(i.iCodiComp))
            operacoes << i.iCodiComp;
        soma = soma + i.rValoUnit * Currency(i.iQtde); // exact: whole units
    }
    if (const QList<int> f = ausentes(QStringLiteral("CADPRODUTO"), QStringLiteral("PRO_CODIGO"), produtos); !f.isEmpty())
        falhar(QStringLiteral("Existem produtos não cadastrados.\n") + listaCodigos(f));
    if (const QList<int> f = ausentes(QStringLiteral("CADCOMPOSICAOOPERACAO"), QStringLiteral("COP_CODIGO"), operacoes); !f.isEmpty())
        falhar(QStringLiteral("Existem operações de composição não cadastradas.\n") + listaCodigos(f));
    if (Untmd::gb_VendDeliFisc) {
        QStringList semAliquota;
        // Goes through all products before refusing, so that the message names the whole set and
        // not just the first.
        for (int p : produtos) {
            DataSetPtr ds = consultar(QStringLiteral("SELECT R.PRO_ST, R.PRO_ALIQUOTA, (SELECT COUNT(*) FROM CADECFALIQUOTA A WHERE A.LOJ_CODIGO = R.LOJ_CODIGO "
                                                     "AND A.ECF_ALIQUOTA = R.PRO_ALIQUOTA AND A.ECF_NUMSERIE = :S) AS NO_ECF FROM RCADPRODUTO R "
                                                     "WHERE R.LOJ_CODIGO = :L AND R.PRO_CODIGO = :P"),
                                      {{"S", TmdDelivery::criar().sVEN_NUMSERIE}, {"L", loja()}, {"P", p}});
            const QString st = ds->IsEmpty() ? QString() : ds->FieldByName(QStringLiteral("PRO_ST")).asString().trimmed();
            // Passes a product whose PRO_ST is I, F or N without looking at its rate; any other
            // needs its rate registered for the serial number of the printer in use. A product
            // without its row for this store fails.
            const bool passa = !ds->IsEmpty()
                               && (st == QLatin1String("I") || st == QLatin1String("F") || st == QLatin1String("N")
                                   || ds->FieldByName(QStringLiteral("NO_ECF")).asInteger() > 0);
            if (!passa) {
                if (!ds->IsEmpty())
                    rastro(QStringLiteral("PROD = %1 ALIQ = %2").arg(p).arg(ds->FieldByName(QStringLiteral("PRO_ALIQUOTA")).asString()));
                semAliquota << QString::number(p);
            }
        }
        if (!semAliquota.isEmpty()) {
            // The operator is told here, at the terminal. The exception that follows carries the
            // product codes to the log and to the platform.
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O pedido %1 foi rejeitado porque existem produtos sem alíquota ou alíquota não cadastrada no ECF. "
                                                          "Favor entrar em contato com o Help Desk.")
                                               .arg(v.iNumePedi));
            falhar(QStringLiteral("Produtos com alíquota não cadastrada no ECF: ") + semAliquota.join(QLatin1Char(',')));
        }
    }
    // Compared exactly, with no tolerance: one cent of difference refuses the order.
    if (soma != v.rValoBrut)
        falhar(QStringLiteral("O valor total dos produtos está diferente do valor bruto informado no pedido."));
}

// Confirms that the payments agree with the header's count, are registered in the store and add up
// to the order's total.
void ValiFina(const TVenda &v)
{
    if (v.iQtdeFina == 0)
        falhar(QStringLiteral("Quantidade de finalizadores no cabeçalho igual a zero."));
    if (v.iQtdeFina != v.iLengArrayFina)
        falhar(QStringLiteral("Quantidade de finalizadores indicado no cabeçalho está diferente da quantidade de finalizadores usados."));
    QList<int> metodos;
    Currency soma;
    for (const TVendaFinal &f : v.aVendaFinal) {
        if (!metodos.contains(f.iCodiFina))
            metodos << f.iCodiFina;
        soma = soma + f.rValor;
    }
    if (const QList<int> f = ausentes(QStringLiteral("CADFINALIZADOR"), QStringLiteral("FIN_CODIGO"), metodos); !f.isEmpty())
        falhar(QStringLiteral("Existem finalizadores não cadastrados.\n") + listaCodigos(f));
    // Payments are summed as handed over, so the change has to come off: 50,00 paid with 8,00 of
    // change matches a total of 42,00.
    if (v.rValoTota != soma - v.rValoTroc)
        falhar(QStringLiteral("O total dos finalizadores está diferente do valor total."));
}

// Runs the three checks in this order and turns the first failure into a refusal. It writes no
// sale, so a false here leaves nothing to undo except the rejection, which is meant to stay.
bool ValiVend(const TVenda &v)
{
    try {
        ValiCabeVenda(v);
        ValiProd(v);
        ValiFina(v);
    } catch (const std::exception &e) {
        const QString erro = QString::fromUtf8(e.what());
        rastro(QStringLiteral("Pedido ") + aspas(v.iNumePedi) + QStringLiteral(" - Falha na validação: ") + erro);
        // The same text goes to the platform and into the rejection record, so the two give the
        // same reason.
        recusar(v, QStringLiteral("Falha na validação: ") + erro);
        return false;
    }
    rastro(QStringLiteral("Pedido ") + aspas(v.iNumePedi) + QStringLiteral(" validado com sucesso"));
    return true;
}

// ---- Import.

namespace {

// The registrations the order brings, each committed at once (they stay when the sale fails).
int registrarTaxa(Currency taxa)
{
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 TXE_CODIGO FROM CADTAXAENTREGA WHERE TXE_VALOR = :V"), {{"V", taxa}});
    if (!ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("TXE_CODIGO")).asInteger());
    const int codigo = MDCounters->GerarControle(loja(), QStringLiteral("TXE_CODIGO"));
    if (codigo <= 0)
        falhar(QStringLiteral("Falha ao gerar o código da taxa de entrega."));
    executar(QStringLiteral("INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_REFERENCIA, TXE_VALOR, TXE_TRABVALOR, TXE_TRABPERCENTUAL, "
                            "TXE_PERCENTUAL) VALUES (:L, :C, '', :V, 'S', 'N', 0)"),
             {{"L", loja()}, {"C", codigo}, {"V", taxa}}, 3, TMDDatabase::ibtAuxiliar);
    return codigo;
}

void registrarPais(const TEndereco &e)
{
    // An order without a country code registers nothing, and the import goes on.
    if (e.iPaisCodiBacen <= 0)
        return;
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 1 FROM CADPAIS WHERE PAI_NOME = :N OR PAI_CODIGO = :C"),
                              {{"N", e.sPaisNome}, {"C", e.iPaisCodiBacen}});
    // A match by name or by code is enough to leave the table alone; an existing country is not
    // updated.
    if (ds->IsEmpty())
        executar(QStringLiteral("INSERT INTO CADPAIS (PAI_CODIGO, PAI_NOME, PAI_ATIVO) VALUES (:C, :N, 'S')"), {{"C", e.iPaisCodiBacen}, {"N", e.sPaisNome}},
                 3, TMDDatabase::ibtAuxiliar);
}

int registrarCidade(const TEndereco &e)
{
    // Returns 0 for an unnamed city, which registrarCliente stores as null.
    if (e.sCidaNome.isEmpty())
        return 0;
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 CID_CODIGO FROM CADCIDADE WHERE CID_NOME = :N"), {{"N", e.sCidaNome}});
    if (!ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("CID_CODIGO")).asInteger());
    const int codigo = MDCounters->GerarControle(loja(), QStringLiteral("CID_CODIGO"));
    if (codigo <= 0)
        falhar(QStringLiteral("Falha ao gerar o código da cidade."));
    executar(QStringLiteral("INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF, CID_CODIBGE, CID_CODPAIS) VALUES (:C, :N, :U, :I, :P)"),
             {{"C", codigo}, {"N", e.sCidaNome}, {"U", e.sEstaSigl.left(2)}, {"I", QString::number(e.iCidaCodiIbge)}, {"P", QString::number(e.iPaisCodiBacen)}},
             3, TMDDatabase::ibtAuxiliar);
    return codigo;
}

// Creates or updates the customer from the order and returns the store's own code. The platform's
// customer number, kept in CLI_ZFDCODIGO, is what ties the two together on the next order.
int registrarCliente(const TVenda &v, int doi, int cidade, int taxa)
{
    const TCliente &c = v.oCliente;
    const TEndereco &e = v.oEndereco;
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 CLI_CODIGO FROM CADCLIENTE WHERE LOJ_CODIGO = :L AND CLI_ZFDCODIGO = :Z"),
                              {{"L", loja()}, {"Z", c.iClieCodi}});
    // A known customer keeps the code already given; a number is drawn from the counter for a new
    // one only. One test after this covers a bad result from either path.
    int codigo = ds->IsEmpty() ? MDCounters->GerarControle(loja(), QStringLiteral("CLI_CODIGO"))
                               : int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
    if (codigo <= 0)
        falhar(QStringLiteral("Falha ao gerar o código do cliente."));
    const QString documento = formatarDocumento(c.sClieCPFCNPJ);
    const int doc = documento.isEmpty() ? 0 : MDVenda->ConsultarDocumentoCliente(doi, documento);
    // Cuts or pads the postal code to eight characters before the hyphen goes in: "01310100" gives
    // "01310-100" and "0131010" gives "01310-10" with a blank at the end.
    QString cep = e.sEndeCep.left(8).leftJustified(8, QLatin1Char(' '));
    cep = cep.left(5) + QLatin1Char('-') + cep.mid(5);
    const QString endereco = LinhaEndereco(e.sEndeTipo, e.sEndeLogr);
    // Matches on store and code, so one statement serves both cases, and for a known customer the
    // order's data replace the columns listed. The left() calls below cut the texts to a fixed
    // length; keep them in step with the column widths.
    executar(QStringLiteral("UPDATE OR INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_ENDERECO, CLI_COMPL, CLI_BAIRRO, CLI_FONE, CLI_DTCAD, "
                            "CLI_BLOQUEADO, CLI_DTULTPED, CID_CODIGO, TXE_CODIGO, CLI_ZFDCODIGO, CLI_ENDNUM, CLI_OBSERVACAO, CLI_HISTORICO, CLI_EMAIL, "
                            "CLI_CELULAR, CLI_MSGSMS, DOC_CODIGO, CLI_REFERENCIA, CLI_IE, CLI_CEP) VALUES (:L, :C, :NOME, :END, :COMPL, :BAIRRO, :FONE, "
                            ":DTCAD, :BLOQ, :HOJE, :CID, :TXE, :ZFD, :NUM, :OBS, :HIST, :EMAIL, :CEL, :SMS, :DOC, :REF, :IE, :CEP) "
                            "MATCHING (LOJ_CODIGO, CLI_CODIGO)"),
             {{"L", loja()},
              {"C", codigo},
              {"NOME", c.sClieNome.left(60)},
              {"END", endereco.left(40)},
              {"COMPL", e.sEndeComp.left(20)},
              {"BAIRRO", e.sEndeBair.left(20)},
              {"FONE", c.sClieFoneResi.left(20)},
              {"DTCAD", c.dClieCada},
              {"BLOQ", c.bClieBloq ? QStringLiteral("S") : QStringLiteral("N")},
              {"HOJE", QDate::currentDate()},
              {"CID", cidade > 0 ? SqlValue(cidade) : SqlValue()},
              {"TXE", taxa},
              {"ZFD", c.iClieCodi},
              {"NUM", e.iEndeNume},
              {"OBS", c.sClieObse.left(40)},
              {"HIST", c.sClieHist},
              {"EMAIL", c.sClieEmail.left(50)},
              {"CEL", c.sClieCeluSMS.left(20)},
              {"SMS", c.bCliePermSMS ? QStringLiteral("S") : QStringLiteral("N")},
              {"DOC", doc > 0 ? SqlValue(doc) : SqlValue()},
              {"REF", e.sEndeRefe.left(40)},
              {"IE", c.sClieIE.left(14)},
              {"CEP", cep}},
             3, TMDDatabase::ibtAuxiliar);
    return codigo;
}

// The document type named by the order, in the store's registration of document types; a store
// without that registration takes CPF (1) for eleven digits and CNPJ (2) otherwise.
int tipoDocumento(const QString &nome, const QString &documento)
{
    // RDB$RELATIONS is Firebird's catalogue of tables, asked here because a query on a missing
    // table would fail. COUNT gives one row in any case, so the field is read without a test for
    // no rows.
    DataSetPtr ds = consultar(QStringLiteral("SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADDOCIDENTIFICACAO'"), {});
    if (ds->FieldByName(QStringLiteral("N")).asInteger() > 0) {
        DataSetPtr t = consultar(QStringLiteral("SELECT FIRST 1 DOI_CODIGO FROM CADDOCIDENTIFICACAO WHERE DOI_NOME = :N"), {{"N", nome}});
        // A type name the store does not have gives 0, which leaves the sale without a document
        // type but does not stop the import.
        return t->IsEmpty() ? 0 : int(t->FieldByName(QStringLiteral("DOI_CODIGO")).asInteger());
    }
    return documento.isEmpty() ? 0 : documento.size() == 11 ? 1 : 2;
}

// Puts a time of day on the cash date. An invalid time becomes an invalid moment and not midnight.
QDateTime naData(const QTime &t) { return t.isValid() ? QDateTime(MDIdentity->dCAI_DATA, t) : QDateTime(); }

} // namespace

// Writes a checked order as a sale with its delivery data, items, payments and pending mark, in
// one transaction. On true VEN_CONTROLE holds the new sale; on false it is 0, the transaction was
// cancelled and the refusal has been sent and recorded.
bool ProcVend(const TVenda &v, int &VEN_CONTROLE)
{
    VEN_CONTROLE = 0;
    // The sale's rows must use this component with mode 0. A statement sent with another mode or
    // component would fall outside the transaction and survive its cancellation.
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
    const quint8 comp = tr.componente();
    try {
        // The document given for the sale decides the type, and the customer's own is used when
        // there is none. The same type then serves the sale and the customer's registration.
        const int doi = tipoDocumento(v.sDotNome, v.sCPFCNPJ.isEmpty() ? v.oCliente.sClieCPFCNPJ : v.sCPFCNPJ);
        const QString documento = formatarDocumento(v.sCPFCNPJ);
        const int venda = MDVenda->NovoVEN_CONTROLE();
        if (venda <= 0)
            falhar(QStringLiteral("Não foi possível numerar a venda."));
        // The customer's name goes into the sale's additional information only when the setting
        // asks for it, after the configured caption.
        const QString info = cfgS("CFG_ZFDENVINOMEINFOADIC")
                                 ? MDSettings->LerConfiguracao(QStringLiteral("CFG_ZFDINFOLEGENDA")) + QLatin1Char(' ') + v.oCliente.sClieNome
                                 : QString();
        // The three key values shared by the sale, its delivery data and its items. Each statement
        // copies them and adds its own, so a new statement on the sale starts from here too.
        const SqlParams chave{{"L", loja()}, {"D", MDIdentity->dCAI_DATA}, {"V", venda}};
        SqlParams p = chave;
        p.insert(p.end(), {{"PDV", MDIdentity->iPDV_CODIGO},
                           {"ABE", MDIdentity->iCAI_ABERTURA},
                           {"TVS", v.iTipoVendSite},
                           {"DOI", doi > 0 && !documento.isEmpty() ? SqlValue(doi) : SqlValue()},
                           {"DOC", documento.isEmpty() ? SqlValue() : SqlValue(documento)},
                           {"HIV", naData(v.tHoraInicVend)},
                           {"HIP", naData(v.tHoraInicPagt)},
                           {"HFV", naData(v.tHoraFimVend)},
                           {"INFO", info.isEmpty() ? SqlValue() : SqlValue(info)},
                           {"BRUTO", v.rValoBrut},
                           {"TOTAL", v.rValoTota},
                           {"DESC", v.rValoDesc},
                           {"PAGO", v.rValoPago},
                           {"TROCO", v.rValoTroc}});
        // The sale enters as type 2 in situation 'T'. VerificarPedidosAgendados skips that
        // situation, so production does not pick the sale up while it is still in it.
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, VEN_TIPOVENDASITE, "
                                "VEN_SITUACAO, VEN_CF, VEN_COO, DOI_CODIGO, DOC_DOCUMENTO, VEN_HRINICIOVENDA, VEN_HRINICIOPAGTO, VEN_HRFIMVENDA, "
                                "VEN_INFADICIONAL, VEN_VLRBRUTO, VEN_VLRTOTAL, VEN_VLRDESCTO, VEN_VLRPAGO, VEN_TROCO, VEN_GORJETA, VEN_DIFERENCA, "
                                "VEN_VLRCVALE) VALUES (:L, :D, :V, :PDV, :ABE, 2, :TVS, 'T', 'N', '0', :DOI, :DOC, :HIV, :HIP, :HFV, :INFO, :BRUTO, "
                                ":TOTAL, :DESC, :PAGO, :TROCO, 0, 0, 0)"),
                 p, 0, comp);

        // The fee and the city come before the customer because the customer's row refers to their
        // codes.
        const int taxa = registrarTaxa(v.rValoTaxaEntr);
        registrarPais(v.oEndereco);
        const int cidade = registrarCidade(v.oEndereco);
        const int cliente = registrarCliente(v, doi, cidade, taxa);

        // Reserved after the registrations, so a failure in one of them does not use up an order
        // number.
        const int numero = TmdDelivery::criar().ReservarNumeroPedido(loja());
        if (numero <= 0)
            falhar(QStringLiteral("Não foi possível reservar o número do pedido."));
        // With the setting at "P" the fee is launched as an item below and the delivery row gets a
        // fee of zero. Both places read this flag, so that the fee is not charged twice.
        const bool taxaComoItem = MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTIPOTXENTREGA")) == QLatin1String("P") && v.rValoTaxaEntr > Currency();
        SqlParams pd = chave;
        pd.insert(pd.end(), {{"N", numero},
                             {"CLI", cliente},
                             {"HA", QDateTime(MDIdentity->dCAI_DATA, QTime::currentTime())},
                             {"DA", QDate::currentDate()},
                             {"PRE", QString::number(v.iNumePedi)},
                             {"PDATA", v.dDataPedi.isValid() ? SqlValue(v.dDataPedi.toString(QStringLiteral("dd/MM/yyyy"))) : SqlValue()},
                             {"PHORA", v.tHoraPedi.isValid() ? SqlValue(v.tHoraPedi.toString(QStringLiteral("HH:mm:ss"))) : SqlValue()},
                             {"OBS", v.sObseDeli.left(255)},
                             {"DAG", v.dDataAgen.isValid() ? SqlValue(v.dDataAgen) : SqlValue()},
                             {"HAG", v.dDataAgen.isValid() ? SqlValue(QDateTime(v.dDataAgen, v.tHoraAgen)) : SqlValue()},
                             {"APP", v.iAppCodi > 0 ? SqlValue(v.iAppCodi) : SqlValue()},
                             {"TIPO", v.iTipoEntr > 0 ? SqlValue(QString::number(v.iTipoEntr)) : SqlValue()},
                             {"TXE", taxaComoItem ? Currency() : v.rValoTaxaEntr}});
        executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, CLI_CODIGO, VDE_HRABERTURA, VDE_DTABERTURA, "
                                "VDE_TXENTRALTERADA, VDE_PREPEDIDO, VDE_PPREPEDIDODATA, VDE_PREPEDIDOHORA, VDE_OBSGERAL, VDE_DATAAGENDAMENTO, "
                                "VDE_HORAAGENDAMENTO, APP_CODIGO, VDE_TIPOENTREGA, VDE_VLRTXENTR) VALUES (:L, :D, :V, :N, :CLI, :HA, :DA, 'N', :PRE, "
                                ":PDATA, :PHORA, :OBS, :DAG, :HAG, :APP, :TIPO, :TXE)"),
                 pd, 0, comp);

        // Highest item number seen so far; the fee's item takes the one after it.
        int maior = 0;
        const bool trpPdv = cfgS("CFG_TRPPDV");
        // Inserts one item, for an order line or for the delivery fee. `origem` is the order line
        // and is null for the fee, so the combination and composition fields must be read through
        // that test.
        auto inserirItem = [&](int produto, int numLancto, int qtde, Currency unit, const QTime &hora, bool cancelado, const QString &obs,
                               const TVendaItem *origem) {
            DataSetPtr dp = consultar(QStringLiteral("SELECT P.PRO_DESCRICAO, P.PRO_UNIDADE, P.PRO_IMPRDEPTODESMEMBRARVO, R.PRO_ALIQUOTA, R.DPI_CODIGO FROM CADPRODUTO P LEFT JOIN "
                                                     "RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :L "
                                                     "AND P.PRO_CODIGO = :P"),
                                      {{"L", loja()}, {"P", produto}});
            // ValiProd has already looked up the order's own products, but the fee's product comes
            // from the settings and is checked here for the first time.
            if (dp->IsEmpty())
                falhar(QStringLiteral("Existem produtos não cadastrados.\n%1").arg(produto));
            const QString descricao = dp->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
            // CFG_TRPPDV chooses whether the TRP is looked up for the terminal or for the product.
            // A result of 0 or less is stored as null.
            const int trp = trpPdv ? MDVenda->BuscarTRPPDV(produto, 1) : MDVenda->BuscarTRPProduto(produto, 1);
            const SqlValue dpi = dp->FieldByName(QStringLiteral("DPI_CODIGO"));
            SqlParams pi = chave;
            const QString flag = cancelado ? QStringLiteral("S") : QStringLiteral("N");
            pi.insert(pi.end(), {{"N", numLancto},
                                 {"PDV", MDIdentity->iPDV_CODIGO},
                                 {"ABE", MDIdentity->iCAI_ABERTURA},
                                 {"P", produto},
                                 {"DESCR", descricao},
                                 {"UN", dp->FieldByName(QStringLiteral("PRO_UNIDADE")).asString()},
                                 {"ALI", dp->FieldByName(QStringLiteral("PRO_ALIQUOTA")).asString().replace(QLatin1Char(','), QLatin1Char('.'))},
                                 {"DPI", dpi},
                                 {"TRP", trp > 0 ? SqlValue(trp) : SqlValue()},
                                 {"Q", Currency(qtde)},
                                 {"U", unit},
                                 {"SUB", unit * Currency(qtde)},
                                 {"H", hora.isValid() ? hora : QTime::currentTime()},
                                 {"PRINC", origem && origem->iNumLanctoPrincipal >= 1 ? SqlValue(origem->iNumLanctoPrincipal) : SqlValue()},
                                 {"CANC", flag},
                                 {"OBS", obs.left(40)},
                                 {"COMB", origem ? origem->iCombinado : 0},
                                 {"COMP", origem ? origem->iComposto : 0},
                                 {"COMPP", origem ? SqlValue(origem->sCompostoPrincipal.left(1)) : SqlValue()},
                                 {"COP", origem && origem->iCodiComp > 0 ? SqlValue(origem->iCodiComp) : SqlValue()},
                                 {"VO", origem ? SqlValue(origem->sVOObrigatoria.left(1)) : SqlValue()},
                                 {"TVS", v.iTipoVendSite},
                                 {"DESMVO", dp->FieldByName(QStringLiteral("PRO_IMPRDEPTODESMEMBRARVO"))}});
            // The product's split-print flag goes with the item, as the sale entry writes it: the
            // department tickets break the item's guided-sale parts apart by it.
            executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PDV_CODIGO, CAI_ABERTURA, PRO_CODIGO, "
                                    "PRO_DESCRICAO, PRO_UNIDADE, PNI_NIVEL, VIT_ALIQUOTA, DPI_CODIGO, VIT_TRP, VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL, VIT_HORA, "
                                    "VIT_NUMLANCTOPRINCIPAL, VIT_CANCELADO, VIT_CANCITEM, VIT_OBSERVACAO, VIT_COMBINADO, VIT_COMPOSTO, "
                                    "VIT_COMPOSTOPRINCIPAL, COP_CODIGO, VIT_VOOBRIGATORIA, VIT_TIPOVENDASITE, VIT_CF, VIT_IMPR, GAR_CODIGO, "
                                    "PRO_IMPRDEPTODESMEMBRARVO) VALUES (:L, :D, :V, :N, :PDV, :ABE, :P, :DESCR, :UN, 1, :ALI, :DPI, :TRP, :Q, :U, :SUB, :H, "
                                    ":PRINC, :CANC, :CANC, :OBS, :COMB, :COMP, :COMPP, :COP, :VO, :TVS, 'N', 'N', NULL, :DESMVO)"),
                     pi, 0, comp);
            // A line cancelled by the consumer is still stored, marked in both cancellation
            // columns, and gets its record here. The two rows stand or fall together in the
            // transaction.
            if (cancelado)
                executar(QStringLiteral("INSERT INTO CANCVENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, CCI_PDV, CCI_ABERTURA, CCI_HORA, "
                                        "CCI_USUOPERADOR, CCI_USUGERENTE, CCI_MOMENTO) VALUES (:L, :D, :V, :N, :PDV, :ABE, :H, 'CONSUMIDOR', '', 'A')"),
                         {{"L", loja()},
                          {"D", MDIdentity->dCAI_DATA},
                          {"V", venda},
                          {"N", numLancto},
                          {"PDV", MDIdentity->iPDV_CODIGO},
                          {"ABE", MDIdentity->iCAI_ABERTURA},
                          {"H", QDateTime::currentDateTime()}},
                         0, comp);
        };
        // Items keep the numbers the order gave them, because a dependent line points to its main
        // one through iNumLanctoPrincipal. Renumbering them would break that link.
        for (const TVendaItem &i : v.aVendaItem) {
            inserirItem(i.iCodiProd, i.iNumeLanc, i.iQtde, i.rValoUnit, i.tHora, i.sCancelado == QLatin1String("S"), i.sObservacao, &i);
            maior = std::max(maior, i.iNumeLanc);
        }
        // The fee goes in last, as one unit of the configured product. With items 1, 2 and 5 it
        // becomes item 6, clear of the numbers the order uses.
        if (taxaComoItem)
            inserirItem(int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_DELPROCODTXENTREGA"))), maior + 1, 1, v.rValoTaxaEntr, QTime::currentTime(),
                        false, {}, nullptr);

        // Two counters run here: one numbers the payments, the other only those with card data.
        // Cash followed by a card gives payments 1 and 2, and the card row gets sequence 1
        // pointing to payment 2.
        int numero_fina = 0, sequencia = 0;
        for (const TVendaFinal &f : v.aVendaFinal) {
            ++numero_fina;
            executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (:L, :D, :V, "
                                    ":N, :F, :VAL)"),
                     {{"L", loja()}, {"D", MDIdentity->dCAI_DATA}, {"V", venda}, {"N", numero_fina}, {"F", f.iCodiFina}, {"VAL", f.rValor}}, 0, comp);
            const TVendaFinalTef &t = f.vendaFinalTef;
            // An NSU of 0 or less means that the payment brought no card data.
            if (t.iNsu > 0)
                executar(QStringLiteral("INSERT INTO VENDAFINALTEF (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFT_SEQUENCIA, VFI_NUMFINA, FIN_CODIGO, VFT_VALOR, "
                                        "VFT_DATAVENDA, VFT_NSU, VFT_AUTORIZACAO, VFT_QTDEPARCELA, VFT_TEFDEDICADO, VFT_CODIGOTRANSACAO, VFT_CHAVE) VALUES "
                                        "(:L, :D, :V, :S, :N, :F, :VAL, :DT, :NSU, :AUT, :PARC, 'N', :TRAN, :CH)"),
                         {{"L", loja()},
                          {"D", MDIdentity->dCAI_DATA},
                          {"V", venda},
                          {"S", ++sequencia},
                          {"N", numero_fina},
                          {"F", f.iCodiFina},
                          {"VAL", f.rValor},
                          {"DT", t.dData},
                          {"NSU", QString::number(t.iNsu)},
                          {"AUT", QString::number(t.iAutorizacao)},
                          {"PARC", t.iQtdeParc},
                          {"TRAN", QString::number(t.iCodiTran)},
                          {"CH", t.sChave}},
                         0, comp);
        }
        // What the order still owes after the sale (its fiscal document, marks and production)
        // goes in with it, so that a fall before the completion leaves it for the next cycle.
        executar(QStringLiteral("INSERT INTO ZUNTFOODPENDENCIA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, ZFP_TIPO, PDV_CODIGO, ZFP_PEDIDO, ZFP_USUARIO, "
                                "ZFP_HORA) VALUES (:L, :D, :V, 'I', :PDV, :P, :U, :H)"),
                 {{"L", loja()},
                  {"D", MDIdentity->dCAI_DATA},
                  {"V", venda},
                  {"PDV", MDIdentity->iPDV_CODIGO},
                  {"P", QString::number(v.iNumePedi)},
                  {"U", MDIdentity->sUSU_NOME},
                  {"H", QDateTime::currentDateTime()}},
                 0, comp);
        PontoQueda::Marcar("online.importacao.gravando");
        tr.confirmar();
        // Set after the commit, so a caller does not receive the number of a sale that was rolled
        // back.
        VEN_CONTROLE = venda;
    } catch (const std::exception &e) {
        // The sale is undone before the refusal goes out, so that the rejection is not written
        // while the failed sale's rows are still pending.
        tr.cancelar();
        const QString erro = QString::fromUtf8(e.what());
        rastro(QStringLiteral("Pedido ") + aspas(v.iNumePedi) + QStringLiteral(" com problemas na importação - ") + erro);
        recusar(v, QStringLiteral("Falha na importação: ") + erro);
        return false;
    }
    rastro(QStringLiteral("Pedido ") + aspas(v.iNumePedi) + QStringLiteral(" importado com sucesso"));
    return true;
}

// Sends to production the sales of the cash date that still have an item neither cancelled nor
// printed, once their time has come. It answers nothing: a failed reading ends it quietly, and a
// failed print goes to the monitor's messages.
void VerificarPedidosAgendados()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VD.VEN_CONTROLE, VD.VDE_DATAAGENDAMENTO, VD.VDE_HORAAGENDAMENTO, VD.VDE_TIPOENTREGA FROM VENDADELIVERY VD "
                                             "JOIN VENDA V ON V.LOJ_CODIGO = VD.LOJ_CODIGO AND V.CAI_DATA = VD.CAI_DATA AND V.VEN_CONTROLE = VD.VEN_CONTROLE "
                                             "WHERE VD.LOJ_CODIGO = :L AND VD.CAI_DATA = :D AND COALESCE(V.VEN_SITUACAO, '') NOT IN ('C', 'T') AND EXISTS "
                                             "(SELECT 1 FROM VENDAITEM I WHERE I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = "
                                             "V.VEN_CONTROLE AND COALESCE(I.VIT_CANCELADO, 'N') = 'N' AND COALESCE(I.VIT_IMPR, 'N') = 'N')"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"D", MDIdentity->dCAI_DATA}})
        != TMDDatabase::rsOk)
        return;
    const QDateTime agora = QDateTime::currentDateTime();
    // The sales are gathered first and printed after the dataset has been read through, so
    // printing does not run in the middle of the reading.
    std::vector<int> devidos;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QDate dia = ds->FieldByName(QStringLiteral("VDE_DATAAGENDAMENTO")).asDate();
        const QDateTime devido = dia.isValid() ? QDateTime(dia, ds->FieldByName(QStringLiteral("VDE_HORAAGENDAMENTO")).asDateTime().time()) : QDateTime();
        // An order without a schedule goes at once, as does one whose time has passed.
        bool vai = !devido.isValid() || agora >= devido;
        if (!vai) {
            // Whole minutes, rounded down: at 19:29:30 an order for 20:00 is 1830 seconds away,
            // which counts as 30, so a lead time of 30 already sends it. Deliveries (2) and
            // take-outs (1) have their own lead times; other kinds wait for the hour itself.
            const qint64 minutos = agora.secsTo(devido) / 60;
            const int tipo = ds->FieldByName(QStringLiteral("VDE_TIPOENTREGA")).asString().toInt();
            if (tipo == 2)
                vai = minutos <= MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_ZFDTEMPOENVIARPRODUCAODELIVERY"));
            else if (tipo == 1)
                vai = minutos <= MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_ZFDTEMPOENVIARPRODUCAOTAKEOUT"));
        }
        if (vai)
            devidos.push_back(int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()));
    }
    // A sale that fails does not hold up the others. As long as it keeps an unprinted item it is
    // picked again on the next cycle.
    for (int venda : devidos)
        if (const Producao::ResultadoProducao r = Producao::ImprimirDeptoVenda(ModuloAtual(), MDIdentity->dCAI_DATA, venda, true); !r)
            RegiErroMemo({QStringLiteral("Venda %1: produção não enviada: %2").arg(venda).arg(r.erro)});
}

// Runs the requests the operator left pending, as far as this point of the cycle allows. A request
// not allowed here keeps its flag and waits for a later point; cancelling is allowed at all of
// them.
void AcoesPendentes::executar(PontoCiclo ponto, const std::function<void(AcaoMonitor)> &acao)
{
    const bool andamento = ponto != PontoCiclo::Fim;     // dispatch and ready/delivered
    const bool acerto = ponto != PontoCiclo::PrePedido;  // settling
    // The point is tested before exchange, so a request that may not run yet is not cleared. The
    // flag is cleared before the action is called: a call back into this method during the action
    // does not start it again.
    if (andamento && std::exchange(expedir, false))
        acao(AcaoMonitor::Expedir);
    if (andamento && std::exchange(entregar, false))
        acao(AcaoMonitor::Entregar);
    if (acerto && std::exchange(fechar, false))
        acao(AcaoMonitor::Fechar);
    if (std::exchange(cancelar, false))
        acao(AcaoMonitor::Cancelar);
}

// One cycle of the monitor. `checkpoint`, if given, is called at the start and before each order;
// `fechar`, if given, is asked after an order is done. The result carries the counts and says
// whether the search failed or the monitor should close.
Ciclo AtualizarConsulta(const Checkpoint &checkpoint, const std::function<bool()> &fechar)
{
    Ciclo c;
    if (checkpoint)
        checkpoint();
    // What an earlier cycle of this terminal left halfway (a fall, a busy sale record set).
    ConcluirPendencias();
    VerificarPedidosAgendados();
    // The two steps above also serve stores without the app, so they come before this exit.
    if (!cfgS("CFG_ZUNTFOODAPP"))
        return c;
    QStringList retorno;
    // The statuses the platform still waits for go before the orders are fetched, on every cycle:
    // a status left queued while the monitor stays open has the platform offer its order again.
    TMDZuntFood::instancia().EnviRequPend(retorno); // what fails stays queued and is logged there
    retorno.clear();
    MDLogs->GravarLogTXT(QStringLiteral("Etapa 6"));
    const QString resposta = TMDZuntFood::instancia().EnviRequPediDisp(retorno);
    QJsonObject json;
    QString erro;
    // An empty answer, one that cannot be read and one without the order list are all reported as
    // a failed search, which the caller can tell from a cycle that simply found no orders.
    if (resposta.isEmpty()) {
        c.falhaBusca = true;
        rastro(QStringLiteral("Erro ao buscar pedidos da app: ") + (retorno.isEmpty() ? QStringLiteral("sem resposta da plataforma") : retorno.first()));
        return c;
    }
    if (!PedidoOnline::MontJsonVend(resposta, json, erro)) {
        c.falhaBusca = true;
        rastro(QStringLiteral("Problemas para deserializar o pedido. Erro: ") + erro + QStringLiteral("JSON: ") + resposta);
        return c;
    }
    rastro(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
    MDLogs->GravarLogTXT(QStringLiteral("Etapa 7"));
    std::vector<QJsonObject> pedidos;
    if (!PedidoOnline::Pedidos(json, pedidos, resposta)) {
        c.falhaBusca = true;
        rastro(QStringLiteral("Erro ao buscar pedidos da app: a resposta não traz a lista de pedidos"));
        return c;
    }
    for (const QJsonObject &o : pedidos) {
        if (checkpoint)
            checkpoint();
        // Counts all orders taken from the answer. It can exceed the imported and refused ones
        // together, since an order with a completion pending or stopped by the printer's clock is
        // in neither count.
        ++c.recebidos;
        TVenda v;
        bool ok = PedidoOnline::JsonParaObje(o, v, erro, MDIdentity->gi_CodiVendSiteAppTake, MDIdentity->gi_CodiVendSiteAppDeli);
        if (!ok) {
            rastro(QStringLiteral("Problema na leitura do pedido. Erro: ") + erro + QStringLiteral(" ====> ")
                   + QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
            // The refusal needs the platform's number; an order so broken that the number was not
            // read is just logged.
            if (v.iNumePedi > 0)
                recusar(v, QStringLiteral("Problema na leitura do pedido (%1). Erro: %2").arg(v.iNumePedi).arg(erro));
        }
        // Must come before ValiVend, which would find the sale already stored and refuse an order
        // that was in fact imported.
        if (ok && PedidoPendente(v.iNumePedi))
            continue; // imported, its completion still owed: not an order to turn down
        // Each step hangs on `ok`, so after the first failure the rest are skipped and the order
        // falls through to the refused count.
        ok = ok && ValiVend(v);
        // Sales on the fiscal printer: its clock and movement date first; a refusal leaves the
        // order for a later fetch and closes the monitor.
        QString movimento;
        if (ok && Untmd::gb_VendDeliFisc && !Untecf::ValidarDataHora(MDIdentity->iECF, true, movimento)) {
            c.fecharMonitor = true;
            break;
        }
        int venda = 0;
        // ProcVend gives the sale's number through `venda` and CupoFisc works on it, so the order
        // of the two matters. The order counts as imported only when both succeed.
        ok = ok && ProcVend(v, venda) && CupoFisc(venda, v);
        // Done after success and failure alike, so that what this transaction holds for one order
        // is not carried into the next.
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
        if (ok)
            ++c.importados;
        else {
            ++c.recusados;
            rastro(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        }
        // Asked between orders, when the current one is complete. Those further down the answer
        // are left unprocessed.
        if (fechar && fechar()) {
            c.fecharMonitor = true;
            break;
        }
    }
    return c;
}

// ---- The monitor's list.

bool CarregarLista(std::vector<LinhaMonitor> &linhas)
{
    linhas.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(
            QStringLiteral(
                "SELECT VD.VDE_PREPEDIDO, VD.VDE_NUMPEDIDO, V.VEN_VLRTOTAL, V.VEN_SITUACAO, VD.APP_CODIGO, VD.CRP_CODIGO, VD.VDE_CALLSTATUS, "
                "VD.VDE_HRABERTURA, VD.VDE_TIPOENTREGA, V.VEN_CONTROLE, V.CAI_DATA, C.CLI_NOME, S.CRP_DESCRICAO, O.COP_DESCRICAO FROM VENDA V "
                "JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE "
                "LEFT JOIN CADCLIENTE C ON C.LOJ_CODIGO = VD.LOJ_CODIGO AND C.CLI_CODIGO = VD.CLI_CODIGO "
                "LEFT JOIN CALLRETORNOSTATUSPEDIDO S ON S.LOJ_CODIGO = VD.LOJ_CODIGO AND S.CAC_CODIGO = 4 AND S.CRP_CODIGO = VD.CRP_CODIGO "
                "LEFT JOIN CALLOBSERVACAOSTATUSPEDIDO O ON O.LOJ_CODIGO = VD.LOJ_CODIGO AND O.COP_CODIGO = VD.COP_CODIGO "
                "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND V.VEN_TIPOVENDA = 2 AND COALESCE(V.VEN_SITUACAO, '') NOT IN ('C', 'F')"),
            ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"D", MDIdentity->dCAI_DATA}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        LinhaMonitor l;
        const QString pre = ds->FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().trimmed();
        // A blank or "0" means that the order was taken in the store and not by the platform. This
        // one test drives the number shown, the status, the rejected mark and the delivery kind
        // below.
        const bool temPre = !pre.isEmpty() && pre != QLatin1String("0");
        const int app = int(ds->FieldByName(QStringLiteral("APP_CODIGO")).asInteger());
        l.NUMPEDIDO = int(ds->FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger());
        l.PEDIDO = temPre ? pre : QString::number(l.NUMPEDIDO);
        l.VALOR = ds->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
        l.SITUACAO = ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString();
        l.CRP_CODIGO = int(ds->FieldByName(QStringLiteral("CRP_CODIGO")).asInteger());
        // Without an app code the status is worded from the situation: "E" gives EXPEDIDO,
        // otherwise IMPORTADO or RECEBIDO by whether there is an outside number. With an app code
        // it is the reported status and its description, such as "5 - " followed by the text.
        if (app == 0)
            l.STATUS = l.SITUACAO == QLatin1String("E") ? QStringLiteral("EXPEDIDO") : temPre ? QStringLiteral("IMPORTADO") : QStringLiteral("RECEBIDO");
        else
            l.STATUS = QStringLiteral("%1 - %2").arg(l.CRP_CODIGO).arg(ds->FieldByName(QStringLiteral("CRP_DESCRICAO")).asString());
        l.OBSERVACAO = ds->FieldByName(QStringLiteral("COP_DESCRICAO")).asString();
        const QString cs = ds->FieldByName(QStringLiteral("VDE_CALLSTATUS")).asString();
        // A local order is not marked as rejected. An outside one is when its call status is empty
        // or "R"; any other value, such as the 'C' written by AtualizarStatusPedido, leaves it
        // unmarked.
        l.REJEITADO = !temPre ? QStringLiteral("N") : (cs.isEmpty() || cs == QLatin1String("R")) ? QStringLiteral("S") : QStringLiteral("N");
        l.HORA = ds->FieldByName(QStringLiteral("VDE_HRABERTURA")).asDateTime();
        // Uses the codes TextoTipoEntrega reads: -1 for a local order, 0 for one with an outside
        // number but no app, otherwise the kind stored with the delivery.
        l.TIPOENTREGA = !temPre ? -1 : app == 0 ? 0 : ds->FieldByName(QStringLiteral("VDE_TIPOENTREGA")).asString().toInt();
        l.VENCONTROLE = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        l.CAIDATA = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        l.CLI_NOME = ds->FieldByName(QStringLiteral("CLI_NOME")).asString();
        linhas.push_back(l);
    }
    if (MDDatabase->Consultar(QStringLiteral("SELECT R.CPR_PREPEDIDO, R.CPR_VALOR, R.CRP_CODIGO, R.CPR_HORA, S.CRP_DESCRICAO, O.COP_DESCRICAO FROM "
                                             "CALLPEDIDOSREJEITADOS R JOIN CALLOBSERVACAOSTATUSPEDIDO O ON O.LOJ_CODIGO = R.LOJ_CODIGO AND O.COP_CODIGO = "
                                             "R.COP_CODIGO LEFT JOIN CALLRETORNOSTATUSPEDIDO S ON S.LOJ_CODIGO = R.LOJ_CODIGO AND S.CAC_CODIGO = 4 AND "
                                             "S.CRP_CODIGO = R.CRP_CODIGO WHERE R.LOJ_CODIGO = :L AND R.CAI_DATA = :D AND COALESCE(R.CPR_IMPORTADO, 'N') <> 'S'"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"D", MDIdentity->dCAI_DATA}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        LinhaMonitor l;
        l.PEDIDO = ds->FieldByName(QStringLiteral("CPR_PREPEDIDO")).asString();
        l.VALOR = ds->FieldByName(QStringLiteral("CPR_VALOR")).asCurrency();
        l.CRP_CODIGO = int(ds->FieldByName(QStringLiteral("CRP_CODIGO")).asInteger());
        l.STATUS = QStringLiteral("%1 - %2").arg(l.CRP_CODIGO).arg(ds->FieldByName(QStringLiteral("CRP_DESCRICAO")).asString());
        l.OBSERVACAO = ds->FieldByName(QStringLiteral("COP_DESCRICAO")).asString();
        l.REJEITADO = QStringLiteral("S");
        l.HORA = ds->FieldByName(QStringLiteral("CPR_HORA")).asDateTime();
        // A rejection has no delivery kind. This value matches no case of TextoTipoEntrega, which
        // then shows "Sem Info.".
        l.TIPOENTREGA = -99;
        linhas.push_back(l);
    }
    // "N" sorts before "S", so accepted orders come first and rejected ones last, each group by
    // order number. Rows with equal numbers stay as they were read.
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaMonitor &a, const LinhaMonitor &b) {
        return a.REJEITADO != b.REJEITADO ? a.REJEITADO < b.REJEITADO : a.NUMPEDIDO < b.NUMPEDIDO;
    });
    return true;
}

QString TextoTipoEntrega(int tipo, bool listaVazia)
{
    switch (tipo) {
    case 1: return QStringLiteral("Take Out");
    case 2: return QStringLiteral("Delivery");
    case -1: return QStringLiteral("Delivery Local");
    // Zero has two readings: in an empty list there is no order behind it, so it must not be shown
    // as a call-center one.
    case 0: return listaVazia ? QStringLiteral("Sem Info.") : QStringLiteral("Call-Center");
    default: return QStringLiteral("Sem Info.");
    }
}

// ---- Monitor actions.

bool PodeFechar(const QString &SITUACAO, const QString &PEDIDO, QString &mensagem)
{
    // Only a dispatched sale ("E") can be closed. The message is written on refusal alone, so the
    // caller should read it just when the answer is false.
    if (SITUACAO == QLatin1String("E"))
        return true;
    mensagem = QStringLiteral("Pedido [%1] não pode ser fechado.").arg(PEDIDO);
    return false;
}

// Closes the orders reported as delivered (status 4) whose sale is still in situation "A", and
// returns how many were closed. It works on the list it is given, which has to be loaded again to
// show the change.
int VeriPediEntr(const std::vector<LinhaMonitor> &linhas)
{
    int fechados = 0;
    for (const LinhaMonitor &l : linhas) {
        if (l.CRP_CODIGO != 4 || l.SITUACAO != QLatin1String("A") || l.VENCONTROLE <= 0)
            continue;
        // Delivered while still open: closed with the documents a delivery gets (the coupon and
        // the NFC-e the store issues at the delivery, the receipt, the stub, the customer's
        // ticket), under the order's lock; one locked elsewhere, or whose coupon fails, stays open
        // for the next reload.
        EntregaPedido::Pedido p;
        p.CAI_DATA = l.CAIDATA;
        p.VDE_NUMPEDIDO = l.NUMPEDIDO;
        p.VEN_CONTROLE = l.VENCONTROLE;
        p.CRP_CODIGO = l.CRP_CODIGO;
        if (EntregaPedido::FecharEntregue(p))
            ++fechados;
    }
    return fechados;
}

// ---- The order number of the day.

QString SortearSenha(const std::function<int()> &aleatorio, const QString &diferenteDe)
{
    // Only neighbours count: "1223" is refused and "1212" is accepted.
    const auto repete = [](const QString &s) {
        for (int i = 1; i < s.size(); ++i)
            if (s[i] == s[i - 1])
                return true;
        return false;
    };
    for (;;) {
        // Padding comes before the test, so small draws fail it: 7 becomes "0007", while 105
        // becomes "0105" and passes. The remainder runs from 0 to 9998; 9999 would be refused for
        // its repeated digits anyway.
        const QString s = QStringLiteral("%1").arg(aleatorio() % 9999, 4, 10, QLatin1Char('0'));
        if (!repete(s) && s != diferenteDe)
            return s;
    }
}

// Builds the name from the store's keys and the moment of the export. A franchise "12" becomes
// "000000012", and the time down to the second lets a later export of the same day get its own
// file.
QString NomeArquivoSenha(const QString &cnpj, const QString &franquia, const QString &loja, const QDateTime &agora)
{
    QString digitos = cnpj;
    digitos.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    const auto nove = [](const QString &s) { return s.rightJustified(9, QLatin1Char('0')); };
    return QStringLiteral("senha") + digitos.rightJustified(14, QLatin1Char('0')) + QLatin1Char('_') + nove(franquia) + QLatin1Char('_') + nove(loja)
           + QLatin1Char('_') + agora.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + agora.toString(QStringLiteral("yyyyMMddHHmmss"))
           + QStringLiteral("_v100.csv");
}

// Tells the platform that the store is closed, then switches off the store's own active flags. It
// answers true only when both the sending and the update went through.
bool InativarLoja(QStringList *Retorno)
{
    const bool delivery = cfgS("CFG_ZFDAPPDELIVERY");
    const bool takeout = cfgS("CFG_ZFDAPPTAKEOUT");
    // A channel the store does not work with is sent as an empty text and not as "N".
    QStringList retorno;
    // Reason 1: the day closed, at this moment.
    const bool enviado = TMDZuntFood::instancia().EnviRequStatLoja(delivery ? QStringLiteral("N") : QString(),
                                                                    takeout ? QStringLiteral("N") : QString(), 1,
                                                                    QDateTime::currentDateTime(), retorno);
    // Handed over before the result is tested, so the caller gets the platform's messages on
    // failure too.
    if (Retorno)
        *Retorno = retorno;
    if (!enviado)
        return false;
    // The flags change only after the platform has accepted the closing, and the commit is reached
    // only when both updates succeed.
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
    for (const char *chave : {"CFG_ZFDAPPDELIVERYATIVO", "CFG_ZFDAPPTAKEOUTATIVO"})
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = 'N' WHERE LOJ_CODIGO = :L AND CFG_HABILITACAO = :K"), 0,
                                           tr.componente(), {{"L", MDIdentity->iLOJ_CODIGO}, {"K", QString::fromLatin1(chave)}})
                       != TMDDatabase::rsOk)
            return false;
    tr.confirmar();
    return true;
}

// Draws the order number of a cash date, writes it to a file in the configured folder, stores it
// and sends it to the platform. The answer is the platform's; a missing store, folder or file
// gives false before anything is sent.
bool ExpoSenh(const QDate &pd_DataAber)
{
    try {
        DataSetPtr ds = consultar(QStringLiteral("SELECT LOJ_CODLJSITE, LOJ_CNPJ, LOJ_CODFRSITE FROM CADLOJA WHERE LOJ_CODIGO = :L"), {{"L", loja()}});
        if (ds->IsEmpty())
            return false;
        const QString pasta = MDSettings->LerConfiguracao(QStringLiteral("CFG_ZFDGERARARQSENHAPATH")).trimmed();
        const QString nome = NomeArquivoSenha(ds->FieldByName(QStringLiteral("LOJ_CNPJ")).asString(), ds->FieldByName(QStringLiteral("LOJ_CODFRSITE")).asString(),
                                              ds->FieldByName(QStringLiteral("LOJ_CODLJSITE")).asString(), QDateTime::currentDateTime());
        // A second export of the same cash date draws a number other than the one already given.
        DataSetPtr anterior = consultar(QStringLiteral("SELECT FIRST 1 LFS_SENHA FROM ZUNTFOODSENHA WHERE LOJ_CODIGO = :L AND CAI_DATA = :D"),
                                        {{"L", MDIdentity->iLOJ_CODIGO}, {"D", pd_DataAber}});
        const QString senha = SortearSenha([] { return int(QRandomGenerator::global()->bounded(9999)); },
                                           anterior->IsEmpty() ? QString() : anterior->FieldByName(QStringLiteral("LFS_SENHA")).asString());
        // The folder is created when it does not exist. The test on an empty setting comes first,
        // since there would be no folder to create.
        if (pasta.isEmpty() || !QDir().mkpath(pasta))
            return false;
        const QByteArray conteudo = "DATA_CAIXA;SENHA;\r\n" + pd_DataAber.toString(QStringLiteral("yyyyMMdd")).toLatin1() + ';' + senha.toLatin1() + ";\r\n";
        QString erro;
        // The file must be complete before the number is stored or sent; a failure here leaves
        // both undone and is logged.
        if (!gravarArquivoAtomico(QDir(pasta).filePath(nome), conteudo, erro)) {
            MDLogs->GravarLogTXT(QStringLiteral("Senha do App do Consumidor: ") + erro);
            return false;
        }
        (void)MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO ZUNTFOODSENHA (LOJ_CODIGO, CAI_DATA, LFS_SENHA) VALUES (:L, :D, :S)"), 3,
                                      TMDDatabase::ibtAuxiliar, {{"L", MDIdentity->iLOJ_CODIGO}, {"D", pd_DataAber}, {"S", senha}});
        // Sending comes last, so a false from here can also mean that the file is already in the
        // folder while the platform did not take the number.
        QStringList retorno;
        return TMDZuntFood::instancia().EnviRequSenhPedi(senha, pd_DataAber, retorno);
    } catch (const std::exception &e) {
        MDLogs->GravarLogTXT(QStringLiteral("Senha do App do Consumidor: ") + QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace ZuntFoodImpo
