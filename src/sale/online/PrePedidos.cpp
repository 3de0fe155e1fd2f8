/*
 * Turns open pre-orders (rows of PREPEDIDO) into delivery sales and then issues the fiscal coupon
 * and the NFC-e those sales owe. PPD_SITUACAO carries the state: 'A' open, 'I' imported, 'C'
 * cancelled, and the updates here test the old state in their WHERE, so a row changed meanwhile is
 * not overwritten. Importar claims the row and writes the sale, its items, its payments and a
 * PREPEDIDOPENDENCIA row in one transaction, and starts printing after the commit. That debt row
 * is what survives an interruption: ConcluirPendentes reads it back and finishes the documents.
 * BuscPrePedi is the unattended cycle, which settles old debts first and then imports what is
 * open.
 */
#include "sale/online/PrePedidos.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/GanchoRecurso.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "production/ConferenciaPedido.h"
#include "production/ImprimirDepto.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/online/ImportacaoZuntFood.h"
#include "sale/model/TMDVenda.h"

#include <QHash>
#include <stdexcept>

namespace PrePedidos {

namespace {

// The trim lets callers compare the value directly, so a setting stored as "E " still equals "E".
QString cfg(const char *chave)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed();
}

// A yes/no setting: inner spaces and letter case are ignored, so " s " counts as yes. An empty
// value or any other text counts as no.
bool cfgS(const char *chave)
{
    return cfg(chave).remove(QLatin1Char(' ')).toUpper() == QLatin1String("S");
}

void rastro(const QString &texto)
{
    MDLogs->GravarLogPDVTXT(QStringLiteral("CallCenter"), texto);
}

// Ends the import from any depth: the exception is caught at the end of Importar, which logs the
// text and picks the result from how far the work had gone.
[[noreturn]] void falhar(const QString &texto)
{
    // toStdString gives UTF-8, and the handler in Importar reads it back with fromUtf8; the two
    // must stay paired or the accents in the messages break.
    throw std::runtime_error(texto.toStdString());
}

// A write that throws when it fails, so the statements of a sale can follow one another without
// tests. `comp` must be the component of the open transaction, or the row would be stored apart
// from the rest of the sale.
void executar(const QString &sql, const SqlParams &p, quint8 comp)
{
    if (MDDatabase->ExecutarSQL(sql, 0, comp, p) != TMDDatabase::rsOk)
        falhar(QStringLiteral("Falha ao gravar a venda do pedido."));
}

// A read that throws when it fails, for use inside the try block of Importar. With the default
// component it runs outside the sale's transaction.
DataSetPtr consultar(const QString &sql, const SqlParams &p, quint8 comp = TMDDatabase::ibtAuxiliar)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, comp, p) != TMDDatabase::rsOk)
        falhar(QStringLiteral("Falha ao ler o pedido."));
    return ds;
}

// The situation and customer of the pre-order as stored now.
bool situacaoAtual(int loja, const PrePedido &p, QString &situacao, int &cliente)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PPD_SITUACAO, CLI_CODIGO FROM PREPEDIDO WHERE LOJ_CODIGO = :L AND CAI_DATA = :D "
                                             "AND PPD_PREPEDIDO = :P"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"D", p.CAI_DATA}, {"P", p.PPD_PREPEDIDO}})
        != TMDDatabase::rsOk)
        return false;
    // A row that is gone is not a failed read: the result is true with an empty situation, which
    // Importar answers as "not found". `cliente` then keeps the value the caller gave it.
    if (ds->IsEmpty()) {
        situacao.clear();
        return true;
    }
    situacao = ds->FieldByName(QStringLiteral("PPD_SITUACAO")).asString().trimmed();
    cliente = int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
    return true;
}

} // namespace

bool ListarAbertos(int loja, const QDate &data, std::vector<PrePedido> &lista)
{
    // Cleared before the query, so a failed read returns false with an empty list and not with the
    // rows of an earlier call.
    lista.clear();
    DataSetPtr ds;
    // The left join keeps pre-orders whose customer is not in CADCLIENTE; they are listed with an
    // empty name. An inner join would hide them from the import.
    if (MDDatabase->Consultar(QStringLiteral("SELECT P.CAI_DATA, P.PPD_PREPEDIDO, P.PPD_DATA, P.PPD_HRIMPORTACAO, P.PPD_CPFCNPJ, P.PPD_VLRBRUTO, "
                                             "P.PPD_VLRTOTAL, P.PPD_VLRDESCTO, P.PPD_VLRTXENTR, P.PPD_TROCO, P.PPD_GORJETA, P.PPD_VLRCVALE, "
                                             "P.PPD_OBSGERAL, P.CLI_CODIGO, C.CLI_NOME FROM PREPEDIDO P LEFT JOIN CADCLIENTE C "
                                             "ON C.LOJ_CODIGO = P.LOJ_CODIGO AND C.CLI_CODIGO = P.CLI_CODIGO "
                                             "WHERE P.LOJ_CODIGO = :L AND P.CAI_DATA = :D AND P.PPD_SITUACAO = 'A' ORDER BY P.PPD_PREPEDIDO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"D", data}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto f = [&](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
        PrePedido p;
        p.CAI_DATA = f("CAI_DATA").asDate();
        p.PPD_PREPEDIDO = f("PPD_PREPEDIDO").asString().trimmed();
        p.PPD_DATA = f("PPD_DATA").asDate();
        p.PPD_HRIMPORTACAO = f("PPD_HRIMPORTACAO").asString();
        p.PPD_CPFCNPJ = f("PPD_CPFCNPJ").asString().trimmed();
        p.PPD_VLRBRUTO = f("PPD_VLRBRUTO").asCurrency();
        p.PPD_VLRTOTAL = f("PPD_VLRTOTAL").asCurrency();
        p.PPD_VLRDESCTO = f("PPD_VLRDESCTO").asCurrency();
        p.PPD_VLRTXENTR = f("PPD_VLRTXENTR").asCurrency();
        p.PPD_TROCO = f("PPD_TROCO").asCurrency();
        p.PPD_GORJETA = f("PPD_GORJETA").asCurrency();
        p.PPD_VLRCVALE = f("PPD_VLRCVALE").asCurrency();
        p.PPD_OBSGERAL = f("PPD_OBSGERAL").asString();
        p.CLI_CODIGO = int(f("CLI_CODIGO").asInteger());
        p.CLI_NOME = f("CLI_NOME").asString().trimmed();
        lista.push_back(p);
    }
    return true;
}

// The kind of a customer document, judged by its digits alone, so punctuation does not matter.
// "123.456.789-09" has 11 digits and gives 2, the length of a CPF; 14 digits give 1, as does any
// other count above zero. Without digits it is 0, and Importar then stores the sale with a null
// document.
int TipoDocumento(const QString &documento)
{
    QString digitos;
    for (QChar c : documento)
        if (c.isDigit())
            digitos.append(c);
    if (digitos.isEmpty())
        return 0;
    return digitos.size() == 11 ? 2 : 1;
}

// Checks that the records the import falls back on exist, before anything is imported. A missing
// record is told to the operator here; a failed query also returns false, but without a message
// from this method.
bool ValidarPadroes(int loja)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CADCLIENTE WHERE LOJ_CODIGO = :L AND CLI_CODIGO = :C"), ds,
                              TMDDatabase::ibtAuxiliar, {{"L", loja}, {"C", int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLCLIENTEPADRAO")))}})
        != TMDDatabase::rsOk)
        return false;
    // COUNT(*) gives one row even when nothing matches, so the value is read without testing for
    // an empty result.
    if (ds->FieldByName(QStringLiteral("QTDE")).asInteger() == 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O cliente padrão para importação não existe. Verifique na Configuração Geral, aba Call-Center."));
        return false;
    }
    // With dispatch in use, Importar stores the sale without a courier, so the default courier
    // does not have to exist.
    if (cfgS("CFG_CALLTRABEXPEDICAOPED"))
        return true;
    if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :L AND FUN_CODIGO = :F"), ds,
                              TMDDatabase::ibtAuxiliar, {{"L", loja}, {"F", int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLENTREGADORPADRAO")))}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->FieldByName(QStringLiteral("QTDE")).asInteger() == 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O entregador padrão para importação não existe. Verifique na Configuração Geral, aba Call-Center."));
        return false;
    }
    return true;
}

namespace {

// The store under which debts are looked up, updated and deleted. Importar writes the debt row
// with its own `loja` argument, so both must be the same store; BuscPrePedi derives its store by
// the same rule.
int lojaPendencia() { return MDIdentity->iLojaPadrao > 0 ? MDIdentity->iLojaPadrao : MDIdentity->iLOJ_CODIGO; }

// A stored pre-order sale and the documents it owes.
struct Pendencia
{
    // The cash date of the sale, which with the store and VEN_CONTROLE identifies it. It can
    // differ from the pre-order's date when the order is imported on a later cash day.
    QDate CAI_DATA;
    int VEN_CONTROLE = 0;
    QString PPD_PREPEDIDO;
    bool cupom = false;
    bool nfce = false;
    QDate preCAI_DATA; // the pre-order's own cash date
};

// What became of the documents decides the fate of the debt row. Concluidos allows its removal,
// Pendentes must leave it for a later pass, and CupomRecusado means the refusal has already been
// dealt with by recusarCupomPrePedido.
enum class Documentos { Concluidos, Pendentes, CupomRecusado };

// The key as the parameters L, D and V; a statement that uses it must name its placeholders the
// same way.
SqlParams chavePendencia(const Pendencia &p) { return {{"L", lojaPendencia()}, {"D", p.CAI_DATA}, {"V", p.VEN_CONTROLE}}; }

// The coupon failed: the sale is cancelled, the pre-order open again and the debt gone, in one
// transaction, and the printer left without an open coupon.
void recusarCupomPrePedido(const Pendencia &p)
{
    {
        // The inner block closes the transaction before the printer is touched. A failed statement
        // returns from the whole method without confirming, so the printer release and the log
        // line below run only after a commit.
        TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
        const SqlParams chave = chavePendencia(p);
        // The conditions are joined by ||, so the first statement that fails skips the rest. The
        // pre-order is reopened by its own cash date, not the sale's, and only while it is still
        // marked 'I'.
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"), 0,
                                    tr.componente(), chave)
                != TMDDatabase::rsOk
            || MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                                      "VEN_CONTROLE = :V"),
                                       0, tr.componente(), chave)
                   != TMDDatabase::rsOk
            || MDDatabase->ExecutarSQL(QStringLiteral("UPDATE PREPEDIDO SET PPD_SITUACAO = 'A', PPD_HRIMPORTACAO = NULL WHERE LOJ_CODIGO = :L AND "
                                                      "CAI_DATA = :D AND PPD_PREPEDIDO = :P AND PPD_SITUACAO = 'I'"),
                                       0, tr.componente(), {{"L", lojaPendencia()}, {"D", p.preCAI_DATA}, {"P", p.PPD_PREPEDIDO}})
                   != TMDDatabase::rsOk
            || MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM PREPEDIDOPENDENCIA WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"), 0,
                                       tr.componente(), chave)
                   != TMDDatabase::rsOk)
            return; // told by the database layer; the debt stays and the next pass tries again
        tr.confirmar();
    }
    ZuntFoodImpo::LiberarImpressoraCupomRecusado();
    rastro(QStringLiteral("Pré-pedido %1: cupom fiscal não impresso; venda %2 cancelada e pedido reaberto.").arg(p.PPD_PREPEDIDO).arg(p.VEN_CONTROLE));
}

// The sale's coupon, unless the printer has it already; a coupon cut off that the start of this
// terminal has not settled waits for it.
Documentos cupomPrePedido(const Pendencia &p)
{
    const QString estado = TmdDelivery::EstadoCupomDelivery(p.CAI_DATA, p.VEN_CONTROLE);
    // This test is what makes a repeated pass harmless: if the program stopped after printing but
    // before the debt was deleted, the coupon is found as done and only the remaining steps run.
    if (estado == QLatin1String("S"))
        return Documentos::Concluidos;
    if (estado == QLatin1String("P")) {
        rastro(QStringLiteral("Pré-pedido %1: cupom fiscal interrompido aguardando a recuperação do terminal.").arg(p.PPD_PREPEDIDO));
        return Documentos::Pendentes;
    }
    // The printing below works on a sale opened in this terminal and ends with
    // MDVenda->FecharVenda(). Starting it while the operator has a sale open would interfere with
    // that sale, so the coupon waits.
    if (MDVenda->VendaAberta()) {
        rastro(QStringLiteral("Pré-pedido %1: cupom fiscal aguardando (há uma venda aberta no terminal).").arg(p.PPD_PREPEDIDO));
        return Documentos::Pendentes;
    }
    TmdDelivery &d = TmdDelivery::criar();
    // `d` is a reference to an object that outlives this call, so its serial number is remembered
    // before the sale is initialised and put back both when opening fails and after printing.
    const QString serie = d.sVEN_NUMSERIE;
    d.InicializarVenda(QStringLiteral("CC"));
    d.bSistemaECF = true;
    d.dDataVenda = p.CAI_DATA;
    // The order matters: the object is initialised and given the sale's date, the stored sale is
    // opened, and only then are its payments loaded and the coupon printed. If the sale cannot be
    // opened nothing has been printed, so the debt simply stays.
    if (!d.AbrirVendaDelivery(p.CAI_DATA, p.VEN_CONTROLE)) {
        d.sVEN_NUMSERIE = serie;
        return Documentos::Pendentes;
    }
    d.PopularCdsFina();
    PontoQueda::Marcar("prepedido.cupom.inicio");
    const bool impresso = d.ImprimirCupomFiscalDelivery(0, false, cfgS("CFG_CALLIMPORTCLIENTE"), false);
    d.sVEN_NUMSERIE = serie;
    if (!impresso) {
        // The sale is closed in the terminal first and cancelled in the database afterwards, so
        // the terminal does not keep a cancelled sale open.
        MDVenda->FecharVenda();
        recusarCupomPrePedido(p);
        return Documentos::CupomRecusado;
    }
    PontoQueda::Marcar("prepedido.cupom.impresso");
    (void)MDVenda->ExcluirCancVendaAux(lojaPendencia(), p.CAI_DATA, p.VEN_CONTROLE); // told by the database layer
    (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
    // Reached once the coupon is printed: the auxiliary cancellation record and the journal's
    // operation record are deleted before the sale is closed, as they concern a print that has
    // ended.
    MDVenda->FecharVenda();
    return Documentos::Concluidos;
}

// The sale's NFC-e with the lines that name the order; a document the middleware did not
// authorise now is left to the invoice console (its own intent keeps it from going twice).
void notaPrePedido(const Pendencia &p)
{
    DataSetPtr ds;
    // Reads what the extra lines of the document are built from. When the query fails or the sale
    // has no delivery row, nothing is sent, and since this method returns no result the caller
    // goes on to remove the debt.
    if (MDDatabase->Consultar(QStringLiteral("SELECT VD.APP_CODIGO, VD.OIM_CONTROLE, V.VEN_INFADICIONAL FROM VENDADELIVERY VD JOIN VENDA V ON "
                                             "V.LOJ_CODIGO = VD.LOJ_CODIGO AND V.CAI_DATA = VD.CAI_DATA AND V.VEN_CONTROLE = VD.VEN_CONTROLE WHERE "
                                             "VD.LOJ_CODIGO = :L AND VD.CAI_DATA = :D AND VD.VEN_CONTROLE = :V"),
                              ds, TMDDatabase::ibtAuxiliar, chavePendencia(p))
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return;
    QStringList rodapes;
    for (const char *chave : {"CFG_M1RODCUPFISCAL", "CFG_M2RODCUPFISCAL", "CFG_M3RODCUPFISCAL"})
        rodapes << MDSettings->LerConfiguracao(QString::fromLatin1(chave));
    // No platform number on a pre-order: the panel number, the sale's information or the order.
    const QStringList linhas = ZuntFoodImpo::LinhasAdicionaisNFCe(0, int(ds->FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger()),
                                                                  ds->FieldByName(QStringLiteral("VEN_INFADICIONAL")).asString(), rodapes);
    PontoQueda::Marcar("prepedido.nfce.inicio");
    // value_or(false) treats a hook that gives no value like a document that was not authorised:
    // both end in the log line below.
    const bool emitida = chamarOuAvisar(GanchosFechamento::instancia().TransmitirNota, {true, QStringLiteral("A emissão da NFC-e")}, linhas,
                                        p.VEN_CONTROLE, p.CAI_DATA)
                             .value_or(false);
    if (!emitida)
        rastro(QStringLiteral("Pré-pedido %1: NFC-e não autorizada agora; verifique no console de Nota Fiscal.").arg(p.PPD_PREPEDIDO));
}

// The documents of a stored pre-order sale, then its debt removed.
Documentos concluirDocumentos(const Pendencia &p)
{
    if (p.cupom) {
        const Documentos r = cupomPrePedido(p);
        // Anything but a finished coupon stops here, before the NFC-e and before the deletion. A
        // pending coupon needs the debt row to be tried again, and a refused one has no valid sale
        // left to invoice.
        if (r != Documentos::Concluidos)
            return r;
    }
    if (p.nfce)
        notaPrePedido(p);
    if (MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM PREPEDIDOPENDENCIA WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"), 3,
                                TMDDatabase::ibtAuxiliar, chavePendencia(p))
        != TMDDatabase::rsOk)
        return Documentos::Pendentes; // told by the database layer; the coupon and the NFC-e are never done twice
    return Documentos::Concluidos;
}

} // namespace

// Finishes what earlier imports of this terminal left owing, oldest first, and returns how many
// sales were completed. Debts of cancelled or vanished sales are dropped and not counted; a failed
// read gives 0.
int ConcluirPendentes()
{
    DataSetPtr ds;
    // The left join keeps a debt whose sale no longer exists, so that it can be removed below. The
    // debt does not hold the pre-order's cash date, so the subquery takes the latest imported
    // pre-order of that number. Filtering by PDV_CODIGO leaves other terminals' debts to them.
    if (MDDatabase->Consultar(QStringLiteral("SELECT P.CAI_DATA, P.VEN_CONTROLE, P.PPD_PREPEDIDO, P.PPP_CUPOM, P.PPP_NFCE, V.VEN_SITUACAO, "
                                             "(SELECT FIRST 1 X.CAI_DATA FROM PREPEDIDO X WHERE X.LOJ_CODIGO = P.LOJ_CODIGO AND X.PPD_PREPEDIDO = "
                                             "P.PPD_PREPEDIDO AND X.PPD_SITUACAO = 'I' ORDER BY X.CAI_DATA DESC) AS PRE_DATA FROM PREPEDIDOPENDENCIA P "
                                             "LEFT JOIN VENDA V ON V.LOJ_CODIGO = P.LOJ_CODIGO AND V.CAI_DATA = P.CAI_DATA AND V.VEN_CONTROLE = "
                                             "P.VEN_CONTROLE WHERE P.LOJ_CODIGO = :L AND P.PDV_CODIGO = :PDV ORDER BY P.PPP_HORA"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", lojaPendencia()}, {"PDV", MDIdentity->iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return 0;
    // The rows are copied before any work starts, because the loop below deletes from the same
    // table and runs further queries while it goes through them.
    std::vector<std::pair<Pendencia, QString>> linhas;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Pendencia p;
        p.CAI_DATA = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        p.VEN_CONTROLE = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        p.PPD_PREPEDIDO = ds->FieldByName(QStringLiteral("PPD_PREPEDIDO")).asString();
        p.cupom = ds->FieldByName(QStringLiteral("PPP_CUPOM")).asString() == QLatin1String("S");
        p.nfce = ds->FieldByName(QStringLiteral("PPP_NFCE")).asString() == QLatin1String("S");
        p.preCAI_DATA = ds->FieldByName(QStringLiteral("PRE_DATA")).asDate();
        linhas.emplace_back(p, ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString().trimmed());
    }
    int concluidas = 0;
    for (const auto &[p, situacao] : linhas) {
        // An empty situation is the left join without a sale; 'C' is a cancelled one. Printing for
        // either would issue a document for a sale that does not stand.
        if (situacao.isEmpty() || situacao == QLatin1String("C")) {
            // The sale went: nothing is owed.
            (void)MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM PREPEDIDOPENDENCIA WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                          3, TMDDatabase::ibtAuxiliar, chavePendencia(p)); // told by the database layer; tried again next pass
            continue;
        }
        rastro(QStringLiteral("Pré-pedido %1: concluindo os documentos da importação interrompida").arg(p.PPD_PREPEDIDO));
        if (concluirDocumentos(p) == Documentos::Concluidos)
            ++concluidas;
    }
    return concluidas;
}

// Imports one pre-order and returns how it ended. VEN_CONTROLE stays 0 until the sale is
// committed. A refused coupon is the special case: the result is Falhou, yet VEN_CONTROLE holds
// the number of the sale that was stored and then cancelled.
Resultado Importar(int loja, const PrePedido &p, Origem origem, int &VEN_CONTROLE)
{
    VEN_CONTROLE = 0;
    // The pre-order as stored now: another screen or terminal may have taken it meanwhile.
    QString situacao;
    int clientePre = 0;
    if (!situacaoAtual(loja, p, situacao, clientePre))
        return Resultado::Falhou;
    if (situacao == QLatin1String("I")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido já Importado."));
        return Resultado::JaImportado;
    }
    if (situacao == QLatin1String("C")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Esse pedido foi cancelado."));
        return Resultado::Cancelado;
    }
    // Catches the empty situation of a row that no longer exists as well as any code other than
    // 'A', so that everything below works on an open pre-order.
    if (situacao != QLatin1String("A")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido não encontrado ou já importado."));
        return Resultado::Falhou;
    }
    // The documents the sale gets at once: the fiscal coupon of a store whose delivery sales are
    // fiscal (unless printed at dispatch) and the NFC-e (unless issued at dispatch).
    const bool cupom = Untmd::gb_VendDeliFisc && cfg("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY") != QLatin1String("E");
    const bool nfce = MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons && !cfgS("CFG_DELMOMENTOGERACAONFCE");
    // The customer comes from the row just read, not from the list entry, which may be older. With
    // the setting on, a stored customer 57 gives 57; a stored 0, or the setting off, gives the
    // default customer.
    const int cliente = cfgS("CFG_CALLIMPORTCLIENTE") && clientePre > 0 ? clientePre
                                                                        : int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLCLIENTEPADRAO")));
    // Decides how the sale is born: with dispatch in use it is stored as 'A' and without a
    // courier, otherwise as 'F' with the default courier.
    const bool expedicao = cfgS("CFG_CALLTRABEXPEDICAOPED");
    const int tipoDoc = TipoDocumento(p.PPD_CPFCNPJ);
    // The sale belongs to the terminal's current cash date, while the pre-order keeps its own.
    // Hence two keys below: `chavePre` finds the pre-order's rows and `chave` the sale's. Mixing
    // them would miss the rows of an order from another cash day.
    const QDate data = MDIdentity->dCAI_DATA;
    const SqlParams chavePre{{"L", loja}, {"D", p.CAI_DATA}, {"P", p.PPD_PREPEDIDO}};
    // Tells the handler at the end whether a failure came before or during the writing, which
    // gives Falhou or NaoGravado; BuscPrePedi treats the two differently.
    bool gravando = false; // the sale's transaction started
    try {
        // Left joins on purpose: a product missing from CADPRODUTO still comes back, with a null
        // CADASTRADO, and stops the import. With an inner join the item would vanish from the sale
        // unnoticed.
        DataSetPtr itens = consultar(QStringLiteral("SELECT I.PRO_CODIGO, I.PPI_QTDE, I.PPI_VLRUNIT, I.PPI_OBSERVACAO, P.PRO_CODIGO AS CADASTRADO, "
                                                    "P.PRO_DESCRICAO, P.PRO_UNIDADE, P.PRO_IMPRDEPTODESMEMBRARVO, R.PRO_ALIQUOTA, R.DPI_CODIGO FROM PREPEDIDOITEM I "
                                                    "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO "
                                                    "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
                                                    "WHERE I.LOJ_CODIGO = :L AND I.CAI_DATA = :D AND I.PPD_PREPEDIDO = :P ORDER BY I.PPI_NUMLANCTO"),
                                     chavePre);
        if (itens->IsEmpty())
            falhar(QStringLiteral("O pedido %1 não tem itens.").arg(p.PPD_PREPEDIDO));
        for (itens->First(); !itens->Eof(); itens->Next())
            if (itens->FieldByName(QStringLiteral("CADASTRADO")).isNull())
                falhar(QStringLiteral("Produto %1 do pedido %2 não cadastrado.")
                           .arg(itens->FieldByName(QStringLiteral("PRO_CODIGO")).asString(), p.PPD_PREPEDIDO));
        // Each item's tax code, as the sale entry looks it up. Without one the pre-order is not
        // imported and nothing is stored: a sale the coupon would refuse later is never left.
        QHash<int, QString> aliquotas;
        for (itens->First(); !itens->Eof(); itens->Next()) {
            const int produto = int(itens->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
            // A product that appears on several lines is looked up once; the item loop below takes
            // its code from this map.
            if (aliquotas.contains(produto))
                continue;
            if (!MDVenda->aoBuscaAliquota)
                falhar(QStringLiteral("Consulta de alíquota indisponível neste terminal."));
            QString aliquota, motivo;
            if (!MDVenda->aoBuscaAliquota(produto, aliquota, motivo)) {
                rastro(QStringLiteral("Pré-pedido %1 não importado: produto %2 sem alíquota. %3").arg(p.PPD_PREPEDIDO).arg(produto).arg(motivo));
                // A self-service terminal gets an error code instead of a dialog, as there is no
                // operator to answer one.
                if (MDIdentity->bPDV_AUTOATENDIMENTOFECHATO)
                    MDIdentity->iERROECF = 5; // the tax rate of the product is not registered
                else if (!motivo.isEmpty())
                    Untfuncoes::Mensagem(kAtencao, motivo);
                return Resultado::Falhou;
            }
            aliquotas.insert(produto, aliquota);
        }
        // Only payments whose method the store has.
        DataSetPtr pagtos = consultar(QStringLiteral("SELECT F.FIN_CODIGO, F.PPF_VALOR FROM PREPEDIDOFINAL F JOIN CADFINALIZADOR C "
                                                     "ON C.LOJ_CODIGO = F.LOJ_CODIGO AND C.FIN_CODIGO = F.FIN_CODIGO "
                                                     "WHERE F.LOJ_CODIGO = :L AND F.CAI_DATA = :D AND F.PPD_PREPEDIDO = :P ORDER BY F.PPF_NUMFINA"),
                                      chavePre);
        // The document is registered before the sale's transaction (its registration commits).
        int docCodigo = 0;
        // Without a document the code stays 0, and the sale then stores null for the type, the
        // document and its code.
        if (tipoDoc > 0)
            docCodigo = MDVenda->ConsultarDocumentoCliente(tipoDoc, p.PPD_CPFCNPJ);
        // Reserved before the transaction opens, so a failure here is still a plain Falhou with
        // its own message.
        const int numero = TmdDelivery::criar().ReservarNumeroPedido(loja);
        if (numero <= 0)
            falhar(QStringLiteral("Não foi possível reservar o número do pedido."));

        TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
        const quint8 comp = tr.componente();
        // Set after the transaction object exists: if its construction throws, nothing was being
        // written and the handler shows the real error text.
        gravando = true;
        // First the pre-order's own row: taken here, or already taken by someone else.
        DataSetPtr marca;
        // The situation was checked earlier by a separate read, so another terminal may have acted
        // since. Repeating PPD_SITUACAO = 'A' in the update lets one importer win, and RETURNING
        // tells whether a row was really taken. Coming before the inserts, it keeps a loser from
        // writing a second sale for the same order.
        if (MDDatabase->Consultar(QStringLiteral("UPDATE PREPEDIDO SET PPD_SITUACAO = 'I', PPD_HRIMPORTACAO = :H WHERE LOJ_CODIGO = :L "
                                                 "AND CAI_DATA = :D AND PPD_PREPEDIDO = :P AND PPD_SITUACAO = 'A' RETURNING PPD_PREPEDIDO"),
                                  marca, comp,
                                  {{"L", loja}, {"D", p.CAI_DATA}, {"P", p.PPD_PREPEDIDO}, {"H", QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))}})
            != TMDDatabase::rsOk)
            falhar(QStringLiteral("O pedido %1 está sendo importado em outro terminal.").arg(p.PPD_PREPEDIDO));
        // An update that matched nothing may show as no row or as a row holding null, so both are
        // tested.
        if (marca->IsEmpty() || marca->FieldByName(QStringLiteral("PPD_PREPEDIDO")).isNull()) {
            // The transaction is ended before the message is shown, so that it is not held while
            // the dialog waits for the operator.
            tr.cancelar();
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido já Importado."));
            return Resultado::JaImportado;
        }
        const int venda = MDVenda->NovoVEN_CONTROLE();
        if (venda <= 0)
            falhar(QStringLiteral("Não foi possível numerar a venda."));
        const SqlParams chave{{"L", loja}, {"D", data}, {"V", venda}};
        // The cash date joined to the clock's time, not a true timestamp: at 00:30, with the
        // previous day's cash still open, it gives the previous day at 00:30. VDE_DTABERTURA below
        // takes the calendar date instead.
        const QDateTime agora(data, QTime::currentTime());
        SqlParams pv = chave;
        // PAGO is rebuilt from its parts because the sale is stored with a difference of 0: a
        // total of 50.00 with 10.00 of change and a 5.00 tip gives 65.00 paid. Optional values
        // become SQL null through an empty SqlValue, so that a missing document is not stored as 0
        // or as empty text.
        pv.insert(pv.end(), {{"PDV", MDIdentity->iPDV_CODIGO},
                             {"ABE", MDIdentity->iCAI_ABERTURA},
                             {"SIT", expedicao ? QStringLiteral("A") : QStringLiteral("F")},
                             {"DOI", tipoDoc > 0 ? SqlValue(tipoDoc) : SqlValue()},
                             {"DOC", tipoDoc > 0 ? SqlValue(p.PPD_CPFCNPJ) : SqlValue()},
                             {"DOCC", docCodigo > 0 ? SqlValue(docCodigo) : SqlValue()},
                             {"H", agora},
                             {"BRUTO", p.PPD_VLRBRUTO},
                             {"TOTAL", p.PPD_VLRTOTAL},
                             {"DESC", p.PPD_VLRDESCTO},
                             {"PAGO", p.PPD_VLRTOTAL + p.PPD_TROCO + p.PPD_GORJETA + p.PPD_VLRCVALE},
                             {"TROCO", p.PPD_TROCO},
                             {"GORJ", p.PPD_GORJETA},
                             {"CVALE", p.PPD_VLRCVALE},
                             {"TVS", MDIdentity->gi_CodiVendSiteDeli}});
        // The sale and its items carry the head office's code of a delivery sale of this terminal.
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, VEN_TIPOVENDASITE, "
                                "VEN_SITUACAO, VEN_CF, VEN_COO, DOI_CODIGO, DOC_DOCUMENTO, DOC_CODIGO, VEN_HRINICIOVENDA, VEN_HRFIMVENDA, VEN_VLRBRUTO, "
                                "VEN_VLRTOTAL, VEN_VLRDESCTO, VEN_VLRPAGO, VEN_TROCO, VEN_GORJETA, VEN_DIFERENCA, VEN_VLRCVALE, VEN_VLRTRANSFCTACL) VALUES "
                                "(:L, :D, :V, :PDV, :ABE, 2, :TVS, :SIT, 'N', '0', :DOI, :DOC, :DOCC, :H, :H, :BRUTO, :TOTAL, :DESC, :PAGO, :TROCO, :GORJ, "
                                "0, :CVALE, 0)"),
                 pv, comp);
        SqlParams pd = chave;
        // The general note is cut to 255 characters. The pre-order's date is stored as text and is
        // null when invalid. VDE_CALLSTATUS is 'I' only for the unattended import and null for the
        // other origins.
        pd.insert(pd.end(), {{"N", numero},
                             {"CLI", cliente},
                             {"H", agora},
                             {"DA", QDate::currentDate()},
                             {"ENT", expedicao ? SqlValue() : SqlValue(int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLENTREGADORPADRAO"))))},
                             {"TXE", p.PPD_VLRTXENTR},
                             {"OBS", p.PPD_OBSGERAL.left(255)},
                             {"PRE", p.PPD_PREPEDIDO},
                             {"PDATA", p.PPD_DATA.isValid() ? SqlValue(p.PPD_DATA.toString(QStringLiteral("dd/MM/yyyy"))) : SqlValue()},
                             {"CS", origem == Origem::Monitor ? SqlValue(QStringLiteral("I")) : SqlValue()}});
        executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, CLI_CODIGO, VDE_HRABERTURA, VDE_DTABERTURA, "
                                "VDE_HREXPEDICAO, VDE_HRFECHATO, VDE_HRENVPRODUCAO, ENT_CODIGO, VDE_IMPR, VDE_VLRTXENTR, VDE_OBSGERAL, VDE_TXENTRALTERADA, "
                                "VDE_CANCJUSTIFIC, VDE_VLRTXENTADICIONAL, VDE_PREPEDIDO, VDE_PPREPEDIDODATA, VDE_CALLSTATUS) VALUES (:L, :D, :V, :N, :CLI, "
                                ":H, :DA, :H, :H, :H, :ENT, 'S', :TXE, :OBS, 'N', '', 0, :PRE, :PDATA, :CS)"),
                 pd, comp);
        // The sale's items are numbered anew from 1, in the order of PPI_NUMLANCTO, so gaps in the
        // pre-order's numbering are not carried over.
        int lancto = 0;
        for (itens->First(); !itens->Eof(); itens->Next()) {
            auto f = [&](const char *c) { return itens->FieldByName(QString::fromLatin1(c)); };
            const int produto = int(f("PRO_CODIGO").asInteger());
            const Currency qtde = f("PPI_QTDE").asCurrency();
            const Currency unit = f("PPI_VLRUNIT").asCurrency();
            const int trp = MDVenda->BuscarTRPProduto(produto, 1);
            SqlParams pi = chave;
            // The subtotal is worked out here, since the pre-order item is read with its quantity
            // and unit price: 2.5 at 8.00 gives 20.00. DPI_CODIGO and PRO_IMPRDEPTODESMEMBRARVO
            // are passed as read, without conversion, so a null is not turned into 0. The item's
            // note is cut to 40 characters.
            pi.insert(pi.end(), {{"N", ++lancto},
                                 {"PDV", MDIdentity->iPDV_CODIGO},
                                 {"ABE", MDIdentity->iCAI_ABERTURA},
                                 {"P", produto},
                                 {"DESCR", f("PRO_DESCRICAO").asString()},
                                 {"UN", f("PRO_UNIDADE").asString()},
                                 {"ALI", aliquotas.value(produto)},
                                 {"DPI", f("DPI_CODIGO")},
                                 {"TRP", trp > 0 ? SqlValue(trp) : SqlValue()},
                                 {"Q", qtde},
                                 {"U", unit},
                                 {"SUB", unit * qtde},
                                 {"H", agora.time()},
                                 {"OBS", f("PPI_OBSERVACAO").asString().left(40)},
                                 {"TVS", MDIdentity->gi_CodiVendSiteDeli},
                                 {"DESMVO", f("PRO_IMPRDEPTODESMEMBRARVO")}});
            executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PDV_CODIGO, CAI_ABERTURA, PRO_CODIGO, "
                                    "PRO_DESCRICAO, PRO_UNIDADE, PNI_NIVEL, VIT_ALIQUOTA, DPI_CODIGO, VIT_TRP, VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL, VIT_HORA, "
                                    "VIT_CANCELADO, VIT_CANCITEM, VIT_OBSERVACAO, VIT_COMBINADO, VIT_COMPOSTO, VIT_CF, VIT_IMPR, VIT_TIPOVENDASITE, "
                                    "PRO_IMPRDEPTODESMEMBRARVO) VALUES (:L, :D, :V, :N, :PDV, :ABE, :P, :DESCR, :UN, 1, :ALI, :DPI, :TRP, :Q, :U, :SUB, :H, 'N', "
                                    "'N', :OBS, 0, 0, 'N', 'N', :TVS, :DESMVO)"),
                     pi, comp);
        }
        // Counts the payments actually stored. If the second of three has a method the store
        // lacks, the query has left it out and the others become 1 and 2.
        int numFina = 0;
        for (pagtos->First(); !pagtos->Eof(); pagtos->Next())
            executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (:L, :D, :V, "
                                    ":N, :F, :VAL)"),
                     {{"L", loja}, {"D", data}, {"V", venda}, {"N", ++numFina},
                      {"F", pagtos->FieldByName(QStringLiteral("FIN_CODIGO"))}, {"VAL", pagtos->FieldByName(QStringLiteral("PPF_VALOR")).asCurrency()}},
                     comp);
        // What the sale still owes once stored, kept with it: a fall before the documents are
        // done leaves them to the next pass of this terminal.
        if (cupom || nfce)
            executar(QStringLiteral("INSERT INTO PREPEDIDOPENDENCIA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, PPD_PREPEDIDO, PPP_CUPOM, PPP_NFCE, "
                                    "PPP_HORA) VALUES (:L, :D, :V, :PDV, :P, :C, :N, :H)"),
                     {{"L", loja}, {"D", data}, {"V", venda}, {"PDV", MDIdentity->iPDV_CODIGO}, {"P", p.PPD_PREPEDIDO},
                      {"C", cupom ? QStringLiteral("S") : QStringLiteral("N")}, {"N", nfce ? QStringLiteral("S") : QStringLiteral("N")},
                      {"H", QDateTime::currentDateTime()}},
                     comp);
        PontoQueda::Marcar("prepedido.importacao.gravando");
        tr.confirmar();
        // Given to the caller only after the commit, so a failure up to that point leaves it at 0.
        VEN_CONTROLE = venda;
    } catch (const std::exception &e) {
        // The transaction object was destroyed when the exception left the try block, so its scope
        // has ended before the message below is shown.
        const QString erro = QString::fromUtf8(e.what());
        rastro(QStringLiteral("Pré-pedido %1 não importado: %2").arg(p.PPD_PREPEDIDO, erro));
        // The database layer showed what failed; the operator is told the sale was not stored.
        Untfuncoes::Mensagem(kAtencao, gravando ? QStringLiteral("Ocorreu erro durante a gravação da venda.\rTente novamente.") : erro);
        // NaoGravado is a failure while writing this sale, Falhou one found before any writing
        // began.
        return gravando ? Resultado::NaoGravado : Resultado::Falhou;
    }
    MDLogs->GravarAuditoria(data, p.PPD_VLRBRUTO);
    rastro(QStringLiteral("Pré-pedido %1 importado na venda %2").arg(p.PPD_PREPEDIDO).arg(VEN_CONTROLE));
    // The documents in the order of the store's routine: the fiscal coupon, the customer's ticket,
    // the production, then the NFC-e. The sale is stored before any of them (with what it owes),
    // so a fall between them leaves the rest to the next pass and nothing is issued twice.
    Pendencia pendencia{.CAI_DATA = data, .VEN_CONTROLE = VEN_CONTROLE, .PPD_PREPEDIDO = p.PPD_PREPEDIDO, .cupom = cupom, .nfce = nfce,
                        .preCAI_DATA = p.CAI_DATA};
    // Starts as finished so that a sale that owes no coupon goes straight on to its NFC-e below.
    Documentos documentos = Documentos::Concluidos;
    if (cupom) {
        documentos = cupomPrePedido(pendencia);
        // The refusal has already cancelled the sale and reopened the pre-order, so neither the
        // ticket nor the production may follow. A coupon that is merely pending does not stop
        // them.
        if (documentos == Documentos::CupomRecusado)
            return Resultado::Falhou;
    }
    // From here on the sale is stored, so a failed ticket is only logged and a failed production
    // only told to the operator; the result is still Importado.
    if (cfgS("CFG_CALLIMPRCONFMOMEIMPO")) {
        const Producao::OpcoesConferencia o{.RelGerencial = cfgS("CFG_DELIMPCONFRELGERENCIAL"), .PrePedido = true, .Completo = false};
        if (Producao::ImprimirConferenciaJournal(ModuloAtual(), data, VEN_CONTROLE, QString(), o) == Producao::DesfechoConferencia::Falhou)
            rastro(QStringLiteral("Pré-pedido %1: conferência com os dados do cliente não impressa.").arg(p.PPD_PREPEDIDO));
    }
    if (cfgS("CFG_CALLENVIARPRODUCAO")) {
        const Producao::ResultadoProducao r = Producao::ImprimirDeptoVenda(ModuloAtual(), data, VEN_CONTROLE, true);
        if (!r)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido %1 importado, mas a produção não foi enviada: %2").arg(p.PPD_PREPEDIDO, r.erro));
    }
    // The NFC-e and the debt's removal; a coupon still pending keeps both for the next pass.
    if ((cupom || nfce) && documentos == Documentos::Concluidos) {
        // The coupon was handled above, so the call goes directly to the NFC-e, if owed, and to
        // the deletion of the debt row.
        pendencia.cupom = false;
        (void)concluirDocumentos(pendencia); // what stays owed is finished by the next pass
    }
    return Resultado::Importado;
}

// One cycle of the automatic import; returns how many pre-orders became sales. It does nothing
// unless the automatic import is on and the layout setting is 0. `antesDeCada`, when given, is
// called before each order.
int BuscPrePedi(const std::function<void()> &antesDeCada)
{
    if (!cfgS("CFG_CALLEFETIVARIMPOPEDIDOAUTO") || MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT"), 0) != 0)
        return 0;
    (void)ConcluirPendentes(); // what stays owed is in the call-centre log
    const int loja = MDIdentity->iLojaPadrao > 0 ? MDIdentity->iLojaPadrao : MDIdentity->iLOJ_CODIGO;
    std::vector<PrePedido> lista;
    // Lists the pre-orders of the terminal's current cash date; those of other dates are not
    // touched by this cycle.
    if (!ListarAbertos(loja, MDIdentity->dCAI_DATA, lista))
        return 0;
    int importados = 0;
    // A sale that failed while being written does not hold back the orders after it. Any other
    // result short of Importado ends the cycle, including a refused coupon, whose pre-order is
    // open again and would meet the same printer.
    for (const PrePedido &p : lista) {
        if (antesDeCada)
            antesDeCada();
        int venda = 0;
        const Resultado r = Importar(loja, p, Origem::Monitor, venda);
        if (r == Resultado::Importado)
            ++importados;
        else if (r != Resultado::NaoGravado)
            break; // tried again at the next cycle
    }
    return importados;
}

// Cancels the given pre-orders one by one, each as its own statement, so those already cancelled
// stay so when a later one fails. An empty list returns true.
bool CancelarAbertos(int loja, const QDate &data, const std::vector<QString> &numeros)
{
    bool ok = true;
    // The statement stands to the left of `&& ok`, so it runs for each number even after a
    // failure; the other way round, the first failure would skip the rest. The test for 'A' leaves
    // an order imported meanwhile as it is.
    for (const QString &n : numeros)
        ok = MDDatabase->ExecutarSQL(QStringLiteral("UPDATE PREPEDIDO SET PPD_SITUACAO = 'C' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D "
                                                    "AND PPD_PREPEDIDO = :P AND PPD_SITUACAO = 'A'"),
                                     3, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"D", data}, {"P", n}})
                 == TMDDatabase::rsOk
             && ok;
    return ok;
}

} // namespace PrePedidos
