/*
 * Starts TMDCore on temporary stores and checks what Iniciar leaves behind: fields loaded from INI
 * files and tables, folders, settings, fiscal switches, hook calls, and the message shown when a
 * start fails. A test first shapes its store through LojaTeste, by SQL, INI text or folder
 * permissions, and then calls Iniciar, which reads that state. ScriptedPrompter stands in for the
 * message boxes, so an expected message is announced before the start and examined after it. The
 * hooks in TMDGanchos and the Untmd switches are shared by the whole process and outlive a single
 * TMDCore. The closing test runs a child process, because the step it watches does not return.
 */
#include "LojaTeste.h"

#include "core/TMDCore.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/settings/Untmd.h"
#include "core/startup/Encerramento.h"
#include "core/startup/TMDGanchos.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

// GoogleTest builds a new fixture object for each test, so rows, INI files and messages of one
// test do not reach the next.
class StartupTest : public ::testing::Test
{
protected:
    // The hooks sit in one shared object and the tests' lambdas capture local variables by
    // reference. Left in place, they would be called by a later Iniciar after those variables are
    // gone. Assigning a default-made TMDGanchos drops them all at once.
    void TearDown() override { TMDGanchos::instancia() = TMDGanchos(); }

    LojaTeste loja;
    ScriptedPrompter prompter;
};

TEST_F(StartupTest, EveryIdentityFieldComesFromItsRow)
{
    TMDCore md;
    // ASSERT and not EXPECT: the table below reads through md, including the pointer
    // cdsProgramaFidelidade, which makes sense only after a completed start.
    ASSERT_TRUE(md.Iniciar(loja.pasta())) << prompter.textos().join('|').toStdString();
    EXPECT_TRUE(prompter.mensagens.empty());

    // Every value is compared as text, so that numbers, flags, dates and strings fit one table. A
    // true flag reads "1" through QString::number, and a date reads "2026-01-01" in ISO form.
    // valor is a function so that the field is read in the loop below.
    struct Caso { const char *campo; std::function<QString()> valor; QString esperado; };
    // The values have to agree with the rows and INI files that LojaTeste sets up, so a change
    // there needs a change here. Site codes are compared with their leading zeros, as in "007",
    // which a conversion to a number would lose. Folder paths are absolute and end in a slash.
    const std::vector<Caso> casos = {
        // INI files
        {"iLojaPadrao", [&] { return QString::number(md.iLojaPadrao); }, "1"},
        {"iLOJ_CODIGO", [&] { return QString::number(md.iLOJ_CODIGO); }, "1"},
        {"iPDV_CODIGO", [&] { return QString::number(md.iPDV_CODIGO); }, "3"},
        {"iECFPorta", [&] { return QString::number(md.iECFPorta); }, "2"},
        {"iECFVelocidade", [&] { return QString::number(md.iECFVelocidade); }, "115200"},
        // CADLOJA
        {"sLOJ_FANTASIA", [&] { return md.sLOJ_FANTASIA; }, "Loja Teste"},
        {"sLOJ_RAZAOSOCIAL", [&] { return md.sLOJ_RAZAOSOCIAL; }, "Loja Teste Ltda"},
        {"sLOJ_CNPJ", [&] { return md.sLOJ_CNPJ; }, "12.345.678/0001-90"},
        {"sLOJ_ENDERECO", [&] { return md.sLOJ_ENDERECO; }, "Rua A, 10"},
        {"sLOJ_COMPL", [&] { return md.sLOJ_COMPL; }, "Sala 2"},
        {"sLOJ_BAIRRO", [&] { return md.sLOJ_BAIRRO; }, "Centro"},
        {"sLOJ_CIDADE", [&] { return md.sLOJ_CIDADE; }, "Recife"},
        {"sLOJ_FONE", [&] { return md.sLOJ_FONE; }, "8133334444"},
        {"sLOJ_UF", [&] { return md.sLOJ_UF; }, "PE"},
        {"sLOJ_IE", [&] { return md.sLOJ_IE; }, "123456"},
        {"sLOJ_IM", [&] { return md.sLOJ_IM; }, "7890"},
        {"sLOJ_IDENTPJEX", [&] { return md.sLOJ_IDENTPJEX; }, "RUC1"},
        {"sLOJ_IDENTPJEXLEGENDA", [&] { return md.sLOJ_IDENTPJEXLEGENDA; }, "RUC"},
        {"iLOJ_NRESTABELECIMENTO", [&] { return QString::number(md.iLOJ_NRESTABELECIMENTO); }, "5"},
        {"sLOJ_NRESTABLEGENDA", [&] { return md.sLOJ_NRESTABLEGENDA; }, "Estab."},
        {"iLOJ_CRT", [&] { return QString::number(md.iLOJ_CRT); }, "3"},
        {"iLOJ_PARTIMBNUMERO", [&] { return QString::number(md.iLOJ_PARTIMBNUMERO); }, "4455"},
        {"dtLOJ_PARTIMBDATAINI", [&] { return md.dtLOJ_PARTIMBDATAINI.toString(Qt::ISODate); }, "2026-01-01"},
        {"dtLOJ_PARTIMBDATAFIM", [&] { return md.dtLOJ_PARTIMBDATAFIM.toString(Qt::ISODate); }, "2026-12-31"},
        {"iLOJ_ANGFATNUMATUAL", [&] { return QString::number(md.iLOJ_ANGFATNUMATUAL); }, "77"},
        {"iLOJ_CALLCODIGO", [&] { return QString::number(md.iLOJ_CALLCODIGO); }, "15"},
        {"sLOJ_EMPCALLCODIGO", [&] { return md.sLOJ_EMPCALLCODIGO; }, "EMP9"},
        {"sLOJ_CODFRSITE", [&] { return md.sLOJ_CODFRSITE; }, "007"},
        {"sLOJ_CODLJSITE", [&] { return md.sLOJ_CODLJSITE; }, "012"},
        {"sLOJ_CODFRSITEPOS", [&] { return md.sLOJ_CODFRSITEPOS; }, "000000007"},
        {"gi_CodiServ", [&] { return QString::number(md.gi_CodiServ); }, "2"},
        // CADMOEDA: default (lowest code) and coupon currency (LOJ_MOEDACUPOM)
        {"sMOE_SIMBOLO", [&] { return md.sMOE_SIMBOLO; }, "R$"},
        {"sMOE_NOME", [&] { return md.sMOE_NOME; }, "Real"},
        {"iLOJ_MOEDACUPOM", [&] { return QString::number(md.iLOJ_MOEDACUPOM); }, "2"},
        {"sMOE_SIMBOLOcupom", [&] { return md.sMOE_SIMBOLOcupom; }, "G$"},
        {"sMOE_NOMEcupom", [&] { return md.sMOE_NOMEcupom; }, "Guarani"},
        // CADPDV (flags upper-cased; empty PDV_BALANCA counts as set)
        {"sPDV_DESCRICAO", [&] { return md.sPDV_DESCRICAO; }, "Caixa 3"},
        {"bPDV_VDBALCAO", [&] { return QString::number(md.bPDV_VDBALCAO); }, "1"},
        {"bPDV_VDMESA", [&] { return QString::number(md.bPDV_VDMESA); }, "0"},
        {"bPDV_TOUCHVDMESA", [&] { return QString::number(md.bPDV_TOUCHVDMESA); }, "1"},
        {"bPDV_TEF", [&] { return QString::number(md.bPDV_TEF); }, "1"},
        {"bPDV_TEFPADRAO", [&] { return QString::number(md.bPDV_TEFPADRAO); }, "1"},
        {"sPDV_TEFPORTAPINPAD", [&] { return md.sPDV_TEFPORTAPINPAD; }, "COM4"},
        {"bPDV_PAGER", [&] { return QString::number(md.bPDV_PAGER); }, "1"},
        {"bPDV_DISPLAY", [&] { return QString::number(md.bPDV_DISPLAY); }, "1"},
        {"iPDV_DISPROTOCOLO", [&] { return QString::number(md.iPDV_DISPROTOCOLO); }, "2"},
        {"iPDV_DISPORTA", [&] { return QString::number(md.iPDV_DISPORTA); }, "5"},
        {"iPDV_DISVELOCIDADE", [&] { return QString::number(md.iPDV_DISVELOCIDADE); }, "9600"},
        {"sPDV_ABERGAVETA", [&] { return md.sPDV_ABERGAVETA; }, "I"},
        {"iIMP_CODIGOGaveta", [&] { return QString::number(md.iIMP_CODIGOGaveta); }, "7"},
        {"bPDV_BALANCA", [&] { return QString::number(md.bPDV_BALANCA); }, "1"},
        {"iPDV_PESOBALANCA", [&] { return QString::number(md.iPDV_PESOBALANCA); }, "1"},
        {"bPDV_AUTOATENDIMENTOFECHATO", [&] { return QString::number(md.bPDV_AUTOATENDIMENTOFECHATO); }, "1"},
        {"bPDV_AUTOATENDIMENTOLANCTO", [&] { return QString::number(md.bPDV_AUTOATENDIMENTOLANCTO); }, "0"},
        {"sPDV_BALTERMAUTOATENDIMENTO", [&] { return md.sPDV_BALTERMAUTOATENDIMENTO; }, "V"},
        {"iPDV_BALCODFINAAUTOATEND", [&] { return QString::number(md.iPDV_BALCODFINAAUTOATEND); }, "4"},
        {"bPDV_TERMINALGARCOM", [&] { return QString::number(md.bPDV_TERMINALGARCOM); }, "1"},
        {"bPDV_TLGCARTAO", [&] { return QString::number(md.bPDV_TLGCARTAO); }, "0"},
        {"gb_PDVTrabNotaFiscCons", [&] { return QString::number(md.gb_PDVTrabNotaFiscCons); }, "1"},
        {"iPDV_TIPOEMISSAOQFX", [&] { return QString::number(md.iPDV_TIPOEMISSAOQFX); }, "1"},
        {"sPDV_NFEQFXENDERECO", [&] { return md.sPDV_NFEQFXENDERECO; }, "10.0.0.9"},
        {"iPDV_PARNUMFATINI", [&] { return QString::number(md.iPDV_PARNUMFATINI); }, "100"},
        {"iPDV_PARNUMFATFIM", [&] { return QString::number(md.iPDV_PARNUMFATFIM); }, "200"},
        {"gi_CodiVendSiteBalc", [&] { return QString::number(md.gi_CodiVendSiteBalc); }, "11"},
        {"gi_CodiVendSiteMesaManu", [&] { return QString::number(md.gi_CodiVendSiteMesaManu); }, "18"},
        // Fiscal printer: CADPDV, CADECFMODELO, CADECF
        {"iECF", [&] { return QString::number(md.iECF); }, "2"},
        {"ECF_CODIGO", [&] { return QString::number(md.dDadosECF.ECF_CODIGO); }, "4"},
        {"ECF_MODELO", [&] { return QString::number(md.dDadosECF.ECF_MODELO); }, "9"},
        {"ECF_DESCRICAOMODELO", [&] { return md.dDadosECF.ECF_DESCRICAOMODELO; }, "MP-4000 TH FI"},
        {"ECF_TERMICA", [&] { return QString::number(md.dDadosECF.ECF_TERMICA); }, "1"},
        {"ECF_MFD", [&] { return QString::number(md.dDadosECF.ECF_MFD); }, "1"},
        {"ECF_ARREDONDAMENTO", [&] { return QString::number(md.dDadosECF.ECF_ARREDONDAMENTO); }, "1"},
        {"iNumeroECF", [&] { return QString::number(md.iNumeroECF); }, "6"},
        {"sECF_CNPJ", [&] { return md.sECF_CNPJ; }, "11.111.111/0001-11"},
        {"sECF_IE", [&] { return md.sECF_IE; }, "999"},
        {"dtDataMovimentoECF", [&] { return md.dtDataMovimentoECF.date().toString(Qt::ISODate); }, "2026-05-04"},
        // TEFCONFIG
        {"bSistemaTEF", [&] { return QString::number(md.bSistemaTEF); }, "1"},
        {"sTEF_SITEF", [&] { return md.sTEF_SITEF; }, "N"},
        {"sTEF_DTEF", [&] { return md.sTEF_DTEF; }, "S"},
        {"sTEF_GP", [&] { return md.sTEF_GP; }, "N"},
        {"bTEF_DEDICADO", [&] { return QString::number(md.bTEF_DEDICADO); }, "1"},
        {"bTEF_TRABCREDITO", [&] { return QString::number(md.bTEF_TRABCREDITO); }, "1"},
        {"bTEF_TRABDEBITO", [&] { return QString::number(md.bTEF_TRABDEBITO); }, "0"},
        {"sTEF_REQ", [&] { return md.sTEF_REQ; }, "/tef/req/"},
        {"iTEF_QTDELINHAESPACAMENTO", [&] { return QString::number(md.iTEF_QTDELINHAESPACAMENTO); }, "7"},
        {"iTEF_NUMVIAS", [&] { return QString::number(md.iTEF_NUMVIAS); }, "2"},
        {"sTEF_CODIGOLOJA", [&] { return md.sTEF_CODIGOLOJA; }, "L0001"},
        {"sTEF_ENDERECOSERVIDOR", [&] { return md.sTEF_ENDERECOSERVIDOR; }, "10.0.0.2"},
        // CADDISPLAY (",," read as ",")
        {"bDISOPOS", [&] { return QString::number(md.bDISOPOS); }, "0"},
        {"sDIS_LIMPATEXTO", [&] { return md.sDIS_LIMPATEXTO; }, "12,13"},
        {"sDIS_POSICIONALINHA1", [&] { return md.sDIS_POSICIONALINHA1; }, "27"},
        // Loyalty: only the active programme and its options
        {"cdsProgramaFidelidade", [&] { return QString::number(md.cdsProgramaFidelidade->RecordCount()); }, "1"},
        {"BALPROGFIDELIDADE", [&] { return QString::number(md.OpcaoFidelidade("BALPROGFIDELIDADE")); }, "1"},
        {"MESPROGFIDELIDADE", [&] { return QString::number(md.OpcaoFidelidade("MESPROGFIDELIDADE")); }, "0"},
        // Folders under the data folder
        {"sPathLOG", [&] { return md.sPathLOG; }, QDir(loja.pasta()).absolutePath() + "/Log/"},
        {"gs_PathArqRedZ", [&] { return md.gs_PathArqRedZ; }, QDir(loja.pasta()).absolutePath() + "/Fisco/ReducaoZ/"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run lists all wrong fields, each by its
    // name in campo.
    for (const auto &c : casos)
        EXPECT_EQ(c.valor().toStdString(), c.esperado.toStdString()) << c.campo;

    // A correct path text is not enough: after the start these folders must be present on disk.
    for (const QString &p : {md.sPathLOG, md.sPathLogPDV, md.sPathIntegracao, md.sPathArqsPAF, md.gs_PathArqRedZ,
                             md.gs_PathArqEstoque, md.sPathTMPRelatorio})
        EXPECT_TRUE(QDir(p).exists()) << p.toStdString();
}

TEST_F(StartupTest, ADatabaseOfAnEarlierVersionGetsTheStepsItLacks)
{
    // As a store made before the look-up indexes existed: the step neither applied nor recorded.
    for (const char *indice : {"IX_RCADPRODUTO_CODBARRA", "IX_CADPRODUTO_PRINCIPAL",
                               "IX_CADPRODUTO_GRUPO", "IX_CADPRODUTOGRUPOTOUCH_PRODUTO",
                               "IX_CADPRODUTODESCTO_PRODUTO", "IX_CONFIGPRODUTOCOMPOSICAO_PRO", "IX_CONVERSAOMOEDA_DATA"})
        loja.executar(QStringLiteral("DROP INDEX %1").arg(QString::fromLatin1(indice)));
    // This row is the record that the step was applied. It goes together with the indexes, so that
    // the store looks as if the script had not run on it.
    loja.executar("DELETE FROM MENDRO_VERSAO WHERE SCRIPT = '0211_catalogue_indexes.sql'");
    // RDB$INDICES is Firebird's own list of indexes. One of the seven dropped above is looked up
    // on behalf of the whole script: the count must be 0 before the start and 1 after it.
    const QString indice = QStringLiteral(
        "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_RCADPRODUTO_CODBARRA'");
    // Without this check, a DROP that had no effect would let the test pass even if the start
    // upgraded nothing.
    ASSERT_EQ(loja.db.ler(indice).asInteger(), 0);

    {
        // The block destroys this TMDCore before the store is examined, so the start further down
        // is made by a new object on an upgraded store.
        TMDCore md;
        ASSERT_TRUE(md.Iniciar(loja.pasta())) << prompter.textos().join('|').toStdString();
    }
    EXPECT_EQ(loja.db.ler(indice).asInteger(), 1);
    EXPECT_EQ(loja.db.ler("SELECT COUNT(*) FROM MENDRO_VERSAO WHERE SCRIPT = '0211_catalogue_indexes.sql'").asInteger(), 1);

    // The next start finds nothing to do.
    TMDCore md;
    ASSERT_TRUE(md.Iniciar(loja.pasta()));
    // Still 1: a step applied again would show up as a second record here or as a failed start
    // above.
    EXPECT_EQ(loja.db.ler("SELECT COUNT(*) FROM MENDRO_VERSAO WHERE SCRIPT = '0211_catalogue_indexes.sql'").asInteger(), 1);
}

TEST_F(StartupTest, SettingsPivotAndReadersWithTheirOwnDefaults)
{
    // CONFIGGERAL holds one setting per row: store, key, text value. The start turns the rows of
    // store 1 into a single record with the keys as field names. Each row here brings one special
    // case, such as this lower-case value.
    loja.executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_TEF', 's')");
    loja.executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_QTDECASASDEC', '3')");
    loja.executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_LayoutVendaImgGrp', 'S')");
    loja.executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_MESTAXASERVICO', '10,5')");
    loja.executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_VAZIO', '')");
    // Read into bCFG_TRIBUTOSCF, which is checked at the end of this test; N gives false.
    loja.executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_EXIBIRTRIBUTOSCF', 'N')");
    loja.executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (2, 'CFG_OUTRALOJA', 'S')");
    // Enciphered with the key that LerConfiguracaoCifrada has to use as well. It is bound as a
    // parameter, so whatever characters the cipher yields need no quoting in the SQL.
    loja.executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_LOJA24H', :V)",
                  {{"V", Untfuncoes::Criptografar("S", U_cipher::cipherKey(U_cipher::CipherKey::StringBasica))}});

    TMDCore md;
    ASSERT_TRUE(md.Iniciar(loja.pasta()));
    const TConfiguracoes &cfg = md.cdsConfiguracoes;
    EXPECT_TRUE(cfg.hasField("CFG_TEF"));
    EXPECT_TRUE(cfg.hasField("cfg_layoutvendaimggrp")); // mixed-case keys found by name
    EXPECT_FALSE(cfg.hasField("CFG_OUTRALOJA"));        // another store's row
    // Asking for a key that has no row must give a null field and not an error. That null reads as
    // 0 and as an empty string.
    EXPECT_TRUE(cfg.FieldByName("CFG_NUNCA").isNull());
    EXPECT_EQ(cfg.FieldByName("CFG_NUNCA").asInteger(), 0);
    EXPECT_EQ(cfg.FieldByName("CFG_NUNCA").asString(), QString());

    EXPECT_TRUE(md.ConfiguracaoAtiva("CFG_TEF"));       // "s" upper-cased
    EXPECT_TRUE(md.ConfiguracaoAtiva("CFG_LAYOUTVENDAIMGGRP"));
    EXPECT_FALSE(md.ConfiguracaoAtiva("CFG_NUNCA"));    // a missing setting never matches
    EXPECT_FALSE(md.ConfiguracaoAtiva("CFG_VAZIO"));
    EXPECT_EQ(md.LerConfiguracao("CFG_NUNCA", "X"), "X");
    EXPECT_EQ(md.LerConfiguracao("CFG_VAZIO", "P"), "P");  // empty counts as unset
    EXPECT_EQ(md.LerConfiguracaoInt("CFG_QTDECASASDEC", 2), 3);
    EXPECT_EQ(md.LerConfiguracaoInt("CFG_NUNCA", 30), 30);
    // The value is "S". The default is 4 and not 0, so that falling back can be told from a failed
    // conversion that yields 0.
    EXPECT_EQ(md.LerConfiguracaoInt("CFG_LAYOUTVENDAIMGGRP", 4), 4); // not a number
    // The text 10,5 uses a decimal comma. Currency counts in ten-thousandths, so 10.5 becomes 10.5
    // x 10000 = 105000 raw units.
    EXPECT_EQ(md.LerConfiguracaoCurrency("CFG_MESTAXASERVICO"), Currency::fromRaw(105000));
    EXPECT_EQ(md.sECFTipoQtde, "F");
    // The default differs from the stored value, so an "S" here can come only from deciphering the
    // row. The next line shows the default for a key without a row.
    EXPECT_EQ(md.LerConfiguracaoCifrada("CFG_LOJA24H", "N"), "S");
    EXPECT_EQ(md.LerConfiguracaoCifrada("CFG_NUNCA", "N"), "N");
    EXPECT_FALSE(md.bCFG_TRIBUTOSCF);
}

// The head office's product file stores whether the store may change its prices enciphered; a
// store set up by hand keeps it in clear. Both are read.
TEST_F(StartupTest, PriceChangeFlagIsReadEncipheredOrInClear)
{
    const QString chave = U_cipher::cipherKey(U_cipher::CipherKey::StringBasica);
    TMDCore md;
    ASSERT_TRUE(md.Iniciar(loja.pasta()));
    // Clear and enciphered values share one column, so a clear letter could happen to equal the
    // cipher text of the other one. The two clear cases therefore compute what to expect: a clear
    // S counts as true unless enciphering N gives exactly "S", and a clear N counts as false
    // unless enciphering S gives exactly "N".
    const struct
    {
        const char *nome;
        QString valor;
        bool esperado;
    } casos[] = {{"cifrado S", Untfuncoes::Criptografar(QStringLiteral("S"), chave), true},
                 {"cifrado N", Untfuncoes::Criptografar(QStringLiteral("N"), chave), false},
                 {"claro S", QStringLiteral("S"), Untfuncoes::Criptografar(QStringLiteral("N"), chave) != QLatin1String("S")},
                 {"claro N", QStringLiteral("N"), Untfuncoes::Criptografar(QStringLiteral("S"), chave) == QLatin1String("N")},
                 {"vazio", QString(), false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // UPDATE OR INSERT with MATCHING is Firebird's way to replace the row if the store and key
        // exist and to add it otherwise. The loop thus keeps one row for the setting however often
        // it runs.
        loja.executar("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_SINCALTPRECO', :V) "
                      "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)",
                      {{"V", c.valor}});
        // All cases reload the same md, so a load must also set the flag back: the second case
        // expects false straight after the first left it true.
        ASSERT_TRUE(md.CarregarConfigGeral());
        EXPECT_EQ(md.bCFG_SINCALTPRECO, c.esperado);
    }
}

TEST_F(StartupTest, SettingsSaveWritesOnlyChangedKeysAndNewOnes)
{
    loja.executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_TEF', 'N')");
    loja.executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_TXSERV', '10')");
    TMDCore md;
    ASSERT_TRUE(md.Iniciar(loja.pasta()));
    // Edit opens the record for changes and Post accepts them into it. The rows in the database
    // are written by SalvarConfigGeral further down, which is why another change can come in
    // between.
    md.cdsConfiguracoes.Edit();
    md.cdsConfiguracoes.SetFieldByName("CFG_TEF", "S");
    // This test inserted no row for the key, so here the save has to add one, while CFG_TEF is an
    // update.
    md.cdsConfiguracoes.SetFieldByName("CFG_EXIBIRTRIBUTOSCF", "S");
    md.cdsConfiguracoes.Post();
    // Someone else changed another key meanwhile: the save must not overwrite it.
    loja.executar("UPDATE CONFIGGERAL SET CFG_VALOR = '12' WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_TXSERV'");
    // md loaded CFG_TXSERV as 10, and the row now says 12. A save that wrote the whole record
    // would put 10 back; the 12 expected at the end shows that unchanged keys are left out.
    ASSERT_TRUE(md.SalvarConfigGeral());
    // The save refreshes the flags derived from the settings too, with no reload in between.
    EXPECT_TRUE(md.bCFG_TRIBUTOSCF);

    // Edit then Cancel leaves the record as it was.
    md.cdsConfiguracoes.Edit();
    md.cdsConfiguracoes.SetFieldByName("CFG_TEF", "N");
    md.cdsConfiguracoes.Cancel();
    // S is the value posted above and not the N that the store began with: Cancel goes back to the
    // last Post.
    EXPECT_EQ(md.cdsConfiguracoes.FieldByName("CFG_TEF").asString(), "S");

    // Reloads first, so that the values below come from the database rows and not from the record
    // edited in memory.
    ASSERT_TRUE(md.CarregarConfigGeral());
    EXPECT_EQ(md.LerConfiguracao("CFG_TEF"), "S");
    EXPECT_EQ(md.LerConfiguracao("CFG_EXIBIRTRIBUTOSCF"), "S");
    EXPECT_EQ(md.LerConfiguracao("CFG_TXSERV"), "12");
}

// One way for a start to fail. preparar damages an otherwise complete store, and trecho is the
// part of the message that tells this cause from the others. nome becomes part of the test's name,
// so it must be unique and made of letters, digits or underscores.
struct CasoFalha
{
    const char *nome;
    std::function<void(LojaTeste &)> preparar;
    const char *trecho;
};

// Unlike StartupTest, this fixture has no TearDown, so the test body must clear the hooks itself.
class StartupFailureTest : public ::testing::TestWithParam<CasoFalha>
{
protected:
    LojaTeste loja;
    ScriptedPrompter prompter;
};

TEST_P(StartupFailureTest, EndsWithAMessageAndWritesNothing)
{
    GetParam().preparar(loja);
    // Has to come before Iniciar, because the message appears while that call is running.
    prompter.esperarMensagemContendo(QString::fromUtf8(GetParam().trecho));
    // Taken after preparar, so that the damage done on purpose does not count as a change made by
    // the start.
    const QStringList antes = loja.conteudoPasta();
    bool chamouGancho = false;
    // This hook runs near the end of a successful start, so a start that fails earlier must not
    // reach it.
    TMDGanchos::instancia().tratarQuedaSistema = [&](TMDCore &) { chamouGancho = true; };
    {
        // md goes out of scope before the folder is listed again, so whatever its destruction
        // might leave there is compared as well.
        TMDCore md;
        EXPECT_FALSE(md.Iniciar(loja.pasta()));
        EXPECT_FALSE(md.conectado());
    }
    // The hook refers to the local chamouGancho. It is cleared before the ASSERT below, which
    // would leave the function on failure and skip a later reset.
    TMDGanchos::instancia() = TMDGanchos();
    EXPECT_FALSE(chamouGancho);
    // Exactly one message: a failed start must not report the same trouble twice. ASSERT protects
    // the access to the first element that follows.
    ASSERT_EQ(prompter.mensagens.size(), 1u) << prompter.textos().join('|').toStdString();
    EXPECT_TRUE(prompter.mensagens[0].caixaSistema);
    EXPECT_TRUE(prompter.contem(GetParam().trecho)) << prompter.textos().join('|').toStdString();
    EXPECT_TRUE(prompter.contem("O sistema será finalizado."));
    EXPECT_EQ(loja.conteudoPasta(), antes);
}

// The cases follow the start from its INI files through the terminal number and the two databases
// to the rows for store and terminal. Each leaves the other parts intact, so the message can be
// traced to one cause. The lambda at the end supplies the test names.
INSTANTIATE_TEST_SUITE_P(
    Casos, StartupFailureTest,
    ::testing::Values(
        CasoFalha{"SemMendroIni", [](LojaTeste &l) { QFile::remove(QDir(l.pasta()).filePath("Mendro.Ini")); },
                  "Mendro.Ini"},
        CasoFalha{"SemPDVMendroIni", [](LojaTeste &l) { QFile::remove(QDir(l.pasta()).filePath("PDVMendro.Ini")); },
                  "PDVMendro.Ini"},
        CasoFalha{"SemPDV", [](LojaTeste &l) { l.escreverIni("PDVMendro.Ini", "[Configuracoes]\r\nECFPorta=1\r\n"); },
                  "número do PDV"},
        CasoFalha{"BancoInexistente",
                  [](LojaTeste &l) {
                      l.escreverIni("Mendro.Ini", "[Configuracoes]\r\nServidor=NaoExiste.fdb\r\nLojaPadrao=1\r\n");
                  },
                  "Não foi possível conectar ao banco de dados"},
        CasoFalha{"ServidorInalcancavel",
                  [](LojaTeste &l) {
                      // Firebird reads this as host, port and path. Normally nothing listens on
                      // port 1 of the local machine, so the connection is refused without needing
                      // another computer.
                      l.escreverIni("Mendro.Ini", "[Configuracoes]\r\nServidor=127.0.0.1/1:/dados/Mendro.fdb\r\n"
                                                  "LojaPadrao=1\r\n");
                  },
                  "Não foi possível conectar ao banco de dados"},
        CasoFalha{"BancoLogInexistente",
                  [](LojaTeste &l) {
                      // The store database named here is the right one and just the log database
                      // is wrong, so the message has to name Outro.fdb.
                      l.escreverIni("Mendro.Ini", "[Configuracoes]\r\nServidor=Mendro.fdb\r\nBancoLog=Outro.fdb\r\n"
                                                  "LojaPadrao=1\r\n");
                  },
                  "Outro.fdb"},
        CasoFalha{"LojaNaoCadastrada",
                  [](LojaTeste &l) {
                      // The connection succeeds with this file. The start fails later, when it
                      // finds no row for store 9.
                      l.escreverIni("Mendro.Ini", "[Configuracoes]\r\nServidor=Mendro.fdb\r\nLojaPadrao=9\r\n");
                  },
                  "A loja 9 não está cadastrada."},
        CasoFalha{"PDVNaoCadastrado",
                  [](LojaTeste &l) { l.escreverIni("PDVMendro.Ini", "[Configuracoes]\r\nPDV=8\r\n"); },
                  "O PDV 8 não está cadastrado na loja 1."}),
    [](const auto &info) { return std::string(info.param.nome); });

// A data folder the terminal cannot write in stops the start before any database is opened: the
// database files are left byte for byte as they were (even an attachment would change them).
struct CasoPasta
{
    const char *nome;
    // Receives the path of the data folder and makes it, or something in it, unusable for the
    // start.
    std::function<void(const QString &pasta)> preparar;
    bool soSemRoot; // root writes in a folder whatever its permission bits say
};

class StartupFolderTest : public ::testing::TestWithParam<CasoPasta>
{
protected:
    LojaTeste loja;
    ScriptedPrompter prompter;
};

// Returns the SHA-256 digest of the whole file, which is 32 bytes even for an empty file. An empty
// result therefore means that the file could not be opened.
QByteArray resumo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

TEST_P(StartupFolderTest, StopsBeforeAnyDatabaseIsOpened)
{
    // The check uses the effective user, whose rights decide on file access. The case with a file
    // in the folder's place does not depend on permissions and runs for root too.
    if (GetParam().soSemRoot && geteuid() == 0)
        GTEST_SKIP() << "running as root: a folder's permission bits do not stop root";
    const QByteArray loja1 = resumo(loja.db.lojaPath());
    const QByteArray log1 = resumo(loja.db.logPath());
    // Two unreadable files would both give an empty digest and compare as equal, so the first one
    // must hold something.
    ASSERT_FALSE(loja1.isEmpty());
    GetParam().preparar(loja.pasta());
    prompter.esperarMensagemContendo(QStringLiteral("Não foi possível criar a pasta:"));
    {
        TMDCore md;
        const bool ok = md.Iniciar(loja.pasta());
        // The owner gets write permission back before anything is checked, since files cannot be
        // removed from a folder without it and the temporary store has to be cleaned up. The
        // result of Iniciar is kept in ok for that reason.
        QFile::setPermissions(loja.pasta(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(md.conectado());
    }
    EXPECT_TRUE(prompter.contem("O sistema será finalizado."));
    EXPECT_EQ(resumo(loja.db.lojaPath()), loja1) << "the store database was opened";
    EXPECT_EQ(resumo(loja.db.logPath()), log1) << "the log database was opened";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, StartupFolderTest,
    ::testing::Values(
        CasoPasta{"PastaSomenteLeitura",
                  [](const QString &p) { QFile::setPermissions(p, QFile::ReadOwner | QFile::ExeOwner); }, true},
        CasoPasta{"SubpastaOcupadaPorArquivo",
                  [](const QString &p) {
                      // A plain file takes the name of the Log folder, so the folder cannot be
                      // made. Opening it for writing creates it, and it stays behind, empty, when
                      // f is destroyed.
                      QFile f(QDir(p).filePath("Log"));
                      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                  },
                  false},
        CasoPasta{"SubpastaSomenteLeitura",
                  [](const QString &p) {
                      // Here the subfolder exists already and there is nothing to create. The
                      // start must still notice that it cannot write in it, and it reports this
                      // with the same message.
                      ASSERT_TRUE(QDir(p).mkpath("NFe"));
                      QFile::setPermissions(QDir(p).filePath("NFe"), QFile::ReadOwner | QFile::ExeOwner);
                  },
                  true}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(StartupTest, FiscalSwitchesLoadWhenTheirDigestMatches)
{
    // gravarMendroCfg stores the switches enciphered, together with a digest that CONFIGGERAL
    // keeps under CFG_MD5MENDROCFG. The start accepts the switches only if the two agree.
    loja.gravarMendroCfg({{"DCF_MODOF", "S"}, {"DCF_VERSAOPAF", "2.01"}, {"DCF_VENDABALCAOF", "S"},
                          {"DCF_VENDAMESAF", "N"}, {"DCF_HOMOLOGACAO", "S"}, {"DCF_SINCRONISMO", "S"},
                          {"DCF_TIPOCUPOMNF", "a"}});
    // The stored values are enciphered.
    {
        // Reads the row over a separate connection, past the program's own deciphering. If the
        // clear 2.01 were stored, the start might still work, so this has to be checked here.
        auto att = loja.db.anexar();
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, "SELECT DCF_VALOR FROM MENDROCFG WHERE DCF_CAMPO = 'DCF_VERSAOPAF'");
        EXPECT_NE(ds->FieldByName("DCF_VALOR").asString(), "2.01");
    }
    TMDCore md;
    ASSERT_TRUE(md.Iniciar(loja.pasta())) << prompter.textos().join('|').toStdString();
    EXPECT_TRUE(Untmd::gb_VendBalcFisc);
    EXPECT_FALSE(Untmd::gb_VendMesaFisc);
    EXPECT_TRUE(md.gb_SISTHMLG);
    EXPECT_TRUE(md.gb_Sincronismo);
    EXPECT_TRUE(md.gb_SintRegiEntr);
    EXPECT_DOUBLE_EQ(md.gr_VersSistPAF, 2.01);
    EXPECT_FALSE(md.gb_ExibMenuFisc); // 2.0 after rounding to one decimal
    // Stored as a lower-case "a" and upper-cased when loaded.
    EXPECT_EQ(md.gs_TipoCupoNaoFisc, "A");
    // Called with false, GeraMD5CFG serves as a check and tells whether the stored digest fits the
    // switches.
    EXPECT_TRUE(md.GeraMD5CFG(false));
}

TEST_F(StartupTest, FiscalModeOffGivesVersionTwoAndNoFiscalSales)
{
    loja.gravarMendroCfg({{"DCF_MODOF", "N"}, {"DCF_VERSAOPAF", "5.1"}, {"DCF_VENDABALCAOF", "S"}});
    TMDCore md;
    ASSERT_TRUE(md.Iniciar(loja.pasta()));
    // With DCF_MODOF at N the other rows lose their effect: the stored 5.1 gives way to 2.0, and
    // counter sales stay non-fiscal although their switch says S. The Untmd switch is shared, so
    // the start must set it to false even if an earlier test left it true.
    EXPECT_DOUBLE_EQ(md.gr_VersSistPAF, 2.0);
    EXPECT_FALSE(md.gb_ExibMenuFisc);
    EXPECT_FALSE(Untmd::gb_VendBalcFisc);
}

TEST_F(StartupTest, FiscalSwitchesAlteredOutsideTheProgramEndStartUp)
{
    loja.gravarMendroCfg({{"DCF_MODOF", "S"}, {"DCF_VENDABALCAOF", "N"}});
    // Someone turns counter sales non-fiscal... by writing a validly enciphered value by hand.
    const QString chave = U_cipher::cipherKey(U_cipher::CipherKey::StringBasica);
    // Changes N to S with the right key, so the value deciphers without trouble. Just the digest,
    // made while the value was N, can show the change.
    loja.executar("UPDATE MENDROCFG SET DCF_VALOR = :V WHERE DCF_CAMPO = 'DCF_VENDABALCAOF'",
                  {{"V", Untfuncoes::Criptografar("S", chave)}});
    QStringList log;
    TMDCore md;
    // Set before Iniciar, as the error is logged during that call.
    md.aoGravarLogErro = [&](const QString &l) { log << l; };
    prompter.esperarMensagem("As configurações fiscais da loja 1 foram alteradas fora do sistema.\rO sistema será finalizado.");
    EXPECT_FALSE(md.Iniciar(loja.pasta()));
    EXPECT_TRUE(prompter.contem("foram alteradas fora do sistema"));
    // One entry is expected, and ASSERT guards the access to log[0] that follows.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("alteradas fora do sistema"));
    // The altered S must not take effect, even though it could be deciphered.
    EXPECT_FALSE(Untmd::gb_VendBalcFisc);
    EXPECT_FALSE(md.conectado());
}

// Deleting the switches together with their digest is tampering too when the store has a fiscal
// printer: fiscal mode must not go off unseen. Only a store with no fiscal printer anywhere may
// have neither.
TEST(StartupFiscalTamper, DeletedFiscalSwitchesAndDigestStopAStoreWithAFiscalPrinter)
{
    // A fiscal printer can show in two places: PDV_ECF in CADPDV and a row in CADECF.
    // semImpressora is the SQL that removes one of these traces, or null to keep both. A single
    // trace left is enough to stop the start.
    struct Caso { const char *nome; const char *semImpressora; bool inicia; };
    const Caso casos[] = {
        {"printer on the terminal and registered", nullptr, false},
        {"printer registered only", "UPDATE CADPDV SET PDV_ECF = 0", false},
        {"printer on the terminal only", "DELETE FROM CADECF", false},
        {"no fiscal printer at all", "UPDATE CADPDV SET PDV_ECF = 0", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new store for each case, since the statements below delete rows that the next case
        // needs.
        LojaTeste l;
        // Writes valid switches first, so that the two deletions really take something away.
        l.gravarMendroCfg({{"DCF_MODOF", "S"}, {"DCF_VENDABALCAOF", "S"}});
        l.executar("DELETE FROM MENDROCFG");
        l.executar("DELETE FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_MD5MENDROCFG'");
        if (c.semImpressora)
            l.executar(c.semImpressora);
        // The fourth case has the same SQL as the second. This extra deletion removes the other
        // trace of the printer and makes the difference between stopping and starting.
        if (c.inicia)
            l.executar("DELETE FROM CADECF");
        ScriptedPrompter p;
        QStringList log;
        TMDCore md;
        md.aoGravarLogErro = [&](const QString &t) { log << t; };
        if (!c.inicia)
            p.esperarMensagem("As configurações fiscais da loja 1 foram alteradas fora do sistema.\rO sistema será finalizado.");
        EXPECT_EQ(md.Iniciar(l.pasta()), c.inicia) << p.textos().join('|').toStdString();
        EXPECT_FALSE(Untmd::gb_VendBalcFisc);
        // A stopped start leaves one entry in the error log, an accepted one leaves none.
        EXPECT_EQ(log.size(), c.inicia ? 0 : 1);
        // outro does not go through Iniciar: an open connection and iLojaPadrao are enough for the
        // digest check. It can thus be asked even after md failed to start, and it must reach the
        // same verdict.
        TMDCore outro;
        outro.abrirConexao(l.db.loja());
        outro.iLojaPadrao = 1;
        EXPECT_EQ(outro.GeraMD5CFG(false), c.inicia) << "the fiscal menu's check agrees";
    }
}

TEST_F(StartupTest, DigestOfAnotherStoreDoesNotFit)
{
    // Rows and digest copied from store 1 to store 2 do not validate there.
    loja.gravarMendroCfg({{"DCF_MODOF", "S"}});
    loja.executar("INSERT INTO MENDROCFG SELECT 2, DCF_CAMPO, DCF_VALOR FROM MENDROCFG WHERE LOJ_CODIGO = 1");
    // Copies all settings of store 1, among them the digest of its switches. Store 2 then has the
    // same rows and the same digest, and differs in the store number alone.
    loja.executar("INSERT INTO CONFIGGERAL SELECT 2, CFG_HABILITACAO, CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 1");
    TMDCore md;
    md.abrirConexao(loja.db.loja());
    md.iLojaPadrao = 2;
    EXPECT_EQ(md.CarrConfMndrCFG(), TMDConfigFiscal::ResultadoCfg::Alterado);
    md.iLojaPadrao = 1;
    // Store 1 still validates, so the refusal for store 2 comes from the store number that enters
    // the digest and not from damaged rows.
    EXPECT_EQ(md.CarrConfMndrCFG(), TMDConfigFiscal::ResultadoCfg::Ok);
}

TEST_F(StartupTest, HooksRunAfterTheModuleIsLoadedAndInOrder)
{
    QStringList ordem;
    // Must be a reference: a copy would take the hooks, and Iniciar would not see them.
    TMDGanchos &g = TMDGanchos::instancia();
    // Records iECF as well. The expected "ecf 2" shows that the terminal's data were loaded before
    // this first hook ran.
    g.carregarBibliotecasECF = [&](TMDCore &md) { ordem << QString("ecf %1").arg(md.iECF); };
    g.configurarRelatorioWindows = [&](TMDCore &, const QString &banco) {
        ordem << (banco.endsWith("Mendro.fdb") ? "relatorio" : "relatorio?");
    };
    // Throws on purpose. The later hooks must still run and Iniciar must still return true, so an
    // exception here does not end the start.
    g.carregarDadosArquPAF = [&](TMDCore &) -> bool { ordem << "paf"; throw std::runtime_error("falha"); };
    // By now the log folder must exist; otherwise "queda?" is recorded and the comparison fails.
    g.tratarQuedaSistema = [&](TMDCore &md) { ordem << (QDir(md.sPathLOG).exists() ? "queda" : "queda?"); };
    g.aoConcluirCriacao = [&](TMDCore &) { ordem << "fim"; };
    TMDCore md;
    ASSERT_TRUE(md.Iniciar(loja.pasta()));
    EXPECT_EQ(ordem, QStringList({"ecf 2", "relatorio", "paf", "queda", "fim"}));
}

TEST_F(StartupTest, ALegalIdentityThatAsksForTheEndStopsTheStart)
{
    QStringList ordem;
    TMDGanchos &g = TMDGanchos::instancia();
    // Returning false stops the start, unlike the exception in the test before. Neither of the two
    // later hooks may run, so "paf" remains the sole entry.
    g.carregarDadosArquPAF = [&](TMDCore &) { ordem << "paf"; return false; };
    g.tratarQuedaSistema = [&](TMDCore &) { ordem << "queda"; };
    g.aoConcluirCriacao = [&](TMDCore &) { ordem << "fim"; };
    {
        TMDCore md;
        EXPECT_FALSE(md.Iniciar(loja.pasta()));
    }
    EXPECT_EQ(ordem, QStringList({"paf"}));
}

TEST_F(StartupTest, DataFolderFromTheEnvironment)
{
    // Iniciar without an argument takes the data folder from this variable.
    qputenv("MENDRO_DADOS", loja.pasta().toLocal8Bit());
    TMDCore md;
    const bool ok = md.Iniciar();
    // Removed before the ASSERT, which could leave the function early and let the variable reach
    // later tests. This is why the result is first kept in ok.
    qunsetenv("MENDRO_DADOS");
    ASSERT_TRUE(ok);
    EXPECT_EQ(md.sPathDados, QDir(loja.pasta()).absolutePath() + "/");
}

} // namespace

namespace {

TEST(StartupFolders, TheRegistrationFileFolderIsTheDataFolderUnlessTheTerminalNamesOne)
{
    LojaTeste loja;
    ScriptedPrompter prompter;
    {
        TMDCore md;
        ASSERT_TRUE(md.Iniciar(loja.pasta())) << prompter.textos().join('|').toStdString();
        // The terminal's INI file names no PastaECF at this point, so both paths must be the same.
        EXPECT_EQ(md.sPathECF, md.sPathDados);
    }
    // The new text states the terminal's number and printer settings again and adds PastaECF. Its
    // value is a relative name, resolved against the data folder: "maquina" becomes that folder's
    // path followed by "maquina/".
    loja.escreverIni("PDVMendro.Ini", "[Configuracoes]\r\nPDV=3\r\nECFPorta=2\r\nECFVelocidade=115200\r\nPastaECF=maquina\r\n");
    TMDCore md;
    ASSERT_TRUE(md.Iniciar(loja.pasta())) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(md.sPathECF, QDir(loja.pasta()).absoluteFilePath("maquina") + "/");
}

} // namespace

// ---- Steps that cannot end (a detach stuck on a full disk) do not hold the process.

namespace {

// Passed by the parent to choose what the child gets stuck in. The variable also decides whether
// the child's test exists at all.
const char *const kPassoPreso = "MENDRO_TESTE_PASSO_PRESO"; // fim | etapa; set only in the child
const char *const kRegistroPreso = "MENDRO_TESTE_PASSO_PRESO_LOG";

// The child: a watched step (or the program's end) begins and never returns.
class FilhoPassoPreso : public ::testing::Test
{
public:
    void TestBody() override
    {
        // Sets the limit to 1 second, the time named in the expected notices. It has to be active,
        // and the log path known, before the watched step begins.
        Encerramento::ativarPrazos(1);
        Encerramento::definirRegistroPrazos(qEnvironmentVariable(kRegistroPreso));
        // Declared outside the if, so that the watched step lasts through the endless loop. An
        // object made inside the else branch would be destroyed there, and the step would count as
        // finished.
        std::optional<Encerramento::PrazoEtapa> etapa;
        if (qEnvironmentVariable(kPassoPreso) == QLatin1String("fim"))
            Encerramento::iniciarFim();
        else
            etapa.emplace("A desconexão do banco de dados");
        // pause returns after a signal has been handled, hence the loop. The process can end only
        // from outside this function, through the time limit.
        for (;;)
            ::pause();
    }
};

// Runs while global variables are initialised, before the tests start, as RegisterTest requires.
// In a normal run the variable is not set and nothing is registered; otherwise the whole suite
// would hang in this test. The bool exists just to trigger the call.
const bool registradoPassoPreso = [] {
    if (qEnvironmentVariableIsEmpty(kPassoPreso))
        return false;
    ::testing::RegisterTest("FilhoPassoPreso", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test * { return new FilhoPassoPreso; });
    return true;
}();

} // namespace

// The process ends with its own code and says which step did not end, on the standard error and
// in the terminal's log.
TEST(Encerramento, UmPassoQueNaoTerminaNaoSeguraOProcesso)
{
    // Each pair holds the value for kPassoPreso and the notice that must follow from it. The
    // second notice begins with the step name given to PrazoEtapa.
    const std::pair<const char *, QByteArray> casos[] = {
        {"fim", "O encerramento do programa não terminou em 1 s"},
        {"etapa", "A desconexão do banco de dados não terminou em 1 s"},
    };
    for (const auto &[passo, aviso] : casos) {
        SCOPED_TRACE(passo);
        // A new folder for each case, so the log cannot hold the notice of the previous one.
        QTemporaryDir pasta;
        const QString registro = pasta.filePath(QStringLiteral("Mendro.LOG"));
        // Runs the registered child test by its full name and hands it both variables. The hanging
        // step stays in that process, so this one can go on and examine the result.
        const QuedaProcesso::Resultado r = QuedaProcesso::executar(
            QStringLiteral("FilhoPassoPreso.Executar"), pasta.path(),
            {{QString::fromLatin1(kPassoPreso), QString::fromLatin1(passo)}, {QString::fromLatin1(kRegistroPreso), registro}});
        EXPECT_FALSE(r.morreu) << r.saida.toStdString();
        // The exit code is the one reserved for an exceeded limit, which tells this end from an
        // ordinary test failure.
        EXPECT_EQ(r.codigo, Encerramento::kCodigoPrazo) << r.saida.toStdString();
        EXPECT_TRUE(r.saida.contains(aviso)) << r.saida.toStdString();
        QFile log(registro);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(log.readAll().contains(aviso));
    }
}
