// The consultation of the stored Z reductions.
#include "fiscal/taxfiles/ConsultaReducaoZ.h"

#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "fiscal/taxfiles/Untsintegra.h"

namespace ConsultaReducaoZ {

namespace {

// One yes/no filter: nothing for "TODOS", else the column (null read as 'N') equal to the answer.
void filtrarSimNao(const QString &escolha, const char *coluna, const char *parametro, QString &sql, SqlParams &p)
{
    if (escolha == QLatin1String("TODOS") || escolha.isEmpty())
        return;
    // The column and parameter names go into the SQL text itself, so they must be literals of this
    // code; the answer travels as a parameter. "SIM" for ARM_MANUAL with "M" adds AND
    // COALESCE(A.ARM_MANUAL, 'N') = :M, with M = 'S'.
    sql += QStringLiteral(" AND COALESCE(A.%1, 'N') = :%2").arg(QLatin1String(coluna), QLatin1String(parametro));
    p.emplace_back(QLatin1String(parametro), escolha == QLatin1String("SIM") ? QStringLiteral("S") : QStringLiteral("N"));
}

} // namespace

QString ValidarFiltro(const Filtro &F)
{
    if (F.Loja <= 0)
        return QStringLiteral("Selecione uma Loja.");
    if (!F.Inicio.isValid())
        return QStringLiteral("Data Inicial invalida.");
    if (!F.Fim.isValid())
        return QStringLiteral("Data Final invalida.");
    // Compared after both dates have proved valid. Equal dates pass, which gives a single day.
    if (F.Fim < F.Inicio)
        return QStringLiteral("Data final deve ser maior ou igual a data inicial.");
    return {};
}

// The filter is used as it comes: ValidarFiltro is not called here, so the caller runs it first.
// An empty list with true means that nothing matched; false means the query failed.
bool Listar(const Filtro &F, std::vector<Linha> &Linhas)
{
    Linhas.clear();
    // The left join keeps reductions whose printer has no match in CADECF. BETWEEN takes in both
    // end dates.
    QString sql = QStringLiteral(
        "SELECT A.ARM_DATA, A.ARM_NUMSERIE, COALESCE(A.ARM_CRZ, 0) AS ARM_CRZ, COALESCE(A.ARM_MANUAL, 'N') AS ARM_MANUAL, "
        "COALESCE(A.ARM_EXPORTADO, 'N') AS ARM_EXPORTADO, COALESCE(A.ARM_ECFQUEBRADO, 'N') AS ARM_ECFQUEBRADO, "
        "COALESCE(A.ARM_ECF, E.ECF_ECF) AS ECF_ECF FROM ARQMAGM A "
        "LEFT JOIN CADECF E ON E.ECF_NUMSERIE = A.ARM_NUMSERIE AND E.ECF_ECF = A.ARM_ECF "
        "WHERE A.LOJ_CODIGO = :L AND A.ARM_DATA BETWEEN :I AND :F");
    SqlParams p{{"L", F.Loja}, {"I", F.Inicio}, {"F", F.Fim}};
    if (!F.NumSerie.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND A.ARM_NUMSERIE = :S");
        p.emplace_back(QStringLiteral("S"), F.NumSerie.trimmed().toUpper().left(20));
    }
    if (!F.ECF.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND A.ARM_ECF = :E");
        // A text that is no number becomes 0 and so looks for printer 0.
        p.emplace_back(QStringLiteral("E"), F.ECF.trimmed().toInt());
    }
    filtrarSimNao(F.Digitado, "ARM_MANUAL", "M", sql, p);
    filtrarSimNao(F.Exportado, "ARM_EXPORTADO", "X", sql, p);
    filtrarSimNao(F.Quebrado, "ARM_ECFQUEBRADO", "Q", sql, p);
    sql += QStringLiteral(" ORDER BY A.LOJ_CODIGO, A.ARM_DATA, A.ARM_NUMSERIE, A.ARM_CRZ, E.ECF_ECF");
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.Data = ds->FieldByName(QStringLiteral("ARM_DATA")).asDate();
        const SqlValue ecf = ds->FieldByName(QStringLiteral("ECF_ECF"));
        // A null number stays blank instead of being shown as 0.
        l.ECF = ecf.isNull() ? QString() : QString::number(ecf.asInteger());
        l.NumSerie = ds->FieldByName(QStringLiteral("ARM_NUMSERIE")).asString().trimmed();
        l.CRZ = int(ds->FieldByName(QStringLiteral("ARM_CRZ")).asInteger());
        l.Manual = ds->FieldByName(QStringLiteral("ARM_MANUAL")).asString().trimmed();
        l.Exportado = ds->FieldByName(QStringLiteral("ARM_EXPORTADO")).asString().trimmed();
        l.Quebrado = ds->FieldByName(QStringLiteral("ARM_ECFQUEBRADO")).asString().trimmed();
        Linhas.push_back(l);
    }
    return true;
}

QString AvisoAlteracao(const Linha &L)
{
    // Automatic capture is tested first and locks the row whatever its other flags say. A manual
    // row is locked once exported, unless its printer is marked broken: S, S and S for the three
    // flags gives no warning.
    if (L.Manual != QLatin1String("S"))
        return QStringLiteral("Os dados foram capturados automaticamente.\rVocê poderá visualizá-los, mas não será\rpermitida a alteração.");
    if (L.Exportado == QLatin1String("S") && L.Quebrado != QLatin1String("S"))
        return QStringLiteral("Os dados já foram exportados.\rVocê poderá visualizá-los, mas não será\rpermitida a alteração.");
    return {};
}

bool Excluir(int Loja, const Linha &L)
{
    TMDDatabase &db = *MDDatabase;
    DataSetPtr ds;
    // The list row carries no record key, so ARM_CONTROLE is looked up again from store, serial
    // number, CRZ and origin. L.Manual must hold "S" or "N", as Listar fills it, to match the
    // COALESCE.
    if (db.Consultar(QStringLiteral("SELECT ARM_CONTROLE FROM ARQMAGM WHERE LOJ_CODIGO = :L AND ARM_NUMSERIE = :S "
                                    "AND ARM_CRZ = :Z AND COALESCE(ARM_MANUAL, 'N') = :M"),
                     ds, TMDDatabase::ibtAuxiliar, {{"L", Loja}, {"S", L.NumSerie}, {"Z", L.CRZ}, {"M", L.Manual}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return false;
    const qint64 controle = ds->FieldByName(QStringLiteral("ARM_CONTROLE")).asInteger();
    // From here each way out ends the transaction: the failed deletion cancels it, the other path
    // confirms it.
    db.IniciarTransacao(TMDDatabase::ibtPrincipal);
    if (!Untsintegra::ExcluirReducaoZ(Loja, controle)) {
        db.CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false;
    }
    db.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    const QString data = L.Data.toString(QStringLiteral("dd/MM/yyyy"));
    const QString tipo = L.Manual == QLatin1String("N") ? QStringLiteral("Automático") : QStringLiteral("Manual");
    // Both logs are written after the confirmation, so a deletion that was rolled back leaves no
    // trace of having happened. They use the values in L, since the record itself is gone.
    MDLogs->GravarLogBD(Loja, 148, 3,
                        L.NumSerie + QStringLiteral(" - ") + data + QStringLiteral(" - CRZ = ") + QString::number(L.CRZ)
                            + QStringLiteral(" - Tipo = ") + tipo);
    MDLogs->GravarLogPDVTXT(QStringLiteral("ReducaoZ"), QStringLiteral("Exclusão de dados da redução Z:  Núm. Série = ") + L.NumSerie
                                                            + QStringLiteral(" Data = ") + data + QStringLiteral(" CRZ = ")
                                                            + QString::number(L.CRZ) + QStringLiteral(" Tipo = ") + tipo);
    return true;
}

} // namespace ConsultaReducaoZ
