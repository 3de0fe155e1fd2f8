// The legal text files of the fiscal menu: the technical production index and the program-file
// list, their lines worked out by hand from the layouts, and their signatures checked with
// openssl.
#include "PafTeste.h"

#include "core/db/FbClient.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "fiscal/paf/TabelaProduto.h"
#include "fiscal/paf/Untpafecf_estoque.h"
#include "fiscal/paf/Untpafecf_ganchos.h"
#include "fiscal/paf/Untpafecf_indice.h"
#include "fiscal/paf/Untpafecf_relacao.h"
#include "support/Arquivos.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <optional>

namespace {

// Adds stock items and recipes to the base fixture and answers the file-name box from the start,
// with the very name the technical index proposes. Tests that need a cancelled box or another name
// change nomeDado before calling the writer.
class ArquivosPAF : public PafTeste
{
protected:
    void SetUp() override
    {
        PafTeste::SetUp();
        nomeDado = QStringLiteral("TabIndiceTecnicoProducao.TXT");
        responderNomesDeArquivo();
    }
    void TearDown() override
    {
        Untpafecf::GanchosPAF::instancia().pedirNomeArquivo = {};
        // The program folder is set through a free function and not kept in the fixture, so a
        // folder set by one test would still be in force in the next.
        Untpafecf::DefinirPastaPrograma({});
        PafTeste::TearDown();
    }

    void itemEstoque(int codigo, const QString &descricao, const QString &unidade, const QString &barras = {},
                     const QString &ativo = QStringLiteral("S"))
    {
        db.executar("INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE, ITE_CODBARRA, ITE_ATIVO) "
                    "VALUES (1, :I, :D, :U, :B, :A)",
                    {{"I", codigo}, {"D", descricao}, {"U", unidade}, {"B", barras.isEmpty() ? SqlValue() : SqlValue(barras)}, {"A", ativo}});
    }
    // Ties a stock item to a product at level 1. The quantity is passed as text, so 0.15 is not
    // first rounded to a binary fraction.
    void ficha(int produto, int item, const char *qtde)
    {
        db.executar("INSERT INTO FICHATECNICA (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, ITE_CODIGO, FCT_QTDE) VALUES (1, :P, 1, :I, :Q)",
                    {{"P", produto}, {"I", item}, {"Q", qtde}});
    }

};

// Product 10 has four recipe rows but two survive: item 102 is inactive and item 104 has no
// status. Product 30 is inactive, so its whole block is missing even though its item 100 is
// active.
TEST_F(ArquivosPAF, TheTechnicalIndexListsEachActiveProductsStockItemsAndIsSigned)
{
    produto(10, "HAMBURGUER", "7891000100103");
    produto(20, "SUCO DE LARANJA", {}, "CP");
    produto(30, "PRODUTO INATIVO", {}, "UN", "N");
    itemEstoque(100, "PAO", "UN", "789200");
    itemEstoque(101, "CARNE MOIDA", "KG");
    itemEstoque(102, "ITEM INATIVO", "KG", {}, "N");
    itemEstoque(103, "LARANJA", "KG");
    itemEstoque(104, "ITEM SEM SITUACAO", "KG");
    db.executar("UPDATE CADITEMESTOQUE SET ITE_ATIVO = NULL WHERE ITE_CODIGO = 104"); // only 'S' is active
    // The rows go in as 100, 104, 101, 102, and the file shows PAO before CARNE MOIDA, so the
    // items do not follow their descriptions.
    ficha(10, 100, "1");
    ficha(10, 104, "1");
    ficha(10, 101, "0.15");
    ficha(10, 102, "1");
    ficha(20, 103, "0.5");
    ficha(30, 100, "1");

    // The script has to know the message before the writer runs, since the writer shows it during
    // the call.
    prompter->esperarMensagemContendo(QStringLiteral("Arquivo gerado com sucesso.\r"));
    ASSERT_TRUE(Untpafecf::GerarArqTabIndiceTecnicoProducao(1)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(pedidos, QStringList{"Tab. Índice Técnico Produção|Nome do arquivo:|TabIndiceTecnicoProducao.TXT"});
    const QString arquivo = QDir(md->sPathArqsPAF).filePath(QStringLiteral("TabIndiceTecnicoProducao.TXT"));
    // The layout is 80 columns wide: the 36-character title sits between two margins of 22.
    const QString r(80, QLatin1Char('-'));
    const QString cab = QStringLiteral("Código         Item de Estoque                            Quantidade Un.");
    // A barcode takes the place of the code where there is one (789200 for item 100), otherwise
    // the code itself is printed (101). Quantities carry four decimals and a comma: 0.15 becomes
    // 0,1500.
    const QStringList esperado{
        r, QString(22, QLatin1Char(' ')) + "TABELA DE ÍNDICE TÉCNICO DE PRODUÇÃO" + QString(22, QLatin1Char(' ')), r,
        "Produto: 7891000100103 - HAMBURGUER                                     Unid: UN", r, cab, r,
        "789200         PAO                                            1,0000 UN",
        "101            CARNE MOIDA                                    0,1500 KG",
        r,
        "Produto: 20 - SUCO DE LARANJA                                           Unid: CP", r, cab, r,
        "103            LARANJA                                        0,5000 KG",
        r};
    EXPECT_EQ(linhasSemAssinatura(arquivo), esperado);
    EXPECT_TRUE(assinaturaConfere(arquivo));
}

TEST_F(ArquivosPAF, TheTechnicalIndexWithoutRecipesHoldsItsHeadingAndSignature)
{
    prompter->esperarMensagemContendo(QStringLiteral("Arquivo gerado com sucesso."));
    ASSERT_TRUE(Untpafecf::GerarArqTabIndiceTecnicoProducao(1));
    const QString arquivo = QDir(md->sPathArqsPAF).filePath(QStringLiteral("TabIndiceTecnicoProducao.TXT"));
    // The three lines are the title and the rules above and below it; with no recipe there is no
    // product block, yet the file is still signed.
    EXPECT_EQ(linhasSemAssinatura(arquivo).size(), 3);
    EXPECT_TRUE(assinaturaConfere(arquivo));
}

TEST_F(ArquivosPAF, ACancelledOrBlankNameWritesNothing)
{
    // Cancelling ends the writer with no message scripted, while a name made of spaces is refused
    // with one.
    nomeDado.reset();
    EXPECT_FALSE(Untpafecf::GerarArqTabIndiceTecnicoProducao(1));
    nomeDado = QStringLiteral("   ");
    prompter->esperarMensagem(QStringLiteral("Nome de arquivo inválido."));
    EXPECT_FALSE(Untpafecf::GerarArqTabIndiceTecnicoProducao(1));
    // entryList is also empty for a folder that does not exist, so this holds whether or not the
    // writer created the folder.
    EXPECT_TRUE(QDir(md->sPathArqsPAF).entryList(QDir::Files).isEmpty());
}

// The list file names three programs and two exist, so the closing N9 record counts 000002. The
// contents "abc" and empty are used because their MD5 digests are well known and can be compared
// as constants.
TEST_F(ArquivosPAF, TheProgramFileListNamesTheExistingFilesWithTheirDigestsAndIsSigned)
{
    const QDir prog(pasta.filePath(QStringLiteral("prog")));
    ASSERT_TRUE(QDir().mkpath(prog.path()));
    Untpafecf::DefinirPastaPrograma(prog.path());
    md->sPathDados = pasta.filePath(QStringLiteral("dados")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(md->sPathDados));
    // The list spells this file Mendro.exe, so on a case-sensitive file system it is found only
    // when the case of the name is disregarded. LIB.SO is listed by its full path instead, without
    // the marker.
    writeAll(prog.filePath(QStringLiteral("MENDRO.EXE")), "abc");
    writeAll(prog.filePath(QStringLiteral("LIB.SO")), "");
    // the marker in lower case is honoured; a missing file is left out
    writeAll(prog.filePath(QStringLiteral("ArqMendroPAF.INI")),
             "<application>/Mendro.exe\r\n<APPLICATION>/FALTA.DLL\r\n" + prog.filePath(QStringLiteral("LIB.SO")).toLatin1() + "\r\n");
    tDadosPAF_ECF &d = md->dDadosPAF_ECF;
    // The punctuation here must not reach the file: 12.345.678/0001-90 becomes the 14 digits
    // 12345678000190, and the 12 digits of the IE are padded to 14.
    d.PAF_CNPJ = "12.345.678/0001-90";
    d.PAF_IE = "111.222.333.444";
    d.PAF_IM = "9876";
    d.PAF_RAZAOSOCIAL = "MENDRO SISTEMAS LTDA";
    d.PAF_LAUDO = "LAU0012019";
    d.PAF_NOMEPAF = "MENDRO PDV";
    d.PAF_VERSAOPAF = "3.1";
    ASSERT_TRUE(Untpafecf::GerarRelacaoArquivosPAF());
    // Kept in the data folder, never beside the program.
    const QString arquivo = Untpafecf::ArquivoRelacao();
    EXPECT_EQ(QFileInfo(arquivo).absolutePath(), QDir(md->sPathDados).absolutePath());
    EXPECT_FALSE(QFile::exists(prog.filePath(QStringLiteral("RelacaoArquivosPAF.TXT"))));
    const QStringList esperado{
        "N112345678000190111222333444  9876          MENDRO SISTEMAS LTDA                              ",
        "N2LAU0012019MENDRO PDV                                        3.1       ",
        "N3MENDRO.EXE                                        900150983CD24FB0D6963F7D28E17F72",
        "N3LIB.SO                                            D41D8CD98F00B204E9800998ECF8427E",
        "N912345678000190111222333444  000002"};
    const QStringList linhas = linhasSemAssinatura(arquivo);
    EXPECT_EQ(linhas, esperado);
    // The widths are the sums of the fields: N1 is 2+14+14+14+50 = 94, N2 is 2+10+50+10 = 72, N3
    // is 2+50+32 = 84 and N9 is 2+14+14+6 = 36. Checked apart, a lost trailing blank shows up as a
    // number.
    for (const auto &[n, tam] : std::vector<std::pair<int, int>>{{0, 94}, {1, 72}, {2, 84}, {4, 36}})
        EXPECT_EQ(linhas.value(n).size(), tam) << n;
    EXPECT_TRUE(assinaturaConfere(arquivo));
    // read back: the names and digests the identification report prints
    ASSERT_TRUE(Untpafecf::CarregarArquivosRelacao());
    EXPECT_EQ(Untpafecf::Listas().lstArquivos, (QStringList{"MENDRO.EXE", "LIB.SO"}));
    EXPECT_EQ(Untpafecf::Listas().lstMD5.value(0), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
}

TEST_F(ArquivosPAF, WithoutTheListOfProgramFilesNothingIsWritten)
{
    // The test's folder exists but holds no ArqMendroPAF.INI, so the failure comes from the
    // missing list and not from a missing folder.
    Untpafecf::DefinirPastaPrograma(pasta.path());
    prompter->esperarMensagem(QStringLiteral("Arquivo ArqMendroPAF.INI não encontrado."));
    EXPECT_FALSE(Untpafecf::GerarRelacaoArquivosPAF());
    EXPECT_FALSE(QFile::exists(Untpafecf::ArquivoRelacao()));
}

TEST_F(ArquivosPAF, InProductionTheAuthorisedPrintersAreThoseOfTheActiveTerminals)
{
    db.executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO) VALUES (1, 4, 'Caixa 4', 'N')");
    db.executar("UPDATE CADPDV SET PDV_ATIVO = 'S' WHERE PDV_CODIGO = 3");
    // The two printers differ in their terminal: the first belongs to terminal 3, made active
    // above, the second to the inactive terminal 4.
    db.executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO) VALUES (1, 'ATIVA0000000000000001', 3)");
    db.executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO) VALUES (1, 'INATIVA00000000000001', 4)");
    db.executar("UPDATE OR INSERT INTO DADOSPAF (PAF_CODIGO, PAF_MD5EXEPRINCIPAL) VALUES (1, 'ABCDEF0123456789ABCDEF0123456789') "
                "MATCHING (PAF_CODIGO)");
    md->gb_SISTHMLG = false;
    struct Caso { double versao; bool resposta; QString md5; };
    // Version 5.0 answers false and changes nothing, 5.1 loads the serials but keeps the digest,
    // and 5.6 also takes the digest from DADOSPAF. The 5.0 case comes first, before the other two
    // have put the serial in the list.
    for (const Caso &c : {Caso{5.0, false, "ANTES"}, Caso{5.1, true, "ANTES"}, Caso{5.6, true, "ABCDEF0123456789ABCDEF0123456789"}}) {
        md->gr_VersSistPAF = c.versao;
        // Put back for each version, so a digest loaded in one round cannot be taken for the
        // result of the next.
        md->dDadosPAF_ECF.PAF_MD5RELACAOTXT = QStringLiteral("ANTES");
        EXPECT_EQ(Untpafecf::CarregarECFautorizados_MD5RELACAOTXT(), c.resposta) << c.versao;
        EXPECT_EQ(md->dDadosPAF_ECF.PAF_MD5RELACAOTXT, c.md5) << c.versao;
        const QStringList series = Untpafecf::Listas().aECF;
        EXPECT_EQ(series.contains(QStringLiteral("ATIVA0000000000000001")), c.resposta) << c.versao;
        EXPECT_FALSE(series.contains(QStringLiteral("INATIVA00000000000001"))) << c.versao;
    }
}

// The digest printed on receipts: in homologation the one the registration file holds at the
// moment (the list may have been written again since the start), else the one loaded at start.
TEST_F(ArquivosPAF, InHomologationTheDigestPrintedIsTheOneTheRegistrationFileHoldsNow)
{
    ASSERT_TRUE(QFileInfo(Untecf::ArquivoECFIni()).isFile());
    md->dDadosPAF_ECF.PAF_MD5RELACAOTXT = QStringLiteral("CARREGADO");
    const QString lista = pasta.filePath(QStringLiteral("lista.txt"));
    struct Caso { const char *conteudo; bool homologacao; const char *md5; };
    for (const Caso &c : {Caso{"abc", true, "900150983CD24FB0D6963F7D28E17F72"}, Caso{"", true, "D41D8CD98F00B204E9800998ECF8427E"},
                          Caso{"abc", false, "CARREGADO"}}) {
        SCOPED_TRACE(c.md5);
        writeAll(lista, c.conteudo);
        // The digest is written with homologation on in every round, and the case's own mode is
        // set only afterwards. In the third round the registration file has therefore just been
        // given the digest of "abc", and the answer must still be the loaded CARREGADO.
        md->gb_SISTHMLG = true;
        Untpafecf::GravarMD5RelacaoArquivo(lista);
        md->gb_SISTHMLG = c.homologacao;
        EXPECT_EQ(Untpafecf::ObterMD5RELACAOTXT(), QLatin1String(c.md5));
    }
    md->gb_SISTHMLG = true;
    // Homologation is still on here, so it is the missing file alone that brings back the value
    // loaded at start.
    QFile::remove(Untecf::ArquivoECFIni());
    EXPECT_EQ(Untpafecf::ObterMD5RELACAOTXT(), QStringLiteral("CARREGADO")) << "without the registration file";
}

// The registration file's first serial: the first 20 characters of its deciphered first line
// (the grand total after them left out); nothing without the file.
TEST_F(ArquivosPAF, TheRegistrationFilesSerialIsItsFirstLinesFirstTwentyCharacters)
{
    // The serial has exactly 20 characters and is followed by 12 digits of total, so a cut one
    // place too long or too short would show.
    ASSERT_TRUE(SimuladorECF::registrar(QStringLiteral("BE091210100011200123"), QStringLiteral("000000001234")));
    QString serie = QStringLiteral("ANTES");
    ASSERT_TRUE(Untpafecf::ObterNumeroSerieRegistro(serie));
    EXPECT_EQ(serie, QStringLiteral("BE091210100011200123"));
    ASSERT_TRUE(QFile::remove(Untecf::ArquivoECFIni()));
    // The marker proves that a failed read leaves the caller's variable as it was.
    serie = QStringLiteral("ANTES");
    EXPECT_FALSE(Untpafecf::ObterNumeroSerieRegistro(serie));
    EXPECT_EQ(serie, QStringLiteral("ANTES"));
}

// A legal file whose signature cannot be appended (a key pair the signer refuses) is not told as
// generated by any of its writers: each says it could not be signed, and none writes its audit
// row. With the keys back the same call tells its success and audits as before.
TEST_F(ArquivosPAF, ALegalFileThatCannotBeSignedIsNeverToldAsGeneratedNorAudited)
{
    md->DefinirBancoLog(db.log());
    // Mendro.Ini is looked for in the data folder, so this is what makes the key pair written
    // further down take effect.
    md->sPathDados = pasta.path() + QLatin1Char('/');
    db.executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_CNPJ, LOJ_IE, LOJ_IM, LOJ_RAZAOSOCIAL) VALUES (1, '12.345.678/0001-90', "
                "'110.042.490.114', '9.876-5', 'LANCHES DO CENTRO LTDA') MATCHING (LOJ_CODIGO)");
    db.executar("INSERT INTO CADECFMODELO (ECF_CODIGO, ECF_DESCRICAOMODELO) VALUES (2, 'MP-4000 TH FI')");
    db.executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO, ECF_ECF, ECF_MFADICIONAL) "
                "VALUES (1, 'BE091210100011200123', 3, 2, 4, 'A')");
    // The stock file needs this copy record and at least one item: without either it ends early
    // with another message and never comes to the signature.
    db.executar("INSERT INTO ESTPOSICAODADOSBAIXA (LOJ_CODIGO, POS_NUMECF, POS_NUMSERIE, POS_DATA, POS_HORA) "
                "VALUES (1, 4, 'BE091210100011200123', '2026-03-09', '23:05:07')");
    itemEstoque(10, QStringLiteral("OLEO DE SOJA"), QStringLiteral("LT"));
    // Counts a module's audit rows over a new connection and transaction, so it sees what the
    // writer has committed. Module 0 stands for a writer without audit and answers 0 without a
    // query.
    const auto auditorias = [this](int modulo) {
        if (modulo == 0)
            return 0;
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) FROM LOG WHERE MOD_CODIGO = :M AND LAC_CODIGO = 4"), {{"M", modulo}});
        const int n = int(ds->Field(0).asInteger());
        tr->commit();
        return n;
    };
    const struct
    {
        const char *escritor;
        const char *nome;
        std::function<bool()> gerar;
        // The stock writer answers true even when the signature fails, while the other two answer
        // false; for the stock file the message and the audit count are what tell the outcomes
        // apart.
        bool resposta;      // what the writer answers either way
        int moduloAuditado; // 0: the writer audits nothing
    } casos[] = {
        {"technical production index", "Indice.txt", [] { return Untpafecf::GerarArqTabIndiceTecnicoProducao(1); }, false, 0},
        {"stock file", "Estoque.txt", [] { return Untpafecf::ArqEstoque(2, false, {}); }, true, 106},
        {"product table", "Produtos.txt", [] { return Untpafecf::GerarArqTabelaProduto(1); }, false, 105},
    };
    const QString ini = pasta.filePath(QStringLiteral("Mendro.Ini"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.escritor);
        nomeDado = QString::fromLatin1(c.nome);
        const QString arquivo = QDir(md->sPathArqsPAF).filePath(*nomeDado);
        // "ZZ" is not hexadecimal, so no key can be read from it. The file is written again in
        // each round because the second half of the round removes it.
        writeAll(ini, "[Configuracoes]\r\nServidor=x\r\n[PAF]\r\nChavePublica=ZZ\r\nChavePrivada=ZZ\r\n");
        // Permitted and not expected: a writer may show the wait message or not without failing
        // the test.
        prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
        prompter->esperarMensagem(QStringLiteral("Não foi possível assinar o arquivo ") + QDir::toNativeSeparators(arquivo) + QLatin1Char('.'));
        EXPECT_EQ(c.gerar(), c.resposta);
        prompter->verificarPendentes();
        EXPECT_FALSE(prompter->contem(QStringLiteral("sucesso"))) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(auditorias(c.moduloAuditado), 0);

        // With the file gone the program's own pair is in force again. It must go before
        // assinaturaConfere too, which takes its modulus from ChavePublica().
        ASSERT_TRUE(QFile::remove(ini));
        prompter->limpar();
        prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso.\r") + QDir::toNativeSeparators(arquivo));
        EXPECT_EQ(c.gerar(), true);
        prompter->verificarPendentes();
        EXPECT_TRUE(assinaturaConfere(arquivo));
        // The count covers both calls of the round, so exactly 1 also confirms that the unsigned
        // attempt left no row.
        EXPECT_EQ(auditorias(c.moduloAuditado), c.moduloAuditado == 0 ? 0 : 1);
        // Forgets the success message just shown; otherwise the next writer's check that no text
        // contains "sucesso" would find it.
        prompter->limpar();
    }
}

} // namespace
