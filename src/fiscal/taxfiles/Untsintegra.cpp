// The Z-reduction data of the fiscal printers: the check before fiscal work, the capture, the
// storing, the validation of the totals and the purge of rows without serial number.
#include "fiscal/taxfiles/Untsintegra.h"

#include "core/Currency.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_configuracao.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "fiscal/ecf/drivers/Untdataregis.h"
#include "fiscal/ecf/drivers/Untepson.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QRegularExpression>
#include <QTime>

MENDRO_REGISTRO_GANCHOS(Untsintegra::Ganchos)

namespace Untsintegra {

namespace {

// Log name handed over with each line logPDV writes, so the steps of a capture, its refusals and
// its validation all end up under the same name.
const QString kReducaoZ = QStringLiteral("ReducaoZ");

void logPDV(const QString &texto)
{
    MDLogs->GravarLogPDVTXT(kReducaoZ, texto);
}

void avisoOk(const QString &texto)
{
    Untfuncoes::Mensagem(kAtencao, texto);
}

// Read anew at each call, not cached, so the statements that use it follow the default store held
// by MDIdentity. expurgarSemSerie is the exception: it works across stores.
int loja()
{
    return MDIdentity->iLojaPadrao;
}

// A decimal value as the printers write it: "1.234,56" (thousands points, decimal comma) or
// "1234.56"; empty reads as 0. False when it is no number.
bool lerValor(const QString &texto, Currency &valor)
{
    QString t = texto.trimmed();
    if (t.isEmpty()) {
        valor = Currency();
        return true;
    }
    // The presence of a comma decides what a point means. "1.234,56" loses its point first and
    // becomes "1234,56", then "1234.56"; swapping the two steps would remove the decimal mark as
    // well. Without a comma the point is left as the decimal mark, so "1.234" reads as 1.234 and
    // not as a thousand.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    valor = Currency::fromString(t, &ok);
    return ok;
}

// An integer header value: commas (thousands) go, empty reads as 0.
bool lerInteiro(const QString &texto, qint64 &valor)
{
    QString t = texto.trimmed();
    // "1,234" reads as 1234. A point is not removed, so "1.234" is no integer here and the caller
    // gets False.
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    bool ok = false;
    valor = t.toLongLong(&ok);
    return ok;
}

// dd/mm/yyyy, dd/mm/yy (this century), ddmmyy or ddmmyyyy.
QDate lerData(const QString &texto)
{
    QString t = texto.trimmed();
    // Slashes go in first because the century test that follows relies on the length they produce:
    // "050324" becomes "05/03/24", eight characters, and then "05/03/2024", while "05032024" is
    // already ten characters long and is left alone. Anything else ends as an invalid QDate, which
    // the callers test with isValid.
    if (!t.contains(QLatin1Char('/')) && (t.size() == 6 || t.size() == 8))
        t = t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
    if (t.size() == 8)
        t.insert(6, QStringLiteral("20"));
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

// The first column counts as 1, as the layouts and record positions are given, hence the minus
// one. A width of -1 takes the rest of the line. A line shorter than the column gives an empty
// text, which lerValor and lerInteiro then read as 0.
QString corte(const QString &linha, int inicio, int tamanho = -1)
{
    return linha.mid(inicio - 1, tamanho).trimmed();
}

// Where each maker writes its reports: the lines of the header values (master) and of the
// totalisers (analytic), and the columns of their values.
struct LayoutRetorno
{
    // The column counts from 1 and a width of -1 reads to the end of the line, both as corte takes
    // them.
    int inicio, tamanho;          // value columns of most analytic lines
    int tamanhoMestre;            // width of the master report's values (from the same column)
    // Indexes from 0 into the report's lines. The fixed lines must all lie before
    // primeiraAliquota, because LerRelatorioAnalitico checks the report's length against that one
    // number before it reads them; from there to the end each filled line counts as a rate.
    int linhaI, linhaN, linhaF, linhaDesc, linhaCanc, primeiraAliquota;
    int tamanhoCanc, tamanhoAliquota;
    QChar separadorCodigo;        // the rate code is the text before it
    bool soDigitos;               // the code keeps only its digits
    // When set, the value is the complete trimmed line and the column and width above play no part
    // in the master report.
    bool mestreLinhaInteira;      // master values are whole lines 0 to 7
};

// The layouts are static, so the returned pointer stays valid after the call. A brand without a
// layout gives null, which both report readers turn into False. The initialisers follow the order
// of the struct's fields, so a field added in the middle shifts the meaning of the numbers after
// it.
const LayoutRetorno *layout(const QString &Marca)
{
    static const LayoutRetorno daruma{25, -1, -1, 8, 9, 10, 6, 4, 11, -1, -1, QLatin1Char(':'), true, true};
    static const LayoutRetorno sweda{28, 30, 30, 7, 8, 6, 5, 4, 9, 30, 30, QLatin1Char('.'), false, false};
    static const LayoutRetorno elgin{28, 30, 25, 8, 9, 7, 6, 4, 13, 25, 25, QLatin1Char(':'), false, false};
    static const LayoutRetorno bematech{28, 25, 25, 7, 8, 6, 5, 4, 9, 25, 25, QLatin1Char('.'), false, false};
    if (Marca == QLatin1String("D"))
        return &daruma;
    if (Marca == QLatin1String("S"))
        return &sweda;
    if (Marca == QLatin1String("E"))
        return &elgin;
    if (Marca == QLatin1String("B"))
        return &bematech;
    return nullptr;
}

bool carregarArquivo(const QString &Arquivo, QStringList &Linhas)
{
    // Cleared before the open, so a file that cannot be opened leaves an empty list and not the
    // previous report's lines. The callers drop the result and depend on this: they see the
    // failure as an empty report or as a day not found.
    Linhas.clear();
    QFile f(Arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Latin1);
    while (!in.atEnd())
        Linhas << in.readLine();
    return true;
}

// A money value as the SQL parameter: rounded to 2 places.
Currency doisLugares(Currency v)
{
    return Untfuncoes::Arredondar(v, 2);
}

// Sets VENDA.VEN_CRZ of the printer's sales of the day whose counter matches none of the day's
// stored reductions to the CRZ of the stored reduction whose COO range holds the sale's COO (a
// captured row before a typed one). A failure is logged and left: the sales keep their counter.
void corrigirCRZVendas(const QString &NumSerie, const QDate &Data)
{
    (void)MDDatabase->ExecutarSQL(
        QStringLiteral("UPDATE VENDA V SET V.VEN_CRZ = (SELECT FIRST 1 A.ARM_CRZ FROM ARQMAGM A "
                       "WHERE A.LOJ_CODIGO = V.LOJ_CODIGO AND A.ARM_DATA = V.CAI_DATA AND A.ARM_NUMSERIE = V.VEN_NUMSERIE "
                       "AND CAST(V.VEN_COO AS INTEGER) BETWEEN A.ARM_COOINI AND A.ARM_COOFIM ORDER BY COALESCE(A.ARM_MANUAL, 'N')) "
                       "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND V.VEN_NUMSERIE = :S "
                       "AND V.VEN_COO SIMILAR TO '[0-9]+' "
                       "AND NOT EXISTS (SELECT 1 FROM ARQMAGM B WHERE B.LOJ_CODIGO = V.LOJ_CODIGO AND B.ARM_DATA = V.CAI_DATA "
                       "AND B.ARM_NUMSERIE = V.VEN_NUMSERIE AND B.ARM_CRZ = COALESCE(V.VEN_CRZ, 0)) "
                       "AND EXISTS (SELECT 1 FROM ARQMAGM C WHERE C.LOJ_CODIGO = V.LOJ_CODIGO AND C.ARM_DATA = V.CAI_DATA "
                       "AND C.ARM_NUMSERIE = V.VEN_NUMSERIE AND CAST(V.VEN_COO AS INTEGER) BETWEEN C.ARM_COOINI AND C.ARM_COOFIM)"),
        3, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"D", Data}, {"S", NumSerie}});
}

// The rows of any store whose serial number is empty go, with their totalisers.
void expurgarSemSerie()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT LOJ_CODIGO, ARM_CONTROLE FROM ARQMAGM WHERE TRIM(ARM_NUMSERIE) = ''"), ds,
                              TMDDatabase::ibtAuxiliar)
        != TMDDatabase::rsOk)
        return;
    // The keys are copied out before the first delete, so the loop does not depend on the dataset
    // while the table it was read from changes.
    std::vector<std::pair<qint64, qint64>> linhas;
    for (ds->First(); !ds->Eof(); ds->Next())
        linhas.emplace_back(ds->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger(),
                            ds->FieldByName(QStringLiteral("ARM_CONTROLE")).asInteger());
    for (const auto &[l, c] : linhas) {
        const SqlParams p{{"L", l}, {"C", c}};
        // Totalisers first, and the header row only when they went. If the first delete fails the
        // header stays, so the pair is found again by the next purge and no totalisers are left
        // behind without their header.
        if (MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM ARQMAGA WHERE LOJ_CODIGO = :L AND ARM_CONTROLE = :C"), 3,
                                    TMDDatabase::ibtAuxiliar, p)
            == TMDDatabase::rsOk)
            (void)MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM ARQMAGM WHERE LOJ_CODIGO = :L AND ARM_CONTROLE = :C"), 3,
                                          TMDDatabase::ibtAuxiliar, p);
    }
}

// The row number: the store's counter, moved past a number some row already holds.
int numeroLinha()
{
    // A negative number from the counter means it could not give one. It is passed on as -1, which
    // GravarReducaoZ answers by rolling back.
    int c = MDCounters->GerarControle(loja(), QStringLiteral("ARM_CONTROLE"));
    if (c < 0)
        return -1;
    DataSetPtr ds;
    // Asked on the transaction in which GravarReducaoZ deletes and inserts, so rows it has just
    // deleted no longer count as holding the number.
    if (MDDatabase->Consultar(QStringLiteral("SELECT 1 FROM ARQMAGM WHERE LOJ_CODIGO = :L AND ARM_CONTROLE = :C"), ds,
                              TMDDatabase::ibtPrincipal, {{"L", loja()}, {"C", c}})
        != TMDDatabase::rsOk)
        return -1;
    // Example: the counter gives 120 but a row already has it, and the highest stored number is
    // 134, so 135 is tried. Another terminal can still take that number before the insert, which
    // is why GravarReducaoZ repeats on a duplicate key.
    if (!ds->Eof())
        c = MDDatabase->MaxCodigo(loja(), QStringLiteral("ARM_CONTROLE"), QStringLiteral("ARQMAGM")) + 1;
    return c;
}

} // namespace

// Takes the eight header values in a fixed order: date, ECF, first and last COO, CRZ, CRO, gross
// sale and GT. The values stay as text here; GravarReducaoZ is what parses and refuses them. Dados
// is not touched when the answer is False.
bool LerRelatorioMestre(const QString &Marca, const QStringList &Linhas, DadosReducaoZ &Dados)
{
    const LayoutRetorno *l = layout(Marca);
    if (!l)
        return false;
    static const int linhasDaruma[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    // Position n in either table is the line of the n-th header value, so both must keep the order
    // in which valor(0) to valor(7) are assigned below.
    static const int linhasOutros[8] = {2, 4, 6, 7, 8, 9, 10, 11};
    const int *idx = l->mestreLinhaInteira ? linhasDaruma : linhasOutros;
    // The last index is the highest of its table, so this single test covers the eight reads: at
    // least 8 lines for the whole-line layout and 12 for the others.
    if (Linhas.size() <= idx[7])
        return false;
    const auto valor = [&](int i) {
        return l->mestreLinhaInteira ? Linhas[idx[i]].trimmed() : corte(Linhas[idx[i]], l->inicio, l->tamanhoMestre);
    };
    Dados.Data = valor(0);
    Dados.ECF = valor(1);
    Dados.COOIni = valor(2);
    Dados.COOFim = valor(3);
    Dados.CRZ = valor(4);
    Dados.CRO = valor(5);
    Dados.VendaBruta = valor(6);
    Dados.GTFim = valor(7);
    // A printer that leaves the first COO blank gets "0", so the field is filled for later steps
    // and the stored range starts at 0.
    if (Dados.COOIni.isEmpty())
        Dados.COOIni = QStringLiteral("0");
    // a two-digit year belongs to this century
    if (Dados.Data.size() == 8 && Dados.Data.contains(QLatin1Char('/')))
        Dados.Data.insert(6, QStringLiteral("20"));
    return true;
}

// Yields the five fixed totalisers and then one entry per filled rate line. Zero values are
// included here; GravarReducaoZ is what drops them.
bool LerRelatorioAnalitico(const QString &Marca, const QStringList &Linhas, std::vector<Aliquota> &Lista)
{
    Lista.clear();
    const LayoutRetorno *l = layout(Marca);
    // A report that ends exactly before the first rate line is accepted and gives the five fixed
    // totalisers alone, as for a day without taxed sales.
    if (!l || Linhas.size() < l->primeiraAliquota)
        return false;
    const auto valor = [&](int linha, int tamanho) { return corte(Linhas[linha], l->inicio, tamanho); };
    Lista.push_back({QStringLiteral("I"), valor(l->linhaI, l->tamanho)});
    Lista.push_back({QStringLiteral("N"), valor(l->linhaN, l->tamanho)});
    Lista.push_back({QStringLiteral("F"), valor(l->linhaF, l->tamanho)});
    Lista.push_back({QStringLiteral("DESC"), valor(l->linhaDesc, l->tamanho)});
    Lista.push_back({QStringLiteral("CANC"), valor(l->linhaCanc, l->tamanhoCanc)});
    for (int i = l->primeiraAliquota; i < Linhas.size(); ++i) {
        const QString linha = Linhas[i].trimmed();
        if (linha.isEmpty())
            continue;
        // With the point as separator, "1800......" gives "1800". The layout with soDigitos also
        // strips letters and signs from what stands before its colon.
        QString codigo = linha.section(l->separadorCodigo, 0, 0).trimmed();
        if (l->soDigitos)
            codigo.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        // The value is cut from the line as it was read, not from the trimmed copy: trimming would
        // remove leading blanks and shift the value column. The code is limited to four
        // characters, the same limit GravarReducaoZ applies when it stores it.
        Lista.push_back({codigo.left(4), valor(i, l->tamanhoAliquota)});
    }
    return true;
}

// Works in three stages: parse everything, replace the stored rows in one transaction, then tidy
// the counter and the sales. Nothing is written until the whole reduction has been read, so an
// unreadable field leaves an earlier capture of the same reduction in place. Controle is above 0
// only after a successful insert, and ObterDadosSintegra uses that to decide whether there is
// something to validate.
bool GravarReducaoZ(const DadosReducaoZ &Dados, int &Controle)
{
    Controle = 0;
    const QDate data = lerData(Dados.Data);
    const QDate dataZ = lerData(Dados.DataReducao);
    const QTime horaZ = QTime::fromString(Dados.HoraReducao.trimmed(), QStringLiteral("HH:mm:ss"));
    qint64 ecf = 0, cooIni = 0, cooFim = 0, crz = 0, cro = 0;
    Currency venda, gt, at, opnf;
    const QString serie = Dados.NumSerie.trimmed();
    // Empty numbers and amounts pass as 0, but the movement date, the printing date and the
    // printing time must all be real, so a reduction without them is refused here whichever reader
    // filled Dados.
    if (!data.isValid() || !dataZ.isValid() || !horaZ.isValid() || !lerInteiro(Dados.ECF, ecf) || !lerInteiro(Dados.COOIni, cooIni)
        || !lerInteiro(Dados.COOFim, cooFim) || !lerInteiro(Dados.CRZ, crz) || !lerInteiro(Dados.CRO, cro)
        || !lerValor(Dados.VendaBruta, venda) || !lerValor(Dados.GTFim, gt) || !lerValor(Dados.AT, at)
        || !lerValor(Dados.OPNF, opnf)) {
        logPDV(QStringLiteral("Dados Redução Z - dados ilegíveis do ECF ") + serie + QStringLiteral(": data ") + Dados.Data
               + QStringLiteral(", emissão ") + Dados.DataReducao + QLatin1Char(' ') + Dados.HoraReducao);
        return false;
    }
    std::vector<std::pair<QString, Currency>> totais;
    for (const Aliquota &a : Dados.Aliquotas) {
        Currency v;
        if (!lerValor(a.Valor, v)) {
            logPDV(QStringLiteral("Dados Redução Z - valor ilegível do totalizador ") + a.Aliquota + QStringLiteral(": ") + a.Valor);
            return false;
        }
        // Rounded before the comparison with zero, so 0.004 becomes 0.00 and gets no row instead
        // of being stored as an empty totaliser. ValidarDadosReducaoZ therefore sums the same
        // two-place amounts that were stored.
        v = doisLugares(v);
        if (v != Currency())
            totais.emplace_back(a.Aliquota.left(4), v);
    }

    TMDDatabase &db = *MDDatabase;
    const SqlParams chave{{"L", loja()}, {"S", serie}, {"CRZ", crz}};
    DataSetPtr ds;
    // Looks for earlier captures of the same printer and CRZ, with an empty manual flag counted as
    // captured. Typed rows are not in the list, so a new capture never deletes what the operator
    // entered; ValidarDadosReducaoZ looks for them later.
    if (db.Consultar(QStringLiteral("SELECT ARM_CONTROLE FROM ARQMAGM WHERE LOJ_CODIGO = :L AND ARM_NUMSERIE = :S "
                                    "AND ARM_CRZ = :CRZ AND COALESCE(ARM_MANUAL, 'N') = 'N'"),
                     ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        return false;
    std::vector<qint64> antigos;
    for (ds->First(); !ds->Eof(); ds->Next())
        antigos.push_back(ds->FieldByName(QStringLiteral("ARM_CONTROLE")).asInteger());

    // Common way out once the transaction is open. It undoes the deletes together with the
    // inserts, so the former capture comes back, and clears Controle so that no caller takes a
    // number whose row was rolled back.
    const auto desistir = [&] {
        db.CancelarTransacao(TMDDatabase::ibtPrincipal);
        Controle = 0;
        return false;
    };
    db.IniciarTransacao(TMDDatabase::ibtPrincipal);
    // The old rows go inside the same transaction as the new ones, so capturing a CRZ a second
    // time replaces it and does not double its amounts.
    for (qint64 velho : antigos)
        if (!ExcluirReducaoZ(loja(), velho))
            return desistir();
    // Repeats until a row number is accepted. Each pass asks numeroLinha for a new one, and an
    // unavailable number or an error other than a duplicate key ends the attempt.
    for (;;) {
        Controle = numeroLinha();
        if (Controle < 0)
            return desistir();
        const quint8 r = db.ExecutarSQL(
            QStringLiteral("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_ECF, ARM_COOINI, ARM_COOFIM, "
                           "ARM_CRZ, ARM_CRO, ARM_VENDABRUTA, ARM_GTFIM, ARM_DATAREDUCAOZ, ARM_HORAREDUCAOZ, ARM_AT, ARM_OPNF, "
                           "ARM_MANUAL, ARM_ECFQUEBRADO) VALUES (:L, :C, :D, :S, :ECF, :CI, :CF, :CRZ, :CRO, :VB, :GT, :DZ, :HZ, "
                           ":AT, :OPNF, 'N', 'N')"),
            0, TMDDatabase::ibtPrincipal,
            {{"L", loja()}, {"C", Controle}, {"D", data}, {"S", serie}, {"ECF", ecf}, {"CI", cooIni}, {"CF", cooFim},
             {"CRZ", crz}, {"CRO", cro}, {"VB", doisLugares(venda)}, {"GT", doisLugares(gt)}, {"DZ", dataZ}, {"HZ", horaZ},
             {"AT", doisLugares(at)}, {"OPNF", doisLugares(opnf)}});
        if (r == TMDDatabase::rsOk)
            break;
        // A duplicate key means the number was taken after numeroLinha looked, for instance by
        // another terminal, and is worth another pass. Other failures would come back with the
        // next number too, so they give up.
        if (r != TMDDatabase::rsChaveDuplicada)
            return desistir();
    }
    // The totalisers carry the final Controle, so they can only be written after the loop has
    // settled it. If one fails, the header goes as well: a header with part of its totalisers
    // would not match its gross sale.
    for (const auto &[codigo, valor] : totais)
        if (db.ExecutarSQL(QStringLiteral("INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) "
                                          "VALUES (:L, :C, :A, :V)"),
                           0, TMDDatabase::ibtPrincipal, {{"L", loja()}, {"C", Controle}, {"A", codigo}, {"V", valor}})
            != TMDDatabase::rsOk)
            return desistir();
    // From here on the reduction is stored. What follows neither undoes it nor changes the answer.
    // The correction of the sales runs on ibtAuxiliar, outside this transaction, so it has to wait
    // for the commit to find the new row.
    db.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    (void)MDCounters->GerarControle(loja(), QStringLiteral("ARM_CONTROLE"), Controle);
    logPDV(QStringLiteral("Dados Redução Z - dados importados do ECF ") + serie + QStringLiteral(" da data ")
           + data.toString(QStringLiteral("dd/MM/yyyy")));
    if (!MDConfigFiscal->gb_SISTHMLG)
        corrigirCRZVendas(serie, data);
    return true;
}

// Neither starts nor ends a transaction: the caller must have opened ibtPrincipal and must cancel
// it on False, because the totalisers may already be gone when the header's delete fails.
// GravarReducaoZ and ValidarDadosReducaoZ both do so.
bool ExcluirReducaoZ(int Loja, qint64 Controle)
{
    const SqlParams chave{{"L", Loja}, {"C", Controle}};
    return MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM ARQMAGA WHERE LOJ_CODIGO = :L AND ARM_CONTROLE = :C"), 0,
                                   TMDDatabase::ibtPrincipal, chave)
            == TMDDatabase::rsOk
        && MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM ARQMAGM WHERE LOJ_CODIGO = :L AND ARM_CONTROLE = :C"), 0,
                                   TMDDatabase::ibtPrincipal, chave)
               == TMDDatabase::rsOk;
}

// Compares the stored totalisers with the stored gross sale, to the cent. On a mismatch the
// captured rows are deleted and the answer becomes whether typed data exist or are entered now.
// Must be called after GravarReducaoZ has committed, since it reads through ibtAuxiliar and opens
// a transaction of its own.
bool ValidarDadosReducaoZ(int Controle)
{
    TMDDatabase &db = *MDDatabase;
    const SqlParams chave{{"L", loja()}, {"C", Controle}};
    DataSetPtr soma, cab;
    // The sum takes in all totalisers of the reduction, DESC and CANC included, because the gross
    // sale is the amount before discounts and cancellations.
    if (db.Consultar(QStringLiteral("SELECT SUM(ARA_VALOR) AS ARA_VALOR FROM ARQMAGA WHERE LOJ_CODIGO = :L AND ARM_CONTROLE = :C"),
                     soma, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk
        || db.Consultar(QStringLiteral("SELECT ARM_NUMSERIE, ARM_DATA, ARM_CRZ, ARM_VENDABRUTA FROM ARQMAGM "
                                       "WHERE LOJ_CODIGO = :L AND ARM_CONTROLE = :C"),
                        cab, TMDDatabase::ibtAuxiliar, chave)
               != TMDDatabase::rsOk)
        return false;
    const Currency total = doisLugares(soma->FieldByName(QStringLiteral("ARA_VALOR")).asCurrency());
    QString serie;
    QDate data;
    int crz = 0;
    if (!cab->Eof()) {
        // Example: I 100.00, F 500.00, rate 1800 with 380.00 and DESC 20.00 add up to 1000.00, so
        // a gross sale of 1000.00 is valid and one of 980.00 is not.
        if (doisLugares(cab->FieldByName(QStringLiteral("ARM_VENDABRUTA")).asCurrency()) == total)
            return true;
        // Kept before the delete below, which removes the row they come from; the search for typed
        // data and the manual entry both need them.
        serie = cab->FieldByName(QStringLiteral("ARM_NUMSERIE")).asString().trimmed();
        data = cab->FieldByName(QStringLiteral("ARM_DATA")).asDate();
        crz = int(cab->FieldByName(QStringLiteral("ARM_CRZ")).asInteger());
    }

    logPDV(QStringLiteral("Dados da Redução Z inválidos."));
    // The invalid rows go before the manual entry opens, and in a transaction of their own, so a
    // refused or abandoned entry does not bring them back.
    db.IniciarTransacao(TMDDatabase::ibtPrincipal);
    if (!ExcluirReducaoZ(loja(), Controle)) {
        db.CancelarTransacao(TMDDatabase::ibtPrincipal);
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu erro na obtenção dos dados da Redução Z."));
        logPDV(QStringLiteral("Falha na exclusão dos dados inválidos."));
        return false;
    }
    db.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    logPDV(QStringLiteral("Dados inválidos excluidos com sucesso."));

    // Without a header row there is no serial number to search by, so this step is skipped and the
    // manual entry opens with no reduction filled in.
    if (!serie.isEmpty()) {
        DataSetPtr manual;
        if (db.Consultar(QStringLiteral("SELECT LOJ_CODIGO FROM ARQMAGM WHERE LOJ_CODIGO = :L AND ARM_DATA = :D "
                                        "AND ARM_NUMSERIE = :S AND ARM_CRZ = :CRZ AND ARM_MANUAL = 'S'"),
                         manual, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"D", data}, {"S", serie}, {"CRZ", crz}})
            != TMDDatabase::rsOk)
            return false;
        // The operator's figures for this printer, day and CRZ already stand, so the rejected
        // capture needs no replacement and the answer is True without opening the entry again.
        if (!manual->Eof()) {
            logPDV(QStringLiteral("Os dados da Redução Z já foram lançados manualmente."));
            return true;
        }
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("A impressora fiscal retornou os dados da Redução Z incoerentes. Informe na "
                                                  "tela a seguir os dados corretos a partir da Redução Z impressa."));
    // The entry screen is reached through a hook, which keeps this unit independent of the form.
    // When the hook gives no answer the result is False, the same as an entry that did not
    // succeed.
    return chamarOuAvisar(Ganchos::instancia().lanctoDadosRZ, {true, QStringLiteral("A inclusão manual dos dados da Redução Z")},
                          serie, data, crz, true, true, false, 2)
        .value_or(false);
}

QStringList RelatorioAnaliticoCV0909(const QString &Registro)
{
    QString resto = Registro;
    // Each call removes one field from the front of resto, so the order of the calls is the order
    // of the record and a skipped field still has to be read. Once the record is used up it gives
    // empty texts, which dinheiro turns into 0,00.
    const auto campo = [&resto]() {
        const qsizetype v = resto.indexOf(QLatin1Char(','));
        const QString c = (v < 0 ? resto : resto.left(v)).trimmed();
        resto = v < 0 ? QString() : resto.mid(v + 1);
        return c;
    };
    // a money field: its digits with a comma before the last two (12345 gives 123,45), without
    // the record's leading zeros
    const auto dinheiro = [](QString c) {
        // "00000012345" becomes "12345" and then "123,45". A short value is filled up to three
        // digits so that one remains before the comma: "5" gives "005" and "0,05", and an empty
        // field gives "0,00".
        c.remove(QRegularExpression(QStringLiteral("^0+")));
        c = c.rightJustified(3, QLatin1Char('0'));
        return c.left(c.size() - 2) + QLatin1Char(',') + c.right(2);
    };
    QStringList linhas(9);
    QString totaisFixos[16];
    // All sixteen are read even though three are used, because the rates begin right after the
    // sixteenth.
    for (QString &f : totaisFixos)
        f = campo();
    // 27 blanks push the amount to column 28, the value column of the layout.
    linhas[4] = QString(27, QLatin1Char(' ')) + dinheiro(totaisFixos[10]); // cancellations
    linhas[5] = QString(27, QLatin1Char(' ')) + dinheiro(totaisFixos[8]);  // discounts
    // The sixteenth field tells how many rates follow. Each rate takes three fields in the loop,
    // so this number also fixes where the non-taxed totals start. A field without digits gives 0
    // and no rates.
    const int aliquotas = QString(totaisFixos[15]).remove(QRegularExpression(QStringLiteral("\\D"))).toInt();
    for (int i = 0; i < aliquotas; ++i) {
        (void)campo(); // the totaliser's name
        // the code: the rate's four digits (18,00 gives 1800, 7,00 gives 0700)
        const QString taxa = campo().remove(QRegularExpression(QStringLiteral("\\D"))).rightJustified(4, QLatin1Char('0'));
        const QString valor = dinheiro(campo());
        // The points fill the code up to column 27 and also serve as the separator:
        // LerRelatorioAnalitico takes "1800" as the text before the first one and the amount from
        // column 28.
        linhas << taxa.leftJustified(27, QLatin1Char('.')) + valor;
    }
    // the non-taxed: a name and two amounts, the second the value; F1 first (a first one by
    // another name is passed over), then I1 and N1
    const auto naoTributado = [&]() {
        // Read in its own statement because C++ does not fix the order in which the arguments of a
        // call are evaluated, and the name must leave the record before the amounts.
        const QString nome = campo();
        (void)campo();
        return std::make_pair(nome, dinheiro(campo()));
    };
    auto f1 = naoTributado();
    if (f1.first != QLatin1String("F1"))
        f1 = naoTributado();
    linhas[6] = QString(27, QLatin1Char(' ')) + f1.second;
    // I1 and N1 are taken by position, not by name, so these two statements must keep this order
    // and follow the search for F1.
    linhas[7] = QString(27, QLatin1Char(' ')) + naoTributado().second;
    linhas[8] = QString(27, QLatin1Char(' ')) + naoTributado().second;
    return linhas;
}

// Takes the first 60M line of the movement day and overwrites the COO range, CRZ, CRO, gross sale
// and GT. The other fields of Dados keep what the master report gave them. When no line matches,
// Dados is left as it was.
bool LerRegistro60M(const QStringList &Linhas, const QDate &Movimento, DadosReducaoZ &Dados)
{
    // cents with the decimal point before the last two digits
    const auto centavos = [](const QString &c) {
        // 12345 gives "123.45" and 5 gives "0.05". There is no comma in the result, so lerValor
        // takes the point as the decimal mark. A field that is no number counts as 0.
        const qint64 v = c.trimmed().toLongLong();
        return QStringLiteral("%1.%2").arg(v / 100).arg(v % 100, 2, 10, QLatin1Char('0'));
    };
    for (const QString &l : Linhas) {
        const QString t = l.trimmed();
        // The line is trimmed first so that the positions count from the "60M" mark; the eight
        // characters after it are the date, as yyyymmdd.
        if (!t.startsWith(QLatin1String("60M")) || QDate::fromString(t.mid(3, 8), QStringLiteral("yyyyMMdd")) != Movimento)
            continue;
        // Positions from 0, and the fields follow one another without gaps: 36 to 41, 42 to 47, 48
        // to 53, 54 to 56, then two amounts of sixteen digits from 57 and from 73. A change to one
        // width moves all those after it.
        Dados.COOIni = t.mid(36, 6).trimmed();
        Dados.COOFim = t.mid(42, 6).trimmed();
        Dados.CRZ = t.mid(48, 6).trimmed();
        Dados.CRO = t.mid(54, 3).trimmed();
        Dados.VendaBruta = centavos(t.mid(57, 16));
        Dados.GTFim = centavos(t.mid(73, 16));
        return true;
    }
    return false;
}

namespace {

// The analytic report of the MFD path, built from the printer's last-reduction record.
bool geraArqu60A(const QString &Arquivo)
{
    QString registro;
    if (!Untbematech::Bem1_DadosUltimaReducaoCV0909(registro))
        return false;
    QFile f(Arquivo);
    // Truncated on opening, so lines of a longer earlier report cannot remain behind the new ones
    // and be read as rates.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Latin1);
    for (const QString &l : RelatorioAnaliticoCV0909(registro))
        out << l << '\n';
    // Flushed before the error is asked for, since text still in the stream's buffer has not met
    // the disk yet and a failed write would go unseen.
    out.flush();
    return f.error() == QFileDevice::NoError;
}

// The month's SINTEGRA file of the detail memory into Arquivo, then the day's header from its 60M
// line. A day that already has a reduction captured from the printer is not stored again.
bool lerCabecalhoMFD(int Modelo, const QString &Arquivo, DadosReducaoZ &Dados)
{
    const QDate movimento = lerData(Dados.Data);
    // Arquivo is the same return file that holds the analytic report at this point. It is removed
    // so that a run producing no file is not followed by reading the old report as SINTEGRA lines.
    QFile::remove(Arquivo);
    bool porta = false;
    const bool gerou = Untbematech::Bem1_RelatorioSintegraMFD(Arquivo, movimento.month(), movimento.year(), porta);
    // Checked before the result of the call, because a port that did not open also means no file,
    // and the operator should be told the actual cause.
    if (!porta) {
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), QStringLiteral("Ocorreu um erro na abertura da porta serial"));
        return false;
    }
    if (!gerou) {
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), QStringLiteral("Erro ao executar a função!"));
        return false;
    }
    QStringList linhas;
    (void)carregarArquivo(Arquivo, linhas);
    if (!LerRegistro60M(linhas, movimento, Dados)) {
        logPDV(QStringLiteral("Dados Redução Z - registro 60M da data ") + movimento.toString(QStringLiteral("dd/MM/yyyy"))
               + QStringLiteral(" não encontrado no arquivo da MFD."));
        return false;
    }
    QString ecf;
    // When the printer does not tell its number, the one from the master report stays.
    if (Untecf::NumeroECF(Modelo, ecf))
        Dados.ECF = ecf.trimmed();
    DataSetPtr ds;
    // Searches by day and not by CRZ as GravarReducaoZ does. A day entered by hand does not count,
    // so its capture still goes ahead.
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 ARM_CONTROLE FROM ARQMAGM WHERE LOJ_CODIGO = :L AND ARM_DATA = :D "
                                             "AND ARM_NUMSERIE = :S AND COALESCE(ARM_MANUAL, 'N') = 'N'"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"D", movimento}, {"S", Dados.NumSerie}})
        != TMDDatabase::rsOk)
        return false;
    if (!ds->IsEmpty()) {
        logPDV(QStringLiteral("Dados Redução Z - a redução do ECF ") + Dados.NumSerie + QStringLiteral(" da data ")
               + movimento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" já foi importada."));
        return false;
    }
    return true;
}

} // namespace

// Runs the master report, the serial number, the analytic report and the data of the last
// reduction in that order, gathers them in one DadosReducaoZ and hands it to GravarReducaoZ. The
// reports share one return file, so each must be read before the next is asked for. True with
// Controle at 0 means the printer had no reduction to store.
bool ObterDadosDarumaBematech(int Modelo, bool Emitida, int &Controle)
{
    Controle = 0;
    const QString marca = Untecf::EcfMarca(Modelo);
    const QString arquivo = QDir(Untecf::PathRetorno(Modelo)).filePath(QStringLiteral("retorno.txt"));
    QStringList linhas;
    // 60 Mestre
    if (!Untecf::RelTipo60Mestre(Modelo)) {
        logPDV(QStringLiteral("0. Dados Redução Z - não foi possível obter os dados do relatório 60 Mestre"));
        return false;
    }
    // The printer's call can succeed without leaving a file, so its presence is tested separately
    // and gets its own message.
    if (!QFile::exists(arquivo)) {
        logPDV(QStringLiteral("1. Dados Redução Z - arquivo de retorno do 60 Mestre não encontrado: ") + arquivo);
        avisoOk(QStringLiteral("Arquivo retorno não encontrado:\r") + arquivo);
        return false;
    }
    (void)carregarArquivo(arquivo, linhas);
    logPDV(QStringLiteral("2. Dados Redução Z - dados do arquivo contendo o retorno do relatório 60 Mestre: \r\n")
           + linhas.join(QStringLiteral("\r\n")));
    DadosReducaoZ d;
    // A report that is too short, or a brand without a layout, ends here in the same way as an
    // empty file.
    if (linhas.isEmpty() || !LerRelatorioMestre(marca, linhas, d)) {
        logPDV(QStringLiteral("3. Dados Redução Z - arquivo retorno vazio (60 Mestre)."));
        avisoOk(QStringLiteral("Arquivo retorno vazio."));
        return false;
    }
    QString serie;
    // Needed before anything is stored: the serial number is part of the key by which an earlier
    // capture is found and replaced.
    if (!Untecf::NumeroSerie(Modelo, serie, false) || serie.trimmed().isEmpty()) {
        logPDV(QStringLiteral("4. Dados Redução Z - número de série vazio."));
        avisoOk(QStringLiteral("Número de série vazio na rotina de obtenção de dados de Redução Z."));
        return false;
    }
    d.NumSerie = serie.trimmed();
    // The master report has been read. With the file gone, the existence test after the analytic
    // report proves that a new one was written and that the master's lines are not read as
    // totalisers.
    QFile::remove(arquivo);

    // 60 Analítico: the printer's report, or, for a Bematech printer with a detail memory, the
    // report built from its last-reduction record (the MFD path), whose header comes from the
    // month's SINTEGRA file of that memory
    const bool mfd = marca == QLatin1String("B") && MDIdentity->dDadosECF.ECF_MODELO == 9;
    // Kept as a lambda because the MFD path runs it twice. It reports its own failures, so the
    // callers just return.
    const auto analitico = [&]() {
        if (!(mfd ? geraArqu60A(arquivo) : Untecf::RelTipo60Analitico(Modelo))) {
            logPDV(QStringLiteral("5. Dados Redução Z - não foi possível obter os dados do relatório 60 Analítico"));
            return false;
        }
        if (!QFile::exists(arquivo)) {
            logPDV(QStringLiteral("6. Dados Redução Z - arquivo de retorno do 60 Analítico não encontrado: ") + arquivo);
            avisoOk(QStringLiteral("Arquivo retorno não encontrado:\r") + arquivo);
            return false;
        }
        (void)carregarArquivo(arquivo, linhas);
        logPDV(QStringLiteral("2. Dados Redução Z - dados do arquivo contendo o retorno do relatório 60 Analítico: \r\n")
               + linhas.join(QStringLiteral("\r\n")));
        // Emptied on each run, so the second pass of the MFD path replaces the totalisers of the
        // first and does not add them again.
        d.Aliquotas.clear();
        if (linhas.isEmpty() || !LerRelatorioAnalitico(marca, linhas, d.Aliquotas)) {
            logPDV(QStringLiteral("7. Dados Redução Z - arquivo retorno vazio (60 Analítico)."));
            avisoOk(QStringLiteral("Arquivo retorno vazio."));
            return false;
        }
        return true;
    };
    if (!analitico())
        return false;
    // lerCabecalhoMFD writes the month's SINTEGRA data over the return file. The second run puts
    // the analytic report back into it and reads the totalisers anew.
    if (mfd && (!lerCabecalhoMFD(Modelo, arquivo, d) || !analitico()))
        return false;

    // when the reduction was printed
    QString dataZ, horaZ;
    (void)Untecf::DataHoraReducao(Modelo, dataZ, horaZ, false);
    if (dataZ.trimmed().isEmpty() || horaZ.trimmed().isEmpty())
        return true; // nothing to store
    const QDate dz = lerData(dataZ);
    // Brought to dd/mm/yyyy when it can be read. Otherwise the printer's own text is kept, so
    // GravarReducaoZ refuses it and the log shows what was received.
    d.DataReducao = dz.isValid() ? dz.toString(QStringLiteral("dd/MM/yyyy")) : dataZ;
    QString h = horaZ.trimmed();
    // "235959" becomes "23:59:59", the form GravarReducaoZ parses; a time that already has colons
    // passes unchanged.
    if (h.size() == 6 && !h.contains(QLatin1Char(':')))
        h = h.left(2) + QLatin1Char(':') + h.mid(2, 2) + QLatin1Char(':') + h.mid(4);
    d.HoraReducao = h;

    // the facade's view of the last reduction completes the header
    QString coo, at, opnf, crz, cro, movimento;
    // Left out on the MFD path, whose header was already completed from the 60M line. When the
    // call fails, the master report's values stay and AT and OPNF remain empty, which is stored as
    // 0.
    if (!mfd && Untecf::DadosUltimaReducaoZ(Modelo, coo, at, opnf, crz, cro, movimento)) {
        // For this brand the last COO comes from the reduction itself and replaces the one of the
        // master report, so it closes the stored range that corrigirCRZVendas matches sales
        // against.
        if (marca == QLatin1String("B"))
            d.COOFim = coo.trimmed();
        d.AT = at.trimmed();
        d.OPNF = opnf.trimmed();
        // Within this block mfd hides the outer one and means something else: the outer one is
        // brand "B" with model 9, this one is the printer's ECF_MFD flag for whichever brand is in
        // use.
        const bool mfd = MDIdentity->dDadosECF.ECF_MFD;
        if (marca == QLatin1String("D")) {
            // Three cases for brand "D": without a detail memory and with Emitida false, the
            // movement date held by MDIdentity is used; with a detail memory, the date and CRZ of
            // the reduction; otherwise the date of the master report stays.
            if (!mfd && !Emitida)
                d.Data = MDIdentity->dtDataMovimentoECF.date().toString(QStringLiteral("dd/MM/yyyy"));
            else if (mfd) {
                d.Data = movimento.trimmed();
                d.CRZ = crz.trimmed();
            }
        } else if (marca == QLatin1String("B") || marca == QLatin1String("S")) {
            // The reduction's movement date is taken if it can be read. If not, brand "S" keeps
            // the date of the master report, while brand "B" asks the printer once more below.
            if (lerData(movimento).isValid())
                d.Data = movimento.trimmed();
            else if (marca == QLatin1String("B")) {
                QString dm, hm;
                if (MDIdentity->dDadosECF.ECF_MFD)
                    (void)Untecf::DataMovimentoUltimaReducaoZ(Modelo, dm);
                else
                    (void)Untecf::DataHoraImpressora(Modelo, dm, hm, true);
                d.Data = dm.trimmed();
            }
        }
    }
    // Last check of the movement date after all the sources above, with a message for the
    // operator; GravarReducaoZ would refuse the date too, but would only log it.
    if (!lerData(d.Data).isValid()) {
        logPDV(QStringLiteral("4. Dados Redução Z - data inválida no retorno da Funcao DadosUltimaReducaoZ (ARM_DATA = ") + movimento
               + QStringLiteral(")"));
        avisoOk(QStringLiteral("Data inválida retornada na rotina para obter os dados para o Sintegra."));
        return false;
    }
    d.Data = lerData(d.Data).toString(QStringLiteral("dd/MM/yyyy"));
    // Without a detail memory the CRZ was not taken from the reduction above, so the printer's
    // counter is asked. If it does not answer, the CRZ of the master report is stored.
    if (marca == QLatin1String("D") && !MDIdentity->dDadosECF.ECF_MFD) {
        int atual = 0;
        if (Untecf::ObterCRZ(Modelo, atual, false))
            d.CRZ = QString::number(atual);
    }
    return GravarReducaoZ(d, Controle);
}

// Picks the reader by printer model; each one ends in GravarReducaoZ and hands back the row
// number. A stored reduction is then validated unless gb_SISTHMLG is set, so True means stored and
// coherent, typed by the operator, or nothing to store.
bool ObterDadosSintegra(int Modelo, bool Emitida)
{
    bool resultado = false;
    int controle = 0;
    switch (Modelo) {
    case 1: case 2: case 3: case 7: case 8:
        resultado = ObterDadosDarumaBematech(Modelo, Emitida, controle);
        break;
    case 6:
        resultado = ObterDadosDataregis(Modelo, controle);
        break;
    case 9:
        resultado = ObterDadosEpson(Modelo, controle);
        break;
    // A model without a reader leaves the result False and Controle at 0, so nothing is validated.
    default:
        logPDV(QStringLiteral("Dados Redução Z - não há leitura dos dados da Redução Z para o modelo de ECF ")
               + QString::number(Modelo));
        break;
    }
    // A reader that answers true with no control stored nothing: the printer gave no reduction
    // date or time, which is what a printer that never issued a reduction answers. Validating
    // that would find no header and open the manual entry of a reduction that does not exist, on
    // every sale screen opened, so the validation runs only for a reduction actually stored.
    if (resultado && controle > 0 && !MDConfigFiscal->gb_SISTHMLG)
        resultado = ValidarDadosReducaoZ(controle);
    // Runs whatever the reader answered, and after the validation, which has to find the row it is
    // checking.
    expurgarSemSerie();
    return resultado;
}

// The check made before fiscal work. False means that the printer or the database did not answer a
// question it needs; a capture that fails does not make it False.
bool VerificarObterDadosSintegra(int Modelo)
{
    bool aberto = false;
    if (!Untecf::DiaAbertoECF(Modelo, aberto))
        return false;
    // With the day open there is no closing reduction to fetch yet, so nothing is looked up.
    if (aberto)
        return true;
    DataSetPtr ds;
    // An aggregate without grouping gives one row even when no day matches, so the field is read
    // without testing for the end of the dataset.
    if (MDDatabase->Consultar(QStringLiteral("SELECT MAX(CAI_DATA) AS DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :L AND CAI_ABERTO = 'N'"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}})
        != TMDDatabase::rsOk)
        return false;
    // A store that never closed a day has no date: no stored row matches it, and the printer's
    // last reduction is captured.
    const QDate ultimo = ds->FieldByName(QStringLiteral("DATA")).asDate();
    // A printer that never issued a reduction has none to give: asking for it would store nothing
    // (the capture refuses a reduction without a date) and some makers' libraries answer that read
    // with an error box, at every check. The question is asked without any box; a printer that
    // does not tell goes on to the capture, whose reader says what went wrong, once.
    QString dataZ, horaZ;
    // Both parts are needed: the printer answered, and what it answered is no date. A printer that
    // failed to answer must not pass as one without reductions.
    if (Untecf::DataHoraReducaoSemAviso(Modelo, dataZ, horaZ) && !lerData(dataZ).isValid())
        return true;
    QString serie;
    if (!Untecf::NumeroSerie(Modelo, serie, false))
        return false;
    DataSetPtr linha;
    // Typed rows do not count as captured, so a day entered by hand is captured again. If that
    // capture is incoherent, ValidarDadosReducaoZ deletes it, finds the typed row and leaves the
    // operator alone.
    if (MDDatabase->Consultar(QStringLiteral("SELECT LOJ_CODIGO FROM ARQMAGM WHERE LOJ_CODIGO = :L AND ARM_DATA = :D "
                                             "AND ARM_NUMSERIE = :S AND ARM_MANUAL = 'N'"),
                              linha, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"D", ultimo}, {"S", serie.trimmed()}})
        != TMDDatabase::rsOk)
        return false;
    // The capture's answer is dropped on purpose: its readers log and report their own failures,
    // and the check goes on to True either way.
    if (linha->Eof())
        (void)ObterDadosSintegra(Modelo, true);
    return true;
}

namespace {

// A money field of the records: digits in cents, written back in its shortest form ("0,00" when
// empty); a field that is no number stays as read and makes the storing refuse it.
QString centavosRegistro(const QString &campo)
{
    const QString t = campo.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0,00");
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok || n < 0)
        return t;
    // "000000012345" gives "123,45" and "5" gives "0,05". The two digits after the comma are
    // filled with a zero, as 105 would otherwise read "1,5". The comma makes lerValor treat it as
    // the decimal mark.
    return QString::number(n / 100) + QLatin1Char(',') + QString::number(n % 100).rightJustified(2, QLatin1Char('0'));
}

QString inteiroRegistro(const QString &campo)
{
    const QString t = campo.trimmed();
    // Other text passes through unchanged, so it is lerInteiro in GravarReducaoZ that decides
    // whether it is a number.
    return t.isEmpty() ? QStringLiteral("0") : t;
}

} // namespace

// Reads a record of fixed columns, counted from 1. The gross sale, the serial number and the
// printer's number are not taken from it; ObterDadosEpson asks for them separately. On False the
// fields may be partly filled, so the caller must discard Dados.
bool LerRegistroEpson(const QString &Registro, DadosReducaoZ &Dados)
{
    // 1167 is the last column read: the movement date starts at 1160 and has eight digits. With
    // the length assured, none of the cuts below can run past the end.
    if (Registro.size() < 1167)
        return false;
    const auto campo = [&](int coluna, int tamanho) { return Registro.mid(coluna - 1, tamanho); };
    const QString movimento = campo(1160, 8), emissao = campo(1, 8), hora = campo(9, 6);
    Dados.Data = movimento.left(2) + QLatin1Char('/') + movimento.mid(2, 2) + QLatin1Char('/') + movimento.mid(4);
    Dados.DataReducao = emissao.left(2) + QLatin1Char('/') + emissao.mid(2, 2) + QLatin1Char('/') + emissao.mid(4);
    Dados.HoraReducao = hora.left(2) + QLatin1Char(':') + hora.mid(2, 2) + QLatin1Char(':') + hora.mid(4);
    // Checked here so that a shifted or damaged record is recognised by its dates and time before
    // its amounts are used.
    if (!lerData(Dados.Data).isValid() || !lerData(Dados.DataReducao).isValid()
        || !QTime::fromString(Dados.HoraReducao, QStringLiteral("HH:mm:ss")).isValid())
        return false;
    Dados.COOIni = inteiroRegistro(campo(15, 6));
    Dados.COOFim = inteiroRegistro(campo(21, 6));
    Dados.CRZ = inteiroRegistro(campo(27, 6));
    Dados.CRO = inteiroRegistro(campo(33, 6));
    Dados.GTFim = centavosRegistro(campo(87, 18));
    QStringList nomes;
    // Names of five characters from column 258; the condition keeps them before column 384, where
    // the amounts begin. That gives 25 names, the last one in columns 378 to 382.
    for (int c = 258; c + 5 <= 384; c += 5)
        nomes << campo(c, 5);
    // A name's index is also the index of its amount, seventeen digits each from column 384: index
    // 2 starts at 384 + 34 = 418. That is why blank names stay in the list.
    const auto valor = [&](int indice) { return centavosRegistro(campo(384 + 17 * indice, 17)); };
    Dados.Aliquotas.clear();
    for (const char *letra : {"I", "N", "F"}) {
        // Compared over the full five characters, letter and four blanks, so a longer name that
        // begins with the same letter is not taken for it. A missing letter gives 0,00, which
        // GravarReducaoZ then leaves out.
        const int i = int(nomes.indexOf(QLatin1String(letra) + QStringLiteral("    ")));
        Dados.Aliquotas.push_back({QLatin1String(letra), i >= 0 ? valor(i) : QStringLiteral("0,00")});
    }
    Dados.Aliquotas.push_back({QStringLiteral("DESC"), centavosRegistro(campo(156, 17))});
    Dados.Aliquotas.push_back({QStringLiteral("CANC"), centavosRegistro(campo(105, 17))});
    // The rates are the named entries before F. If F is missing the index is -1 and the loop adds
    // none.
    const int fim = int(nomes.indexOf(QStringLiteral("F    ")));
    for (int i = 0; i < fim; ++i)
        if (!nomes[i].trimmed().isEmpty())
            Dados.Aliquotas.push_back({nomes[i].mid(1, 4), valor(i)});
    return true;
}

bool ObterDadosEpson(int Modelo, int &Controle)
{
    Q_UNUSED(Modelo);
    Controle = 0;
    const QString funcao = QStringLiteral("ObterDadosEpson");
    MDLogs->GravarLogECFTXT(QStringLiteral("EPSON"), funcao, QStringLiteral("EPSON_Obter_Dados_Ultima_RZ( )"));
    QString registro, erro;
    const bool lido = Untepson::Eps_RegistroUltimaRZ(registro, erro);
    // A failure with no error text leaves this line out, so no return code is logged for a library
    // that was never reached.
    if (lido || !erro.isEmpty()) // the library answered (a missing one is told where it is loaded)
        MDLogs->GravarLogECFTXT(QStringLiteral("EPSON"), funcao, QStringLiteral("Retorno = ") + QString::number(Untepson::iRetornoEpson));
    if (!lido) {
        logPDV(QStringLiteral("0. Dados Redução Z - não foi possível obter os dados da função: EPSON_Obter_Dados_Ultima_RZ"));
        MDLogs->GravarLogECFTXT(QStringLiteral("EPSON"), funcao,
                                QStringLiteral("Dados Redução Z - não foi possível obter os dados da função: EPSON_Obter_Dados_Ultima_RZ"));
        // An empty text means there is nothing more to tell the operator, so no box appears; the
        // log lines above are written in either case.
        if (!erro.isEmpty())
            Untfuncoes::Mensagem(kAtencao, erro);
        return false;
    }
    MDLogs->GravarLogECFTXT(QStringLiteral("EPSON"), funcao, QStringLiteral("szLastRZData = ") + registro);
    DadosReducaoZ d;
    if (!LerRegistroEpson(registro, d)) {
        logPDV(QStringLiteral("Dados Redução Z - registro ilegível da função: EPSON_Obter_Dados_Ultima_RZ"));
        return false;
    }
    // The local loja is the text the printer gives and hides the function loja() within this
    // method. The store used for storing comes from GravarReducaoZ, not from here.
    QString serie, ecf, loja, bruta, brutaAtual;
    // The three calls stop at the first failure. Without one of these values the reduction would
    // lack its key or the amount it is validated against, so nothing is stored.
    if (!Untepson::Eps_NumSerie(serie) || !Untepson::Eps_NumECFLoja(ecf, loja)
        || !Untepson::Eps_ObterVendaBrutaDiariaUltimaRZ(bruta, &brutaAtual)) {
        logPDV(QStringLiteral("Dados Redução Z - não foi possível obter o número de série, o número ou a venda bruta do ECF"));
        return false;
    }
    d.NumSerie = serie.trimmed();
    d.ECF = inteiroRegistro(ecf);
    d.VendaBruta = centavosRegistro(bruta);
    MDLogs->GravarLogECFTXT(QStringLiteral("EPSON"), funcao,
                            QStringLiteral(" szVBatual = ") + brutaAtual + QStringLiteral(" | szVBanterior = ") + bruta
                                + QStringLiteral(" | sARM_VENDABRUTA = ") + d.VendaBruta);
    MDLogs->GravarLogECFTXT(QStringLiteral("EPSON"), funcao,
                            QStringLiteral(" sARM_DATA = ") + d.Data + QStringLiteral(" | sARM_COOINI = ") + d.COOIni
                                + QStringLiteral(" | sARM_COOFIM = ") + d.COOFim + QStringLiteral(" | sARM_CRZ = ") + d.CRZ
                                + QStringLiteral(" | sARM_CRO = ") + d.CRO + QStringLiteral(" | sARM_GTFIM = ") + d.GTFim);
    // surcharges and non-fiscal total of the same reduction; 0 when the printer does not tell
    QString coo, at, opnf, crz, cro, movimento;
    // Passed on as received. When the call fails both stay empty and are stored as 0, but a text
    // that is no amount makes GravarReducaoZ refuse the whole reduction.
    if (Untepson::Eps_DadosUltimaReducaoZ(coo, at, opnf, crz, cro, movimento)) {
        d.AT = at;
        d.OPNF = opnf;
    }
    // The one writer of captured reductions (see ObterDadosDataregis): its "N" in the broken-printer
    // flag is what an empty one reads as anyway.
    const bool gravado = GravarReducaoZ(d, Controle);
    if (gravado)
        MDLogs->GravarLogECFTXT(QStringLiteral("EPSON"), funcao, QStringLiteral("ARM_CONTROLE = ") + QString::number(Controle));
    MDLogs->GravarLogECFTXT(QStringLiteral("EPSON"), funcao, QStringLiteral("Result = ") + (gravado ? QStringLiteral("True") : QStringLiteral("False")));
    return gravado;
}

// Fills the GT and the totalisers; dates, counters, serial number and gross sale come from
// separate questions in ObterDadosDataregis.
bool LerRegistroDataregis(const QString &Registro, DadosReducaoZ &Dados)
{
    // 436 is the last column read: the N total starts at 423 and has fourteen digits.
    if (Registro.size() < 436)
        return false;
    const auto campo = [&](int coluna, int tamanho) { return Registro.mid(coluna - 1, tamanho); };
    Dados.GTFim = centavosRegistro(campo(3, 18));
    Dados.Aliquotas = {{QStringLiteral("I"), centavosRegistro(campo(409, 14))},
                       {QStringLiteral("N"), centavosRegistro(campo(423, 14))},
                       {QStringLiteral("F"), centavosRegistro(campo(395, 14))},
                       {QStringLiteral("DESC"), centavosRegistro(campo(35, 14))},
                       {QStringLiteral("CANC"), centavosRegistro(campo(49, 14))}};
    // Sixteen codes of four characters fill columns 91 to 154 and their amounts of fourteen digits
    // follow from 155 to 378. For k = 2 the code is at column 95 and the amount at 141 + 28 = 169.
    // Rates with no amount are passed on too and dropped when stored.
    for (int k = 1; k <= 16; ++k)
        Dados.Aliquotas.push_back({campo(91 + 4 * (k - 1), 4), centavosRegistro(campo(141 + 14 * k, 14))});
    return true;
}

// Gathers the reduction from the record and from single questions to the printer, then stores it.
// The channel is read once and used for all of them.
bool ObterDadosDataregis(int Modelo, int &Controle)
{
    Q_UNUSED(Modelo);
    Controle = 0;
    const int canal = Untdataregis::CanalSerial;
    QString registro;
    if (!Untdataregis::Dre_LeUltimaRZ(canal, registro) || registro.trimmed().isEmpty()) {
        logPDV(QStringLiteral("0. Dados Redução Z - não foi possível obter os dados da função: Dre_LeUltimaRZ"));
        return false;
    }
    DadosReducaoZ d;
    QString data, hora, serie, bruta;
    // The raw record goes into the log, since a record that is too short can only be judged by its
    // content.
    if (!LerRegistroDataregis(registro, d)) {
        logPDV(QStringLiteral("Dados Redução Z - dados ilegíveis da função: Dre_LeUltimaRZ: ") + registro);
        return false;
    }
    if (!Untdataregis::Dre_DataHoraReducao(canal, data, hora) || !Untdataregis::Dre_NumSerie(canal, serie)
        || !Untdataregis::Dre_VendaBruta(canal, bruta)) {
        logPDV(QStringLiteral("Dados Redução Z - não foi possível obter a data, o número de série ou a venda bruta do ECF"));
        return false;
    }
    d.NumSerie = serie.trimmed();
    // The counters are asked one by one by register name. An empty answer becomes "0", and other
    // text is left for GravarReducaoZ to accept or refuse.
    d.ECF = inteiroRegistro(Untdataregis::Dre_LeInteiro(canal, QStringLiteral("ECF")));
    d.COOIni = inteiroRegistro(Untdataregis::Dre_LeInteiro(canal, QStringLiteral("COOInicioDia")));
    d.COOFim = inteiroRegistro(Untdataregis::Dre_LeInteiro(canal, QStringLiteral("COO")));
    d.CRZ = inteiroRegistro(Untdataregis::Dre_LeInteiro(canal, QStringLiteral("CRZ")));
    d.CRO = inteiroRegistro(Untdataregis::Dre_LeInteiro(canal, QStringLiteral("CRO")));
    // the register answers "1.234,56" or, from older firmware, the cents alone
    d.VendaBruta = bruta.contains(QLatin1Char(',')) ? bruta.trimmed() : centavosRegistro(bruta.isEmpty() ? QStringLiteral("000") : bruta);
    // the reduction's printing date is also its movement date (a reduction after midnight carries it)
    d.Data = data.trimmed();
    d.DataReducao = data.trimmed();
    // Must read as HH:mm:ss: unlike the reader for the Daruma and Bematech brands, this one does
    // not insert colons, and GravarReducaoZ refuses other forms.
    d.HoraReducao = hora.trimmed();
    // Stored through the one writer of captured reductions, as every reader: the row number
    // reserved through the counters with a retry (two terminals capturing at once no longer take
    // the same number), the reduction's date and time, the broken-printer flag "N" and the sales'
    // reduction counter corrected; a reduction whose date or time cannot be read is refused, never
    // stored without them.
    return GravarReducaoZ(d, Controle);
}

} // namespace Untsintegra
