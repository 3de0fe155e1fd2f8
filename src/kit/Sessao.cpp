#include "kit/Sessao.h"

#include "core/Gancho.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "kit/access/RegrasLogin.h"

namespace Sessao {

namespace {
// The change of user: the program's entry fills it while the main menu runs; outside the menu
// (and born so) the user is only logged off.
void soSair()
{
    Sessao::sair(ModuloAtual());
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
    MDIdentity(md).sUSU_NOME = r.usuario;
    MDIdentity(md).iFUN_CODIGO = r.funCodigo;
    MDIdentity(md).sFUN_NOME.clear();
    if (r.funCodigo > 0) {
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT FUN_NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :LOJ AND FUN_CODIGO = :FUN"),
                         ds, TMDDatabase::ibtLogin, {{"LOJ", MDIdentity(md).iLojaPadrao}, {"FUN", r.funCodigo}}) == TMDDatabase::rsOk
            && !ds->IsEmpty())
            MDIdentity(md).sFUN_NOME = ds->FieldByName(QStringLiteral("FUN_NOME")).asString().trimmed();
    }
}

void sair(TMDCore &md)
{
    MDIdentity(md).sUSU_NOME.clear();
    MDIdentity(md).iUSU_CODIGO = 0;
    MDIdentity(md).iFUN_CODIGO = 0;
    MDIdentity(md).sFUN_NOME.clear();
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
