/*
 * Builds a complete counter terminal for each test and takes it down again. SetUp goes from the
 * printer to the database rows, then to the sale module and last to the counter module, because
 * each stage uses what the one before left. Tests then change the store through executar and
 * definirConfig, script the operator through the prompter, and check the outcome with ler on the
 * database and bobina on the printed paper. The prepararRecusa and esperarRecusa pair shares one
 * set of refusal rules among the suites of the sale screens.
 */
#include "support/TerminalBalcaoTeste.h"

#include "core/db/Schema.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"
#include "support/SimuladorECF.h"
#include "support/TerminalTeste.h"

#include <QFile>
#include <QTime>

void TerminalBalcaoTeste::SetUp()
{
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(SimuladorECF::novaImpressora(pasta.path()));
    // The catalogue runs first, so the optional script can build on its rows; a null m_demo is
    // skipped.
    for (const char *arquivo : {"0200_catalogue.sql", m_demo}) {
        if (!arquivo)
            continue;
        QFile demo(QStringLiteral(MENDRO_DEMO_DIR "/") + QString::fromLatin1(arquivo));
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly)) << arquivo;
        for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(demo.readAll())))
            executar(cmd);
    }
    executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 3, 'Caixa 3')");
    // The store confirms quantities from 100 on, as a configured store does: the setting unset
    // asks at every launch of the kiosk and of the self-service counter.
    executar("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_CONFQTDE', '100') "
             "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // The extra rows go in before preparar loads the settings, so settings written here are picked
    // up. `md` is still null at this point: an override can call executar, but not definirConfig,
    // which reloads through the module.
    dadosExtras();

    prompter = std::make_unique<ScriptedPrompter>();
    md = std::make_unique<TMD>();
    TMDCore::makeCurrent(md.get());
    md->abrirConexao(db.loja());
    TerminalTeste::preparar(*md, pasta.path());

    bal = &TmdBalcao::criar();
    TmdBalcao::ganchos() = TmdBalcao::Ganchos();
    // This lambda holds `this`, so TearDown has to put the real wait back before the fixture is
    // gone.
    TmdBalcao::esperaSemEntrada() = [this](int ms) { esperas << ms; };
    fiscal(false);
}

// GoogleTest calls this even when an assertion stopped SetUp halfway, and encerrar accepts a null
// module for that case. The prompter goes last, after the modules that may still ask it something.
// `bal` is not to be used after encerrar, which releases the counter module.
void TerminalBalcaoTeste::TearDown()
{
    TmdBalcao::esperaSemEntrada() = &TmdBalcao::esperarSemEntrada;
    TerminalTeste::encerrar(md, true);
    prompter.reset();
}

// The setting and the counter module's own flag change together, so the two agree on where a sale
// goes. Turning it on also registers the printer and takes an X reading. A failed assertion here
// returns only from this method, so the calling test runs on unless it checks for fatal failures.
void TerminalBalcaoTeste::fiscal(bool sim)
{
    Untmd::gb_VendBalcFisc = sim;
    bal->bSistemaECF = sim;
    if (!sim)
        return;
    ASSERT_TRUE(SimuladorECF::registrarImpressora());
    ASSERT_TRUE(Untecf::LeituraX(2));
}

// The row alone would not reach a running terminal, which works from the settings it has loaded;
// hence the reload. Needs `md`, so call it only once SetUp has created the module.
void TerminalBalcaoTeste::definirConfig(const QString &chave, const QString &valor)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
             {{"K", chave}, {"V", valor}});
    md->CarregarConfigGeral();
}

void TerminalBalcaoTeste::conferirLancamentosDoProduto1(const std::function<bool()> &lancarProduto1, const std::function<int()> &gravar)
{
    executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTOGRUPO (LOJ_CODIGO, GPR_CODIGO, GPR_NOME, GPR_ATIVO) VALUES (1, 90, 'Casa', 'S')"));
    executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTO (LOJ_CODIGO, PRP_CODIGO, PRP_NOME, GPR_CODIGO, PRP_ATIVO) VALUES (1, 90, 'Dia', 90, 'S')"));
    // Active on all seven weekdays, so the outcome does not depend on the day the test runs.
    executar(QStringLiteral("INSERT INTO PROMOCAOPRODUTOITEM (LOJ_CODIGO, PRP_CODIGO, PPI_SEQ, PRO_CODIGO, PPI_VALOR, PPI_VALORMIX, PPI_ATIVO, "
                            "PPI_DOM, PPI_SEG, PPI_TER, PPI_QUA, PPI_QUI, PPI_SEX, PPI_SAB) VALUES (1, 90, 3, 1, 5.0, 0, 'S', 'S', 'S', "
                            "'S', 'S', 'S', 'S', 'S')"));
    // A launch left with the flag of the one before would show on the last one.
    const SqlValue marcas[] = {SqlValue(QStringLiteral("S")), SqlValue(QStringLiteral("N")), SqlValue()};
    for (const SqlValue &marca : marcas) {
        executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_IMPRDEPTODESMEMBRARVO = :M WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1"), {{"M", marca}});
        ASSERT_TRUE(lancarProduto1()) << (marca.isNull() ? "none" : marca.asString().toStdString()) << ": "
                                      << prompter->textos().join('|').toStdString();
    }
    const int venda = gravar();
    ASSERT_GT(venda, 0) << prompter->textos().join('|').toStdString();
    // One text per item, in launch order, as flag/promotion/item sequence. The third launch has a
    // null flag, which COALESCE shows as '-', giving "-/90/3"; a promotion that was not stored
    // would show as 0/0.
    EXPECT_EQ(ler("SELECT LIST(L, ' ') FROM (SELECT COALESCE(PRO_IMPRDEPTODESMEMBRARVO, '-') || '/' || COALESCE(PRP_CODIGO, 0) || '/' "
                  "|| COALESCE(PPI_SEQ, 0) AS L FROM VENDAITEM WHERE VEN_CONTROLE = :V AND PRO_CODIGO = 1 ORDER BY VIT_NUMLANCTO)",
                  {{"V", venda}})
                  .asString()
                  .toStdString(),
              "S/90/3 N/90/3 -/90/3");
}

void TerminalBalcaoTeste::vendaGuiadaProduto1()
{
    definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S"));
    executar(QStringLiteral("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, CVO_QTDE, CVO_OBRIGATORIO, "
                            "PRO_CODIGO_VO) VALUES (1, 1, 1, 1, 'S', 2)"));
    // This step names a touch group instead of a product, so it needs the group and its member
    // product from the two inserts below.
    executar(QStringLiteral("INSERT INTO CONFIGVENDAORIENTADA (LOJ_CODIGO, PRO_CODIGO, CVO_SEQUENCIA, GRT_CODIGO, CVO_QTDE, "
                            "CVO_OBRIGATORIO) VALUES (1, 1, 2, 50, 1, 'S')"));
    executar(QStringLiteral("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO) VALUES (1, 50, 'Bebidas do combo')"));
    executar(QStringLiteral("INSERT INTO CADPRODUTOGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, PRO_CODIGO) VALUES (1, 50, 2)"));
}

// The names become part of the test names through INSTANTIATE_RECUSAS, so they have to be distinct
// and hold only letters, digits or underscores.
const char *nomeRecusa(RecusaLancamento regra)
{
    switch (regra) {
    case RecusaLancamento::RestricaoHora:
        return "HourRestriction";
    case RecusaLancamento::Acompanhamento:
        return "Accompaniment";
    case RecusaLancamento::ProdutoNFCe:
        return "NfceProductCheck";
    }
    return "?";
}

// Changes both the database and the loaded module, so it runs after SetUp and before the product
// is launched. Pair it with esperarRecusa for the same rule and product.
void TerminalBalcaoTeste::prepararRecusa(RecusaLancamento regra, int produto)
{
    switch (regra) {
    case RecusaLancamento::RestricaoHora: {
        // Sold only in an hour that starts two hours from now: the reference time (now, or the
        // sale's opening) is outside it whatever the clock says.
        const QTime agora = MDDatabase->HoraServidor();
        executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_RESTRICAOHORARIO = 'S' WHERE PRO_CODIGO = :P"), {{"P", produto}});
        // At 14:30 the allowed hour is 16:30 to 17:30. addSecs wraps at midnight, so 23:00 gives
        // 01:00 to 02:00.
        executar(QStringLiteral("INSERT INTO CADPRODUTOHORARIO (LOJ_CODIGO, PRO_CODIGO, PRH_SEQUENCIA, PRH_RESTRICAOHORAINICIAL, "
                                "PRH_RESTRICAOHORAFINAL) VALUES (1, :P, 1, :I, :F)"),
                 {{"P", produto}, {"I", agora.addSecs(2 * 3600)}, {"F", agora.addSecs(3 * 3600)}});
        for (const char *chave : {"CFG_TRABRESTHORAPROD", "CFG_BALTRABRESTHORAPROD", "CFG_DELTRABRESTHORAPROD",
                                  "CFG_MESTRABRESTHORAPROD", "CFG_CARTRABRESTHORAPROD"})
            definirConfig(QString::fromLatin1(chave), QStringLiteral("S"));
        break;
    }
    case RecusaLancamento::Acompanhamento:
        executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_ACOMPANHAMENTO = 'S' WHERE PRO_CODIGO = :P"), {{"P", produto}});
        definirConfig(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("S")); // accompaniments are told apart
        break;
    case RecusaLancamento::ProdutoNFCe:
        executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_CST = NULL WHERE PRO_CODIGO = :P"), {{"P", produto}});
        // These two are set on the module itself and have no row in the database, so they vanish
        // with it in TearDown.
        md->gb_NFCSAT = true;
        md->gb_PDVTrabNotaFiscCons = true;
        break;
    }
}

// Only the hour rule asks a question, so it alone gets an answer; the other two just expect a
// message. For product 1 the NFC-e text is "C.S.T do Produto [1] inválido."
void TerminalBalcaoTeste::esperarRecusa(RecusaLancamento regra, int produto)
{
    switch (regra) {
    case RecusaLancamento::RestricaoHora:
        prompter->responder(false, QStringLiteral("Este produto(%1) está restrito para este horário. Gostaria de vender mesmo assim?")
                                       .arg(produto));
        break;
    case RecusaLancamento::Acompanhamento:
        prompter->esperarMensagem(QStringLiteral("Lançamento não permitido, pois o produto é acompanhamento."));
        break;
    case RecusaLancamento::ProdutoNFCe:
        prompter->esperarMensagem(QStringLiteral("C.S.T do Produto [%1] inválido.").arg(produto));
        break;
    }
}

void TerminalBalcaoTeste::executar(const QString &sql, const SqlParams &params)
{
    db.executar(sql, params);
}

// Reads in a transaction of its own, so it sees what the terminal has committed, not a sale still
// being written.
SqlValue TerminalBalcaoTeste::ler(const QString &sql, const SqlParams &params)
{
    return db.ler(sql, params);
}

// Empty while the printer has written no file yet, so it can be called before the first print.
QString TerminalBalcaoTeste::bobina()
{
    QFile f(pasta.filePath(QStringLiteral("bematech-bobina.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}
