#include "sale/finalize/PagerEmail.h"

#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"

#include <limits>

namespace Untfuncoes {

bool ConsultarPager(qint64 PGE_CODIGO)
{
    const QString atencao = QStringLiteral("ATENÇÃO");
    if (PGE_CODIGO <= 0) {
        Mensagem(atencao, QStringLiteral("Informe o número do pager."));
        return false;
    }
    // The registry numbers its pagers in a SMALLINT: a longer number is refused as unknown here,
    // not cut down to another pager's number nor sent to the database, which would fail on it.
    if (PGE_CODIGO > std::numeric_limits<qint16>::max()) {
        Mensagem(atencao, QStringLiteral("Pager número ") + QString::number(PGE_CODIGO) + QStringLiteral(" não encontrado ou não está ativo."));
        return false;
    }
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT PGE_CODIGO FROM CADPAGER WHERE LOJ_CODIGO = :LOJ AND PGE_CODIGO = :PGE "
                                    "AND PGE_ATIVO = 'S'"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLojaPadrao}, {"PGE", int(PGE_CODIGO)}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->Eof()) {
        Mensagem(atencao, QStringLiteral("Pager número ") + QString::number(PGE_CODIGO)
                              + QStringLiteral(" não encontrado ou não está ativo."));
        return false;
    }
    // A pager handed out with a sale stays in use ("A") until the order is delivered.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT FIRST 1 PGE_CODIGO FROM VENDAPAGER WHERE LOJ_CODIGO = :LOJ AND PGE_CODIGO = :PGE "
                                    "AND VPG_SITUACAO = 'A'"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLojaPadrao}, {"PGE", int(PGE_CODIGO)}})
        != TMDDatabase::rsOk)
        return false;
    if (!ds->Eof()) {
        Mensagem(atencao, QStringLiteral("O pager selecionado está em uso."));
        return false;
    }
    return true;
}

} // namespace Untfuncoes

namespace RegistroEmail {

int ConsultarEmailCliente(const QString &Email)
{
    TMDCore &md = ModuloAtual();
    const QString email = Email.trimmed();
    const SqlParams busca{{"LOJ", MDIdentity(md).iLojaPadrao}, {"E", email}};
    // Two terminals may add the same new address at once: the loser of the race finds the
    // winner's row on the next turn.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        // A transaction of its own each turn, so a retry sees what the other terminal committed.
        TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar2);
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT CEM_CODIGO FROM CADEMAIL WHERE LOJ_CODIGO = :LOJ AND CEM_DESCRICAO = :E"), ds,
                         tr.componente(), busca)
            != TMDDatabase::rsOk)
            return 0;
        if (!ds->Eof())
            return int(ds->FieldByName(QStringLiteral("CEM_CODIGO")).asInteger());
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT COALESCE(MAX(CEM_CODIGO), 0) + 1 AS PROXIMO FROM CADEMAIL WHERE LOJ_CODIGO = :LOJ"),
                         ds, tr.componente(), {{"LOJ", MDIdentity(md).iLojaPadrao}})
            != TMDDatabase::rsOk)
            return 0;
        const int codigo = int(ds->FieldByName(QStringLiteral("PROXIMO")).asInteger());
        const quint8 r = MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADEMAIL (LOJ_CODIGO, CEM_CODIGO, CEM_DESCRICAO) VALUES (:LOJ, :C, :E)"),
                                        0, tr.componente(), {{"LOJ", MDIdentity(md).iLojaPadrao}, {"C", codigo}, {"E", email}});
        if (r == TMDDatabase::rsOk) {
            tr.confirmar();
            return codigo;
        }
        if (r != TMDDatabase::rsChaveDuplicada)
            return 0;
    }
    return 0;
}

} // namespace RegistroEmail

RegrasPager::RegrasPager()
    : m_obrigatorio(MDSettings->LerConfiguracao(QStringLiteral("CFG_BALPAGERIDENTOBRIG")).toUpper() == QLatin1String("S"))
{
}

bool RegrasPager::Confirmar(const QString &numero, int &CodigoPager) const
{
    bool ok = false;
    qint64 n = numero.trimmed().toLongLong(&ok);
    if (!ok)
        n = 0;
    if (!Untfuncoes::ConsultarPager(n))
        return false;
    CodigoPager = int(n);
    return true;
}

bool RegrasPager::PodeFechar(const QString &numero) const
{
    int codigo = 0;
    return !m_obrigatorio || Confirmar(numero, codigo);
}
