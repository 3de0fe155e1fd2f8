/*
 * Supports screens that list cash dates and resend their loyalty requests. DatasPendentes supplies
 * the dates, LinhaData and DataDaLinha convert them to list lines and back, and the two
 * validations show a message for the first rule broken. EnviarPendentes asks the operator and then
 * runs the programmes that are switched on.
 */
#include "loyalty/ComunicacaoFidelidade.h"

#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "loyalty/FidelidadeCentral.h"

namespace ComunicacaoFidelidade {

QString LinhaData(const QDate &Data, const QString &Sufixo)
{
    // 5 March 2024 gives "05/03/2024" and three blanks, then the suffix. Those blanks are what
    // lets DataDaLinha find the end of the date.
    return (Data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   ")).left(20) + Sufixo;
}

QDate DataDaLinha(const QString &Linha)
{
    // A line that does not begin with a date in this format gives an invalid QDate, so the caller
    // should test it.
    return QDate::fromString(Linha.section(QLatin1Char(' '), 0, 0), QStringLiteral("dd/MM/yyyy"));
}

bool ValidarPeriodo(const QDate &Inicio, const QDate &Fim, const QString &MsgInicial, const QString &MsgFinal,
                    const QString &MsgOrdem)
{
    if (!Inicio.isValid()) {
        Avisos::aviso(MsgInicial);
        return false;
    }
    if (!Fim.isValid()) {
        Avisos::aviso(MsgFinal);
        return false;
    }
    // Both dates are known to be valid by now, which the comparison needs. A period of a single
    // day passes.
    if (Fim < Inicio) {
        Avisos::aviso(MsgOrdem);
        return false;
    }
    return true;
}

bool ValidarSelecao(int Linhas, int Marcadas, const QString &MsgVazia)
{
    if (Linhas == 0) {
        Avisos::aviso(MsgVazia);
        return false;
    }
    if (Marcadas == 0) {
        Avisos::aviso(QStringLiteral("Selecione pelo menos uma data."));
        return false;
    }
    // 31 ticked dates pass and 32 do not. The message carries the number as text, so it has to
    // change together with kMaximoDatas.
    if (Marcadas > kMaximoDatas) {
        Avisos::aviso(QStringLiteral("É possível exportar no máximo 31 datas por vez."));
        return false;
    }
    return true;
}

bool DatasPendentes(TMDCore &m, int Loja, const QDate &Inicio, const QDate &Fim, QList<QDate> &Datas)
{
    // Cleared first, so a failed query leaves an empty list and not the dates of an earlier
    // search.
    Datas.clear();
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT DISTINCT F.CAI_DATA FROM FIDELIDADEREQUISICAO F "
                                               "INNER JOIN VENDA V ON V.LOJ_CODIGO = F.LOJ_CODIGO AND V.CAI_DATA = F.CAI_DATA "
                                               "AND V.VEN_CONTROLE = F.VEN_CONTROLE "
                                               "WHERE F.LOJ_CODIGO = :LOJ AND F.CAI_DATA BETWEEN :INI AND :FIM "
                                               "AND V.VEN_SITUACAO = 'F' ORDER BY F.CAI_DATA"),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", Loja}, {"INI", Inicio}, {"FIM", Fim}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        Datas << ds->Field(0).asDate();
    return true;
}

// True means that the operator agreed, not that everything was sent: the result of each run is
// dropped.
bool EnviarPendentes(TMDCore &m, const QList<QDate> &Datas)
{
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma o envio dos dados para o programa de fidelidade Zunt?")))
        return false;
    // Each run tells the operator what it could not send; the rows of those sales stay pending.
    for (const TTpProgFide tipo : {TTpProgFide::tpfQuirm, TTpProgFide::tpfGivex})
        if (Fidelidade::ProgramaLigado(m, tipo))
            (void)Fidelidade::EnviVendProgFide(m, tipo, Datas);
    return true;
}

} // namespace ComunicacaoFidelidade
