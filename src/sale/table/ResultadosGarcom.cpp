#include "sale/table/ResultadosGarcom.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"

namespace ResultadosGarcom {

namespace {

// A setting read straight from the settings rows of that store (not the terminal's cached set).
QString configuracaoMetas(const QString &chave, int loja)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO LIKE :CHAVE AND LOJ_CODIGO = :LOJ"),
                              ds, TMDDatabase::ibtPrincipal, {{"CHAVE", chave}, {"LOJ", loja}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->FieldByName(QStringLiteral("CFG_VALOR")).asString();
}

QString lojaSite()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT LOJ_CODLJSITE FROM CADLOJA WHERE LOJ_CODIGO = :LOJ"), ds,
                              TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity->iLOJ_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->FieldByName(QStringLiteral("LOJ_CODLJSITE")).asString();
}

// The CPF of the employee linked to the logged-in user at the current store; with no such link,
// the first employee of the store linked to any user, as the page was always asked for.
QString cpfOperador()
{
    const QString base = QStringLiteral(
        "SELECT FIRST 1 F.FUN_CPF FROM CADUSUARIO U INNER JOIN CADUSUARIOFUNC UF ON (U.USU_NOME = UF.USU_NOME) "
        "INNER JOIN CADFUNCIONARIO F ON (UF.LOJ_CODIGO = F.LOJ_CODIGO AND UF.FUN_CODIGO = F.FUN_CODIGO) WHERE F.LOJ_CODIGO = :LOJ");
    DataSetPtr ds;
    if (!MDIdentity->sUSU_NOME.isEmpty()
        && MDDatabase->Consultar(base + QStringLiteral(" AND U.USU_NOME = :USU"), ds, TMDDatabase::ibtPrincipal,
                                 {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"USU", MDIdentity->sUSU_NOME}})
               == TMDDatabase::rsOk
        && !ds->IsEmpty())
        return ds->FieldByName(QStringLiteral("FUN_CPF")).asString();
    if (MDDatabase->Consultar(base + QStringLiteral(" ORDER BY F.FUN_CODIGO"), ds, TMDDatabase::ibtPrincipal,
                              {{"LOJ", MDIdentity->iLOJ_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->FieldByName(QStringLiteral("FUN_CPF")).asString();
}

// A text of digits read as a number and written with at least `digitos` digits, zero-filled.
QString numeroMinimo(const QString &texto, int digitos)
{
    bool ok = false;
    qulonglong n = texto.trimmed().toULongLong(&ok);
    if (!ok)
        n = 0;
    return QString::number(n).rightJustified(digitos, QLatin1Char('0'));
}

} // namespace

QString MontarEndereco(const QString &Base, const QString &Rede, const QString &LojaSite, const QString &Cpf)
{
    return Base + QStringLiteral("?rede=") + Rede + QStringLiteral("&loja=") + numeroMinimo(LojaSite, 2)
           + QStringLiteral("&operador=") + numeroMinimo(Untfuncoes::ApenasNumerosStr(Cpf), 11);
}

QString Legenda()
{
    return configuracaoMetas(QStringLiteral("CFG_MOBMETALEGENDALINK"), MDIdentity->iLojaPadrao);
}

Pagina MontarURL()
{
    Pagina p;
    p.Titulo = Legenda();
    const int loja = MDIdentity->iLOJ_CODIGO;
    p.Endereco = MontarEndereco(configuracaoMetas(QStringLiteral("CFG_MOBMETAENDERECO"), loja),
                                configuracaoMetas(QStringLiteral("CFG_MOBMETACODREDE"), loja), lojaSite(), cpfOperador());
    return p;
}

bool ExibirLink()
{
    return MDIdentity->bPDV_TERMINALGARCOM
           && configuracaoMetas(QStringLiteral("CFG_MOBMETAEXIBIRLINK"), MDIdentity->iLojaPadrao) == QLatin1String("S");
}

} // namespace ResultadosGarcom
