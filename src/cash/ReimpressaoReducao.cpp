/*
 * Finds a past opening by date and terminal and prints its reduction report again. Entrar comes
 * first: it reads the settings and the user's level, and nivel starts at 0, with which Imprimir
 * refuses. Terminais then narrows the date to terminals, Aberturas a terminal to its openings, and
 * Carregar fetches what the screen shows of one. The store is iLojaPadrao throughout, and the
 * queries made here end with CancelarTransacao on the number they were opened with, after their
 * rows have been copied out.
 */
#include "cash/ReimpressaoReducao.h"

#include "cash/reports/DialogosRelatorio.h"
#include "cash/reports/Untfuncoes_relcaixa.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/Untfuncoes_acesso.h"

namespace {

using Avisos::aviso;

} // namespace

// Without a module the current one is taken. Only a reference is kept, so the module must outlive
// this object.
ReimpressaoReducao::ReimpressaoReducao(TMDCore *md)
    : m_md(md ? *md : ModuloAtual())
{
}

bool ReimpressaoReducao::Entrar()
{
    TMDCore &m = m_md;
    // Just "S", in either case, turns one of these three options on; an empty or different value
    // leaves it off.
    exibirValores = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_REDCXEXIBVLR")).toUpper() == QLatin1String("S");
    valoresZerados = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_REDCXVLRZERADO")).toUpper() == QLatin1String("S");
    fiscal = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_REDCXFISCAL")).toUpper() == QLatin1String("S");
    nivel = Untfuncoes::FiltrarUsuario(MDDatabase(m), MDIdentity(m).iLojaPadrao, MDIdentity(m).sUSU_NOME, QStringLiteral("frmReimpressaoReducao"));
    // Level 0 stops here. Level 1 gets in and can look at the openings, but Imprimir asks for at
    // least 2.
    if (nivel == 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    // The store's name is for display only: if the query fails or finds no row, nomeLoja stays as
    // it was and the entry still succeeds.
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT LOJ_FANTASIA FROM CADLOJA WHERE LOJ_CODIGO = :LOJ"), ds, 3, {{"LOJ", MDIdentity(m).iLojaPadrao}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        nomeLoja = QLatin1Char(' ') + ds->FieldByName(QStringLiteral("LOJ_FANTASIA")).asString();
    MDDatabase(m).CancelarTransacao(3);
    return true;
}

std::vector<int> ReimpressaoReducao::Terminais(const QDate &Data)
{
    std::vector<int> out;
    DataSetPtr ds;
    // The IN test gives a CADPDV row at most once: a terminal with three reduced openings on the
    // date is listed once, where a join with CAIXA would repeat it three times.
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT P.PDV_CODIGO FROM CADPDV P WHERE P.LOJ_CODIGO = :LOJ AND P.PDV_CODIGO IN (SELECT C.PDV_CODIGO "
                                      "FROM CAIXA C WHERE C.LOJ_CODIGO = :LOJ AND C.CAI_DATA = :DATA AND C.CAI_SITUACAO IN ('R', 'F')) "
                                      "ORDER BY P.PDV_CODIGO"),
                       ds, 3, {{"LOJ", MDIdentity(m_md).iLojaPadrao}, {"DATA", Data}})
        != TMDDatabase::rsOk)
        return out;
    for (ds->First(); !ds->Eof(); ds->Next())
        out.push_back(int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger()));
    MDDatabase(m_md).CancelarTransacao(3);
    // Reached only when the query worked, so this message means no opening was found; a failed
    // query has already returned its empty list without it.
    if (out.empty())
        aviso(QStringLiteral("Não há abertura nesta data."));
    return out;
}

std::vector<int> ReimpressaoReducao::Aberturas(const QDate &Data, int PDV)
{
    std::vector<int> out;
    DataSetPtr ds;
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT CAI_ABERTURA FROM CAIXA WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV AND CAI_DATA = :DATA "
                                      "AND CAI_SITUACAO IN ('R', 'F') ORDER BY CAI_ABERTURA"),
                       ds, 3, {{"LOJ", MDIdentity(m_md).iLojaPadrao}, {"PDV", PDV}, {"DATA", Data}})
        != TMDDatabase::rsOk)
        return out;
    for (ds->First(); !ds->Eof(); ds->Next())
        out.push_back(int(ds->FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger()));
    MDDatabase(m_md).CancelarTransacao(3);
    if (out.empty())
        aviso(QStringLiteral("Não há abertura nesta data para este PDV."));
    return out;
}

std::optional<AberturaReduzida> ReimpressaoReducao::Carregar(const QDate &Data, int PDV, int Abertura)
{
    const auto t = RelatorioCaixa::LerAberturaTela(m_md, MDIdentity(m_md).iLojaPadrao, Data, PDV, Abertura);
    // Set before the two refusals below, because both return an empty result and this flag is what
    // tells the caller which one happened.
    aindaAberta = t && t->CAI_SITUACAO == QLatin1String("A");
    if (!t) {
        aviso(QStringLiteral("Não há abertura desse caixa."));
        return std::nullopt;
    }
    if (t->CAI_SITUACAO == QLatin1String("A")) {
        aviso(QStringLiteral("O caixa ainda está aberto."));
        return std::nullopt;
    }
    AberturaReduzida a;
    a.CAI_SITUACAO = t->CAI_SITUACAO;
    a.Hora = t->Hora;
    a.Gerente = QLatin1Char(' ') + t->Gerente;
    a.Operador = QLatin1Char(' ') + t->Operador;
    a.CAI_VLRINICIAL = t->CAI_VLRINICIAL;
    a.VendaBruta = t->VendaBruta;
    return a;
}

bool ReimpressaoReducao::Imprimir(const QDate &Data, int PDV, int Abertura)
{
    if (nivel < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão da redução de caixa?")))
        return false;
    Untfuncoes::ParamReducaoCaixa p;
    p.LOJ_CODIGO = MDIdentity(m_md).iLojaPadrao;
    p.PDV_CODIGO = PDV;
    p.CAI_DATA = Data;
    p.CAI_ABERTURA = Abertura;
    // Answering no here does not give up the printing; it only leaves the product movement out of
    // the report.
    p.ImprimirMovProduto = Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão movimentação de produto?"));
    p.ExibirValores = exibirValores;
    p.ExibirValoresZerados = valoresZerados;
    // The result is held so that the audit row below is written before returning.
    const bool ok = fiscal ? Untfuncoes::ImprimirReducaoFiscal(p) : Untfuncoes::ImprimirReducaoCaixa(p);
    MDLogs(m_md).GravarLogBD(MDIdentity(m_md).iLojaPadrao, 119, 4,
                     Data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - PDV: ") + QString::number(PDV)
                         + QStringLiteral(" - ABERT: ") + QString::number(Abertura));
    return ok;
}
