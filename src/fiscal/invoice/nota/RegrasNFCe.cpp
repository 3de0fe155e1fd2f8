/*
 * Answers yes or no on whether a sale may go out as an electronic consumer document, from the
 * store's settings, the product's tax registration and the payment methods. The checks read the
 * database and settings on each call and keep no state between calls; a failed query in a check
 * counts as a refusal. Refusals are told to the operator here through message boxes, so callers
 * mainly need the boolean. Screens and the catalogue's CST rule are reached through the hooks in
 * Ganchos. The sale buttons enter through ConfiguracaoVendaNFCe, which runs the payment method
 * check and then the middleware check.
 */
#include "fiscal/invoice/nota/RegrasNFCe.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QDateTime>

namespace RegrasNFCe {

MENDRO_REGISTRO_GANCHOS(Ganchos)

namespace {

// Ends with an open bracket because recusar puts the product code after it and each suffix starts
// by closing it: product 15 gives "C.S.T do Produto [15] inválido."
const QString kPrefixoCST = QStringLiteral("C.S.T do Produto [");

// Payment codes of the invoice list that stand for cards and vouchers: credit and debit card,
// food, meal, gift and fuel vouchers.
const QString kCodigosCartao = QStringLiteral("3, 4, 10, 11, 12, 13");

QString dataTexto(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

void avisoRegra(const QString &texto, bool autoatendimento)
{
    Untfuncoes::Mensagem(kAtencao, texto, false, true, true, autoatendimento);
}

} // namespace

TipoEmissaoLoja TipoEmissao(TMDCore &md)
{
    DataSetPtr ds;
    // Read for iLojaPadrao, while the product and payment method queries below use iLOJ_CODIGO. A
    // failed query or a missing row falls back to normal emission, so a database error does not
    // put the store into contingency.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = :L AND "
                                                "CFG_HABILITACAO = 'CFG_NFCETIPOEMISSAO'"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(md).iLojaPadrao}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return TipoEmissaoLoja::Normal;
    const QString v = ds->FieldByName(QStringLiteral("CFG_VALOR")).asString().trimmed();
    bool numero = false;
    const int codigo = v.toInt(&numero);
    // Text that is not a number also means contingency, since only a readable zero or an empty
    // value is normal: "0" and "00" give Normal, "1" and "S" give ContingenciaOffline.
    return (v.isEmpty() || (numero && codigo == 0)) ? TipoEmissaoLoja::Normal : TipoEmissaoLoja::ContingenciaOffline;
}

int CodigoTipoEmissao(TipoEmissaoLoja tipo)
{
    return tipo == TipoEmissaoLoja::Normal ? 1 : 9;
}

QDate DataObrigatoriedade(TMDCore &md)
{
    const QString t = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_NFCEDATANT2015_2")).trimmed();
    QDate d = Untfuncoes::TextoParaData(t);
    // Second attempt for a setting stored in ISO form. Ten characters are kept so that a time part
    // does not spoil the reading: "2015-10-01 00:00:00" is read as 1 October 2015.
    if (!d.isValid())
        d = QDate::fromString(t.left(10), Qt::ISODate);
    // The fallback lies far enough in the past that the "date on or after" comparisons of the
    // callers hold, which is what puts the rules in force.
    return d.isValid() ? d : QDate(2000, 1, 1);
}

// The order of the checks decides which message the operator sees, since the first failure
// returns. A failed query or a product that is not found returns false without a box, even when
// ExibirMensagem is set.
bool ValidarProdutoNFCe(TMDCore &md, int PRO_CODIGO, bool AutoAtendimento, bool ExibirMensagem)
{
    TMDDatabase &db = MDDatabase(md);
    const TMDIdentity &id = MDIdentity(md);
    DataSetPtr ds;
    // The inner join makes a product without its RCADPRODUTO row count as not found. The left join
    // on CADNCM keeps the product when its NCM is not registered and leaves NCM_CODIGO null, which
    // a later check turns into its own message.
    if (db.Consultar(QStringLiteral("SELECT P.OCS_CODIGO, P.CSO_CODIGO, P.PIS_CST, P.COF_CST, P.CMI_CODIGO, P.CMS_CODIGO, "
                                    "P.PRO_REDBC, P.MDI_CODIGO, R.PRO_CST, R.PRO_CFOP, R.PRO_NCM, R.PRO_ALIQUOTA, R.PRO_ST, "
                                    "L.LOJ_CRT, N.NCM_CODIGO FROM CADPRODUTO P "
                                    "INNER JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO "
                                    "LEFT JOIN CADLOJA L ON L.LOJ_CODIGO = P.LOJ_CODIGO "
                                    "LEFT JOIN CADNCM N ON N.NCM_CODIGO = R.PRO_NCM "
                                    "WHERE P.LOJ_CODIGO = :L AND P.PRO_CODIGO = :P"),
                     ds, TMDDatabase::ibtAuxiliar, {{"L", id.iLOJ_CODIGO}, {"P", PRO_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    DataSetPtr csts;
    if (db.Consultar(QStringLiteral("SELECT ICM_CST FROM CADCSTICMS"), csts, TMDDatabase::ibtAuxiliar) != TMDDatabase::rsOk)
        return false;

    // Values are trimmed, so a column holding only spaces is treated as empty by the checks below.
    auto campo = [&](const char *nome) { return ds->FieldByName(QLatin1String(nome)).asString().trimmed(); };
    const QString pro = QString::number(PRO_CODIGO);
    const QString cst = campo("PRO_CST");
    const QString cso = campo("CSO_CODIGO");
    const QString ncm = campo("PRO_NCM");
    // The tax regime of the session chooses between the two codes: CRT 1 (Simples Nacional) needs
    // a CSOSN, the others a CST. The exemption check near the end reads the regime from the
    // CADLOJA row instead.
    const bool simples = id.iLOJ_CRT == 1;
    // Returns false in every case so that a check can end with "return recusar(...)";
    // ExibirMensagem affects the box, not the result.
    auto recusar = [&](const QString &prefixo, const QString &sufixo) {
        if (ExibirMensagem)
            avisoRegra(prefixo + pro + sufixo, AutoAtendimento);
        return false;
    };

    if (!simples) {
        if (Untfuncoes::Empty(cst))
            return recusar(kPrefixoCST, QStringLiteral("] inválido."));
        bool cadastrado = false;
        // The scan stops at the first match. Both sides are trimmed, so padding in a fixed-width
        // column does not make a registered CST look unknown.
        for (csts->First(); !csts->Eof() && !cadastrado; csts->Next())
            cadastrado = csts->FieldByName(QStringLiteral("ICM_CST")).asString().trimmed() == cst;
        if (!cadastrado)
            return recusar(kPrefixoCST, QStringLiteral("] não cadastrado."));
        if (cst == QLatin1String("10"))
            return recusar(kPrefixoCST, QStringLiteral("] não permitido para NFC-e."));
        // CST 20 is taxation with a reduced base, so a reduction of zero or less is refused.
        if (cst == QLatin1String("20") && ds->FieldByName(QStringLiteral("PRO_REDBC")).asCurrency() <= Currency())
            return recusar(kPrefixoCST, QStringLiteral("] necessita que seja informado o valor da Redução de Base."));
        // The tax code the CST is checked against: the letter of a non-taxed product, else its rate.
        const QString st = campo("PRO_ST").toUpper();
        // With PRO_ST "F" the code passed on is "F"; with "T" or an empty PRO_ST it is the rate
        // written with two decimals.
        const QString aliquota = (!st.isEmpty() && st != QLatin1String("T"))
                                     ? st
                                     : ds->FieldByName(QStringLiteral("PRO_ALIQUOTA")).asCurrency().toString(2);
        const bool pedido = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_VALICSTALIQICMS")) == QLatin1String("S");
        // When the hook yields a result, that result decides. When it yields none, the setting
        // does: with "S" the product is refused because the requested check could not be made,
        // otherwise it passes.
        if (!chamarOuAvisar(Ganchos::instancia().valiCST, {pedido, QStringLiteral("A conferência do CST com a alíquota")},
                            cst, aliquota, ExibirMensagem)
                 .value_or(!pedido))
            return false;
    }
    if (Untfuncoes::Empty(campo("PRO_CFOP")))
        return recusar(QStringLiteral("CFOP do Produto ["), QStringLiteral("] inválido."));
    if (Untfuncoes::Empty(ncm))
        return recusar(QStringLiteral("NCM do Produto ["), QStringLiteral("] inválido."));
    // Tested before the registry look-up so that a truncated code, such as one of 7 digits, gets
    // the message about its length rather than the one about the permitted list.
    if (ncm.size() < 8)
        return recusar(QStringLiteral("NCM do Produto ["), QStringLiteral("] inválido, tamanho menor que 8 dígitos."));
    if (Untfuncoes::Empty(campo("NCM_CODIGO")))
        return recusar(QStringLiteral("NCM do Produto ["), QStringLiteral("] inválido, NCM não consta na lista dos NCMs permitidos."));
    if (Untfuncoes::Empty(campo("OCS_CODIGO")))
        return recusar(QStringLiteral("Indicador de Origem do Produto ["), QStringLiteral("] inválido."));
    if (simples && Untfuncoes::Empty(cso))
        return recusar(QStringLiteral("Indicador de CSOSN do Produto ["), QStringLiteral("] inválido."));
    if (Untfuncoes::Empty(campo("PIS_CST")))
        return recusar(QStringLiteral("Indicador de CST PIS do Produto ["), QStringLiteral("] inválido."));
    if (Untfuncoes::Empty(campo("COF_CST")))
        return recusar(QStringLiteral("Indicador de CST COFINS do Produto ["), QStringLiteral("] inválido."));
    if (Untfuncoes::Empty(campo("CMI_CODIGO")))
        return recusar(QStringLiteral("Indicador de Base de Calculo de ICMS do Produto ["), QStringLiteral("] inválido."));
    // The ST base indicator is required just for the codes of ICMS already collected by
    // substitution: CST 60 in the normal regime, CSOSN 500 in Simples.
    if (Untfuncoes::Empty(campo("CMS_CODIGO"))
        && ((!simples && cst == QLatin1String("60")) || (simples && cso == QLatin1String("500"))))
        return recusar(QStringLiteral("Indicador de Base de Calculo de ICMS ST do Produto ["), QStringLiteral("] inválido."));
    const bool isento = cst == QLatin1String("40") || cst == QLatin1String("41") || cst == QLatin1String("50");
    if (ds->FieldByName(QStringLiteral("LOJ_CRT")).asInteger() != 1 && isento && Untfuncoes::Empty(campo("MDI_CODIGO"))) {
        const QDate obrigatorio = DataObrigatoriedade(md);
        // Compared with the cash date, not the clock, so a cash day still open past midnight keeps
        // its own rule. With a mandatory date of 01/10/2015, a sale on cash day 30/09 gets the
        // warning below and passes, while one on 01/10 is refused.
        if (id.dCAI_DATA >= obrigatorio)
            return recusar(QStringLiteral("Motivo da Desoneração do ICMS do Produto ["), QStringLiteral("] inválido."));
        if (!AutoAtendimento)
            avisoRegra(QStringLiteral("Motivo da Desoneração do ICMS do Produto [") + pro + QStringLiteral("]")
                           + QStringLiteral(" inválido. A partir de ") + dataTexto(obrigatorio)
                           + QStringLiteral(" será obrigatório informar um Motivo da Desoneração do ICMS válido."),
                       false);
    }
    return true;
}

bool ValiConfNFCe(TMDCore &md)
{
    const TMDSettings &cfg = MDSettings(md);
    const TMDIdentity &id = MDIdentity(md);
    // Fails only when both the store's setting and the terminal's own value are empty. The port
    // follows the same rule; the series below has no terminal value to fall back on.
    if (Untfuncoes::Empty(cfg.LerConfiguracao(QStringLiteral("CFG_NFEQFXENDERECO"))) && Untfuncoes::Empty(id.sPDV_NFEQFXENDERECO)) {
        Avisos::aviso(QStringLiteral("Endereço do Client QFX-e da NFC-e/S@T não configurado."));
        return false;
    }
    if (Untfuncoes::Empty(cfg.LerConfiguracao(QStringLiteral("CFG_NFEQFXPORTA"))) && Untfuncoes::Empty(id.sPDV_NFEQFXPORTA)) {
        Avisos::aviso(QStringLiteral("Porta do Client QFX-e da NFC-e/S@T não configurado."));
        return false;
    }
    if (Untfuncoes::Empty(cfg.LerConfiguracao(QStringLiteral("CFG_NFCESERIEPADRAO")))) {
        Avisos::aviso(QStringLiteral("Série Padrão da NFC-e/S@T não configurada."));
        return false;
    }
    return true;
}

bool ValidarConfigFinalizadorNFCe(TMDCore &md)
{
    TMDDatabase &db = MDDatabase(md);
    const TMDIdentity &id = MDIdentity(md);
    Ganchos &g = Ganchos::instancia();
    // Access level of the current user for a screen; the code below takes 0 as not allowed to open
    // it.
    auto nivel = [&](const QString &tela) {
        return Untfuncoes::FiltrarUsuario(db, id.iLOJ_CODIGO, id.sUSU_NOME, tela, true);
    };

    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM CADFINALIZADOR WHERE LOJ_CODIGO = :L AND FIN_ATIVO = 'S' "
                                    "AND FNF_CODIGO IS NULL"),
                     ds, TMDDatabase::ibtAuxiliar, {{"L", id.iLOJ_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    const bool todosVinculados = ds->FieldByName(QStringLiteral("N")).asInteger() == 0;
    if (!todosVinculados) {
        Avisos::aviso(QStringLiteral("Existe(m) Forma(s) de Pagamento não vinculada(s) aos finalizadores da NFC-e."));
        if (nivel(QStringLiteral("frmConfigFinalizadorNFC")) > 0)
            (void)chamarOuAvisar(g.configFinalizadorNFC, {true, QStringLiteral("A configuração dos finalizadores da NFC-e")});
    }
    // For a terminal whose emission type is not 0 the result is the count taken above, before the
    // screen opened: methods linked there just now are seen on the next call.
    if (id.iPDV_TIPOEMISSAOQFX != 0)
        return todosVinculados;

    const QString dica = QStringLiteral("Para configurar os finalizadores em outro momento, acesse o "
                                        "Menu Configurações > 11 - Finalizadores > 1 - Cadastro de Finalizador.");
    const QString falta = QStringLiteral("Existe(m) finalizador(es) TEF sem configuração de administradora e/ou bandeira.");
    const QDate obrigatorio = DataObrigatoriedade(md);
    // Uses the computer's date, unlike the product check, which goes by the cash date.
    const bool emVigor = QDate::currentDate() >= obrigatorio;
    // Each pass counts again, so what the operator fixed in the screen is seen at once and ends
    // the loop with true. Once the rule is in force, the question returns until nothing is missing
    // or the operator declines; before that day the screen opens at most once.
    for (;;) {
        DataSetPtr cartoes;
        // Either missing column is enough to count a method, so one with an administrator but no
        // brand is still reported.
        if (db.Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM CADFINALIZADOR WHERE LOJ_CODIGO = :L AND FIN_ATIVO = 'S' "
                                        "AND FNF_CODIGO IN (")
                             + kCodigosCartao + QStringLiteral(") AND (ADM_CODIGO IS NULL OR BND_CODIGO IS NULL)"),
                         cartoes, TMDDatabase::ibtAuxiliar, {{"L", id.iLOJ_CODIGO}})
            != TMDDatabase::rsOk)
            return false;
        if (cartoes->FieldByName(QStringLiteral("N")).asInteger() == 0)
            return true;
        if (nivel(QStringLiteral("frmCadTiposFinalizadores")) == 0) {
            Avisos::aviso(falta + QLatin1Char(' ') + dica);
            break;
        }
        if (!Untfuncoes::Confirmar(falta + QStringLiteral(" Deseja configurar agora os finalizadores? (Obs: Antes de configurar, é "
                                                           "necessário cadastrar as Administradoras utilizadas no Menu Configurações > "
                                                           "11 - Finalizadores > 6 - Cadastro de Administradora)"))) {
            Avisos::aviso(dica);
            break;
        }
        if (!chamarOuAvisar(g.cadTiposFinalizadores, {true, QStringLiteral("O cadastro de finalizadores")}) || !emVigor)
            break;
    }
    // Reached only by leaving the loop with the configuration not confirmed as complete: from the
    // mandatory day on this blocks, before it the operator is told the date and may go on.
    if (emVigor)
        return false;
    Avisos::aviso(QStringLiteral("A partir do dia ") + dataTexto(obrigatorio)
                  + QStringLiteral(" passará a ser obrigatório a configuração da administradora e bandeira nos finalizadores TEF."));
    return true;
}

bool ConfiguracaoVendaNFCe(TMDCore &md)
{
    const TMDIdentity &id = MDIdentity(md);
    // Both flags must be set for the checks to run; otherwise no query is made and no box appears.
    if (!id.gb_NFCSAT || !id.gb_PDVTrabNotaFiscCons)
        return true;
    // The payment methods come first, and a refusal there skips the middleware check, so its
    // warnings appear only after the methods pass.
    return ValidarConfigFinalizadorNFCe(md) && ValiConfNFCe(md);
}

bool PrimeiraVendaTef(TMDCore &md, const QDate &CAI_DATA)
{
    DataSetPtr ds;
    // COUNT returns a row even when nothing matches, hence no test for an empty set. A failed
    // query answers false, as if the day already had payments.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT COUNT(1) AS CONTADOR FROM VENDAFINAL WHERE LOJ_CODIGO = :L AND CAI_DATA = :D"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(md).iLOJ_CODIGO}, {"D", CAI_DATA}})
        != TMDDatabase::rsOk)
        return false;
    return ds->FieldByName(QStringLiteral("CONTADOR")).asInteger() == 0;
}

} // namespace RegrasNFCe
