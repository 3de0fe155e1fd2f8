/*
 * Records a collection from the drop safe, its value being the sum of the SANGRIA withdrawals
 * since the latest collection not cancelled. Incluir asks the operator and obtains the supervisor,
 * then Gravar finds the previous moment, sums from it, inserts the row, updates the counter,
 * prints the receipt and has GeraArquInte write the file. Reads use transaction 3 and are closed
 * once their values are copied, while the writes to RETIRADACOFRE go through ibtPrincipal. Store,
 * cash date, terminal and operator come from MDIdentity, so they must be set before these methods
 * are used.
 */
#include "cash/RetiradaCofre.h"

#include "cash/RelogioCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "printing/Untfuncoes_comprovantes.h"
#include "kit/access/TfrmAutorizar.h"

#include <QDir>
#include <QSaveFile>
#include <QTime>

namespace {

// Names the counter as well as the column: ProximoNumero and Gravar must use the same name, or the
// number proposed would not follow the collections recorded.
const QString kCampoRetirada = QStringLiteral("RCO_CODIGO");

// Reads the row the dataset stands on, by column name, so the query may return more columns than
// these eight but must have them all.
RetiradaCofreDados lerLinha(const DataSet &ds)
{
    RetiradaCofreDados r;
    r.RCO_CODIGO = int(ds.FieldByName(QStringLiteral("RCO_CODIGO")).asInteger());
    r.CAI_DATA = ds.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    r.RCO_DTRETIRADA = ds.FieldByName(QStringLiteral("RCO_DTRETIRADA")).asDate();
    r.RCO_HRRETIRADA = ds.FieldByName(QStringLiteral("RCO_HRRETIRADA")).asString();
    r.RCO_CANCELADO = ds.FieldByName(QStringLiteral("RCO_CANCELADO")).asString();
    r.RCO_OBSERVACAO = ds.FieldByName(QStringLiteral("RCO_OBSERVACAO")).asString();
    r.RCO_CODIGOGERAL = int(ds.FieldByName(QStringLiteral("RCO_CODIGOGERAL")).asInteger());
    r.RCO_VALOR = ds.FieldByName(QStringLiteral("RCO_VALOR")).asCurrency();
    return r;
}

// Goes with lerLinha: a column read there must be added here and also to the SELECT in
// GeraArquInte, which spells out its own list because of its joins.
const QString COLUNAS = QStringLiteral("RCO_CODIGO, CAI_DATA, RCO_DTRETIRADA, RCO_HRRETIRADA, RCO_CANCELADO, RCO_OBSERVACAO, "
                                       "RCO_CODIGOGERAL, RCO_VALOR");

} // namespace

RetiradaCofre::RetiradaCofre(TMDCore *md)
    : m_md(md ? *md : ModuloAtual())
{
}

int RetiradaCofre::ProximoNumero()
{
    // This is a proposal and reserves nothing. Two terminals can be shown the same number; Gravar
    // settles that by moving on when the insert meets a duplicate.
    return MDCounters(m_md).ExibirControle(MDIdentity(m_md).iLOJ_CODIGO, kCampoRetirada) + 1;
}

std::optional<RetiradaCofreDados> RetiradaCofre::Consultar(int Numero)
{
    DataSetPtr ds;
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT ") + COLUNAS
                           + QStringLiteral(" FROM RETIRADACOFRE WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND RCO_CODIGO = :N"),
                       ds, 3, {{"LOJ", MDIdentity(m_md).iLOJ_CODIGO}, {"DATA", MDIdentity(m_md).dCAI_DATA}, {"N", Numero}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    // Stays empty when there is no such number on the cash date, the same answer as for a failed
    // query. A cancelled collection is still returned, with its mark in RCO_CANCELADO.
    std::optional<RetiradaCofreDados> r;
    if (!ds->IsEmpty())
        r = lerLinha(*ds);
    MDDatabase(m_md).CancelarTransacao(3);
    return r;
}

std::vector<RetiradaCofreDados> RetiradaCofre::Listar()
{
    std::vector<RetiradaCofreDados> out;
    DataSetPtr ds;
    // There is no filter on terminal or cancellation, so collections made at the store's other
    // terminals on this cash date appear too, as do the cancelled ones.
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT ") + COLUNAS
                           + QStringLiteral(" FROM RETIRADACOFRE WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA ORDER BY RCO_CODIGO"),
                       ds, 3, {{"LOJ", MDIdentity(m_md).iLOJ_CODIGO}, {"DATA", MDIdentity(m_md).dCAI_DATA}})
        != TMDDatabase::rsOk)
        return out;
    for (ds->First(); !ds->Eof(); ds->Next())
        out.push_back(lerLinha(*ds));
    MDDatabase(m_md).CancelarTransacao(3);
    return out;
}

bool RetiradaCofre::HoraValida(const QString &Hora)
{
    // The length test holds the text to exactly eight characters, and the parse then checks the
    // ranges: "08:30:00" passes, while "24:00:00", "12:60:00" and "08:30" do not.
    return Hora.size() == 8 && QTime::fromString(Hora, QStringLiteral("HH:mm:ss")).isValid();
}

QDateTime RetiradaCofre::MomentoAnterior()
{
    DataSetPtr ds;
    // Not limited to the cash date, since the previous collection may be days old. Cancelled rows
    // are left out, so cancelling the latest collection takes the starting point back to the one
    // before it.
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT FIRST 1 RCO_DTRETIRADA, RCO_HRRETIRADA FROM RETIRADACOFRE WHERE LOJ_CODIGO = :LOJ "
                                      "AND RCO_CANCELADO = 'N' ORDER BY RCO_DTRETIRADA DESC, RCO_HRRETIRADA DESC"),
                       ds, 3, {{"LOJ", MDIdentity(m_md).iLOJ_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    // Built from the date and time of the collection itself, not from its cash date, because
    // ValorDesde compares it with the moment of each withdrawal.
    const QDateTime m(ds->FieldByName(QStringLiteral("RCO_DTRETIRADA")).asDate(),
                      QTime::fromString(ds->FieldByName(QStringLiteral("RCO_HRRETIRADA")).asString(), QStringLiteral("HH:mm:ss")));
    MDDatabase(m_md).CancelarTransacao(3);
    return m;
}

Currency RetiradaCofre::ValorDesde(const QDateTime &Momento)
{
    // Only this store's withdrawals that stand: a cancelled one gave its money back to the drawer.
    DataSetPtr ds;
    // A withdrawal without a time counts as made at midnight of its cash date: one of the 10th is
    // included for a moment on the 9th, but not for 08:00 on the 10th. An invalid moment, meaning
    // no earlier collection, becomes 30/12/1899, so that the first collection takes in the
    // withdrawals from the start.
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT COALESCE(SUM(SAN_VLRTOTAL), 0) AS VALOR FROM SANGRIA WHERE LOJ_CODIGO = :LOJ "
                                      "AND SAN_CANCELADA = 'N' AND CAI_DATA + COALESCE(SAN_HORA, TIME '00:00:00') >= :MOMENTO"),
                       ds, 3,
                       {{"LOJ", MDIdentity(m_md).iLOJ_CODIGO},
                        {"MOMENTO", Momento.isValid() ? Momento : QDateTime(QDate(1899, 12, 30), QTime(0, 0))}})
        != TMDDatabase::rsOk)
        return Currency();
    // A sum without grouping returns one row even when nothing matches, and COALESCE makes it 0,
    // so no test for an empty dataset is needed.
    const Currency v = ds->FieldByName(QStringLiteral("VALOR")).asCurrency();
    MDDatabase(m_md).CancelarTransacao(3);
    return v;
}

int RetiradaCofre::Incluir(int Numero, const QDate &Data, const QString &Hora, const QString &Observacao)
{
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a inclusão?")))
        return -1;
    int gerente = 0;
    QString usuario;
    // The dialog fills in gerente, which ends up in RCO_GERENTE. Like a no to the question above,
    // a false result leaves before any counter or row is touched.
    if (!TfrmTouchAutorizar::ExibirForm(gerente, usuario, QString()))
        return -1;
    return Gravar(Numero, Data, Hora, Observacao, gerente);
}

// Asks nothing and does not check Hora, which is stored as given and parsed again for the receipt,
// so the caller must have passed it through HoraValida. Observacao is trimmed, put in capitals and
// cut to 40 characters on its way into the row.
int RetiradaCofre::Gravar(int Numero, const QDate &Data, const QString &Hora, const QString &Observacao, int Gerente)
{
    TMDCore &m = m_md;
    // Taken once, outside the loop: whatever number the row ends up with, this one goes into
    // RCO_CODIGOGERAL, the receipt and the counter update after the insert.
    const int geral = MDCounters(m).GerarControle(MDIdentity(m).iLojaPadrao, kCampoRetirada);
    // Has to be read before the insert. Afterwards the new row could itself be the latest
    // collection, and both the sum and the receipt's list would start from it.
    const QDateTime anterior = MomentoAnterior();
    const Currency valor = ValorDesde(anterior);
    int numero = Numero;
    int gravado = -1;
    // Tries up to ten numbers in a row. With Numero 7 and rows 7 and 8 already there, the first
    // two inserts are duplicates and the third stores 9; the last number tried would be 16.
    for (int tentativa = 0; tentativa < 10; ++tentativa, ++numero) {
        const quint8 r = MDDatabase(m).ExecutarSQL(
            QStringLiteral("INSERT INTO RETIRADACOFRE (LOJ_CODIGO, CAI_DATA, RCO_CODIGO, RCO_DTRETIRADA, RCO_HRRETIRADA, RCO_CANCELADO, "
                           "RCO_OBSERVACAO, RCO_CODIGOGERAL, RCO_VALOR, CAI_ABERTURA, PDV_CODIGO, RCO_OPERADOR, RCO_GERENTE) VALUES "
                           "(:LOJ, :DATA, :N, :DT, :HR, 'N', :OBS, :GERAL, :VLR, :ABE, :PDV, :OPE, :GER)"),
            3, TMDDatabase::ibtPrincipal,
            {{"LOJ", MDIdentity(m).iLOJ_CODIGO},
             {"DATA", MDIdentity(m).dCAI_DATA},
             {"N", numero},
             {"DT", Data},
             {"HR", Hora},
             {"OBS", Observacao.trimmed().toUpper().left(40)},
             {"GERAL", geral},
             {"VLR", valor},
             {"ABE", MDIdentity(m).iCAI_ABERTURA},
             {"PDV", MDIdentity(m).iPDV_CODIGO},
             {"OPE", MDIdentity(m).iFUN_CODIGO},
             {"GER", Gerente}});
        if (r == TMDDatabase::rsOk) {
            gravado = numero;
            break;
        }
        // The refused insert's transaction is ended before the next try. Only a duplicate key is
        // worth another number; a different error would not be cured by one, so the loop stops.
        MDDatabase(m).CancelarTransacao(TMDDatabase::ibtPrincipal);
        if (r != TMDDatabase::rsChaveDuplicada)
            break;
    }
    if (gravado < 0) {
        // Nothing was recorded: no receipt or file for a collection that is not there.
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não foi possível registrar a retirada de cofre."));
        return -1;
    }
    (void)MDCounters(m).GerarControle(MDIdentity(m).iLOJ_CODIGO, kCampoRetirada, geral, true);

    // The receipt: the withdrawals collected, with their operators.
    std::vector<RetiradaSangriaCupom> sangrias;
    DataSetPtr ds;
    // Uses the same conditions and the same starting moment as ValorDesde, so that the lines on
    // the receipt match the value stored; a change to one filter must be made in the other. The
    // LEFT JOIN keeps a withdrawal whose opening is not found in CAIXA, which would otherwise be
    // missing from the list although it is in the total.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT S.SAN_HISTORICO, C.CAI_OPERADOR, S.CAI_DATA, S.SAN_HORA, S.SAN_VLRTOTAL FROM SANGRIA S "
                                   "LEFT JOIN CAIXA C ON C.LOJ_CODIGO = S.LOJ_CODIGO AND C.CAI_DATA = S.CAI_DATA AND C.PDV_CODIGO = S.PDV_CODIGO "
                                   "AND C.CAI_ABERTURA = S.CAI_ABERTURA WHERE S.LOJ_CODIGO = :LOJ AND S.SAN_CANCELADA = 'N' "
                                   "AND S.CAI_DATA + COALESCE(S.SAN_HORA, TIME '00:00:00') >= :MOMENTO ORDER BY S.CAI_DATA, S.SAN_HORA"),
                    ds, 3,
                    {{"LOJ", MDIdentity(m).iLOJ_CODIGO},
                     {"MOMENTO", anterior.isValid() ? anterior : QDateTime(QDate(1899, 12, 30), QTime(0, 0))}})
        == TMDDatabase::rsOk) {
        for (ds->First(); !ds->Eof(); ds->Next())
            sangrias.push_back({ds->FieldByName(QStringLiteral("SAN_HISTORICO")).asString(),
                                int(ds->FieldByName(QStringLiteral("CAI_OPERADOR")).asInteger()),
                                QDateTime(ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                                          ds->FieldByName(QStringLiteral("SAN_HORA")).asTime()),
                                ds->FieldByName(QStringLiteral("SAN_VLRTOTAL")).asCurrency()});
        MDDatabase(m).CancelarTransacao(3);
    }
    // "Cod: " on the slip: the supervisor code of the open cash
    QString codigoGerente;
    DataSetPtr g;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT CAI_GERENTE FROM CAIXA WHERE CAI_DATA = :DATA AND CAI_ABERTURA = :ABERTURA "
                                               "AND PDV_CODIGO = :PDV"),
                                g, 3,
                                {{"DATA", MDIdentity(m).dCAI_DATA}, {"ABERTURA", MDIdentity(m).iCAI_ABERTURA},
                                 {"PDV", MDIdentity(m).iPDV_CODIGO}})
            == TMDDatabase::rsOk
        && !g->IsEmpty())
        codigoGerente = g->FieldByName(QStringLiteral("CAI_GERENTE")).asString();
    MDDatabase(m).CancelarTransacao(3);
    (void)Untfuncoes::ImprimirRetiradaCofre(geral, QDateTime(Data, QTime::fromString(Hora, QStringLiteral("HH:mm:ss"))), sangrias,
                                            codigoGerente); // a printing failure is told by the printer's own message
    (void)GeraArquInte(gravado, MDIdentity(m).dCAI_DATA); // logged on failure
    // The number really stored, which differs from Numero after a duplicate. The row is already
    // recorded by the time of the receipt and the file, so their failure does not change this
    // result.
    return gravado;
}

bool RetiradaCofre::Excluir(int Numero)
{
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a exclusão?"), false, 2))
        return false;
    // The row is marked and not deleted, so it keeps its number and remains in Listar.
    // MomentoAnterior skips it from then on: with collections at 10:00 and 15:00, cancelling the
    // second makes the next one count from 10:00 again, and the same withdrawals are collected
    // then.
    return MDDatabase(m_md).ExecutarSQL(QStringLiteral("UPDATE RETIRADACOFRE SET RCO_CANCELADO = 'S' WHERE LOJ_CODIGO = :LOJ AND RCO_CODIGO = :N "
                                           "AND CAI_DATA = :DATA"),
                            3, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity(m_md).iLOJ_CODIGO}, {"N", Numero}, {"DATA", MDIdentity(m_md).dCAI_DATA}})
        == TMDDatabase::rsOk;
}

QString RetiradaCofre::NomeArquivo(const QString &CodFranqueador, const QString &CodLoja, const QDate &CAI_DATA, int Numero,
                                   const QString &Fantasia)
{
    // The franchise code passes through a number, so " 12 " gives 12 before padding and a text
    // that is not numeric gives 0. The store code is only trimmed, so letters in it are kept.
    return QStringLiteral("RETIRADA_FRQ") + Untfuncoes::StrZero(QString::number(CodFranqueador.trimmed().toInt()), 4)
         + QStringLiteral("_LJ") + Untfuncoes::StrZero(CodLoja.trimmed(), 4) + QLatin1Char('_')
         + CAI_DATA.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('_') + Untfuncoes::StrZero(QString::number(Numero), 3)
         + QLatin1Char('_') + Untfuncoes::TiraAcentoAnsi(Fantasia) + QStringLiteral(".txt");
}

QStringList RetiradaCofre::LinhasArquivo(const RetiradaCofreDados &r, const QString &Operador, const QString &Gerente)
{
    const QString titulo = QStringLiteral("BAIXA DO CARRO FORTE");
    // The title has 20 characters, so (80 - 20) / 2 puts 30 spaces before it and centres it over
    // the line of 80 dashes.
    return {QString((80 - titulo.size()) / 2, QLatin1Char(' ')) + titulo,
            QString(80, QLatin1Char('-')),
            QStringLiteral("DATA/HORA               VALOR"),
            r.RCO_DTRETIRADA.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + r.RCO_HRRETIRADA + QLatin1Char(' ')
                + r.RCO_VALOR.format(QStringLiteral("##0.00")).rightJustified(9),
            QStringLiteral("Observação: ") + r.RCO_OBSERVACAO,
            QStringLiteral("Operador: ") + Operador,
            QStringLiteral("Gerente: ") + Gerente};
}

bool RetiradaCofre::GeraArquInte(int Numero, const QDate &CAI_DATA)
{
    TMDCore &m = m_md;
    // Logs the reason and returns false, so each failure below is a single return; no dialog is
    // opened from here.
    auto falha = [&](const QString &erro) {
        MDLogs(m).GravarLogTXT(QStringLiteral("Erro na geração do arquivo de retirada: ") + erro);
        return false;
    };
    DataSetPtr ds;
    // The joins to CADFUNCIONARIO are inner ones: a collection whose operator or supervisor has no
    // record in this store gives no row and is logged as not found.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT R.RCO_CODIGO, R.CAI_DATA, R.RCO_DTRETIRADA, R.RCO_HRRETIRADA, R.RCO_CANCELADO, R.RCO_OBSERVACAO, "
                                   "R.RCO_CODIGOGERAL, R.RCO_VALOR, O.FUN_NOME AS OPERADOR, G.FUN_NOME AS GERENTE FROM RETIRADACOFRE R "
                                   "JOIN CADFUNCIONARIO O ON O.LOJ_CODIGO = R.LOJ_CODIGO AND O.FUN_CODIGO = R.RCO_OPERADOR "
                                   "JOIN CADFUNCIONARIO G ON G.LOJ_CODIGO = R.LOJ_CODIGO AND G.FUN_CODIGO = R.RCO_GERENTE "
                                   "WHERE R.LOJ_CODIGO = :LOJ AND R.CAI_DATA = :DATA AND R.RCO_CODIGO = :N"),
                    ds, 3, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"N", Numero}})
        != TMDDatabase::rsOk)
        return falha(QStringLiteral("consulta recusada"));
    if (ds->IsEmpty()) {
        MDDatabase(m).CancelarTransacao(3);
        return falha(QStringLiteral("retirada %1 não encontrada").arg(Numero));
    }
    const RetiradaCofreDados r = lerLinha(*ds);
    const QStringList linhas = LinhasArquivo(r, ds->FieldByName(QStringLiteral("OPERADOR")).asString(),
                                             ds->FieldByName(QStringLiteral("GERENTE")).asString());
    MDDatabase(m).CancelarTransacao(3);
    const QString pasta = MDIdentity(m).sPathIntegracao;
    // An empty path is refused before mkpath is called. mkpath creates the missing parent folders
    // too and succeeds when the folder already exists.
    if (pasta.isEmpty() || !QDir().mkpath(pasta))
        return falha(QStringLiteral("pasta de integração indisponível: ") + pasta);
    // Written to a temporary name and renamed, so the collection process never reads half a file.
    QSaveFile f(QDir(pasta).filePath(NomeArquivo(MDIdentity(m).sLOJ_CODFRSITE, MDIdentity(m).sLOJ_CODLJSITE, r.CAI_DATA, r.RCO_CODIGO, MDIdentity(m).sLOJ_FANTASIA)));
    if (!f.open(QIODevice::WriteOnly))
        return falha(f.errorString());
    // Latin-1 takes one byte per character, so accented letters do not shift the columns. The last
    // line is also ended with CR LF.
    f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    // commit does the rename and also fails if the write before it had failed, which is why the
    // result of write is not tested. On failure the final name is left untouched.
    if (!f.commit())
        return falha(f.errorString());
    return true;
}
