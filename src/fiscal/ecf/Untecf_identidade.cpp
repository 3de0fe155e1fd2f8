// The printer's identity data and tax rates in the database.
#include "fiscal/ecf/Untecf_identidade.h"

#include "core/Currency.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_validation.h"
#include "core/db/TransacaoEscopo.h"
#include "fiscal/ecf/Untecf.h"

#include <QTime>

namespace Untecf {

namespace {

// The cut comes after the filtering, so punctuation does not use up the maximum: "12.345-6" with 4
// gives "1234".
QString digitos(const QString &texto, int maximo)
{
    QString r;
    for (const QChar c : texto)
        if (c.isDigit())
            r += c;
    return r.left(maximo);
}

// Invalid dates and times reach the database as null.
QDate dataOuNulo(const QString &texto)
{
    return Untfuncoes::TextoParaData(texto.trimmed());
}

// Empty and unreadable text both return an invalid QTime; valida tells them apart, true for empty
// and false for unreadable. "14:30" fails the first format and is taken by the second as 14:30:00.
QTime horaOuNulo(const QString &texto, bool &valida)
{
    valida = true;
    if (texto.trimmed().isEmpty())
        return QTime();
    QTime t = QTime::fromString(texto.trimmed(), QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(texto.trimmed(), QStringLiteral("HH:mm"));
    valida = t.isValid();
    return t;
}

} // namespace

// The printer is read completely before the transaction opens. Only the ECF number is
// indispensable; the other readings fall back to empty text, or to "1" for the user, when they
// fail.
bool ObterDadosECF(int Modelo, const QString &NumSerie, const QString &VersaoSB)
{
    TMDCore &m = ModuloAtual();
    QString numero;
    if (!NumeroECF(Modelo, numero))
        return false;
    bool ehNumero = false;
    const int ecf = numero.trimmed().toInt(&ehNumero);
    // Set before any database work, so the session keeps this number even when a later step
    // returns false. Text that is not a number counts as 0.
    MDIdentity(m).iNumeroECF = ehNumero ? ecf : 0;

    QString dataSB, horaSB, letra;
    // The three values are cleared together, so a failed reading leaves no partial text; the empty
    // date then passes the check below and is stored as null.
    if (!DataHoraSoftBasicoMFAdicional(Modelo, dataSB, horaSB, letra))
        dataSB = horaSB = letra = QString();
    QString cnpj, ie;
    if (ObterCNPJ_IE(Modelo, cnpj, ie)) {
        // The store's CNPJ as every file and document writes it: an alphanumeric one keeps its letters.
        cnpj = Untfuncoes::DocumentoArquivo(cnpj);
        ie = digitos(ie, 14);
    } else {
        cnpj.clear();
        ie.clear();
    }
    QString usuario;
    if (!NumeroUsuario(Modelo, usuario))
        usuario = QStringLiteral("1");
    QString descISSQN;
    if (!ParamDescontoISSQN(Modelo, descISSQN))
        descISSQN.clear();
    // an installation date the printer gives but that is no date: nothing to write
    if (!dataSB.trimmed().isEmpty() && !dataOuNulo(dataSB).isValid())
        return true;
    bool horaValida = true;
    const QTime hora = horaOuNulo(horaSB, horaValida);
    // Unlike the bad date above, which ends in true, an hour that cannot be read ends in false; an
    // empty hour goes on and is stored as null.
    if (!horaValida)
        return false;
    QString movimento;
    if (!DataMovimento(Modelo, movimento, false))
        movimento.clear();
    const QDate dataMov = Untfuncoes::TextoParaData(movimento.trimmed());

    const QString serie = NumSerie.trimmed();
    TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
    DataSetPtr ds;
    // Serves two purposes: whether the row exists chooses between UPDATE and INSERT, and its
    // movement date is the session's fallback when the printer gives none.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT ECF_DATAMOVIMENTO FROM CADECF WHERE LOJ_CODIGO = :LOJ AND ECF_NUMSERIE = :SERIE"), ds,
                    tr.componente(), {{"LOJ", MDIdentity(m).iLojaPadrao}, {"SERIE", serie}})
        != TMDDatabase::rsOk)
        return false;
    // Shared by the UPDATE and the INSERT. ECF and MOV are left out because an existing row
    // receives them only under the conditions below; the INSERT appends them.
    SqlParams p{{"LOJ", MDIdentity(m).iLojaPadrao},
                {"SERIE", serie},
                {"LETRA", letra.trimmed()},
                {"VERSAO", VersaoSB.trimmed()},
                {"DATASB", dataOuNulo(dataSB)},
                {"HORASB", hora},
                {"CNPJ", cnpj},
                {"IE", ie},
                {"USUARIO", usuario.trimmed().toInt()},
                {"DESC", descISSQN.trimmed().left(1)},
                {"CODIGO", Modelo},
                {"MODELO", QString::number(MDIdentity(m).dDadosECF.ECF_MODELO)},
                {"PDV", MDIdentity(m).iPDV_CODIGO}};
    if (!ds->Eof()) {
        const QDate gravada = ds->FieldByName(QStringLiteral("ECF_DATAMOVIMENTO")).asDate();
        // The stored date goes to the session first; the printer's own date, if valid, replaces it
        // after the commit.
        MDIdentity(m).dtDataMovimentoECF = gravada.isValid() ? QDateTime(gravada, QTime(0, 0)) : QDateTime();
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CADECF SET ECF_MFADICIONAL = :LETRA, ECF_VERSAOSB = :VERSAO, "
                                         "ECF_DATAINSTSB = :DATASB, ECF_HORAINSTSB = :HORASB, "
                                         "ECF_CNPJ = :CNPJ, ECF_IE = :IE, ECF_NUMUSUARIO = :USUARIO, ECF_DESCISSQN = :DESC, "
                                         "ECF_CODIGO = :CODIGO, ECF_MODELO = :MODELO, PDV_CODIGO = :PDV "
                                         "WHERE LOJ_CODIGO = :LOJ AND ECF_NUMSERIE = :SERIE"),
                          0, tr.componente(), p)
            != TMDDatabase::rsOk)
            return false;
        // the movement date only when the printer gave one, the number only when above 0
        if (dataMov.isValid()
            && MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CADECF SET ECF_DATAMOVIMENTO = :MOV WHERE LOJ_CODIGO = :LOJ "
                                            "AND ECF_NUMSERIE = :SERIE"),
                             0, tr.componente(), {{"MOV", dataMov}, {"LOJ", MDIdentity(m).iLojaPadrao}, {"SERIE", serie}})
                   != TMDDatabase::rsOk)
            return false;
        // A reading of 0 leaves the number already registered untouched.
        if (ecf > 0
            && MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CADECF SET ECF_ECF = :ECF WHERE LOJ_CODIGO = :LOJ AND ECF_NUMSERIE = :SERIE"), 0,
                             tr.componente(), {{"ECF", ecf}, {"LOJ", MDIdentity(m).iLojaPadrao}, {"SERIE", serie}})
                   != TMDDatabase::rsOk)
            return false;
    } else {
        // A new row has no earlier values to protect, so the number goes in even when it is 0 and
        // the movement date even when it is null.
        p.push_back({"ECF", ecf});
        p.push_back({"MOV", dataMov});
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, ECF_MFADICIONAL, ECF_VERSAOSB, "
                                         "ECF_DATAINSTSB, ECF_HORAINSTSB, ECF_ECF, ECF_CNPJ, ECF_IE, ECF_NUMUSUARIO, ECF_DESCISSQN, "
                                         "ECF_CODIGO, ECF_MODELO, PDV_CODIGO, ECF_DATAMOVIMENTO) VALUES (:LOJ, :SERIE, :LETRA, "
                                         ":VERSAO, :DATASB, :HORASB, :ECF, :CNPJ, :IE, :USUARIO, :DESC, :CODIGO, :MODELO, :PDV, :MOV)"),
                          0, tr.componente(), p)
            != TMDDatabase::rsOk)
            return false;
    }
    // this terminal is served by this printer only
    if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CADECF SET PDV_CODIGO = NULL WHERE ECF_NUMSERIE <> :SERIE AND PDV_CODIGO = :PDV"), 0,
                      tr.componente(), {{"SERIE", serie}, {"PDV", MDIdentity(m).iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    tr.confirmar();
    // Only after the commit, so the session does not take a printer date that the database failed
    // to store.
    if (dataMov.isValid())
        MDIdentity(m).dtDataMovimentoECF = QDateTime(dataMov, QTime(0, 0));
    return true;
}

// Deletes the stored rates and inserts the printer's list in order. "1800,1200,0000,0700," on a
// model other than 1 and 3 stores 18.00 as index 1 and 12.00 as index 2, stops at the zero rate
// and returns false with those two rows committed.
bool ObterAliquotasECF(int Modelo, const QString &NumSerie)
{
    TMDCore &m = ModuloAtual();
    const QString serie = NumSerie.trimmed();
    // Covers the delete as well: a failed insert returns before confirmar and the previous rates
    // come back. An empty list does reach confirmar, so the old rates are gone although the result
    // is false.
    TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
    if (MDDatabase(m).ExecutarSQL(QStringLiteral("DELETE FROM CADECFALIQUOTA WHERE LOJ_CODIGO = :LOJ AND ECF_NUMSERIE = :SERIE"), 0,
                      tr.componente(), {{"LOJ", MDIdentity(m).iLojaPadrao}, {"SERIE", serie}})
        != TMDDatabase::rsOk)
        return false;
    QString texto;
    if (!RetornarAliquotas(Modelo, texto))
        texto.clear();
    texto = texto.trimmed();
    bool resultado = false;
    if (!texto.isEmpty()) {
        // The loop runs while a comma remains; without a closing one the last rate would be
        // skipped.
        if (!texto.endsWith(QLatin1Char(',')))
            texto += QLatin1Char(',');
        const bool daruma = Modelo == 1 || Modelo == 3;
        // For models 1 and 3 the width of 6 includes the comma: "T1800," is taken whole and the
        // digit filter leaves "1800". For the others the 4 characters are the rate alone, and the
        // comma goes when 5 are removed below.
        const int largura = daruma ? 6 : 4;
        int indice = 0;
        resultado = true;
        while (texto.contains(QLatin1Char(','))) {
            QString d;
            for (const QChar c : texto.left(largura))
                if (c.isDigit())
                    d += c;
            d = Untfuncoes::StrZero(d, 4);
            const QString aliquota = d.left(2) + QLatin1Char('.') + d.mid(2, 2);
            // Fewer than four digits make the text shorter than "00.00" in form, so the size test
            // catches them; a zero rate ends the list in the same way.
            if (aliquota.size() != 5 || aliquota == QLatin1String("00.00")) {
                resultado = false; // the rates after it are not stored
                break;
            }
            ++indice;
            // The rate is built from whole numbers, without floating point: "1800" becomes the raw
            // value 180000.
            if (MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO CADECFALIQUOTA (LOJ_CODIGO, ECF_NUMSERIE, ECF_INDICEALIQUOTA, "
                                             "ECF_ALIQUOTA) VALUES (:LOJ, :SERIE, :IND, :ALIQ)"),
                              0, tr.componente(),
                              {{"LOJ", MDIdentity(m).iLojaPadrao},
                               {"SERIE", serie},
                               {"IND", indice},
                               {"ALIQ", Currency::fromRaw(d.left(4).toLongLong() * 100)}})
                != TMDDatabase::rsOk)
                return false;
            // Each pass removes a full entry with its comma, which is what brings the loop to its
            // end.
            texto.remove(0, daruma ? 6 : 5);
        }
    }
    // the rates read before an invalid one stay
    tr.confirmar();
    return resultado;
}

// The result is true in every case, a failed query included, so the caller has to look at Codigo
// to learn whether a code was found.
bool ObterCodigoNacionalECF(int Fabricante, int Modelo, const QString &VersaoSB, QString &Codigo)
{
    TMDCore &m = ModuloAtual();
    QString versao = VersaoSB;
    // The lookup compares the version without dots: "01.00.02" is searched as "010002".
    versao.remove(QLatin1Char('.'));
    Codigo = QStringLiteral("000000");
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT ECF_CODIGONACIONAL FROM CADECFCODIGONACIONAL WHERE ECF_CODIGO = :COD "
                                   "AND ECF_MODELO = :MOD AND ECF_VERSAOSB = :VER"),
                    ds, TMDDatabase::ibtPrincipal, {{"COD", Fabricante}, {"MOD", Modelo}, {"VER", versao}})
            == TMDDatabase::rsOk
        && !ds->Eof())
        Codigo = Untfuncoes::StrZero(ds->FieldByName(QStringLiteral("ECF_CODIGONACIONAL")).asString().trimmed(), 6);
    return true;
}

} // namespace Untecf
