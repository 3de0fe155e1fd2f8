/*
 * Answers the database questions the terminal registration asks before it accepts a choice, and
 * runs its display and scale tests. The lookups go through ibtAuxiliar and fold a failed query
 * into the "not found" answer (false, 0, empty or nullopt), so callers see no separate error.
 * CopiarAliquotas is the exception: it writes, works on ibtPrincipal and returns false on failure.
 * ValidarFaixaFatura and CodigoParidade touch neither database nor device.
 */
#include "backoffice/config/pdv/RegrasPDV.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "core/store/TMDStore.h"
#include "printing/Untfuncoes_gaveta.h"
#include "production/balanca/TfrmBalanca.h"

#include <QMap>
#include "core/db/DataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"

namespace RegrasPDV {

namespace {

// True only when the query ran and gave at least one row; a failed query counts as "does not
// exist". The SQL therefore needs to select no more than one row of any column.
bool Existe(TMDCore &md, const QString &sql, const SqlParams &p)
{
    DataSetPtr ds;
    return MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) == TMDDatabase::rsOk && !ds->IsEmpty();
}

} // namespace

// A null flag counts as 'N'. Because of the OR, a terminal with PDV_TERMINALGARCOM 'S' and
// PDV_TLGCARTAO 'N' still counts as another terminal; one with both at 'S' does not. The terminal
// `codigo` itself is left out, since its own flags are about to change.
bool ExisteOutroNaoGarcom(TMDCore &md, int loja, int codigo)
{
    return Existe(md,
                  QStringLiteral("SELECT FIRST 1 PDV_CODIGO FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO <> :COD AND "
                                 "(COALESCE(PDV_TERMINALGARCOM, 'N') = 'N' OR COALESCE(PDV_TLGCARTAO, 'N') = 'N')"),
                  {{"LOJ", loja}, {"COD", codigo}});
}

// Same pattern with one flag: a null PDV_AUTOATENDIMENTO counts as 'N', so a terminal where it was
// not filled in satisfies the rule.
bool ExisteOutroNaoAutoAtendimento(TMDCore &md, int loja, int codigo)
{
    return Existe(md,
                  QStringLiteral("SELECT FIRST 1 PDV_CODIGO FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO <> :COD AND "
                                 "COALESCE(PDV_AUTOATENDIMENTO, 'N') = 'N'"),
                  {{"LOJ", loja}, {"COD", codigo}});
}

// Relies on printer codes being above 0, as PrimeiraImpressora gives 0 for "none" and for a failed
// query.
bool LojaTemImpressora(TMDCore &md, int loja)
{
    return PrimeiraImpressora(md, loja) > 0;
}

int PrimeiraImpressora(TMDCore &md, int loja)
{
    DataSetPtr ds;
    // MIN without GROUP BY gives one row even for a store without printers, with a null in IMP, so
    // IsEmpty does not catch that case; the result is then what asInteger gives for a null.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT MIN(IMP_CODIGO) AS IMP FROM CADIMPRESSORA WHERE LOJ_CODIGO = :LOJ"), ds,
                                 TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return 0;
    return int(ds->FieldByName(QStringLiteral("IMP")).asInteger());
}

bool CopiarAliquotas(TMDCore &md, int loja, int novo)
{
    // With any other setting there is nothing to do, which is reported as success so that the
    // caller goes on with its save.
    if (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_SINCALIQUOTA")).trimmed().toUpper() != QLatin1String("S"))
        return true;
    DataSetPtr ds;
    // Reads in the same transaction the insert uses. The new terminal is excluded so that it
    // cannot be its own source: with rates on terminals 2 and 5 and `novo` 7, the origin is 2.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT FIRST 1 PDV_CODIGO FROM CADALIQUOTA WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO <> :NOVO "
                                                "ORDER BY PDV_CODIGO"),
                                 ds, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"NOVO", novo}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty())
        return true;
    const int origem = int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
    // Copies inside the database, one row per product of the origin; the terminal code is the one
    // column replaced.
    return MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADALIQUOTA (LOJ_CODIGO, PRO_CODIGO, PDV_CODIGO, ALI_FISCAL) "
                                                     "SELECT LOJ_CODIGO, PRO_CODIGO, :NOVO, ALI_FISCAL FROM CADALIQUOTA "
                                                     "WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :ORIGEM"),
                                      0, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"NOVO", novo}, {"ORIGEM", origem}})
           == TMDDatabase::rsOk;
}

} // namespace RegrasPDV

namespace RegrasPDV {

// Code, kind and active flag must all match. A sale type that exists but has a blank production
// name comes back as its code, 12 as "12", so an empty result is left to mean "none" or a failed
// query.
QString NomeTipoVendaSite(TMDCore &md, int loja, int codigo, int tipo)
{
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT TPV_DESCRICAOPRODUCAO FROM CADTIPOVENDA WHERE LOJ_CODIGO = :LOJ AND TPV_CODIGO = :COD "
                                                "AND TPV_CODIGOFC = :TIPO AND TPV_ATIVO = 'S'"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"COD", codigo}, {"TIPO", tipo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    const QString nome = ds->FieldByName(QStringLiteral("TPV_DESCRICAOPRODUCAO")).asString().trimmed();
    return nome.isEmpty() ? QString::number(codigo) : nome;
}

// Runs one query per code. A code whose query fails is listed as missing too, and a repeated code
// is listed once: {3, 9, 9} with only 3 registered gives {9}.
QList<int> CodigosNaoCadastrados(TMDCore &md, int loja, const QList<int> &codigos)
{
    QList<int> faltam;
    for (int c : codigos) {
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT TPV_CODIGO FROM CADTIPOVENDA WHERE LOJ_CODIGO = :LOJ AND TPV_CODIGO = :COD"), ds,
                                     TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"COD", c}})
                != TMDDatabase::rsOk
            || ds->IsEmpty())
            if (!faltam.contains(c))
                faltam << c;
    }
    return faltam;
}

} // namespace RegrasPDV

namespace RegrasPDV {

int CodigoParidade(const QString &paridade)
{
    static const QMap<QString, int> codigos{{QStringLiteral("EVEN"), 2}, {QStringLiteral("ODD"), 1}, {QStringLiteral("NENHUM"), 0},
                                            {QStringLiteral("MARK"), 3}, {QStringLiteral("SPACE"), 4}};
    // Case and outer spaces do not matter, " even " gives 2. An unknown caption falls back to 0,
    // the same code as "NENHUM".
    return codigos.value(paridade.trimmed().toUpper(), 0);
}

// The order matters: the protocol is set before ConfigurarDisplay reads the settings, and bDISOPOS
// is looked at only after that, so the branch follows the state that call left behind. OPOS takes
// the port as text, the serial path as a number.
void TestarDisplay(TMDCore &md, int protocolo, const QString &porta, int velocidade, const QString &paridade, int bitsDados, int bitsParada)
{
    const QString linha1 = QStringLiteral("Teste de Display");
    const QString linha2 = QStringLiteral(":::: MENDRO ::::");
    // The running program keeps the tested protocol until its settings are read again.
    MDIdentity(md).iPDV_DISPROTOCOLO = protocolo;
    (void)MDStore(md).ConfigurarDisplay(); // a failed read was told
    const QString aviso = QStringLiteral("Se o display exibiu a mensagem \"Teste de Display\",\rsignifica que ele está funcionando.");
    if (MDIdentity(md).bDISOPOS) {
        Untfuncoes::EscreverDisplayOPOS(linha1, linha2, porta);
        Untfuncoes::Mensagem(QStringLiteral("INFORMAÇÃO"), aviso);
        // The display is cleared after the message call returns, so the text is not wiped before
        // the operator has been asked to look for it.
        Untfuncoes::ApagarDisplayOPOS();
        return;
    }
    // A port text that is not a plain number becomes 0 through toInt. Both lines are fitted to 20
    // characters before they are sent.
    Untfuncoes::EscreverDisplay(porta.toInt(), velocidade, CodigoParidade(paridade), bitsDados, bitsParada,
                                Untfuncoes::AcertaTexto(linha1, QLatin1Char('C'), 20), Untfuncoes::AcertaTexto(linha2, QLatin1Char('C'), 20));
    Untfuncoes::Mensagem(QStringLiteral("INFORMAÇÃO"), aviso);
}

bool TestarBalanca(int tipoPeso)
{
    // A negative kind means nothing was chosen; the scale is not contacted then.
    if (tipoPeso < 0) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione o campo para obtenção do peso."));
        return false;
    }
    Currency peso;
    // `peso` is used only after a successful reading; on failure the operator gets a message and
    // the caller false.
    if (!TfrmBalanca::LerDadosBalanca(peso, tipoPeso)) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não foi possível obter o peso da balança"));
        return false;
    }
    // As the system writes a number: decimal comma, no trailing zeros.
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Peso da balança: %1").arg(peso.toString().replace(QLatin1Char('.'), QLatin1Char(','))));
    return true;
}

} // namespace RegrasPDV

namespace RegrasPDV {

// A method that exists with a blank name gives an optional holding an empty string, so callers
// must test the optional and not the text.
std::optional<QString> NomeFinalizadorEletronico(TMDCore &md, int loja, int codigo)
{
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT FIN_CODIGO, FIN_NOME FROM CADFINALIZADOR WHERE LOJ_CODIGO = :LOJ AND FIN_CODIGO = :COD "
                                                "AND FIN_TEF = 'CRT' AND FIN_ATIVO = 'S'"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"COD", codigo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return std::nullopt;
    return ds->FieldByName(QStringLiteral("FIN_NOME")).asString().trimmed();
}

std::optional<ProdutoAutoAtendimento> BuscarProdutoAutoAtendimento(TMDCore &md, int loja, int codigo, std::optional<int> tipoVendaCartao)
{
    // The inner SELECT picks one active sub-product and stays null when there is none. It has no
    // ORDER BY, so with several sub-products nothing fixes which one is taken.
    QString sql = QStringLiteral(
        "SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, (SELECT FIRST 1 F.PRO_CODIGO FROM CADPRODUTO F WHERE F.LOJ_CODIGO = :LOJ "
        "AND F.PRO_CODIGOPRINCIPAL = P.PRO_CODIGO AND F.PRO_ATIVO = 'S') AS PRO_CODIGOFILHO FROM CADPRODUTO P "
        "LEFT JOIN RCADPRODUTO R ON (P.LOJ_CODIGO = R.LOJ_CODIGO AND P.PRO_CODIGO = R.PRO_CODIGO) "
        "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO = :COD AND P.PRO_ATIVO = 'S'");
    SqlParams p{{"LOJ", loja}, {"COD", codigo}};
    if (tipoVendaCartao) {
        // A row with TPV_CODIGO 0 blocks the product for every sale type. The clause and its :TPV
        // parameter are added together, so the SQL and the parameter list stay in step when no
        // sale type is given.
        sql += QStringLiteral(" AND NOT EXISTS (SELECT PRO_CODIGO FROM CADPRODUTOINATIVOTPV WHERE LOJ_CODIGO = P.LOJ_CODIGO "
                              "AND PRO_CODIGO = :COD AND (TPV_CODIGO = :TPV OR TPV_CODIGO = 0))");
        p.emplace_back(QStringLiteral("TPV"), SqlValue(*tipoVendaCartao));
    }
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk || ds->IsEmpty())
        return std::nullopt;
    ProdutoAutoAtendimento r;
    r.codigo = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
    r.descricao = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
    const SqlValue filho = ds->FieldByName(QStringLiteral("PRO_CODIGOFILHO"));
    // No sub-product arrives as a null and is handed on as 0.
    r.filho = filho.isNull() ? 0 : int(filho.asInteger());
    return r;
}

// The checks run in a fixed order and the first that fails is the one reported, so a wholly blank
// range gives SemInicial. Both limits belong to the range: with 100 to 200, a current number of
// 100 or 200 is valid and 250 gives AtualForaDaFaixa.
ResultadoFaixa ValidarFaixaFatura(const FaixaFatura &f)
{
    // A field holding only spaces counts as not given.
    const QString ini = f.inicial.trimmed(), fim = f.final.trimmed(), atual = f.atual.trimmed();
    if (ini.isEmpty())
        return ResultadoFaixa::SemInicial;
    if (fim.isEmpty())
        return ResultadoFaixa::SemFinal;
    // Compared as numbers, since as text "99" would come after "100". Equal limits pass and make a
    // range of one number.
    if (fim.toLongLong() < ini.toLongLong())
        return ResultadoFaixa::FinalAntesDoInicial;
    if (atual.isEmpty() || atual.toLongLong() < ini.toLongLong() || atual.toLongLong() > fim.toLongLong())
        return ResultadoFaixa::AtualForaDaFaixa;
    return ResultadoFaixa::Valida;
}

} // namespace RegrasPDV
