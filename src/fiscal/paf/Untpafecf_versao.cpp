/*
 * Holds the start of the program after a login until a manager has acknowledged a pending legal
 * version, and formats a CPF while it is typed. Three answers are weighed in turn: whether the
 * store has a pending version, whether the user is a manager, and whether he confirms and gives a
 * valid CPF. The dialog that asks for the CPF is reached through a hook of GanchosPAF.
 */
#include "fiscal/paf/Untpafecf_versao.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_validation.h"
#include "core/db/TMDDatabase.h"
#include "fiscal/paf/Untpafecf_ganchos.h"

namespace Untpafecf {

namespace {


} // namespace

// Rebuilds the text from its digits, so separators already there or letters do no harm and the
// function can run again on its own result. The separator follows its digit at once: "123" gives
// "123." and "12345678901" gives "123.456.789-01". Digits past the 11th are dropped.
QString MascararCPF(const QString &Digitado)
{
    const QString d = Untfuncoes::ApenasNumerosStr(Digitado).left(11);
    QString m;
    for (int i = 0; i < d.size(); ++i) {
        m += d.at(i);
        if ((i == 2 || i == 5) && i + 1 <= d.size())
            m += QLatin1Char('.');
        else if (i == 8)
            m += QLatin1Char('-');
    }
    return m;
}

bool NotiUsuaVersPAF()
{
    TMDCore &m = ModuloAtual();
    const int loja = MDIdentity(m).iLojaPadrao;
    DataSetPtr ds;
    // Null, blank and 'N' all count as pending. A failed query lets the start go on, the same as
    // nothing pending. Only the first version in the sort is shown to the manager.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT ATP_VERSAO FROM ATUALIZACAOPAF WHERE LOJ_CODIGO = :LOJ AND "
                                               "COALESCE(ATP_ACEITE, 'N') IN ('N', '') ORDER BY ATP_VERSAO"),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return true;
    const QString versao = ds->Field(0).asString().trimmed();
    // The user is matched to an employee by login name. No match, or a manager flag other than S,
    // lets the start go on and leaves the version pending for a manager's login.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT F.FUN_GERENTE, F.FUN_CODIGO FROM CADUSUARIOFUNC U JOIN CADFUNCIONARIO F "
                                               "ON F.LOJ_CODIGO = U.LOJ_CODIGO AND F.FUN_CODIGO = U.FUN_CODIGO "
                                               "WHERE U.LOJ_CODIGO = :LOJ AND U.USU_NOME = :USU"),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"USU", MDIdentity(m).sUSU_NOME}})
            != TMDDatabase::rsOk
        || ds->Eof() || ds->Field(0).asString().trimmed() != QLatin1String("S"))
        return true;
    const qint64 funcionario = ds->Field(1).asInteger();
    const QString pergunta = QStringLiteral("Seu sistema foi atualizado para a versão ") + versao + QStringLiteral(". \r")
        + QStringLiteral("Favor entrar em contato com seu responsável \r") + QStringLiteral("fiscal / contábil e solicitar que ele realize os \r")
        + QStringLiteral("procedimentos de atualização da versão \r") + QStringLiteral("junto a Sefaz de seu estado.\r\r")
        + QStringLiteral("Você confirma o entendimento desta instrução?\r");
    if (!Untfuncoes::Confirmar(pergunta))
        return false;
    const GanchosPAF &g = GanchosPAF::instancia();
    if (!g.pedirCPF) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("O registro do CPF não está disponível nesta versão."));
        return false;
    }
    // An invalid CPF is told and asked for again; the way out without a valid one is cancelling
    // the dialog, which answers false.
    for (;;) {
        QString cpf;
        if (!g.pedirCPF(MDIdentity(m).sUSU_NOME, cpf))
            return false;
        // The check receives the text as typed, while the digits alone are what is stored.
        const QString d = Untfuncoes::ApenasNumerosStr(cpf);
        if (!Untfuncoes::ValidarCpf(cpf)) { // a letter in it refuses it
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("CPF inválido."));
            continue;
        }
        // a failing update was shown by the database layer: the manager confirmed, the start goes on
        // and, the version still pending, he is asked again at the next login
        (void)MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE ATUALIZACAOPAF SET FUN_CODIGO = :FUN, ATP_FUNCCPF = :CPF, ATP_ACEITE = 'S' "
                                                     "WHERE LOJ_CODIGO = :LOJ AND COALESCE(ATP_ACEITE, 'N') IN ('N', '')"),
                                      3, TMDDatabase::ibtPrincipal, {{"FUN", funcionario}, {"CPF", d}, {"LOJ", loja}});
        return true;
    }
}

} // namespace Untpafecf

namespace Untpafecf {

MENDRO_REGISTRO_GANCHOS(GanchosPAF)

} // namespace Untpafecf
