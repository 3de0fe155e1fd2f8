// ECFR06 and ECFR07: the registers of the printer's other documents and of the coupons' payments.
#include "fiscal/ecf/Untpafecf_registros.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/db/FbClient.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTime>

namespace Untpafecf {

namespace {

// Rows are written and looked up with the serial number in this one form; a key built another way
// could miss the row.
QString serie20(const QString &s)
{
    return Untfuncoes::AcertaTexto(s, QLatin1Char('E'), 20);
}

// The printer's additional-memory letter from its CADECF row; a blank when it has none. False when
// the look-up failed (a blank would then be recorded for a printer that has a letter).
bool mfAdicional(const QString &serie, QString &letra)
{
    DataSetPtr ds;
    letra.clear();
    // Callers pass the serial fitted to 20 columns, so the fill is trimmed off before the look-up
    // in CADECF.
    if (MDDatabase->Consultar(QStringLiteral("SELECT ECF_MFADICIONAL FROM CADECF WHERE ECF_NUMSERIE = :SERIE"), ds,
                       TMDDatabase::ibtAuxiliar, {{"SERIE", serie.trimmed()}}) != TMDDatabase::rsOk)
        return false;
    if (ds->RecordCount() > 0)
        letra = ds->FieldByName(QStringLiteral("ECF_MFADICIONAL")).asString();
    letra = Untfuncoes::AcertaTexto(letra, QLatin1Char('E'), 1);
    return true;
}

// Accepts "14:05:30" and "14:05"; any other text gives an invalid time, which the caller has to
// expect.
QTime hora(const QString &texto)
{
    QTime t = QTime::fromString(texto.trimmed(), QStringLiteral("hh:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(texto.trimmed(), QStringLiteral("hh:mm"));
    return t;
}

// A decimal text in the system's form ("12,50", "1.234,5") as an amount; 0 when none.
Currency valor(const QString &texto)
{
    // Half a cent goes up: "12,345" becomes 12.35. Unreadable text counts as zero and is not
    // reported.
    bool ok = false;
    const Currency c = Currency::fromString(texto.trimmed(), &ok);
    return ok ? c.roundTo(2, Currency::Rounding::HalfUp) : Currency();
}

// A document has one record: a second one (a recovery recording again what the facade recorded
// before the crash) is refused by the table's key and skipped, the first one standing; logged.
bool registrado(quint8 resultado, const QString &tabela, const QString &serie, const QString &coo, const QString &documento)
{
    // A duplicate key ends as success, so it does not mark a batch as failed either.
    if (resultado != TMDDatabase::rsChaveDuplicada)
        return resultado == TMDDatabase::rsOk;
    MDLogs->GravarLogPDVTXT(QStringLiteral("ValidacaoECF"), QStringLiteral("%1 já registrado: série %2, COO %3, %4; mantido o registro existente.")
                                                                .arg(tabela, serie.trimmed(), coo, documento));
    return true;
}

} // namespace

// Gathers all the data before the single INSERT, so a failed reading leaves no half-filled row.
// The row starts with status 'A' and no emission date or time; the Finalizar routines fill these
// in later. An empty COO is read from the printer at this moment, so the call has to come while
// the printer's number is still this document's.
bool RegistrarECFR06(int Modelo, const QString &Tipo, const QString &COO, const QString &GNF)
{
    TMDCore &m = ModuloAtual();
    QString serie = MDIdentity(m).sNumeroSerieECF;
    // The printer is asked for its serial number only when the identity holds none.
    if (serie.trimmed().isEmpty() && !Untecf::NumeroSerie(Modelo, serie, false))
        return false;
    serie = serie20(serie);
    QString letra;
    if (!mfAdicional(serie, letra))
        return false;

    QString coo = COO.trimmed();
    if (coo.isEmpty() && !Untecf::NumeroCupom(MDIdentity(m).iECF, coo))
        return false;
    // A GNF the printer does not give stays empty: the document is recorded all the same.
    QString gnf = GNF.trimmed();
    if (gnf.isEmpty() && !Untecf::NumeroGNF(MDIdentity(m).iECF, gnf))
        gnf.clear();

    QString grg, cdc, data, horaTexto;
    // These readings are required, even for a type whose counter is zeroed below: one failure and
    // nothing is recorded.
    if (!Untecf::NumeroGRG(MDIdentity(m).iECF, grg) || !Untecf::NumeroCDC(MDIdentity(m).iECF, cdc)
        || !Untecf::DataHoraImpressora(MDIdentity(m).iECF, data, horaTexto, false))
        return false;

    // Each type keeps only the counters that belong to it: CN neither, CC the CDC, RG the GRG.
    // Other types keep both as read.
    if (Tipo == QLatin1String("CN")) {
        grg = QStringLiteral("000000");
        cdc = QStringLiteral("0000");
    } else if (Tipo == QLatin1String("CC")) {
        grg = QStringLiteral("000000");
    } else if (Tipo == QLatin1String("RG")) {
        cdc = QStringLiteral("0000");
    }

    const quint8 r = MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO ECFR06 (LOJ_CODIGO, R06_NUMFABRICACAO, R06_MFADICIONAL, R06_COO, "
                                 "R06_GNF, R06_GRG, R06_CDC, R06_DENOMINACAO, R06_DATAEMISSAO, R06_HORAEMISSAO, "
                                 "R06_DATAABERTURA, R06_HORAABERTURA, R06_STATUS, R06_ECF) VALUES (:LOJ, :SERIE, "
                                 ":LETRA, :COO, :GNF, :GRG, :CDC, :TIPO, NULL, NULL, :DATA, :HORA, 'A', :ECF)"),
                  3, TMDDatabase::ibtAuxiliar,
                  {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"SERIE", serie}, {"LETRA", letra}, {"COO", coo}, {"GNF", gnf.trimmed()},
                   {"GRG", grg.trimmed()}, {"CDC", cdc.trimmed()}, {"TIPO", Tipo}, {"DATA", Untfuncoes::TextoParaData(data)},
                   {"HORA", hora(horaTexto)}, {"ECF", MDIdentity(m).iNumeroECF}});
    return registrado(r, QStringLiteral("ECFR06"), serie, coo, Tipo);
}

// The look-up does two jobs: it makes a document without a record return false, and it supplies
// the opening date and time for whatever the caller leaves blank. With an empty Hora and an
// opening at 14:05:10, the emission time is 14:05:10.
bool FinalizarECFR06(int Modelo, const QString &COO, const QString &Data, const QString &Hora)
{
    Q_UNUSED(Modelo);
    TMDCore &m = ModuloAtual();
    const QString serie = serie20(MDIdentity(m).sNumeroSerieECF);
    const SqlParams chave{{"LOJ", MDIdentity(m).iLojaPadrao}, {"SERIE", serie}, {"COO", COO.trimmed()}};
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT R06_DATAABERTURA, R06_HORAABERTURA FROM ECFR06 WHERE LOJ_CODIGO = :LOJ "
                                   "AND R06_NUMFABRICACAO = :SERIE AND R06_COO = :COO"),
                    ds, TMDDatabase::ibtAuxiliar, chave) != TMDDatabase::rsOk
        || ds->RecordCount() == 0)
        return false;
    QDate data = Untfuncoes::TextoParaData(Data);
    QTime t = hora(Hora);
    // Date and time fall back separately, so a given date can go with the opening's time.
    if (Data.trimmed().isEmpty())
        data = ds->FieldByName(QStringLiteral("R06_DATAABERTURA")).asDate();
    if (Hora.trimmed().isEmpty())
        t = ds->FieldByName(QStringLiteral("R06_HORAABERTURA")).asTime();
    SqlParams p = chave;
    p.push_back({"DATA", data});
    p.push_back({"HORA", t});
    return MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE ECFR06 SET R06_DATAEMISSAO = :DATA, R06_HORAEMISSAO = :HORA, "
                                        "R06_STATUS = 'F' WHERE LOJ_CODIGO = :LOJ AND R06_NUMFABRICACAO = :SERIE "
                                        "AND R06_COO = :COO"),
                         3, TMDDatabase::ibtAuxiliar, p)
           == TMDDatabase::rsOk;
}

// Closes the records left at status 'A' for the connected printer, whose serial is read from the
// device and not from the identity. False also comes back when there was no open record, so it
// does not by itself mean a failure.
bool FinalizarECFR06Abertos(int Modelo)
{
    Q_UNUSED(Modelo);
    TMDCore &m = ModuloAtual();
    QString serie;
    if (!Untecf::NumeroSerie(MDIdentity(m).iECF, serie, false))
        return false;
    serie = serie20(serie);
    // Has to exist before the updates: leaving without confirmar undoes them, which makes the rows
    // finish all together or not at all.
    TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
    DataSetPtr ds;
    bool resultado = false;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT R06_COO, R06_DATAABERTURA, R06_HORAABERTURA FROM ECFR06 WHERE "
                                   "LOJ_CODIGO = :LOJ AND R06_NUMFABRICACAO = :SERIE AND R06_STATUS = 'A'"),
                    ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"SERIE", serie}})
        == TMDDatabase::rsOk) {
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // The real emission time is not in the record, so two minutes after the opening stand
            // for it: opened at 14:05:00, emitted at 14:07:00.
            const QTime t = ds->FieldByName(QStringLiteral("R06_HORAABERTURA")).asTime().addSecs(120);
            resultado = MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE ECFR06 SET R06_DATAEMISSAO = R06_DATAABERTURA, "
                                                     "R06_HORAEMISSAO = :HORA, R06_STATUS = 'F' WHERE LOJ_CODIGO = :LOJ "
                                                     "AND R06_NUMFABRICACAO = :SERIE AND R06_COO = :COO"),
                                      0, TMDDatabase::ibtAuxiliar,
                                      {{"HORA", t}, {"LOJ", MDIdentity(m).iLojaPadrao}, {"SERIE", serie},
                                       {"COO", ds->FieldByName(QStringLiteral("R06_COO")).asString()}})
                        == TMDDatabase::rsOk;
            if (!resultado)
                return false; // none of the rows is finished (rolled back)
        }
    }
    tr.confirmar();
    return resultado;
}

// What the payments of one batch share. LoteECFR07 owns it, and RegistrarECFR07 reaches it through
// g_lote.
struct LoteECFR07::Estado
{
    // The module the batch began in; a payment recorded under another module does not join the
    // batch.
    TMDCore *modulo = nullptr;
    // Empty until the first payment, so a batch without payments never starts a transaction.
    std::unique_ptr<FbTransaction> tr;
    QHash<QString, QString> letras; // the printer's letter of each serial number
    // Once set it stays set, so that concluir reports an earlier failure even when the later
    // payments went well.
    bool falhou = false;
};

namespace {
// Points to the state of the one active batch and does not own it; it must be cleared before that
// state is destroyed.
LoteECFR07::Estado *g_lote = nullptr;
} // namespace

// A batch created while another is active stays inactive: its payments join the outer one, and
// only the outer one commits.
LoteECFR07::LoteECFR07() : m_estado(std::make_unique<Estado>())
{
    if (g_lote)
        return;
    m_estado->modulo = &ModuloAtual();
    g_lote = m_estado.get();
    m_ativo = true;
}

// An inactive batch must leave the pointer alone, since it may belong to the outer batch.
LoteECFR07::~LoteECFR07()
{
    if (m_ativo)
        g_lote = nullptr; // the transaction, when still open, rolls back with the state
}

// Commits the payments that went in even when another one failed, and then returns false to tell
// of it. The batch is detached before the commit, so payments recorded afterwards run on their
// own. An inactive batch has nothing to commit and returns true.
bool LoteECFR07::concluir()
{
    if (!m_ativo)
        return true;
    g_lote = nullptr;
    m_ativo = false;
    if (!m_estado->tr)
        return !m_estado->falhou;
    try {
        m_estado->tr->commit();
    } catch (const FbError &e) {
        (void)MDDatabase(*m_estado->modulo).TratarErro(e, QStringLiteral("ExecutarSQL"), QStringLiteral("COMMIT (ECFR07)"));
        return false;
    }
    return !m_estado->falhou;
}

// Completes the data, then writes it by one of two ways: alone through ExecutarSQL, or, while a
// batch of the same module is active, inside that batch's transaction. Inside a batch, true means
// only that the INSERT was accepted; the row lasts once concluir has committed.
bool RegistrarECFR07(const DadosECFR07 &Pagamento)
{
    TMDCore &m = ModuloAtual();
    LoteECFR07::Estado *lote = g_lote && g_lote->modulo == &m ? g_lote : nullptr;
    const QString serie = serie20(Pagamento.NumSerie);
    QString letra;
    // Three payments on the same printer cost one look-up of the letter instead of three.
    if (lote && lote->letras.contains(serie)) {
        letra = lote->letras.value(serie);
    } else {
        if (!mfAdicional(serie, letra))
            return false;
        if (lote)
            lote->letras.insert(serie, letra);
    }
    // ZerarGNF wins over a given GNF and keeps the printer from being asked.
    QString gnf = Pagamento.ZerarGNF ? QStringLiteral("000000") : Pagamento.GNF.trimmed();
    if (!Pagamento.ZerarGNF && gnf.isEmpty() && !Untecf::NumeroGNF(MDIdentity(m).iECF, gnf))
        gnf.clear(); // recorded without it
    // The coupon's COO and CCF, as given or as the printer reads them; a reading that fails
    // leaves the value as given and the payment is recorded all the same: nothing reads it again
    // later (the start-up recovery records only the payments of a coupon it finishes itself).
    QString coo = Pagamento.COO.trimmed(), ccf = Pagamento.CCF.trimmed();
    if (coo.isEmpty() && !Untecf::NumeroCupom(MDIdentity(m).iECF, coo))
        coo = Pagamento.COO.trimmed();
    if (ccf.isEmpty() && !Untecf::NumeroCCF(MDIdentity(m).iECF, ccf))
        ccf = Pagamento.CCF.trimmed();
    const QString sql = QStringLiteral("INSERT INTO ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_MFADICIONAL, R07_COO, "
                                       "R07_CCF, R07_GNF, R07_MEIOPGTO, R07_VLRPAGO, R07_ESTORNO, R07_VLRESTORNADO, "
                                       "R07_DATA, R07_NUMFINA, R07_ECF) VALUES (:LOJ, :SERIE, :LETRA, :COO, :CCF, :GNF, "
                                       ":MEIO, :VALOR, :ESTORNO, :ESTORNADO, :DATA, :NUMFINA, :ECF)");
    // The date recorded is the cash session's dCAI_DATA, not the clock's, and both amounts pass
    // through valor, so an unreadable one is stored as zero.
    const SqlParams params{{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"SERIE", serie}, {"LETRA", letra}, {"COO", coo}, {"CCF", ccf},
                           {"GNF", gnf.trimmed()}, {"MEIO", Pagamento.MeioPagto}, {"VALOR", valor(Pagamento.Valor)},
                           {"ESTORNO", Pagamento.Estorno}, {"ESTORNADO", valor(Pagamento.ValorEstornado)},
                           {"DATA", MDIdentity(m).dCAI_DATA}, {"NUMFINA", Pagamento.NumFina}, {"ECF", MDIdentity(m).iNumeroECF}};
    if (!lote)
        return registrado(MDDatabase(m).ExecutarSQL(sql, 3, TMDDatabase::ibtAuxiliar, params), QStringLiteral("ECFR07"), serie,
                          coo, QString::number(Pagamento.NumFina));
    // In the closing's transaction, of its own on the attachment (nothing else run meanwhile
    // touches it); a failed INSERT is undone alone and the others stay.
    quint8 r = TMDDatabase::rsOk;
    try {
        FbAttachment *att = MDDatabase(m).ibdConexao();
        // Thrown as a database error so that a missing connection takes the same path as a refused
        // INSERT: handled below and marked in the batch.
        if (!att)
            throw FbError({}, 0, QStringLiteral("Sem conexão com o banco de dados."));
        // The first payment starts the transaction and the following ones reuse it.
        if (!lote->tr)
            lote->tr = att->startTransaction();
        att->execute(*lote->tr, sql, params);
    } catch (const FbError &e) {
        r = MDDatabase(m).TratarErro(e, QStringLiteral("ExecutarSQL"), sql);
    }
    const bool ok = registrado(r, QStringLiteral("ECFR07"), serie, coo, QString::number(Pagamento.NumFina));
    lote->falhou = lote->falhou || !ok;
    PontoQueda::Marcar("fechamento.pagamento"); // the printer took this payment; the coupon may still be open
    return ok;
}

namespace {
const QString kPagamentos = QStringLiteral("R07_PAGAMENTOS");
// Payments are numbered from 1: payment 2 has its amount under "R07_2_VALOR". Writer and reader
// both build their keys here, so the names stay in step.
QString chavePagamento(int i, const char *campo)
{
    return QStringLiteral("R07_%1_%2").arg(i).arg(QLatin1String(campo));
}
} // namespace

// Flattens a coupon's payments into text pairs for the journal: the count, the coupon's
// identification once, then a means and an amount for each payment. The position in the list
// becomes the payment's number, so the order must be the one in which they are recorded.
QMap<QString, QString> PagamentosJournal(const QString &NumSerie, const QString &COO, const QString &CCF,
                                         const QList<tFinalizadores> &Finalizadores)
{
    QMap<QString, QString> op;
    op.insert(kPagamentos, QString::number(Finalizadores.size()));
    op.insert(QStringLiteral("R07_SERIE"), NumSerie.trimmed());
    op.insert(QStringLiteral("R07_COO"), COO.trimmed());
    op.insert(QStringLiteral("R07_CCF"), CCF.trimmed());
    for (int i = 0; i < Finalizadores.size(); ++i) {
        op.insert(chavePagamento(i + 1, "MEIO"), Finalizadores.at(i).ECF_DESCRICAO);
        op.insert(chavePagamento(i + 1, "VALOR"), Finalizadores.at(i).Valor.format(QStringLiteral("0.00")));
    }
    return op;
}

// The reverse of PagamentosJournal. An operation without the count reads as 0 and gives an empty
// list. ZerarGNF is set, so recording these payments writes "000000" and never takes the GNF the
// printer holds by then.
QList<DadosECFR07> PagamentosDoJournal(const QMap<QString, QString> &Operacao)
{
    QList<DadosECFR07> r;
    const int n = Operacao.value(kPagamentos).toInt();
    for (int i = 1; i <= n; ++i)
        r.push_back({.Modelo = MDIdentity->iECF,
                     .NumSerie = Operacao.value(QStringLiteral("R07_SERIE")),
                     .COO = Operacao.value(QStringLiteral("R07_COO")),
                     .CCF = Operacao.value(QStringLiteral("R07_CCF")),
                     .MeioPagto = Operacao.value(chavePagamento(i, "MEIO")),
                     .NumFina = i,
                     .Valor = Operacao.value(chavePagamento(i, "VALOR")),
                     .ZerarGNF = true});
    return r;
}

// Compares the payments with those the table already has and writes only the rest, in one batch.
// With payments 1 to 3 given and 1 recorded, it writes 2 and 3 and Escritos ends at 2. The serial
// number and COO of the first payment select the rows, so the list must belong to a single coupon.
bool RegistrarECFR07Faltantes(const QList<DadosECFR07> &Pagamentos, int &Escritos)
{
    Escritos = 0;
    if (Pagamentos.isEmpty())
        return true;
    TMDCore &m = ModuloAtual();
    const DadosECFR07 &primeiro = Pagamentos.first();
    // The COO is settled once and copied into each payment below, so the look-up and the new rows
    // agree on the number.
    QString coo = primeiro.COO.trimmed();
    if (coo.isEmpty() && !Untecf::NumeroCupom(MDIdentity(m).iECF, coo))
        return false;
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT R07_NUMFINA FROM ECFR07 WHERE LOJ_CODIGO = :LOJ AND R07_NUMFABRICACAO = :SERIE "
                                               "AND R07_COO = :COO"),
                                ds, TMDDatabase::ibtAuxiliar,
                                {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"SERIE", serie20(primeiro.NumSerie)}, {"COO", coo}})
        != TMDDatabase::rsOk)
        return false;
    QSet<int> existentes;
    for (ds->First(); !ds->Eof(); ds->Next())
        existentes.insert(int(ds->FieldByName(QStringLiteral("R07_NUMFINA")).asInteger()));
    // The payments below find this batch through g_lote, without it being passed to them. If none
    // is missing, no transaction starts and concluir returns true.
    LoteECFR07 lote;
    for (DadosECFR07 p : Pagamentos) {
        if (existentes.contains(p.NumFina))
            continue;
        p.COO = coo;
        if (!RegistrarECFR07(p))
            return false; // the batch rolls back
        ++Escritos;
    }
    if (lote.concluir())
        return true;
    // The commit failed, so nothing that was counted remains in the table.
    Escritos = 0;
    return false;
}

// Marks all the coupon's payments as reversed with one UPDATE, found by the serial and COO kept in
// the journal. The transaction is chosen by the caller, so the mark can stand or fall with the
// caller's other changes.
bool EstornarPagamentosJournal(const QMap<QString, QString> &Operacao, quint8 Transacao, quint8 ComponenteTransacao)
{
    TMDCore &m = ModuloAtual();
    return MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE ECFR07 SET R07_ESTORNO = 'S' WHERE LOJ_CODIGO = :LOJ "
                                                    "AND R07_NUMFABRICACAO = :SERIE AND R07_COO = :COO"),
                                     Transacao, ComponenteTransacao,
                                     {{"LOJ", MDIdentity(m).iLOJ_CODIGO},
                                      {"SERIE", serie20(Operacao.value(QStringLiteral("R07_SERIE")))},
                                      {"COO", Operacao.value(QStringLiteral("R07_COO")).trimmed()}})
        == TMDDatabase::rsOk;
}

// Does the same mark for a coupon known by the printer's number instead of its serial.
bool CancelarECFR07(int NumeroECF, const QString &COO, quint8 Transacao, quint8 ComponenteTransacao)
{
    TMDCore &m = ModuloAtual();
    return MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE ECFR07 SET R07_ESTORNO = 'S' WHERE LOJ_CODIGO = :LOJ AND R07_ECF = :ECF "
                                 "AND R07_COO = :COO"),
                  Transacao, ComponenteTransacao, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"ECF", NumeroECF}, {"COO", COO.trimmed()}})
        == TMDDatabase::rsOk;
}

// Outside homologation, or when the registration file cannot be opened, the digest loaded in the
// identity is returned.
QString ObterMD5RELACAOTXT()
{
    const QString carregado = MDIdentity->dDadosPAF_ECF.PAF_MD5RELACAOTXT;
    if (!MDConfigFiscal->gb_SISTHMLG)
        return carregado;
    // In homologation the digest is the one the registration file holds now: the list may have
    // been written again since the start.
    QFile f(Untecf::ArquivoECFIni());
    if (!f.open(QIODevice::ReadOnly))
        return carregado;
    const QString chave = U_cipher::cipherKey(U_cipher::CipherKey::RegistrationFile);
    for (const QByteArray &b : f.readAll().split('\n')) {
        // Removes the carriage return, so that lines ended in either style are cut at the same
        // positions.
        const QString linha = QString::fromLatin1(b).remove(QLatin1Char('\r'));
        // Name and value are encrypted apart: the first 7 characters decrypt to the 7 of
        // "MD5REL=", and the 32 after them to the digest. Decrypting the line as a whole would not
        // match this layout.
        if (Untfuncoes::Descriptografar(linha.left(7), chave) == QLatin1String("MD5REL="))
            return Untfuncoes::Descriptografar(linha.mid(7, 32), chave);
    }
    // A file that opens but has no such entry gives an empty digest, not the loaded one.
    return QString();
}

} // namespace Untpafecf
