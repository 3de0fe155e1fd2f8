// The manual Z-reduction entry: checks and the all-or-nothing save.
#include "fiscal/taxfiles/LanctoDadosRZ.h"

#include "core/ParteAtual.h"
#include "core/Untfuncoes_number.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"

#include <optional>

namespace LanctoDadosRZ {

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");
// A row not marked broken (empty or 'N').
const QString kNaoQuebrado = QStringLiteral("COALESCE(ARM_ECFQUEBRADO, 'N') IN ('N', '')");

Currency dois(Currency v)
{
    // Amounts are compared and stored in cents, so both sides of a test and the saved figures go
    // through this same rounding.
    return Untfuncoes::Arredondar(v, 2);
}

// The mask begins with a space, which parts the symbol from the number. GT messages pass a wider
// mask because that total keeps growing.
QString valor(const QString &Simbolo, Currency v, const char *mascara = " ###,###,##0.00")
{
    return Simbolo + v.format(QLatin1String(mascara));
}

Falha falha(const QString &texto, Campo c)
{
    return {texto, c};
}

// The highest (Maior) or lowest CRZ beyond C of one origin, on the side of the date the
// comparison gives; the typed ones only where no captured row of that side holds their CRZ.
std::optional<qint64> extremo(int Loja, const QString &Serie, const QDate &Data, int C, bool Anterior, bool Manual, bool &ok)
{
    // The date side includes the day itself while the CRZ comparison is strict, so two reductions
    // of one day can still be neighbours.
    const QString lado = Anterior ? QStringLiteral("<=") : QStringLiteral(">=");
    QString sql = QStringLiteral("SELECT %1(M.ARM_CRZ) AS CRZ FROM ARQMAGM M WHERE M.LOJ_CODIGO = :L AND M.ARM_NUMSERIE = :S "
                                 "AND M.ARM_CRZ %2 :C AND M.ARM_DATA %3 :D AND COALESCE(M.ARM_MANUAL, 'N') = :M "
                                 "AND COALESCE(M.ARM_ECFQUEBRADO, 'N') IN ('N', '')")
                      .arg(Anterior ? QStringLiteral("MAX") : QStringLiteral("MIN"), Anterior ? QStringLiteral("<") : QStringLiteral(">"),
                           lado);
    // A captured row hides the typed one with the same CRZ, so the two origins never offer the
    // same reduction on this side of the date.
    if (Manual)
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ARQMAGM A WHERE A.LOJ_CODIGO = M.LOJ_CODIGO "
                              "AND A.ARM_NUMSERIE = M.ARM_NUMSERIE AND A.ARM_CRZ = M.ARM_CRZ AND COALESCE(A.ARM_MANUAL, 'N') = 'N' "
                              "AND A.ARM_DATA %1 :D AND COALESCE(A.ARM_ECFQUEBRADO, 'N') IN ('N', ''))")
                   .arg(lado);
    DataSetPtr ds;
    ok = MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar,
                               {{"L", Loja}, {"S", Serie}, {"C", C}, {"D", Data},
                                {"M", Manual ? QStringLiteral("S") : QStringLiteral("N")}})
      == TMDDatabase::rsOk;
    // MAX and MIN without GROUP BY return a row even when nothing matched, with a null in it; the
    // null test is what tells that there is no neighbour. The caller must look at ok first, since
    // a failed query also gives an empty result.
    if (!ok || ds->Eof() || ds->FieldByName(QStringLiteral("CRZ")).isNull())
        return std::nullopt;
    return ds->FieldByName(QStringLiteral("CRZ")).asInteger();
}

// Reads the row whose CRZ extremo found, so Manual must be the origin it was found under. False
// covers both a failed query and a row that is no longer there, and vizinho treats the two alike.
bool lerReducao(int Loja, const QString &Serie, qint64 CRZ, bool Manual, ReducaoZ &R)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 ARM_DATA, ARM_DATAREDUCAOZ, ARM_COOINI, ARM_COOFIM, ARM_CRO, ARM_CRZ, "
                                             "ARM_GTFIM FROM ARQMAGM WHERE LOJ_CODIGO = :L AND ARM_NUMSERIE = :S AND ARM_CRZ = :C "
                                             "AND COALESCE(ARM_MANUAL, 'N') = :M AND ")
                                  + kNaoQuebrado,
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"L", Loja}, {"S", Serie}, {"C", CRZ}, {"M", Manual ? QStringLiteral("S") : QStringLiteral("N")}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return false;
    R.DataMovimento = ds->FieldByName(QStringLiteral("ARM_DATA")).asDate();
    R.DataEmissao = ds->FieldByName(QStringLiteral("ARM_DATAREDUCAOZ")).asDate();
    R.COOInicial = ds->FieldByName(QStringLiteral("ARM_COOINI")).asInteger();
    R.COOFinal = ds->FieldByName(QStringLiteral("ARM_COOFIM")).asInteger();
    R.Cro = ds->FieldByName(QStringLiteral("ARM_CRO")).asInteger();
    R.Crz = ds->FieldByName(QStringLiteral("ARM_CRZ")).asInteger();
    R.GT = ds->FieldByName(QStringLiteral("ARM_GTFIM")).asCurrency();
    return true;
}

// The neighbour on one side: the typed one wins when it is nearer (or the only one).
bool vizinho(int Loja, const QString &Serie, const QDate &Data, int C, bool Anterior, bool &Achou, ReducaoZ &R)
{
    Achou = false;
    bool ok1 = false, ok2 = false;
    const auto autom = extremo(Loja, Serie, Data, C, Anterior, false, ok1);
    const auto manual = extremo(Loja, Serie, Data, C, Anterior, true, ok2);
    if (!ok1 || !ok2)
        return false;
    // Nearer means the higher CRZ on the earlier side and the lower one on the later side. For CRZ
    // 105, captured 100 and typed 102 give 102; captured 110 and typed 107 give 107. On a tie the
    // captured row is taken.
    bool usarManual = manual && (!autom || (Anterior ? *manual > *autom : *manual < *autom));
    if (!autom && !manual)
        return true;
    R = {};
    if (!lerReducao(Loja, Serie, usarManual ? *manual : *autom, usarManual, R))
        return false;
    // A later neighbour is handed back without its movement date; the emission date, which Validar
    // compares, stays.
    if (!Anterior)
        R.DataMovimento = QDate();
    Achou = true;
    return true;
}

qint64 centesimos(Currency v)
{
    // Rounding comes before the truncation, so the cut has no fraction left to lose: 18.00 becomes
    // 1800 and 7.5 becomes 750.
    return (dois(v) * qint64(100)).truncated();
}

} // namespace

// Checks the form of the key alone, without the database. The first field that fails gives both
// the message and the control, so the order of the tests is the order in which the user is led
// through them.
Falha ValidarChave(const Chave &K)
{
    if (K.ECF <= 0)
        return falha(QStringLiteral("Número do ECF Inválido."), Campo::ECF);
    if (K.NumSerie.trimmed().isEmpty())
        return falha(QStringLiteral("Número de série / fabricação Inválido."), Campo::NumSerie);
    if (!K.Data.isValid())
        return falha(QStringLiteral("Data de Movimento inválida."), Campo::Data);
    if (K.CRZ <= 0)
        return falha(QStringLiteral("CRZ Inválido."), Campo::CRZ);
    return {};
}

Falha ValidarNumSerie(const QString &NumSerie)
{
    // Only the trimmed length is tested, not whether the characters are digits. An empty serial
    // passes here and is refused by ValidarChave.
    const int n = int(NumSerie.trimmed().size());
    if (n == 0 || n == 15 || n == 19 || n == 20)
        return {};
    return falha(QStringLiteral("Número de série Inválido. Deve possuir 15, 19 ou 20 dígitos."), Campo::NumSerie);
}

// The return value and Erro tell different things: false means a query failed, while true with
// Erro filled means the key was refused. Linha is filled only when a row of the same date exists,
// and true with both empty means a new reduction.
bool ConfirmarChave(int Loja, const Chave &K, Falha &Erro, Existente &Linha)
{
    Erro = ValidarChave(K);
    Linha = {};
    if (!Erro.ok())
        return true;
    const QString serie = K.NumSerie.trimmed();
    const SqlParams p{{"L", Loja}, {"D", K.Data}, {"S", serie}};
    DataSetPtr antes, depois;
    // One query takes the last row before the date and the other the first row after it. Typed,
    // captured and broken rows all count, because a broken printer's reduction uses up a CRZ as
    // well.
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 (ARM_CRZ) FROM ARQMAGM WHERE LOJ_CODIGO = :L AND ARM_DATA < :D "
                                             "AND ARM_NUMSERIE = :S ORDER BY ARM_DATA DESC, ARM_CRZ DESC"),
                              antes, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk
        || MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 (ARM_CRZ) FROM ARQMAGM WHERE LOJ_CODIGO = :L AND ARM_DATA > :D "
                                                "AND ARM_NUMSERIE = :S ORDER BY ARM_DATA, ARM_CRZ"),
                                 depois, TMDDatabase::ibtAuxiliar, p)
               != TMDDatabase::rsOk)
        return false;
    // CRZ must grow with the date. With 100 on an earlier day and 102 on a later one, only 101
    // passes. Rows of the same date are left out here and looked at by the next query.
    if ((!antes->Eof() && K.CRZ <= antes->FieldByName(QStringLiteral("ARM_CRZ")).asInteger())
        || (!depois->Eof() && K.CRZ >= depois->FieldByName(QStringLiteral("ARM_CRZ")).asInteger())) {
        Erro = falha(QStringLiteral("CRZ Inválido para esta data e ECF. Verifique."), Campo::CRZ);
        return true;
    }
    DataSetPtr ds;
    // When a typed and a captured row share date and CRZ, the descending order puts 'S' before
    // 'N', so the typed one is met first and taken.
    if (MDDatabase->Consultar(QStringLiteral("SELECT ARM_DATA, COALESCE(ARM_MANUAL, 'N') AS ARM_MANUAL, "
                                             "COALESCE(ARM_EXPORTADO, 'N') AS ARM_EXPORTADO, "
                                             "COALESCE(ARM_ECFQUEBRADO, 'N') AS ARM_ECFQUEBRADO FROM ARQMAGM "
                                             "WHERE LOJ_CODIGO = :L AND ARM_NUMSERIE = :S AND ARM_CRZ = :C "
                                             "ORDER BY ARM_DATA, COALESCE(ARM_MANUAL, 'N') DESC"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", Loja}, {"S", serie}, {"C", K.CRZ}})
        != TMDDatabase::rsOk)
        return false;
    // A row of the same date is the one taken; otherwise the first of another date refuses.
    std::optional<QDate> outra;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QDate d = ds->FieldByName(QStringLiteral("ARM_DATA")).asDate();
        if (d != K.Data) {
            if (!outra)
                outra = d;
            continue;
        }
        Linha.Achou = true;
        Linha.Data = d;
        Linha.Manual = ds->FieldByName(QStringLiteral("ARM_MANUAL")).asString().trimmed() == QLatin1String("S");
        Linha.Quebrado = ds->FieldByName(QStringLiteral("ARM_ECFQUEBRADO")).asString().trimmed() == QLatin1String("S");
        // A broken row never counts as exported, whatever its flag says, so Exportado and Quebrado
        // are not both true.
        Linha.Exportado = ds->FieldByName(QStringLiteral("ARM_EXPORTADO")).asString().trimmed() == QLatin1String("S") && !Linha.Quebrado;
        return true;
    }
    if (outra)
        Erro = falha(QStringLiteral("CRZ já registrado para este ECF em outra data (") + outra->toString(kData) + QStringLiteral(")."),
                     Campo::CRZ);
    return true;
}

// A printer that is not registered is no failure: the result is true with an empty serial. False
// is kept for a query that did not run.
bool SerieDoECF(int Loja, int ECF, QString &NumSerie)
{
    NumSerie.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT ECF_NUMSERIE FROM CADECF WHERE LOJ_CODIGO = :L AND ECF_ECF = :E"), ds,
                              TMDDatabase::ibtAuxiliar, {{"L", Loja}, {"E", ECF}})
        != TMDDatabase::rsOk)
        return false;
    if (!ds->Eof())
        NumSerie = ds->FieldByName(QStringLiteral("ECF_NUMSERIE")).asString().trimmed();
    return true;
}

// The reverse lookup of SerieDoECF, with 0 for a serial that is not registered. ValidarChave
// refuses 0, so an unknown printer cannot pass as a valid key.
bool ECFDaSerie(int Loja, const QString &NumSerie, int &ECF)
{
    ECF = 0;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT ECF_ECF FROM CADECF WHERE LOJ_CODIGO = :L AND ECF_NUMSERIE = :S"), ds,
                              TMDDatabase::ibtAuxiliar, {{"L", Loja}, {"S", NumSerie.trimmed()}})
        != TMDDatabase::rsOk)
        return false;
    if (!ds->Eof())
        ECF = int(ds->FieldByName(QStringLiteral("ECF_ECF")).asInteger());
    return true;
}

bool PossuiVendas(int Loja, const QString &NumSerie, const QDate &Data, bool &Existe)
{
    Existe = false;
    DataSetPtr ds;
    // The printer's date decides and the cash date stands in when it is null, so a sale made after
    // midnight in an open cash day counts on the day the printer gave it. FIRST 1 is enough, as
    // only existence is asked.
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 (VEN_CONTROLE) FROM VENDA WHERE LOJ_CODIGO = :L "
                                             "AND COALESCE(VEN_DATAECF, CAI_DATA) = :D AND VEN_NUMSERIE = :S"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", Loja}, {"D", Data}, {"S", NumSerie.trimmed()}})
        != TMDDatabase::rsOk)
        return false;
    Existe = !ds->Eof();
    return true;
}

// The brackets keep codes apart when they are joined in one text. 18 gives <1800> and 7 gives
// <0700>; without brackets, 1200 and 1800 side by side would also seem to contain 0018.
QString CodigoAliquota(Currency Valor)
{
    return QLatin1Char('<') + QString::number(centesimos(Valor)).rightJustified(4, QLatin1Char('0')) + QLatin1Char('>');
}

// Gathers all that Validar and ValidarAliquota compare against, so it must run for the same key
// before them. On false V may be partly filled and is not to be used; a missing neighbour is no
// failure and just leaves its flag false.
bool CarregarVizinhos(int Loja, const QString &NumSerie, const QDate &Data, int CRZ, Vizinhos &V)
{
    V = {};
    const QString serie = NumSerie.trimmed();
    if (!vizinho(Loja, serie, Data, CRZ, true, V.bRedZAnterior, V.RedZAnt)
        || !vizinho(Loja, serie, Data, CRZ, false, V.bRedZPosterior, V.RedZPost))
        return false;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT DISTINCT VI.VIT_ALIQUOTA FROM VENDAITEM VI INNER JOIN VENDA V ON "
                                             "V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA AND V.VEN_CONTROLE = VI.VEN_CONTROLE "
                                             "WHERE V.LOJ_CODIGO = :L AND V.VEN_NUMSERIE = :S AND V.CAI_DATA = :D AND "
                                             "V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N' AND VI.VIT_SUBTOTAL > 0"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", Loja}, {"S", serie}, {"D", Data}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString a = ds->FieldByName(QStringLiteral("VIT_ALIQUOTA")).asString().trimmed();
        bool numero = false;
        const Currency v = Currency::fromString(QString(a).replace(QLatin1Char(','), QLatin1Char('.')), &numero);
        // A rate above zero is kept by its digits as stored: "18,00" gives <1800> and "7,00" gives
        // <0700>, the form CodigoAliquota builds. A zero rate adds no code and falls through to
        // the letter tests, where it matches none.
        if (numero && v > Currency()) {
            QString digitos = a;
            digitos.remove(QLatin1Char('.')).remove(QLatin1Char(','));
            const QString codigo = QLatin1Char('<') + digitos.rightJustified(4, QLatin1Char('0')) + QLatin1Char('>');
            if (codigo != QLatin1String("<0000>") && !V.sAliqVenda.contains(codigo))
                V.sAliqVenda += codigo;
            continue;
        }
        if (a.size() > 1 && a.at(1) == QLatin1Char('S'))
            continue; // service codes such as "IS"
        // Each flag says that the day had at least one sale of that kind. Validar allows an I1, N1
        // or F1 value above zero only when its flag is set.
        if (a.startsWith(QLatin1Char('I')))
            V.bIsenta = true;
        else if (a.startsWith(QLatin1Char('N')))
            V.bNTrib = true;
        else if (a.startsWith(QLatin1Char('F')))
            V.bSubTrib = true;
    }
    return true;
}

// Returns true with Controle at 0 when there is no such row, so the caller must look at Controle
// to know whether anything was loaded. Manual chooses between the typed and the captured row,
// which can both exist for one key.
bool Carregar(int Loja, const Chave &K, bool Manual, Dados &D, qint64 &Controle)
{
    D = {};
    Controle = 0;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT ARM_CONTROLE, ARM_COOINI, ARM_COOFIM, ARM_CRZ, ARM_CRO, ARM_VENDABRUTA, ARM_GTFIM, "
                                             "ARM_DATAREDUCAOZ, ARM_HORAREDUCAOZ, ARM_AT, ARM_OPNF, ARM_ECFQUEBRADO FROM ARQMAGM "
                                             "WHERE LOJ_CODIGO = :L AND ARM_DATA = :D AND ARM_NUMSERIE = :S AND ARM_CRZ = :C "
                                             "AND COALESCE(ARM_MANUAL, 'N') = :M"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"L", Loja}, {"D", K.Data}, {"S", K.NumSerie.trimmed()}, {"C", K.CRZ},
                               {"M", Manual ? QStringLiteral("S") : QStringLiteral("N")}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->Eof())
        return true;
    Controle = ds->FieldByName(QStringLiteral("ARM_CONTROLE")).asInteger();
    // A broken printer has no figures to show: D keeps its defaults and the totals are not read.
    // Controle is already set, which an alteration needs to find the row.
    if (ds->FieldByName(QStringLiteral("ARM_ECFQUEBRADO")).asString().trimmed() == QLatin1String("S")) {
        D.Quebrado = true;
        return true;
    }
    D.COOIni = ds->FieldByName(QStringLiteral("ARM_COOINI")).asInteger();
    D.COOFim = ds->FieldByName(QStringLiteral("ARM_COOFIM")).asInteger();
    D.CRO = ds->FieldByName(QStringLiteral("ARM_CRO")).asInteger();
    D.VendaBruta = ds->FieldByName(QStringLiteral("ARM_VENDABRUTA")).asCurrency();
    D.GT = ds->FieldByName(QStringLiteral("ARM_GTFIM")).asCurrency();
    D.DataReducao = ds->FieldByName(QStringLiteral("ARM_DATAREDUCAOZ")).asDate();
    D.HoraReducao = ds->FieldByName(QStringLiteral("ARM_HORAREDUCAOZ")).asTime();
    D.AT = ds->FieldByName(QStringLiteral("ARM_AT")).asCurrency();
    D.OPNF = ds->FieldByName(QStringLiteral("ARM_OPNF")).asCurrency();
    DataSetPtr t;
    if (MDDatabase->Consultar(QStringLiteral("SELECT ARA_ALIQUOTA, ARA_VALOR FROM ARQMAGA WHERE LOJ_CODIGO = :L AND ARM_CONTROLE = :C"),
                              t, TMDDatabase::ibtAuxiliar, {{"L", Loja}, {"C", Controle}})
        != TMDDatabase::rsOk)
        return false;
    for (t->First(); !t->Eof(); t->Next()) {
        const QString a = t->FieldByName(QStringLiteral("ARA_ALIQUOTA")).asString().trimmed();
        const Currency v = t->FieldByName(QStringLiteral("ARA_VALOR")).asCurrency();
        if (a == QLatin1String("DESC"))
            D.Desc = v;
        else if (a == QLatin1String("CANC"))
            D.Canc = v;
        else if (a == QLatin1String("F"))
            D.F1 = v;
        else if (a == QLatin1String("I"))
            D.I1 = v;
        else if (a == QLatin1String("N"))
            D.N1 = v;
        else {
            bool ok = false;
            // Rate codes are hundredths of a percent: "0700" reads as 700 and becomes 7.00, the
            // reverse of what Gravar writes. A code that is neither one of the fixed names nor a
            // number is passed over.
            const qint64 codigo = a.toLongLong(&ok);
            if (ok)
                D.Aliquotas.push_back({Currency::fromRaw(codigo * (Currency::Scale / 100)), v});
        }
    }
    return true;
}

// An empty text means accepted. Indice then tells how: 0 or more is the line that already holds
// this rate, -1 a rate not yet in the list.
QString ValidarAliquota(Currency Valor, const std::vector<Aliquota> &Lista, const Vizinhos &V, const QDate &Data, int &Indice)
{
    Indice = -1;
    if (Valor >= Currency(100))
        return QStringLiteral("Alíquota Inválida.");
    // The list is searched before the day's sales, so a rate already entered stays editable even
    // if no sale of the day carries it. Comparing in cents makes 18 and 18.00 the same line.
    for (int i = 0; i < int(Lista.size()); ++i)
        if (dois(Lista[size_t(i)].Valor) == dois(Valor)) {
            Indice = i;
            return {};
        }
    // CarregarVizinhos never stores <0000>, so a zero rate is refused here unless the list already
    // holds it.
    if (V.sAliqVenda.contains(CodigoAliquota(Valor)))
        return {};
    return QStringLiteral("Alíquota Inválida. Não está contida nas vendas do dia ") + Data.toString(kData)
         + QStringLiteral("\rdeste ECF.");
}

// Stops at the first rule broken and returns its message with the control to focus; an empty Falha
// means the entry can be saved. V must come from CarregarVizinhos for this key. A neighbour's
// figures are compared only under its flag, since without it they are defaults.
Falha Validar(const Contexto &C, const Chave &K, const Dados &D, const Vizinhos &V, const QString &S)
{
    // These two come first because no change to the fields could cure them, so there is no control
    // to focus.
    if (!C.Inclusao && !C.Manual)
        return falha(QStringLiteral("Não é permitido alterar dados de Redução Z capturados automaticamente."), Campo::Nenhum);
    if (C.Exportado)
        return falha(QStringLiteral("Não é permitido alterar dados de Redução Z que já foram exportados."), Campo::Nenhum);
    if (K.ECF <= 0)
        return falha(QStringLiteral("Digite o número do ECF."), Campo::ECF);
    if (K.NumSerie.trimmed().isEmpty())
        return falha(QStringLiteral("Digite o número de série / fabricação do ECF."), Campo::NumSerie);
    if (!K.Data.isValid())
        return falha(QStringLiteral("Data de movimento inválida."), Campo::Data);
    // A broken printer gives no reduction to check, so only the lock, printer, serial and movement
    // date tests above apply to it.
    if (D.Quebrado)
        return {};
    const bool ant = V.bRedZAnterior, post = V.bRedZPosterior;
    const ReducaoZ &a = V.RedZAnt, &p = V.RedZPost;

    if (!D.DataReducao.isValid())
        return falha(QStringLiteral("Data da Redução inválida."), Campo::DataReducao);
    if (D.DataReducao < K.Data)
        return falha(QStringLiteral("Data da Redução deve ser maior ou igual a data do movimento."), Campo::DataReducao);
    // Equal dates pass on both sides, as two reductions can be issued on one day. A neighbour
    // stored without an emission date sets no limit.
    if (ant && a.DataEmissao.isValid() && D.DataReducao < a.DataEmissao)
        return falha(QStringLiteral("Data desta Redução Z deve ser maior ou igual a data \rda Redução Z anterior (")
                         + a.DataEmissao.toString(kData) + QStringLiteral(")."),
                     Campo::DataReducao);
    if (post && p.DataEmissao.isValid() && D.DataReducao > p.DataEmissao)
        return falha(QStringLiteral("Data desta Redução Z deve ser menor ou igual a data \rda Redução Z posterior (")
                         + p.DataEmissao.toString(kData) + QStringLiteral(")."),
                     Campo::DataReducao);
    if (!D.HoraReducao.isValid())
        return falha(QStringLiteral("Hora da Redução inválida."), Campo::HoraReducao);

    // COO ranges must not overlap: if the earlier reduction ended at 500 and the later one begins
    // at 620, this one must lie within 501 to 619. Gaps are allowed, so the start need not be 501.
    if (ant && D.COOIni <= a.COOFinal)
        return falha(QStringLiteral("COO Inicial desta data deve ser maior que o COO Final \rda Redução Z anterior (")
                         + QString::number(a.COOFinal) + QStringLiteral(")."),
                     Campo::COOIni);
    if (D.COOIni <= 0)
        return falha(QStringLiteral("COO inicial deve ser maior que 0."), Campo::COOIni);
    if (D.COOFim < D.COOIni)
        return falha(QStringLiteral("COO final deve ser maior ou igual ao COO inicial."), Campo::COOFim);
    if (post && D.COOFim >= p.COOInicial)
        return falha(QStringLiteral("COO Final desta data deve ser menor que o COO Inicial \rda Redução Z posterior (")
                         + QString::number(p.COOInicial) + QStringLiteral(")."),
                     Campo::COOFim);
    if (D.COOFim <= 0)
        return falha(QStringLiteral("COO final deve ser maior que 0."), Campo::COOFim);

    // Unlike COO and CRZ, CRO may repeat from one reduction to the next, so only going backwards
    // from the earlier one or beyond the later one is refused.
    if (ant && D.CRO < a.Cro)
        return falha(QStringLiteral("Contador de Reinício de Operação (CRO) deve ser maior \rou igual ao CRO da Redução Z anterior (")
                         + QString::number(a.Cro) + QStringLiteral(")."),
                     Campo::CRO);
    if (post && D.CRO > p.Cro)
        return falha(QStringLiteral("Contador de Reinício de Operação (CRO) deve ser menor \rou igual ao CRO da Redução Z posterior (")
                         + QString::number(p.Cro) + QStringLiteral(")."),
                     Campo::CRO);
    if (D.CRO <= 0)
        return falha(QStringLiteral("Contador de Reinício de Operação (CRO) deve ser maior que 0."), Campo::CRO);

    // Repeats against the neighbours the rule ConfirmarChave applied to the key. The neighbours
    // leave out broken rows, while ConfirmarChave counts them too.
    if (ant && K.CRZ <= a.Crz)
        return falha(QStringLiteral("Contador de Reduções Z (CRZ) deve ser maior que o CRZ \rda Redução Z anterior (")
                         + QString::number(a.Crz) + QStringLiteral(")."),
                     Campo::CRZ);
    if (post && K.CRZ >= p.Crz)
        return falha(QStringLiteral("Contador de Reduções Z (CRZ) deve ser menor que o CRZ \rda Redução Z posterior (")
                         + QString::number(p.Crz) + QStringLiteral(")."),
                     Campo::CRZ);
    if (K.CRZ <= 0)
        return falha(QStringLiteral("Contador de Reduções Z (CRZ) deve ser maior que 0."), Campo::CRZ);

    // Gross sales must equal the sum of the parts, cancellations and discounts included: 5.00
    // cancelled, 10.00 discount and a base of 85.00 make 100.00. Each part is rounded before the
    // sum because Gravar stores the parts rounded.
    Currency soma = dois(D.Canc) + dois(D.Desc) + dois(D.F1) + dois(D.I1) + dois(D.N1);
    for (const Aliquota &l : D.Aliquotas)
        soma += dois(l.Base);
    if (soma != dois(D.VendaBruta))
        return falha(QStringLiteral("Venda Bruta Diária calculada pelo sistema (") + valor(S, soma) + QStringLiteral(") \r")
                         + QStringLiteral("é diferente da informada (") + valor(S, D.VendaBruta) + QStringLiteral("). Verifique."),
                     Campo::VendaBruta);

    // GT accumulates gross sales, so it is at least the earlier GT plus this day's: 1,000.00 and
    // 150.00 ask for 1,150.00 or more. A higher value passes, since reductions between the two may
    // not be recorded.
    if (ant && D.GT < a.GT + D.VendaBruta)
        return falha(QStringLiteral("Totalizador Geral (GT) deve ser maior ou igual ao somatório \rdo GT da Redução Z anterior (")
                         + valor(S, a.GT, " ##,###,###,###,##0.00") + QStringLiteral(") com a Venda Bruta Diária informada."),
                     Campo::GT);
    if (post && D.GT > p.GT)
        return falha(QStringLiteral("Totalizador Geral (GT) deve ser menor ou igual \rao GT da Redução Z posterior (")
                         + valor(S, p.GT, " ##,###,###,###,##0.00") + QStringLiteral(")."),
                     Campo::GT);
    // Needed when there is no earlier reduction to compare with, as the total can still not be
    // below the sales it includes.
    if (D.VendaBruta > Currency() && D.GT < D.VendaBruta)
        return falha(QStringLiteral("Totalizador Geral (GT) deve ser maior ou igual ao valor da Venda Bruta Diária informada."), Campo::GT);
    if (D.GT < Currency())
        return falha(QStringLiteral("Totalizador Geral (GT) deve ser maior ou igual a ") + S + QStringLiteral(" 0,00 ."), Campo::GT);

    const QString semVenda = QStringLiteral(" inválido. Deve ser igual à zero, \rpois não foram vendidos itens com esta tributação "
                                            "para esta data e ECF.");
    // Only values above zero are tested, so a zero passes whether or not such items were sold. The
    // taxed rates have no such test here; ValidarAliquota checks each of them.
    if (D.F1 > Currency() && !V.bSubTrib)
        return falha(QStringLiteral("Valor de F1 (Substituição Tributária)") + semVenda, Campo::F1);
    if (D.I1 > Currency() && !V.bIsenta)
        return falha(QStringLiteral("Valor de I1 (Isenta de Tributação)") + semVenda, Campo::I1);
    if (D.N1 > Currency() && !V.bNTrib)
        return falha(QStringLiteral("Valor de N1 (Não tributados)") + semVenda, Campo::N1);
    return {};
}

// Does not validate; the caller must have passed Validar with the same values. On true, Controle
// is the number of the saved row and Erro is empty.
bool Gravar(int Loja, const Contexto &C, const Chave &K, const Dados &D, qint64 &Controle, QString &Erro)
{
    TMDDatabase &db = *MDDatabase;
    // Set before anything can fail, so each false return already carries its message; it is
    // cleared only after the confirmation below.
    Erro = C.Inclusao ? QStringLiteral("Erro na inclusão.") : QStringLiteral("Erro na alteração.");
    const QString serie = K.NumSerie.trimmed();
    // The row number of an inclusion: the counter's next value, past any number already used.
    if (C.Inclusao) {
        // The counter is read here and moved only after the save, so a failed inclusion uses up no
        // number. With the counter at 41 the row tries 42.
        Controle = MDCounters->ExibirControle(Loja, QStringLiteral("ARM_CONTROLE")) + 1;
        DataSetPtr ds;
        if (db.Consultar(QStringLiteral("SELECT 1 FROM ARQMAGM WHERE LOJ_CODIGO = :L AND ARM_CONTROLE = :C"), ds,
                         TMDDatabase::ibtAuxiliar, {{"L", Loja}, {"C", Controle}})
            != TMDDatabase::rsOk)
            return false;
        // A row already holds the number, so the next one after the highest in the table is taken
        // and the counter catches up with it after the save.
        if (!ds->Eof())
            Controle = db.MaxCodigo(Loja, QStringLiteral("ARM_CONTROLE"), QStringLiteral("ARQMAGM")) + 1;
    } else {
        Controle = C.Controle;
    }
    const auto ok = [](quint8 r) { return r == TMDDatabase::rsOk; };
    const auto exec = [&](const QString &sql, const SqlParams &p) {
        return ok(db.ExecutarSQL(sql, 0, TMDDatabase::ibtAuxiliar, p));
    };
    // Copies Controle by value, so it has to stay below the numbering above. Its names serve both
    // the lock query and the updates.
    const SqlParams comuns{{"L", Loja}, {"C", Controle}, {"D", K.Data}, {"S", serie}};
    // Writes the lines that Carregar reads back and stops at the first insert that fails, leaving
    // the rollback to the code below. An alteration must delete the old lines first, or they would
    // be doubled.
    const auto totalisadores = [&] {
        std::vector<std::pair<QString, Currency>> linhas;
        const std::pair<const char *, Currency> fixos[] = {{"DESC", D.Desc}, {"CANC", D.Canc}, {"F", D.F1}, {"I", D.I1}, {"N", D.N1}};
        // Zero totals get no line; Carregar leaves them at zero when it finds none, so nothing is
        // lost on reading back.
        for (const auto &[codigo, v] : fixos)
            if (dois(v) > Currency())
                linhas.emplace_back(QLatin1String(codigo), dois(v));
        // Rate lines are written even with a zero base, so a rate the user listed is still there
        // when the row is opened again. 7.00 is stored as 0700.
        for (const Aliquota &a : D.Aliquotas)
            linhas.emplace_back(QString::number(centesimos(a.Valor)).rightJustified(4, QLatin1Char('0')), dois(a.Base));
        for (const auto &[codigo, v] : linhas)
            if (!exec(QStringLiteral("INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (:L, :C, :A, :V)"),
                      {{"L", Loja}, {"C", Controle}, {"A", codigo}, {"V", v}}))
                return false;
        return true;
    };
    const SqlParams valores{{"E", K.ECF},           {"CI", D.COOIni},         {"CF", D.COOFim},       {"Z", K.CRZ},
                            {"CRO", D.CRO},         {"VB", dois(D.VendaBruta)}, {"GT", dois(D.GT)}, {"DZ", D.DataReducao},
                            {"HZ", D.HoraReducao}, {"AT", dois(D.AT)},       {"OPNF", dois(D.OPNF)}};
    SqlParams todos = comuns;
    todos.insert(todos.end(), valores.begin(), valores.end());

    // The lock, the row and its totals below all use this same connection, which puts them in one
    // transaction: a reduction is never kept with only part of its totals.
    db.IniciarTransacao(TMDDatabase::ibtAuxiliar);
    bool certo = true;
    if (C.Inclusao && D.Quebrado) {
        // A broken printer's row has only its key and flags, so the list is extended by just the
        // two names this shorter statement uses. No totals are written for it.
        SqlParams p = comuns;
        p.emplace_back(QStringLiteral("E"), K.ECF);
        p.emplace_back(QStringLiteral("Z"), K.CRZ);
        certo = exec(QStringLiteral("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_CRZ, ARM_NUMSERIE, ARM_ECF, ARM_MANUAL, "
                                    "ARM_ECFQUEBRADO) VALUES (:L, :C, :D, :Z, :S, :E, 'S', 'S')"),
                     p);
    } else if (C.Inclusao) {
        certo = exec(QStringLiteral("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_ECF, ARM_COOINI, ARM_COOFIM, "
                                    "ARM_CRZ, ARM_CRO, ARM_VENDABRUTA, ARM_GTFIM, ARM_DATAREDUCAOZ, ARM_HORAREDUCAOZ, ARM_AT, ARM_OPNF, "
                                    "ARM_MANUAL, ARM_EXPORTADO, ARM_ECFQUEBRADO) VALUES (:L, :C, :D, :S, :E, :CI, :CF, :Z, :CRO, :VB, "
                                    ":GT, :DZ, :HZ, :AT, :OPNF, 'S', 'N', 'N')"),
                     todos)
             && totalisadores();
    } else {
        // The row must still be the typed one shown; another terminal may have deleted it.
        DataSetPtr ds;
        // WITH LOCK holds the row until the transaction ends, so no other terminal can change or
        // delete it between this check and the update. No row found counts as a failure.
        certo = ok(db.Consultar(QStringLiteral("SELECT ARM_CONTROLE FROM ARQMAGM WHERE LOJ_CODIGO = :L AND ARM_DATA = :D "
                                               "AND ARM_NUMSERIE = :S AND ARM_CONTROLE = :C AND ARM_MANUAL = 'S' WITH LOCK"),
                                ds, TMDDatabase::ibtAuxiliar, comuns))
             && !ds->Eof();
        const QString onde = QStringLiteral(" WHERE LOJ_CODIGO = :L AND ARM_DATA = :D AND ARM_NUMSERIE = :S AND ARM_CONTROLE = :C "
                                            "AND ARM_MANUAL = 'S'");
        // Only the mark changes: the figures and totals stored before stay in the tables, but
        // Carregar, extremo and lerReducao leave a marked row's figures out. Taking the mark off
        // goes through the full update, which writes them all anew.
        if (certo && D.Quebrado)
            certo = exec(QStringLiteral("UPDATE ARQMAGM SET ARM_ECFQUEBRADO = 'S'") + onde, comuns);
        else if (certo)
            certo = exec(QStringLiteral("UPDATE ARQMAGM SET ARM_ECFQUEBRADO = 'N', ARM_ECF = :E, ARM_COOINI = :CI, ARM_COOFIM = :CF, "
                                        "ARM_CRZ = :Z, ARM_CRO = :CRO, ARM_VENDABRUTA = :VB, ARM_GTFIM = :GT, ARM_DATAREDUCAOZ = :DZ, "
                                        "ARM_HORAREDUCAOZ = :HZ, ARM_AT = :AT, ARM_OPNF = :OPNF, ARM_EXPORTADO = 'N'")
                             + onde,
                         todos)
                 && exec(QStringLiteral("DELETE FROM ARQMAGA WHERE LOJ_CODIGO = :L AND ARM_CONTROLE = :C"), {{"L", Loja}, {"C", Controle}})
                 && totalisadores();
    }
    // Any step that failed ends here, with the message set at the start still in Erro. An
    // inclusion gives its number back as 0, since no row has it; an alteration keeps the number of
    // the row that exists.
    if (!certo) {
        db.CancelarTransacao(TMDDatabase::ibtAuxiliar);
        if (C.Inclusao)
            Controle = 0;
        return false;
    }
    db.ConfirmarTransacao(TMDDatabase::ibtAuxiliar);
    Erro.clear();
    const QString data = K.Data.toString(kData);
    // Logged only after the confirmation, so a save that was rolled back leaves no entry. The
    // number after 148 tells an inclusion (1) from an alteration (2).
    MDLogs->GravarLogBD(Loja, 148, C.Inclusao ? 1 : 2,
                        QString::number(K.ECF) + QStringLiteral(" - ") + serie + QStringLiteral(" - ") + data + QStringLiteral(" - ")
                            + (C.Manual ? QStringLiteral("Manual") : QStringLiteral("Automático")) + QStringLiteral(" - ")
                            + (D.Quebrado ? QStringLiteral("ECF Quebrado") : QStringLiteral("ECF NÃO Quebrado"))
                            + QStringLiteral(" CRZ = ") + QString::number(K.CRZ));
    // The counter is moved to the number really used, which may be further on than its next value.
    // If it stays behind, the next inclusion finds its number taken and goes past the highest, so
    // the result is not checked.
    if (C.Inclusao)
        (void)MDCounters->GerarControle(Loja, QStringLiteral("ARM_CONTROLE"), int(Controle));
    MDLogs->GravarLogPDVTXT(QStringLiteral("ReducaoZ"), QStringLiteral("Lançamento manual de dados da Redução Z: Controle = ")
                                                            + QString::number(Controle) + QStringLiteral(" Núm. Série = ") + serie
                                                            + QStringLiteral(" Data = ") + data + QStringLiteral(" CRZ = ")
                                                            + QString::number(K.CRZ));
    return true;
}

} // namespace LanctoDadosRZ
