#include "shell/kit/Sessao.h"

#include "core/Gancho.h"
#include "core/TMDCore.h"
#include "shell/access/RegrasLogin.h"

namespace Sessao {

namespace {
// The change of user: the program's entry fills it while the main menu runs; outside the menu
// (and born so) the user is only logged off.
void soSair()
{
    Sessao::sair(TMDCore::atual());
}

struct GanchosSessao
{
    static constexpr const char *Registro = "Sessao";
    Gancho<void()> logOff{Registro, "logOff", &soSair};
    static GanchosSessao &instancia();
};
} // namespace

MENDRO_REGISTRO_GANCHOS(GanchosSessao)

namespace {
Gancho<void()> &logOff()
{
    return GanchosSessao::instancia().logOff;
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
    if (f)
        logOff() = std::move(f);
    else
        logOff() = &soSair;
}

} // namespace Sessao

namespace Untfuncoes {

void LogOffSistema()
{
    Sessao::logOff()();
}

} // namespace Untfuncoes
