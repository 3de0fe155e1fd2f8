#include "shell/kit/Sessao.h"

#include "core/TMDCore.h"
#include "shell/access/RegrasLogin.h"

namespace Sessao {

namespace {
std::function<void()> &logOff()
{
    static std::function<void()> f;
    return f;
}
} // namespace

void entrar(TMDCore &md, const RegrasLogin::Retorno &r)
{
    md.sUSU_NOME = r.usuario;
    md.iFUN_CODIGO = r.funCodigo;
    md.sFUN_NOME.clear();
    if (r.funCodigo > 0) {
        DataSetPtr ds;
        if (md.Consultar(QStringLiteral("SELECT FUN_NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :LOJ AND FUN_CODIGO = :FUN"),
                         ds, TMDDatabase::ibtLogin, {{"LOJ", md.iLojaPadrao}, {"FUN", r.funCodigo}}) == TMDDatabase::rsOk
            && !ds->IsEmpty())
            md.sFUN_NOME = ds->FieldByName(QStringLiteral("FUN_NOME")).asString().trimmed();
    }
}

void sair(TMDCore &md)
{
    md.sUSU_NOME.clear();
    md.iUSU_CODIGO = 0;
    md.iFUN_CODIGO = 0;
    md.sFUN_NOME.clear();
}

void definirLogOff(std::function<void()> f)
{
    logOff() = std::move(f);
}

} // namespace Sessao

namespace Untfuncoes {

void LogOffSistema()
{
    if (Sessao::logOff())
        Sessao::logOff()();
    else
        Sessao::sair(TMDCore::atual());
}

} // namespace Untfuncoes
