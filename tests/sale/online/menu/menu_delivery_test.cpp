// The delivery menu and what it opens on a real store database: the trade-area import (fees,
// cities, street types, regions and streets from the head office's coded file, the customers moved
// to the new streets, a bad file refused whole, a second import changing nothing), the buttons and
// their rights, the take-out list, the call centre's pre-orders imported once, and the daily
// update's warning about the pre-orders left open.
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/delivery/ImportacaoTrade.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/TfrmImportacaoTradeDelivery.h"
#include "sale/model/TMD.h"
#include "sale/finalize/GanchosFechamento.h"
#include "core/settings/Untmd.h"

#include <QApplication>
#include <tuple>
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "support/SimuladorECF.h"
#include "sale/online/ConsultaTakeOut.h"
#include "sale/online/PrePedidos.h"
#include "sale/online/ui/TfrmImportacaoCallCenter.h"
#include "sale/online/ui/TfrmMenuVdDelivery.h"
#include "kit/MendroBtnMenu.h"
#include "support/Modal.h"
#include "support/TerminalBalcaoTeste.h"
#include "kit/ShellHooks.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// With MENDRO_CAPTURAS=<folder>, the screens are saved there as the guide shows them.
void capturar(QWidget *w, const char *nome)
{
    // The picture is a side product: with the variable unset nothing is written, and the result of
    // save() is ignored, so a folder that does not exist gives no picture and no test failure.
    const QString pasta = qEnvironmentVariable("MENDRO_CAPTURAS");
    if (!pasta.isEmpty())
        w->grab().save(QDir(pasta).filePath(QString::fromLatin1(nome)));
}

const QString kCabecalho = QStringLiteral("CEP;LOGRADOURO;INICIAL;FINAL;REGIAO;CIDADE;UF;TIPO;TAXA");

// Root fixture of the suites here. TakeOutTeste and PrePedidoTeste override dadosExtras again and
// call this version first, because their orders and pre-orders refer to the customers 501 to 503
// inserted by it.
class MenuDeliveryTeste : public TerminalBalcaoTeste
{
protected:
    // The rows go in from the referenced to the referring: street type, street, then the customers
    // on that street. The import tests count on this exact start, for instance one street in all
    // and no delivery fee, so a row added here changes the expected counts further down.
    void dadosExtras() override
    {
        // An old street of the trade area, with two customers on it.
        executar("INSERT INTO CADTIPOLOGRADOURO (LOJ_CODIGO, TPL_CODIGO, TPL_DESCRICAO) VALUES (1, 1, 'AV')");
        // The range 1 to 3000 covers both customers' house numbers, 1500 and 2900. The file later
        // cuts the same postal code into 1-1000 and 1001-2000, which gives one customer a new
        // stretch and leaves the other without.
        executar("INSERT INTO CADLOGRADOURO (LOJ_CODIGO, LGR_CODIGO, LGR_LOGRADOURO, TPL_CODIGO, LGR_CEP, LGR_INFERIOR, LGR_SUPERIOR, LGR_ATIVO) "
                 "VALUES (1, 1, 'PAULISTA', 1, '01310-100', 1, 3000, 'S')");
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_ENDNUM, CLI_BAIRRO, LGR_CODIGO) "
                 "VALUES (1, 501, 'Ana Lima', '1133330001', 'Av Paulista', 1500, 'Bela Vista', 1)");
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_ENDNUM, CLI_BAIRRO, LGR_CODIGO) "
                 "VALUES (1, 502, 'Bruno Reis', '1133330002', 'Av Paulista', 2900, 'Bela Vista', 1)");
        // LGR_CODIGO is left out, so it stays null. This is the customer without a registered
        // street, used by the take-out list to show the free address text and by the pre-orders as
        // the default customer.
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_ENDNUM, CLI_BAIRRO) "
                 "VALUES (1, 503, 'Carla Dias', '1133330003', 'Rua sem cadastro, 45', 45, 'Centro')");
    }

    // GoogleTest runs TearDown even after a fatal failure in SetUp, so md may still be null here
    // and is tested before use. Both transactions are cancelled so that a test that stopped
    // halfway leaves no work pending for what follows.
    void TearDown() override
    {
        TmdDelivery::liberar();
        if (md) {
            md->CancelarTransacao(TMDDatabase::ibtPrincipal);
            md->CancelarTransacao(TMDDatabase::ibtAuxiliar);
        }
        // The base teardown comes last because the lines above still work with md and its
        // transactions.
        TerminalBalcaoTeste::TearDown();
    }

    // Five lines chosen for their overlaps: the fees 5, 10, 7.5 and 8.5 with 5 used twice, the
    // region CENTRO used twice, one city throughout, and one postal code split into two number
    // ranges. One fee is written with a decimal point and the others with a comma, so both
    // notations are read.
    static QStringList linhasValidas()
    {
        return {kCabecalho,
                QStringLiteral("01001000;DA SÉ;1;200;CENTRO;SÃO PAULO;SP;PÇA;5,00"),
                QStringLiteral("01002000;DIREITA;1;150;CENTRO;SÃO PAULO;SP;R;10.00"),
                QStringLiteral("01310100;PAULISTA;1;1000;BELA VISTA;SÃO PAULO;SP;AV;7,50"),
                QStringLiteral("01310100;PAULISTA;1001;2000;BELA VISTA;SÃO PAULO;SP;AV;8,50"),
                QStringLiteral("04538133;BRIGADEIRO FARIA LIMA;3000;4000;ITAIM BIBI;SÃO PAULO;SP;AV;5,00")};
    }

    // Turns plain lines into a coded file with its check line through MontarArquivo and returns
    // its path. Calling it again with the same name replaces the file. QFile creates no folders,
    // so a name with a subfolder needs that folder beforehand.
    QString arquivo(const QStringList &linhas, const QString &nome = QStringLiteral("trade.csv"))
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot stand in a function that returns one. The file is closed when f goes out of
        // scope, before the caller gets the path to read.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ImportacaoTrade::MontarArquivo(linhas));
        return caminho;
    }

    // The two steps of an import without the screen: read and check the whole file, then write it
    // for store 1. A file refused while reading ends here with erro filled, before ImportarTrade
    // has been called and with *resultado left as it was.
    bool importar(const QString &caminho, QString &erro, ImportacaoTrade::Resultado *resultado = nullptr)
    {
        std::vector<ImportacaoTrade::Linha> linhas;
        if (!ImportacaoTrade::LerArquivo(caminho, linhas, erro))
            return false;
        ImportacaoTrade::Resultado r;
        const bool ok = ImportacaoTrade::ImportarTrade(1, linhas, r, erro);
        // Copied whatever ok says, so a caller also sees the counters of an import that ended in
        // an error.
        if (resultado)
            *resultado = r;
        return ok;
    }

    // The rows of a query, each as its columns joined by "|", the rows by "\n".
    QString linhas(const QString &sql, const QStringList &colunas)
    {
        // Gives query results as one text so that whole tables compare with a single EXPECT_EQ.
        // Values are trimmed, since Firebird pads CHAR columns with spaces. A street row comes out
        // as 09999-000|NOVA|0|0|VILA NOVA|R, and a query without rows gives an empty text.
        DataSetPtr ds;
        EXPECT_EQ(MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {}), TMDDatabase::rsOk) << sql.toStdString();
        QStringList r;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QStringList c;
            for (const QString &col : colunas)
                c << ds->FieldByName(col).asString().trimmed();
            r << c.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char('\n'));
    }

    // Everything the trade import writes.
    QString cadastros()
    {
        // A snapshot for before-and-after comparison. Each query is ordered by its key, so equal
        // contents give equal texts, and the "--" lines keep the rows of one table from running
        // into the next. The codes are part of it: rows deleted and created anew under other codes
        // would count as a change. A column not selected here is not watched.
        return linhas(QStringLiteral("SELECT TXE_CODIGO, TXE_VALOR, TXE_TRABVALOR FROM CADTAXAENTREGA WHERE LOJ_CODIGO = 1 ORDER BY 1"),
                      {"TXE_CODIGO", "TXE_VALOR", "TXE_TRABVALOR"})
               + QStringLiteral("\n--\n")
               + linhas(QStringLiteral("SELECT CID_CODIGO, CID_NOME, CID_UF FROM CADCIDADE ORDER BY 1"), {"CID_CODIGO", "CID_NOME", "CID_UF"})
               + QStringLiteral("\n--\n")
               + linhas(QStringLiteral("SELECT TPL_CODIGO, TPL_DESCRICAO FROM CADTIPOLOGRADOURO WHERE LOJ_CODIGO = 1 ORDER BY 1"),
                        {"TPL_CODIGO", "TPL_DESCRICAO"})
               + QStringLiteral("\n--\n")
               + linhas(QStringLiteral("SELECT REG_CODIGO, REG_NOME, TXE_CODIGO FROM CADREGIAO WHERE LOJ_CODIGO = 1 ORDER BY 1"),
                        {"REG_CODIGO", "REG_NOME", "TXE_CODIGO"})
               + QStringLiteral("\n--\n")
               + linhas(QStringLiteral("SELECT LGR_CODIGO, LGR_CEP, LGR_LOGRADOURO, LGR_INFERIOR, LGR_SUPERIOR, LGR_ATIVO, TPL_CODIGO, REG_CODIGO "
                                       "FROM CADLOGRADOURO WHERE LOJ_CODIGO = 1 ORDER BY 1"),
                        {"LGR_CODIGO", "LGR_CEP", "LGR_LOGRADOURO", "LGR_INFERIOR", "LGR_SUPERIOR", "LGR_ATIVO", "TPL_CODIGO", "REG_CODIGO"})
               + QStringLiteral("\n--\n")
               + linhas(QStringLiteral("SELECT CLI_CODIGO, LGR_CODIGO FROM CADCLIENTE WHERE LOJ_CODIGO = 1 ORDER BY 1"), {"CLI_CODIGO", "LGR_CODIGO"});
    }

    // Shorthands over ler for queries that give a single value, one as a whole number and one as
    // trimmed text.
    int inteiro(const QString &sql, const SqlParams &p = {}) { return int(ler(sql, p).asInteger()); }
    QString texto(const QString &sql, const SqlParams &p = {}) { return ler(sql, p).asString().trimmed(); }
};

// ---- Trade-area import.

TEST_F(MenuDeliveryTeste, TradeFileFillsFeesRegionsStreetsAndMovesTheCustomers)
{
    QString erro;
    ImportacaoTrade::Resultado r;
    // ASSERT, because the counters and rows checked below mean nothing once the import itself has
    // failed.
    ASSERT_TRUE(importar(arquivo(linhasValidas()), erro, &r)) << erro.toStdString();
    EXPECT_EQ(r.taxas, 4);    // 5.00 twice shares one fee
    EXPECT_EQ(r.regioes, 3);  // CENTRO, BELA VISTA, ITAIM BIBI, each created once
    EXPECT_EQ(r.cidades, 1);
    EXPECT_EQ(r.logradouros, 5);
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM CADTAXAENTREGA WHERE LOJ_CODIGO = 1 AND TXE_VALOR = 5"), 1);
    // A region's fee is the lowest of its lines: CENTRO has 5.00 and 10.00.
    EXPECT_EQ(ler("SELECT T.TXE_VALOR FROM CADREGIAO R JOIN CADTAXAENTREGA T ON T.LOJ_CODIGO = R.LOJ_CODIGO AND T.TXE_CODIGO = R.TXE_CODIGO "
                  "WHERE R.LOJ_CODIGO = 1 AND R.REG_NOME = 'CENTRO'")
                  .asCurrency(),
              Currency(5));
    // The two postal codes belong to the two CENTRO lines. One distinct region code shows that the
    // second line used the region created for the first. The file carries eight plain digits,
    // while the table holds them with a hyphen.
    EXPECT_EQ(inteiro("SELECT COUNT(DISTINCT REG_CODIGO) FROM CADLOGRADOURO WHERE LOJ_CODIGO = 1 AND LGR_CEP IN ('01001-000', '01002-000')"), 1);
    // The active streets are exactly the file's; the old one is kept, inactive.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM CADLOGRADOURO WHERE LOJ_CODIGO = 1 AND LGR_ATIVO = 'S'"), 5);
    // The old street may not be deleted: customer 502 still points to it at the end of this test.
    // It is switched off instead.
    EXPECT_EQ(texto("SELECT LGR_ATIVO FROM CADLOGRADOURO WHERE LOJ_CODIGO = 1 AND LGR_CODIGO = 1"), QStringLiteral("N"));
    EXPECT_EQ(texto("SELECT CID_UF FROM CADCIDADE WHERE CID_NOME = 'SÃO PAULO'"), QStringLiteral("SP"));
    // The street type is checked through its description, not its code, because the import chooses
    // the codes of the types it adds. Only AV was there before, with code 1.
    EXPECT_EQ(texto("SELECT T.TPL_DESCRICAO FROM CADLOGRADOURO L JOIN CADTIPOLOGRADOURO T ON T.LOJ_CODIGO = L.LOJ_CODIGO AND "
                    "T.TPL_CODIGO = L.TPL_CODIGO WHERE L.LOJ_CODIGO = 1 AND L.LGR_CEP = '01001-000'"),
              QStringLiteral("PÇA"));
    // The customer at 1500 moves to the stretch 1001-2000; the one at 2900 has no stretch and stays.
    EXPECT_EQ(r.clientes, 1);
    // Customer 501 is found through the street now linked to it. Number 1500 is above the first
    // PAULISTA range, 1 to 1000, and inside the second, so the lower bound of the linked row has
    // to be 1001.
    EXPECT_EQ(inteiro("SELECT L.LGR_INFERIOR FROM CADCLIENTE C JOIN CADLOGRADOURO L ON L.LOJ_CODIGO = C.LOJ_CODIGO AND "
                      "L.LGR_CODIGO = C.LGR_CODIGO WHERE C.LOJ_CODIGO = 1 AND C.CLI_CODIGO = 501"),
              1001);
    EXPECT_EQ(inteiro("SELECT LGR_CODIGO FROM CADCLIENTE WHERE LOJ_CODIGO = 1 AND CLI_CODIGO = 502"), 1);
}

TEST_F(MenuDeliveryTeste, TheSameFileTwiceChangesNothingTheSecondTime)
{
    // The same path is imported twice, so both runs read identical bytes, and the state after the
    // first run is what the second is measured against.
    const QString caminho = arquivo(linhasValidas());
    QString erro;
    ASSERT_TRUE(importar(caminho, erro)) << erro.toStdString();
    const QString depoisDaPrimeira = cadastros();
    ImportacaoTrade::Resultado r;
    ASSERT_TRUE(importar(caminho, erro, &r)) << erro.toStdString();
    EXPECT_EQ(cadastros(), depoisDaPrimeira);
    // The counters tell what a run changed, not what it read: the second run also reads five
    // lines, yet every counter stays at 0. Customer 501 is already on the right stretch and is not
    // counted again.
    EXPECT_EQ(r.taxas + r.cidades + r.tipos + r.regioes + r.logradouros + r.clientes, 0);
}

struct LinhaRuim
{
    // UTF-8 text, like the source file. It is read with fromUtf8, since a Latin-1 reading would
    // turn the accented letters into other characters.
    const char *linha;
    const char *motivo; // part of the refusal, after "Linha 3: "
};

class LinhasRuins : public MenuDeliveryTeste, public ::testing::WithParamInterface<LinhaRuim>
{};

TEST_P(LinhasRuins, ABadLineRefusesTheWholeFileNamingTheLineAndChangesNothing)
{
    const QString antes = cadastros();
    QStringList l = linhasValidas();
    l.insert(2, QString::fromUtf8(GetParam().linha)); // the file's line 3
    QString erro;
    EXPECT_FALSE(importar(arquivo(l), erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Linha 3: "))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QString::fromUtf8(GetParam().motivo))) << erro.toStdString();
    EXPECT_EQ(cadastros(), antes);
}

// The cases in turn: a postal code with seven digits, a fee in words, a negative fee, a line with
// 7 of the 9 fields, and an empty line between filled ones. A negative fee gets the same refusal
// as an unreadable one. No name function is given, so GoogleTest numbers the cases from 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, LinhasRuins,
    ::testing::Values(LinhaRuim{"0100100;DA SÉ;1;200;CENTRO;SÃO PAULO;SP;PÇA;5,00", "CEP inválido"},
                      LinhaRuim{"01001000;DA SÉ;1;200;CENTRO;SÃO PAULO;SP;PÇA;cinco", "taxa de entrega inválida"},
                      LinhaRuim{"01001000;DA SÉ;1;200;CENTRO;SÃO PAULO;SP;PÇA;-5,00", "taxa de entrega inválida"},
                      LinhaRuim{"01001000;DA SÉ;1;200;CENTRO;SÃO PAULO;SP", "esperados 9 campos"},
                      LinhaRuim{"", "linha vazia no meio do arquivo"}));

// The lines the import takes as they come: one without a postal code or a street is left out;
// house numbers that are no number read as 0; the other texts are taken as they are, cut to their
// columns.
struct LinhaAceita
{
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and it has to differ from the other cases.
    const char *nome;
    const char *linha;
    const char *logradouro; // the street row written for it (CEP|street|first|last|region|type), or none
};

class LinhasAceitas : public MenuDeliveryTeste, public ::testing::WithParamInterface<LinhaAceita>
{};

TEST_P(LinhasAceitas, ALooseLineIsTakenOrLeftOutWithoutRefusingTheFile)
{
    // The loose line goes in between valid ones, so the five streets found afterwards also show
    // that the import carried on past it.
    QStringList l = linhasValidas();
    l.insert(2, QString::fromUtf8(GetParam().linha));
    QString erro;
    ImportacaoTrade::Resultado r;
    ASSERT_TRUE(importar(arquivo(l), erro, &r)) << erro.toStdString();
    // The valid lines are all there, active.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM CADLOGRADOURO WHERE LOJ_CODIGO = 1 AND LGR_ATIVO = 'S' AND LGR_CEP IN ('01001-000', "
                      "'01002-000', '01310-100', '04538-133')"),
              5);
    // No valid line uses the postal code 09999-000, so this finds just the row written for the
    // loose line. Both joins are inner joins: a street stored without a region or a type would not
    // appear at all, so even the line with a blank region must be linked to a region row, one
    // whose name is blank.
    const QString extra = linhas(QStringLiteral("SELECT L.LGR_CEP, L.LGR_LOGRADOURO, L.LGR_INFERIOR, L.LGR_SUPERIOR, R.REG_NOME, T.TPL_DESCRICAO "
                                                "FROM CADLOGRADOURO L JOIN CADREGIAO R ON R.LOJ_CODIGO = L.LOJ_CODIGO AND R.REG_CODIGO = L.REG_CODIGO "
                                                "JOIN CADTIPOLOGRADOURO T ON T.LOJ_CODIGO = L.LOJ_CODIGO AND T.TPL_CODIGO = L.TPL_CODIGO "
                                                "WHERE L.LOJ_CODIGO = 1 AND L.LGR_ATIVO = 'S' AND L.LGR_CEP = '09999-000'"),
                                 {"LGR_CEP", "LGR_LOGRADOURO", "LGR_INFERIOR", "LGR_SUPERIOR", "REG_NOME", "TPL_DESCRICAO"});
    EXPECT_EQ(extra, QString::fromUtf8(GetParam().logradouro));
    // The query above looks for one fixed postal code, so it would come back empty for the line
    // that has none, whatever was stored. The total of active streets is what proves that nothing
    // extra was written.
    if (!*GetParam().logradouro) {
        EXPECT_EQ(inteiro("SELECT COUNT(*) FROM CADLOGRADOURO WHERE LOJ_CODIGO = 1 AND LGR_ATIVO = 'S'"), 5);
    }
}

// House numbers "um" and "s/n" become 0, and a first number of 300 above a last of 200 is kept in
// that order, not swapped or refused. In the long case the region is cut after 20 characters, to
// "REGIÃO DE NOME MUITO", and the type RUAXYZ after 5, to RUAXY.
INSTANTIATE_TEST_SUITE_P(
    Casos, LinhasAceitas,
    ::testing::Values(LinhaAceita{"NoStreet", "09999000;;1;200;CENTRO;SÃO PAULO;SP;PÇA;5,00", ""},
                      LinhaAceita{"NoPostalCode", ";DA SÉ;1;200;CENTRO;SÃO PAULO;SP;PÇA;5,00", ""},
                      LinhaAceita{"HouseNumbersNotNumbers", "09999000;NOVA;um;s/n;VILA NOVA;SÃO PAULO;SP;R;5,00",
                                  "09999-000|NOVA|0|0|VILA NOVA|R"},
                      LinhaAceita{"FirstAboveLast", "09999000;NOVA;300;200;VILA NOVA;SÃO PAULO;SP;R;5,00",
                                  "09999-000|NOVA|300|200|VILA NOVA|R"},
                      LinhaAceita{"BlankRegion", "09999000;NOVA;1;200;;SÃO PAULO;SP;R;5,00", "09999-000|NOVA|1|200||R"},
                      LinhaAceita{"LongTexts", "09999000;NOVA;1;200;REGIÃO DE NOME MUITO COMPRIDO;SÃO PAULO;SPX;RUAXYZ;5,00",
                                  "09999-000|NOVA|1|200|REGIÃO DE NOME MUITO|RUAXY"}),
    [](const ::testing::TestParamInfo<LinhaAceita> &i) { return std::string(i.param.nome); });

TEST_F(MenuDeliveryTeste, AFileChangedAfterItsCheckLineIsRefused)
{
    // Starts from a file that is valid in every way, so the changed fee is the sole reason for the
    // refusal expected below.
    const QString caminho = arquivo(linhasValidas());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray dados = f.readAll();
    f.close();
    // A fee changed by hand: the coded "7" of 7,50 becomes the coded "9".
    const QByteArray sete = ImportacaoTrade::EncriptTrade(QStringLiteral(";7,50")).toLatin1();
    // Guards the test itself. If the coded form of ";7,50" were not found in the file, the
    // replacement would do nothing, the file would still match its check line, and the refusal
    // below would fail for a misleading reason.
    ASSERT_TRUE(dados.contains(sete));
    // The new text has the same length and is properly coded, so the line still decodes to nine
    // fields with a plausible fee of 9,50. Checks on the fields alone would accept it; the check
    // line is what gives the change away.
    dados.replace(sete, ImportacaoTrade::EncriptTrade(QStringLiteral(";9,50")).toLatin1());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
    f.close();
    // The check is tried on its own first and then through the full reading, where the message has
    // to name the check line as the reason.
    EXPECT_FALSE(ImportacaoTrade::ValidarArquivoMD5(caminho));
    const QString antes = cadastros();
    QString erro;
    EXPECT_FALSE(importar(caminho, erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("linha de verificação"))) << erro.toStdString();
    EXPECT_EQ(cadastros(), antes);
}

TEST_F(MenuDeliveryTeste, AFileWithoutDataLinesLeavesEveryStreetInactive)
{
    QString erro;
    ImportacaoTrade::Resultado r;
    // A heading alone is a valid file, unlike an empty line between data. No line reactivates a
    // street, so the seeded one ends up inactive as well, and no fee is created. Importing such a
    // file therefore leaves the store with no active delivery street.
    ASSERT_TRUE(importar(arquivo({kCabecalho}), erro, &r)) << erro.toStdString();
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM CADLOGRADOURO WHERE LOJ_CODIGO = 1 AND LGR_ATIVO = 'S'"), 0);
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM CADTAXAENTREGA WHERE LOJ_CODIGO = 1"), 0);
}

// A region the database refuses is told once, with its line, and the import goes on: the other
// registrations, the streets (its own too) and the customers are written and committed.
TEST_F(MenuDeliveryTeste, ARegionThatCannotBeWrittenIsToldAndTheImportGoesOn)
{
    // The constraint makes the database itself refuse one region name while it accepts the others.
    // Its name appears in the database's error text, which is how the first expected message is
    // recognised.
    executar("ALTER TABLE CADREGIAO ADD CONSTRAINT CK_REGIAO_TESTE CHECK (REG_NOME <> 'PROIBIDA')");
    QStringList l = linhasValidas();
    l << QStringLiteral("09999000;NOVA;1;200;PROIBIDA;SÃO PAULO;SP;R;5,00") << QStringLiteral("09999001;OUTRA;1;200;PROIBIDA;SÃO PAULO;SP;R;5,00");
    // Two boxes for one failure: the database layer's own, with the constraint name, followed by
    // the import's, with the region and the line where it first appeared.
    prompter->esperarMensagemContendo(QStringLiteral("CK_REGIAO_TESTE"));
    prompter->esperarMensagem(QStringLiteral("Erro Importação da Trade: a região \"PROIBIDA\" da linha 7 não foi gravada."));
    QString erro;
    ImportacaoTrade::Resultado r;
    ASSERT_TRUE(importar(arquivo(l), erro, &r)) << erro.toStdString();
    // One region, not two lines: the counter goes by region name. The streets further down come to
    // 7, the five valid ones plus the two whose region could not be written.
    EXPECT_EQ(r.regioesNaoGravadas, 1);
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM CADREGIAO WHERE LOJ_CODIGO = 1 AND REG_NOME = 'PROIBIDA'"), 0);
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM CADLOGRADOURO WHERE LOJ_CODIGO = 1 AND LGR_ATIVO = 'S'"), 7);
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM CADREGIAO WHERE LOJ_CODIGO = 1 AND REG_NOME = 'BELA VISTA'"), 1);
}

TEST_F(MenuDeliveryTeste, TheCodingRoundTripsAndLeavesTheSeparatorAlone)
{
    // A complete line with digits, a comma, spaces and an accented capital, so the round trip
    // covers the kinds of characters a real line has.
    const QString plano = QStringLiteral("01310100;PAULISTA;1;1000;BELA VISTA;SÃO PAULO;SP;AV;7,50");
    const QString codificado = ImportacaoTrade::EncriptTrade(plano);
    EXPECT_NE(codificado, plano);
    // Nine fields give eight semicolons, and the coded text must have exactly as many. That keeps
    // a coded line divisible into its fields, and neither a lost separator nor an extra one made
    // by coding another character goes unnoticed.
    EXPECT_EQ(codificado.count(QLatin1Char(';')), 8);
    EXPECT_EQ(ImportacaoTrade::DecriptTrade(codificado), plano);
}

TEST_F(MenuDeliveryTeste, TheScreenAsksTellsAndRefusesAnEmptyFileName)
{
    // An empty name is answered with the message alone. No reply is queued for a confirmation,
    // because the question must not come up.
    prompter->esperarMensagem(QStringLiteral("Informe o nome do arquivo."));
    EXPECT_FALSE(TfrmImportacaoTradeDelivery::ConfirmarImportacao(QString()));
    prompter->responder(false, QStringLiteral("Confirma importação do arquivo trade?"));
    EXPECT_FALSE(TfrmImportacaoTradeDelivery::ConfirmarImportacao(arquivo(linhasValidas())));
    // After the answer no, the one street is the seeded one: refusing the question leaves the
    // database as it was.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM CADLOGRADOURO WHERE LOJ_CODIGO = 1"), 1);
    prompter->responder(true, QStringLiteral("Confirma importação do arquivo trade?"))
        .esperarMensagem(QStringLiteral("Importação de arquivo de trade realizado com sucesso."));
    EXPECT_TRUE(TfrmImportacaoTradeDelivery::ConfirmarImportacao(arquivo(linhasValidas())));
    // The question comes before the file is looked for, so the operator confirms first and then
    // learns that the file does not exist. The reason follows the general sentence after a
    // carriage return, in the same box.
    prompter->responder(true).esperarMensagemContendo(QStringLiteral("Ocorreu um erro na importação do arquivo de delivery.\rArquivo não encontrado"));
    EXPECT_FALSE(TfrmImportacaoTradeDelivery::ConfirmarImportacao(pasta.filePath(QStringLiteral("nao-existe.csv"))));
}

// A write the database refuses ends the import: the screen tells the failure sentence once, then
// the step that failed.
TEST_F(MenuDeliveryTeste, TheScreenTellsAFailedWriteOnce)
{
    // The same means as in the region test, but on the streets, where the outcome is the opposite:
    // a refused region lets the import go on, while a refused street ends it and undoes what was
    // already written.
    executar("ALTER TABLE CADLOGRADOURO ADD CONSTRAINT CK_LOGRADOURO_TESTE CHECK (LGR_LOGRADOURO <> 'PROIBIDA')");
    prompter->responder(true)
        .esperarMensagemContendo(QStringLiteral("CK_LOGRADOURO_TESTE"))
        .esperarMensagem(QStringLiteral("Ocorreu um erro na importação do arquivo de delivery.\rFalha na gravação: logradouro da linha 7."));
    EXPECT_FALSE(TfrmImportacaoTradeDelivery::ConfirmarImportacao(
        arquivo(linhasValidas() << QStringLiteral("09999000;PROIBIDA;1;200;CENTRO;SÃO PAULO;SP;R;5,00"))));
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM CADLOGRADOURO WHERE LOJ_CODIGO = 1"), 1) << "rolled back";
}

TEST_F(MenuDeliveryTeste, OnlyAUserWithTheRightOpensTheImportScreen)
{
    // CAIXA has no right to the screen: nothing opens.
    TfrmImportacaoTradeDelivery::ExibirForm();
    // With the right, the screen opens with the store's trade file proposed.
    executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'Loja Teste') MATCHING (LOJ_CODIGO)");
    // The right is a row for store, user and screen name. The call to ExibirForm above ran without
    // it and had no handler waiting for a window.
    executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'CAIXA', 'frmImportacaoTradeDelivery', '2')");
    // The folder has to exist before arquivo writes into it, and the file must lie where the
    // screen looks for its proposal.
    ASSERT_TRUE(QDir().mkpath(MDIdentity->sPathDados + QStringLiteral("Trade")));
    const QString proposto = arquivo(linhasValidas(), QStringLiteral("Trade/TradeDelivery.csv"));
    QString campo, status;
    int menus = 0;
    // The handler keeps a reference to the local counter, so it is removed again right after the
    // window closes; left registered, a later F12 would write to a variable that no longer exists.
    Untfuncoes::RegistrarMenuFiscal([&menus] { ++menus; });
    // Runs while the window is open and ExibirForm is waiting. What the test needs is copied into
    // local variables here, since the widgets cannot be counted on after closing.
    aoAbrirModal(QStringLiteral("frmImportacaoTradeDelivery"), [&campo, &status](QWidget *w) {
        if (auto *e = w->findChild<QLineEdit *>(QStringLiteral("edtArquivo")))
            campo = e->text();
        // the status line of the fiscal menu, and F12
        if (auto *l = w->findChild<QLabel *>(QStringLiteral("sbStatus")))
            status = l->text();
        tecla(w, Qt::Key_F12);
        capturar(w, "importacao-trade-delivery.png");
        // Ends the modal window; without this click ExibirForm would not come back to the test.
        w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    TfrmImportacaoTradeDelivery::ExibirForm();
    Untfuncoes::RegistrarMenuFiscal({});
    // The field may show the path with the platform's own separators, so it is brought back to
    // forward slashes before comparing.
    EXPECT_EQ(QDir::fromNativeSeparators(campo), proposto);
    EXPECT_EQ(status, QStringLiteral("F12 - Menu Fiscal"));
    EXPECT_EQ(menus, 1);
}

// ---- The delivery menu.

struct CasoMenu
{
    const char *nome;
    bool trabCallCenter;   // the terminal works with the call centre
    int callCodigo;        // the store's code at the call centre
    // Values for CFG_ZUNTFOODAPP, CFG_ZFDAPPDELIVERY, CFG_ZFDAPPTAKEOUT and
    // CFG_CALLEFETIVARIMPOPEDIDOAUTO, in this order. The four neighbours share one type, so
    // swapping two in a case compiles without complaint and tests something else.
    const char *zuntFood, *appDelivery, *appTakeOut, *importAuto;
    // Goes into CFG_CALLTIPOLAYOUT as text.
    int layout;
    // The expected state of five buttons. The sale button has no field here, because the test
    // expects it enabled in each case.
    bool callCenter, statusCallCenter, zunt, takeOut, statusZunt;
};

class BotoesMenu : public MenuDeliveryTeste, public ::testing::WithParamInterface<CasoMenu>
{};

TEST_P(BotoesMenu, TheSettingsAndTheTerminalEnableTheButtons)
{
    const CasoMenu &c = GetParam();
    // Terminal and store identity are shared values, so each case sets all three, including the
    // flag derived from the store's code. Leaving one out would let the value of an earlier step
    // decide the result.
    MDIdentity->bPDV_TRABCALLCENTER = c.trabCallCenter;
    MDIdentity->iLOJ_CALLCODIGO = c.callCodigo;
    MDIdentity->gb_CallCent = c.callCodigo > 0;
    definirConfig(QStringLiteral("CFG_ZUNTFOODAPP"), QString::fromLatin1(c.zuntFood));
    definirConfig(QStringLiteral("CFG_ZFDAPPDELIVERY"), QString::fromLatin1(c.appDelivery));
    definirConfig(QStringLiteral("CFG_ZFDAPPTAKEOUT"), QString::fromLatin1(c.appTakeOut));
    definirConfig(QStringLiteral("CFG_CALLEFETIVARIMPOPEDIDOAUTO"), QString::fromLatin1(c.importAuto));
    definirConfig(QStringLiteral("CFG_CALLTIPOLAYOUT"), QString::number(c.layout));
    // Habilitados answers from settings and identity alone, so the rules are tested without
    // opening the menu window.
    const MenuVdDelivery::Habilitacao h = MenuVdDelivery::Habilitados();
    EXPECT_TRUE(h.venda);
    EXPECT_EQ(h.importacaoCallCenter, c.callCenter);
    EXPECT_EQ(h.statusCallCenter, c.statusCallCenter);
    EXPECT_EQ(h.importacaoZuntFood, c.zunt);
    EXPECT_EQ(h.takeOut, c.takeOut);
    EXPECT_EQ(h.statusZuntFood, c.statusZunt);
}

// Pairs to compare: ImportacaoAutomaticaSemApp and CallCenterLayout0 differ only in the automatic
// import, which switches the manual call-centre button off and the Zunt Food import on. Layout 2
// adds the call-centre status button that layout 0 lacks. Layout 3 on a terminal that does not
// work with the call centre enables nothing. AppComTakeOut passes a lower-case s, which must count
// as yes.
INSTANTIATE_TEST_SUITE_P(
    Casos, BotoesMenu,
    ::testing::Values(CasoMenu{"NadaConfigurado", false, 0, "N", "N", "N", "N", 0, false, false, false, false, false},
                      CasoMenu{"ImportacaoAutomaticaSemApp", true, 5, "N", "N", "N", "S", 0, false, false, true, false, false},
                      CasoMenu{"AppSoDelivery", false, 0, "S", "S", "N", "N", 0, false, false, true, false, true},
                      CasoMenu{"AppComTakeOut", false, 0, "S", "N", "s", "N", 0, false, false, true, true, true},
                      CasoMenu{"CallCenterLayout2", true, 5, "N", "N", "N", "N", 2, true, true, false, false, false},
                      CasoMenu{"CallCenterLayout3SemTerminal", false, 5, "N", "N", "N", "N", 3, false, false, false, false, false},
                      CasoMenu{"CallCenterLayout0", true, 5, "N", "N", "N", "N", 0, true, false, false, false, false}),
    [](const ::testing::TestParamInfo<CasoMenu> &i) { return std::string(i.param.nome); });

TEST_F(MenuDeliveryTeste, TheCallCentreImportFollowsTheLayoutAndItsCodes)
{
    MDIdentity->bPDV_TRABCALLCENTER = true;
    GanchosMenuVdDelivery &g = GanchosMenuVdDelivery::instancia();
    // A full copy of the shared hooks. g is a reference to the one instance, so the assignments
    // below are visible to the whole program until the copy is put back at the end.
    const GanchosMenuVdDelivery antes = g;
    int console = 0, layout2 = 0;
    g.consoleCallCenter = [&console] { ++console; };
    g.importacaoCallCenterLayout2 = [&layout2] { ++layout2; };

    // Layout 2 asks for the store's code. With code 0 the first call gives the message and must
    // not reach the hook; with code 7 the second does, so the counter stands at 1 after two calls.
    definirConfig(QStringLiteral("CFG_CALLTIPOLAYOUT"), QStringLiteral("2"));
    MDIdentity->iLOJ_CALLCODIGO = 0;
    prompter->esperarMensagem(QStringLiteral("Código da loja no call-center não está definido."));
    MenuVdDelivery::ImportacaoCallCenter();
    MDIdentity->iLOJ_CALLCODIGO = 7;
    MenuVdDelivery::ImportacaoCallCenter();
    EXPECT_EQ(layout2, 1);

    // Layout 3 goes to the other hook and asks for the company's code instead. The store's code is
    // still 7 here, so the refusal can only come from the cleared company code.
    definirConfig(QStringLiteral("CFG_CALLTIPOLAYOUT"), QStringLiteral("3"));
    MDIdentity->sLOJ_EMPCALLCODIGO.clear();
    prompter->esperarMensagem(QStringLiteral("Código da Empresa no call-center não está definido."));
    MenuVdDelivery::ImportacaoCallCenter();
    EXPECT_EQ(console, 0);
    MDIdentity->sLOJ_EMPCALLCODIGO = QStringLiteral("EMP1");
    MenuVdDelivery::ImportacaoCallCenter();
    EXPECT_EQ(console, 1);
    prompter->esperarMensagem(QStringLiteral("Essa operação deverá ser realizada através da Intranet Delivery."));
    MenuVdDelivery::StatusCallCenter();

    // A call-centre screen not built on this installation says so.
    g.importacaoCallCenterLayout2 = nullptr;
    // Back to layout 2 with the store's code still at 7, so the call passes the code check and
    // gets as far as the empty hook.
    definirConfig(QStringLiteral("CFG_CALLTIPOLAYOUT"), QStringLiteral("2"));
    prompter->esperarMensagem(textoRecursoIndisponivel(QStringLiteral("A importação de pedidos do call-center")));
    MenuVdDelivery::ImportacaoCallCenter();
    // The checks in this test are EXPECTs, which do not leave the function, so the hooks are
    // restored even after one of them fails.
    g = antes;
}

TEST_F(MenuDeliveryTeste, ThePlatformButtonsRefuseAStoreWithoutThePlatform)
{
    definirConfig(QStringLiteral("CFG_ZUNTFOODAPP"), QStringLiteral("N"));
    // The messages are queued in the order of the calls below: the take-out list and the status
    // share one sentence, and the import has its own.
    prompter->esperarMensagem(QStringLiteral("Opção disponível somente para lojas que trabalham com Importação Zunt Food."))
        .esperarMensagem(QStringLiteral("Opção disponível somente para lojas que trabalham com Importação Zunt Food."))
        .esperarMensagem(QStringLiteral("Não está habilitado para trabalhar com essa Importação."));
    MenuVdDelivery::ConsultaTakeOut();
    MenuVdDelivery::StatusZuntFood();
    MenuVdDelivery::ImportacaoZuntFood();
}

TEST_F(MenuDeliveryTeste, TheMenuShowsItsButtonsEnabledAsTheStoreWorks)
{
    // The same three values as the case AppSoDelivery above, this time seen through the real
    // window instead of through Habilitados.
    definirConfig(QStringLiteral("CFG_ZUNTFOODAPP"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_ZFDAPPDELIVERY"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_ZFDAPPTAKEOUT"), QStringLiteral("N"));
    QStringList habilitados, desabilitados;
    aoAbrirModal(QStringLiteral("frmMenuVdDelivery"), [&](QWidget *w) {
        for (MendroBtnMenu *b : w->findChildren<MendroBtnMenu *>())
            (b->isEnabled() ? habilitados : desabilitados) << b->objectName();
        capturar(w, "menu-venda-delivery.png");
        // The codes the buttons show, typed, reach them.
        for (const auto &[a, b, nome] : {std::tuple{Qt::Key_0, Qt::Key_4, "btnImportacaoZuntFood"}, std::tuple{Qt::Key_0, Qt::Key_6, "btnStatusZuntFood"},
                                         std::tuple{Qt::Key_0, Qt::Key_1, "btnVenda"}}) {
            // Each code is two digits, sent to whichever widget has the focus at that moment,
            // because the previous code has moved it. The second digit has to bring the focus to
            // the button with that code, for instance 0 then 4 to the Zunt Food import.
            tecla(QApplication::focusWidget(), a);
            tecla(QApplication::focusWidget(), b);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(nome));
        }
        tecla(w, Qt::Key_Escape);
    });
    TfrmMenuVdDelivery::ExibirForm();
    // The buttons are collected in the order findChildren meets them, which is not part of what is
    // tested, so both lists are sorted before they are compared by name.
    habilitados.sort();
    desabilitados.sort();
    EXPECT_EQ(habilitados, (QStringList{"btnImportacaoZuntFood", "btnStatusZuntFood", "btnVenda"}));
    EXPECT_EQ(desabilitados, (QStringList{"btnConsultaTakeOut", "btnImportacaoCallCenter", "btnStatusCallCenter"}));
}

// ---- Take-out list.

class TakeOutTeste : public MenuDeliveryTeste
{
protected:
    void dadosExtras() override
    {
        MenuDeliveryTeste::dadosExtras();
        const QDate hoje = QDate::currentDate();
        // Yesterday's cash day is left open next to today's, because the list covers all open
        // days. With yesterday closed, order 1 could not show that.
        executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S')", {{"D", hoje.addDays(-1)}});
        executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S')", {{"D", hoje}});
        // Orders: 1 take-out yesterday (customer on a registered street), 2 take-out today ready,
        // 3 take-out delivered, 4 a delivery, 5 a take-out cancelled.
        pedido(hoje.addDays(-1), 9001, 1, "A", "1", 501, 2);
        // The last argument is the order's status code, the letter its situation and the "1" or
        // "2" the kind of delivery. Order 2 is the open take-out with status 5, which makes it the
        // one found by the ready filter.
        pedido(hoje, 9002, 2, "A", "1", 503, 5);
        pedido(hoje, 9003, 3, "F", "1", 502, 4);
        // This order and the next must stay out of the list altogether, one as a delivery, the
        // other as cancelled, which leaves three of the five.
        pedido(hoje, 9004, 4, "A", "2", 503, 2);
        pedido(hoje, 9005, 5, "C", "1", 503, 2);
    }
    void pedido(const QDate &d, int venda, int numero, const char *situacao, const char *tipo, int cliente, int status)
    {
        // Both statements below pick their parameters from this list by position, so new entries
        // belong at the end. The opening time is built from the order number: order 1 opens at
        // 19:01, the text the list test expects.
        const SqlParams p{{"D", d}, {"V", venda}, {"N", numero}, {"S", QString::fromLatin1(situacao)}, {"T", QString::fromLatin1(tipo)},
                          {"C", cliente}, {"ST", status}, {"H", QDateTime(d, QTime(19, numero))}};
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_TIPOVENDA, VEN_SITUACAO) VALUES (1, :D, :V, 3, 2, :S)",
                 {p[0], p[1], p[3]});
        executar("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, CLI_CODIGO, VDE_TIPOENTREGA, CRP_CODIGO, "
                 "VDE_PREPEDIDO, VDE_HRABERTURA) VALUES (1, :D, :V, :N, :C, :T, :ST, :N, :H)",
                 {p[0], p[1], p[2], p[4], p[5], p[6], p[7]});
    }
};

TEST_F(TakeOutTeste, ListsTheTakeOutOrdersOfEveryOpenDayWithTheirAddress)
{
    std::vector<ConsultaTakeOut::Pedido> lista;
    ASSERT_TRUE(ConsultaTakeOut::Listar(1, lista));
    // ASSERT, since the lines below index the first elements directly.
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].VDE_NUMPEDIDO, 1);
    EXPECT_EQ(lista[0].CAI_DATA, QDate::currentDate().addDays(-1));
    // Put together from the street register and the house number: type AV, street PAULISTA, number
    // 1500. The customer's own text is "Av Paulista", so the capitals show which source was used.
    EXPECT_EQ(lista[0].CLI_ENDERECO, QStringLiteral("AV PAULISTA Nº 1500"));
    EXPECT_EQ(lista[0].VDE_HRABERTURA, QStringLiteral("19:01"));
    EXPECT_EQ(lista[1].CLI_ENDERECO, QStringLiteral("Rua sem cadastro, 45")); // no registered street: the customer's own text
    // Gives the order numbers that pass a filter, in list order, so each filter can be checked in
    // one line.
    auto numeros = [&lista](ConsultaTakeOut::Filtro f) {
        QList<int> r;
        for (const auto &p : lista)
            if (ConsultaTakeOut::Passa(p, f))
                r << p.VDE_NUMPEDIDO;
        return r;
    };
    EXPECT_EQ(numeros(ConsultaTakeOut::Filtro::Aberto), (QList<int>{1, 2}));
    EXPECT_EQ(numeros(ConsultaTakeOut::Filtro::Pronto), (QList<int>{2}));
    EXPECT_EQ(numeros(ConsultaTakeOut::Filtro::Entregue), (QList<int>{3}));
    EXPECT_EQ(numeros(ConsultaTakeOut::Filtro::Todos), (QList<int>{1, 2, 3}));
    // Sorts the list in place. By name the orders now run Ana (1), Bruno (3), Carla (2), so a
    // position no longer says which order it holds; the step below finds its row by sale number
    // for that reason.
    ConsultaTakeOut::Ordenar(lista, ConsultaTakeOut::Ordem::Cliente);
    EXPECT_EQ(lista[0].CLI_NOME, QStringLiteral("Ana Lima"));
    EXPECT_EQ(lista[2].CLI_NOME, QStringLiteral("Carla Dias"));
    // Delivered on the details screen: the row leaves the open filter.
    executar("UPDATE VENDA SET VEN_SITUACAO = 'F' WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = 9002");
    // The list is a copy of what was read, so the UPDATE above does not reach it. RelerSituacao
    // refreshes this one element through the reference, which stays valid because the vector is
    // not resized in between.
    ConsultaTakeOut::Pedido &p = *std::find_if(lista.begin(), lista.end(), [](const auto &x) { return x.VEN_CONTROLE == 9002; });
    ASSERT_TRUE(ConsultaTakeOut::RelerSituacao(1, p));
    EXPECT_FALSE(ConsultaTakeOut::Passa(p, ConsultaTakeOut::Filtro::Aberto));
}

// ---- Pre-orders of the call centre.

class PrePedidoTeste : public MenuDeliveryTeste
{
protected:
    void dadosExtras() override
    {
        MenuDeliveryTeste::dadosExtras();
        // The employee that the setting CFG_CALLENTREGADORPADRAO names as default courier, marked
        // as one who delivers.
        executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ENTREGADOR) VALUES (1, 7, 'João Moto', 'S')");
        // The defaults point to customer 503 and courier 7, both of whom exist. Pre-orders go
        // without dispatch, so an import closes the sale straight away.
        for (const auto &[k, v] : {std::pair{"CFG_CALLCLIENTEPADRAO", "503"}, std::pair{"CFG_CALLENTREGADORPADRAO", "7"},
                                   std::pair{"CFG_CALLIMPORTCLIENTE", "S"}, std::pair{"CFG_CALLTRABEXPEDICAOPED", "N"}})
            executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V)",
                     {{"K", QString::fromLatin1(k)}, {"V", QString::fromLatin1(v)}});
        // The payments can be made to fail in the database, after the sale's first rows.
        executar("CREATE TABLE TESTE_FALHA (ATIVO VARCHAR(1))");
        // One row holding a switch. The trigger below lets payments through while it is N, and a
        // test turns the failure on and off with a plain UPDATE.
        executar("INSERT INTO TESTE_FALHA VALUES ('N')");
        executar("CREATE EXCEPTION E_TESTE_FINAL 'pagamento recusado'");
        // It fires on the payment rows, not on the sale itself, so the sale's header is already
        // written when the error comes. That is what makes the rollback test meaningful.
        executar("CREATE TRIGGER T_TESTE_FINAL FOR VENDAFINAL BEFORE INSERT AS BEGIN IF (EXISTS (SELECT 1 FROM TESTE_FALHA "
                 "WHERE ATIVO = 'S')) THEN EXCEPTION E_TESTE_FINAL; END");
        // CC-1 appears on two days, so a pre-order is identified by day and number together. Code
        // that looked by number alone would touch yesterday's as well.
        prePedido(QDate::currentDate(), "CC-1", "529.982.247-25", 501, 2);
        prePedido(QDate::currentDate(), "CC-2", "", 0, 999); // an unknown product
        prePedido(QDate::currentDate().addDays(-1), "CC-1", "", 0, 2); // same number, another day
    }
    void prePedido(const QDate &d, const char *numero, const char *doc, int cliente, int produto)
    {
        const SqlParams k{{"D", d}, {"P", QString::fromLatin1(numero)}};
        SqlParams p = k;
        // Customer 0 stands for none and is stored as null. The day and number stay apart in k,
        // because the payment statements below take just those two.
        p.insert(p.end(), {{"DOC", QString::fromLatin1(doc)}, {"C", cliente > 0 ? SqlValue(cliente) : SqlValue()}});
        // The amounts agree with the item below: 2 × 6 = 12 gross, plus the delivery fee of 5,
        // less no discount, gives the total of 17. Change 3, tip 2 and voucher 1 are separate
        // columns.
        executar("INSERT INTO PREPEDIDO (LOJ_CODIGO, CAI_DATA, PPD_PREPEDIDO, PPD_DATA, PPD_CPFCNPJ, PPD_VLRBRUTO, PPD_VLRTOTAL, PPD_VLRDESCTO, "
                 "PPD_VLRTXENTR, PPD_TROCO, PPD_GORJETA, PPD_VLRCVALE, PPD_OBSGERAL, PPD_SITUACAO, CLI_CODIGO) VALUES (1, :D, :P, :D, :DOC, 12, "
                 "17, 0, 5, 3, 2, 1, 'Portão azul', 'A', :C)",
                 p);
        SqlParams pi = k;
        pi.push_back({"PRO", produto});
        executar("INSERT INTO PREPEDIDOITEM (LOJ_CODIGO, CAI_DATA, PPD_PREPEDIDO, PPI_NUMLANCTO, PRO_CODIGO, PPI_QTDE, PPI_VLRUNIT, PPI_OBSERVACAO) "
                 "VALUES (1, :D, :P, 1, :PRO, 2, 6, 'sem cebola')",
                 pi);
        executar("INSERT INTO PREPEDIDOFINAL (LOJ_CODIGO, CAI_DATA, PPD_PREPEDIDO, PPF_NUMFINA, FIN_CODIGO, PPF_VALOR) VALUES (1, :D, :P, 1, 1, 17)", k);
        // Payment method 77 is not registered in the store; it is there for the import to leave
        // out.
        executar("INSERT INTO PREPEDIDOFINAL (LOJ_CODIGO, CAI_DATA, PPD_PREPEDIDO, PPF_NUMFINA, FIN_CODIGO, PPF_VALOR) VALUES (1, :D, :P, 2, 77, 3)", k);
    }
    // Reads the pre-order afresh from the database. When it is not among today's open ones the
    // test is marked as failed and an empty one is returned, so callers also use it as a check
    // that the pre-order is still open.
    PrePedidos::PrePedido aberto(const char *numero)
    {
        std::vector<PrePedidos::PrePedido> l;
        EXPECT_TRUE(PrePedidos::ListarAbertos(1, QDate::currentDate(), l));
        for (const auto &p : l)
            if (p.PPD_PREPEDIDO == QLatin1String(numero))
                return p;
        ADD_FAILURE() << "pre-order " << numero << " not open";
        return {};
    }
    int vendasDoPrePedido(const char *numero)
    {
        // Has no day in its condition, so a sale made from yesterday's CC-1 would be counted too.
        // An expected 1 therefore also says that the other day's pre-order produced nothing.
        return inteiro("SELECT COUNT(*) FROM VENDADELIVERY WHERE LOJ_CODIGO = 1 AND VDE_PREPEDIDO = :P", {{"P", QString::fromLatin1(numero)}});
    }
};

TEST_F(PrePedidoTeste, APreOrderIsImportedOnceAsADeliverySale)
{
    // Read once and kept const. On the second import further down it still describes an open
    // pre-order, so the refusal there has to come from what the database says by then.
    const PrePedidos::PrePedido p = aberto("CC-1");
    // The pre-order row holds just the customer's code; the name comes from the customer's
    // registration.
    EXPECT_EQ(p.CLI_NOME, QStringLiteral("Ana Lima"));
    // The head office's code of a delivery sale on this terminal (not the plain sale type 2).
    md->gi_CodiVendSiteDeli = 41;
    int venda = 0;
    ASSERT_EQ(PrePedidos::Importar(1, p, PrePedidos::Origem::Monitor, venda), PrePedidos::Resultado::Importado);
    ASSERT_GT(venda, 0);
    const SqlParams v{{"V", venda}, {"D", QDate::currentDate()}};
    // The sale and every item carry it themselves: the day close has nothing to guess.
    EXPECT_EQ(inteiro("SELECT VEN_TIPOVENDASITE FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", v), 41);
    // IS DISTINCT FROM also counts items whose code is null, which a plain <> would pass over.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                      "AND VIT_TIPOVENDASITE IS DISTINCT FROM 41", v),
              0);
    // Without any item the count above would be 0 as well, so this makes sure there was something
    // to check.
    EXPECT_GT(inteiro("SELECT COUNT(*) FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", v), 0);
    // Closed at once (no dispatch) with the default courier; the tip and the voucher add to the amount paid.
    EXPECT_EQ(texto("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", v), QStringLiteral("F"));
    EXPECT_EQ(ler("SELECT VEN_VLRPAGO FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", v).asCurrency(), Currency(23));
    EXPECT_EQ(inteiro("SELECT DOI_CODIGO FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", v), 2);
    EXPECT_EQ(texto("SELECT DOC_DOCUMENTO FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", v),
              QStringLiteral("529.982.247-25"));
    // Courier 7 comes from the default in the settings, while the customer checked next is the
    // pre-order's own 501 and not the default 503.
    EXPECT_EQ(inteiro("SELECT ENT_CODIGO FROM VENDADELIVERY WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", v), 7);
    EXPECT_EQ(inteiro("SELECT CLI_CODIGO FROM VENDADELIVERY WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", v), 501);
    EXPECT_EQ(texto("SELECT VDE_CALLSTATUS FROM VENDADELIVERY WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", v),
              QStringLiteral("I"));
    EXPECT_EQ(texto("SELECT VIT_OBSERVACAO FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", v),
              QStringLiteral("sem cebola"));
    // The payment of a method the store does not have is left out.
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM VENDAFINAL WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", v), 1);
    EXPECT_EQ(texto("SELECT PPD_SITUACAO FROM PREPEDIDO WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND PPD_PREPEDIDO = 'CC-1'",
                    {{"D", QDate::currentDate()}}),
              QStringLiteral("I"));
    // The same pre-order again: refused, nothing more stored; the other day's CC-1 is untouched.
    prompter->esperarMensagem(QStringLiteral("Pedido já Importado."));
    // Called with another origin, so the refusal does not depend on who asks.
    EXPECT_EQ(PrePedidos::Importar(1, p, PrePedidos::Origem::TelaCallCenter, venda), PrePedidos::Resultado::JaImportado);
    EXPECT_EQ(vendasDoPrePedido("CC-1"), 1);
    EXPECT_EQ(texto("SELECT PPD_SITUACAO FROM PREPEDIDO WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND PPD_PREPEDIDO = 'CC-1'",
                    {{"D", QDate::currentDate().addDays(-1)}}),
              QStringLiteral("A"));
}

TEST_F(PrePedidoTeste, AFailedImportStoresNothingAndLeavesThePreOrderOpen)
{
    // An unknown product: refused before anything is written.
    prompter->esperarMensagem(QStringLiteral("Produto 999 do pedido CC-2 não cadastrado."));
    int venda = 0;
    // Falhou is the result for a pre-order that cannot be turned into a sale as it stands. The
    // failed write further down gives NaoGravado instead, and the monitor treats the two
    // differently.
    EXPECT_EQ(PrePedidos::Importar(1, aberto("CC-2"), PrePedidos::Origem::Monitor, venda), PrePedidos::Resultado::Falhou);
    EXPECT_EQ(vendasDoPrePedido("CC-2"), 0);
    // A failure after the sale's first rows (the payments refused by the database): all rolled back.
    executar("UPDATE TESTE_FALHA SET ATIVO = 'S'");
    // Counts all sales and not just this pre-order's, so a header left behind without its delivery
    // row would be noticed.
    const int vendasAntes = inteiro("SELECT COUNT(*) FROM VENDA");
    // The database layer's own error box, then the import's.
    prompter->esperarMensagemContendo(QStringLiteral("pagamento recusado"))
        .esperarMensagem(QStringLiteral("Ocorreu erro durante a gravação da venda.\rTente novamente."));
    // Not stored: the monitor's pass goes on with the next pre-order.
    EXPECT_EQ(PrePedidos::Importar(1, aberto("CC-1"), PrePedidos::Origem::Monitor, venda), PrePedidos::Resultado::NaoGravado);
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM VENDA"), vendasAntes);
    EXPECT_EQ(vendasDoPrePedido("CC-1"), 0);
    EXPECT_EQ(texto("SELECT PPD_SITUACAO FROM PREPEDIDO WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND PPD_PREPEDIDO = 'CC-1'",
                    {{"D", QDate::currentDate()}}),
              QStringLiteral("A"));
    executar("UPDATE TESTE_FALHA SET ATIVO = 'N'");
    // The same pre-order goes in once the payments are accepted, which shows that the failed
    // attempt left nothing behind to block it.
    ASSERT_EQ(PrePedidos::Importar(1, aberto("CC-1"), PrePedidos::Origem::Monitor, venda), PrePedidos::Resultado::Importado);
    EXPECT_EQ(vendasDoPrePedido("CC-1"), 1);
}

// A product without a tax code: the pre-order is not imported and nothing is stored (no sale the
// coupon would refuse later); the operator reads why, and a self-service closing terminal keeps
// the fiscal error code instead of a message. The code found is what the item keeps.
TEST_F(PrePedidoTeste, AProductWithoutATaxCodeKeepsThePreOrderOpenAndStoresNothing)
{
    // Type T with a rate of 0 gives a taxed product for which no code can be found.
    executar("UPDATE RCADPRODUTO SET PRO_ST = 'T', PRO_ALIQUOTA = 0 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    const int vendasAntes = inteiro("SELECT COUNT(*) FROM VENDA");
    struct Caso
    {
        bool autoAtendimento;
        int erroEcf;
    };
    for (const Caso c : {Caso{false, 0}, Caso{true, 5}}) {
        SCOPED_TRACE(c.autoAtendimento ? "self-service" : "counter");
        md->bPDV_AUTOATENDIMENTOFECHATO = c.autoAtendimento;
        // Cleared at the start of each round, so the value read afterwards belongs to this attempt
        // and not to the one before.
        md->iERROECF = 0;
        if (!c.autoAtendimento)
            prompter->esperarMensagem(QStringLiteral("Alíquota de ICMS do produto [2] não está cadastrada."));
        int venda = 0;
        EXPECT_EQ(PrePedidos::Importar(1, aberto("CC-1"), PrePedidos::Origem::Monitor, venda), PrePedidos::Resultado::Falhou);
        // Checked inside the loop: a message that was due in the counter round but did not come is
        // reported there, rather than being carried into the self-service round, which expects
        // none.
        prompter->verificarPendentes();
        EXPECT_EQ(md->iERROECF, c.erroEcf);
        EXPECT_EQ(inteiro("SELECT COUNT(*) FROM VENDA"), vendasAntes);
        EXPECT_EQ(vendasDoPrePedido("CC-1"), 0);
        EXPECT_EQ(texto("SELECT PPD_SITUACAO FROM PREPEDIDO WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND PPD_PREPEDIDO = 'CC-1'",
                        {{"D", QDate::currentDate()}}),
                  QStringLiteral("A"));
    }
    md->bPDV_AUTOATENDIMENTOFECHATO = false;
    md->iERROECF = 0;
    // With type F the tax code is known again. The item then stores it as FF, and the pre-order
    // that was refused twice is imported as usual.
    executar("UPDATE RCADPRODUTO SET PRO_ST = 'F' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    int venda = 0;
    ASSERT_EQ(PrePedidos::Importar(1, aberto("CC-1"), PrePedidos::Origem::Monitor, venda), PrePedidos::Resultado::Importado);
    EXPECT_EQ(texto("SELECT VIT_ALIQUOTA FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V",
                    {{"D", QDate::currentDate()}, {"V", venda}}),
              QStringLiteral("FF"));
}

// On an NFC-e terminal the pre-order's sale gets its document once: at the import, or from the
// debt kept with the sale when a fall came between storing and issuing; a sale cancelled
// meanwhile owes nothing.
TEST_F(PrePedidoTeste, ThePreOrderSaleGetsItsNFCeOnceEvenAfterAFallBeforeIt)
{
    md->gb_NFCSAT = true;
    md->gb_PDVTrabNotaFiscCons = true;
    // The item's tax code for an NFC-e: exempt, under either tax regime.
    executar("UPDATE RCADPRODUTO SET PRO_CST = '40' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    executar("UPDATE CADPRODUTO SET CSO_CODIGO = '400' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    QList<int> emitidas;
    // A reference to the shared hook, so the assignment below replaces it for the whole program.
    // The previous function is kept in antes and put back at the end.
    auto &transmitir = GanchosFechamento::instancia().TransmitirNota;
    const auto antes = transmitir.funcao();
    // Stands in for the transmission: it notes the sale's number, checks the first line of the
    // text handed over and reports success. Each entry in the list is one document issued.
    transmitir = [&emitidas](const QStringList &linhas, int VEN_CONTROLE, const QDate &) {
        EXPECT_EQ(linhas.value(0), QStringLiteral("<b>P E D I D O: <VDE_NUMPEDIDO></b>"));
        emitidas << VEN_CONTROLE;
        return true;
    };
    // Counts the debts of all terminals, so one that belongs to another terminal is seen as well.
    auto divida = [this] { return inteiro("SELECT COUNT(*) FROM PREPEDIDOPENDENCIA"); };

    struct Caso
    {
        const char *nome;
        const char *momento;  // CFG_DELMOMENTOGERACAONFCE
        int emitidasNaImportacao;
    };
    const Caso casos[] = {{"NFC-e at the sale", "N", 1}, {"NFC-e at dispatch", "S", 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        emitidas.clear();
        // Sets CC-1 back to open for each round. The sale from the first round keeps its link to
        // CC-1 and still the second import succeeds, so an import is refused by the pre-order's
        // situation and not by the existing sale.
        executar("UPDATE PREPEDIDO SET PPD_SITUACAO = 'A' WHERE PPD_PREPEDIDO = 'CC-1'");
        definirConfig(QStringLiteral("CFG_DELMOMENTOGERACAONFCE"), QString::fromLatin1(c.momento));
        int venda = 0;
        ASSERT_EQ(PrePedidos::Importar(1, aberto("CC-1"), PrePedidos::Origem::Monitor, venda), PrePedidos::Resultado::Importado);
        EXPECT_EQ(emitidas.size(), c.emitidasNaImportacao);
        if (c.emitidasNaImportacao > 0) {
            EXPECT_EQ(emitidas.value(0), venda);
        }
        EXPECT_EQ(divida(), 0);
        // Returns how many debts it settled. With N the document went out during the import, and
        // with S it is left for dispatch; in neither case does a debt remain.
        EXPECT_EQ(PrePedidos::ConcluirPendentes(), 0);
        EXPECT_EQ(emitidas.size(), c.emitidasNaImportacao) << "never issued twice";
    }

    // A fall between the stored sale and its document leaves the debt: the next pass issues it once.
    emitidas.clear();
    // Both rounds left a sale linked to CC-1, so the highest number is taken. It comes from the
    // round in which nothing was issued.
    const int venda = inteiro("SELECT MAX(VEN_CONTROLE) FROM VENDADELIVERY WHERE VDE_PREPEDIDO = 'CC-1'");
    const SqlParams k{{"D", QDate::currentDate()}, {"V", venda}, {"PDV", md->iPDV_CODIGO}};
    // The row a fall would leave behind, written by hand: no coupon owed, one NFC-e owed, for this
    // terminal.
    executar("INSERT INTO PREPEDIDOPENDENCIA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, PPD_PREPEDIDO, PPP_CUPOM, PPP_NFCE) VALUES "
             "(1, :D, :V, :PDV, 'CC-1', 'N', 'S')",
             k);
    EXPECT_EQ(PrePedidos::ConcluirPendentes(), 1);
    EXPECT_EQ(emitidas, QList<int>{venda});
    EXPECT_EQ(divida(), 0);
    EXPECT_EQ(PrePedidos::ConcluirPendentes(), 0);
    EXPECT_EQ(emitidas.size(), 1);
    // Another terminal's debt is that terminal's; a cancelled sale's is dropped unissued.
    executar("INSERT INTO PREPEDIDOPENDENCIA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, PPD_PREPEDIDO, PPP_CUPOM, PPP_NFCE) VALUES "
             "(1, :D, :V, :PDV + 1, 'CC-1', 'N', 'S')",
             k);
    // The debt is registered for this terminal's number plus one, so the pass settles nothing and
    // the row has to stay for its owner.
    EXPECT_EQ(PrePedidos::ConcluirPendentes(), 0);
    EXPECT_EQ(divida(), 1);
    // Hands the same debt to this terminal, so that the cancelled sale is now the one thing that
    // stops it from being issued.
    executar("UPDATE PREPEDIDOPENDENCIA SET PDV_CODIGO = :PDV", {{"PDV", md->iPDV_CODIGO}});
    executar("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V",
             {{"D", QDate::currentDate()}, {"V", venda}});
    // The debt disappears, yet the pass returns 0: a dropped debt does not count as a settled one.
    EXPECT_EQ(PrePedidos::ConcluirPendentes(), 0);
    EXPECT_EQ(divida(), 0);
    EXPECT_EQ(emitidas.size(), 1);
    transmitir = antes;
}

// A store whose delivery coupons are printed at the sale: the pre-order's coupon comes out on the
// printer right after its sale is stored, once, even when its debt is seen again.
class PrePedidoFiscal : public PrePedidoTeste
{
protected:
    void SetUp() override
    {
        PrePedidoTeste::SetUp();
        // An ASSERT that fails in the base SetUp leaves that function only, so the failure has to
        // be asked for here before the printer is set up.
        if (HasFatalFailure())
            return;
        // The printer is a simulated one. Its serial number is read from it afterwards, because
        // the tax rates are registered per serial number and the row inserted below has to match
        // it.
        ASSERT_TRUE(SimuladorECF::registrarImpressora());
        ASSERT_TRUE(Untecf::LeituraX(2));
        QString serie;
        ASSERT_TRUE(Untbematech::Bem1_NumSerie(serie));
        md->sNumeroSerieECF = serie.trimmed();
        executar("INSERT INTO CADECFALIQUOTA (LOJ_CODIGO, ECF_NUMSERIE, ECF_INDICEALIQUOTA, ECF_ALIQUOTA) VALUES (1, :S, 1, 18)",
                 {{"S", md->sNumeroSerieECF}});
        executar("UPDATE OR INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Dinheiro') "
                 "MATCHING (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO)");
        // The setting and the flag below together have the coupon printed at the sale. The flag is
        // a static member that outlives the fixture, so TearDown sets it back for the tests that
        // follow.
        definirConfig(QStringLiteral("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY"), QStringLiteral("V"));
        Untmd::gb_VendDeliFisc = true;
    }
    void TearDown() override
    {
        Untmd::gb_VendDeliFisc = false;
        PrePedidoTeste::TearDown();
    }
};

TEST_F(PrePedidoFiscal, ThePreOrderCouponIsPrintedOnceAfterItsSaleIsStored)
{
    int venda = 0;
    ASSERT_EQ(PrePedidos::Importar(1, aberto("CC-1"), PrePedidos::Origem::Monitor, venda), PrePedidos::Resultado::Importado)
        << prompter->textos().join('|').toStdString();
    const SqlParams v{{"D", QDate::currentDate()}, {"V", venda}};
    // Joins the coupon flags of the sale and of its delivery row into one text, so SS means that
    // both are set. In SQL a null in either would make the whole result null and fail the
    // comparison.
    EXPECT_EQ(texto("SELECT V.VEN_CF || VD.VDE_CUPOMFISCAL FROM VENDA V JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = "
                    "V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = 1 AND V.CAI_DATA = :D AND V.VEN_CONTROLE = :V",
                    v),
              QStringLiteral("SS"));
    EXPECT_FALSE(Untecf::CupomFiscalAberto(2));
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM PREPEDIDOPENDENCIA"), 0);
    // The printed paper so far, kept to compare with after the debt is seen a second time.
    const QString papel = bobina();
    // The debt seen again (a fall before it was removed): the printer already has the coupon.
    executar("INSERT INTO PREPEDIDOPENDENCIA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, PPD_PREPEDIDO, PPP_CUPOM, PPP_NFCE) VALUES "
             "(1, :D, :V, :PDV, 'CC-1', 'S', 'N')",
             {{"D", QDate::currentDate()}, {"V", venda}, {"PDV", md->iPDV_CODIGO}});
    // Here the pass returns 1 although nothing is printed: finding the coupon already issued
    // settles the debt, and the row is removed.
    EXPECT_EQ(PrePedidos::ConcluirPendentes(), 1);
    EXPECT_EQ(bobina(), papel) << "nothing printed again";
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM PREPEDIDOPENDENCIA"), 0);
}

TEST_F(PrePedidoTeste, TheMonitorImportsOnlyWhenTheStoreAsksForIt)
{
    // With the automatic import off the pass returns 0 and leaves CC-1 alone, even though it is
    // open and could be imported.
    definirConfig(QStringLiteral("CFG_CALLEFETIVARIMPOPEDIDOAUTO"), QStringLiteral("N"));
    EXPECT_EQ(PrePedidos::BuscPrePedi(), 0);
    EXPECT_EQ(vendasDoPrePedido("CC-1"), 0);
    definirConfig(QStringLiteral("CFG_CALLEFETIVARIMPOPEDIDOAUTO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CALLTIPOLAYOUT"), QStringLiteral("0"));
    // CC-1 goes in; CC-2 (unknown product) stops the pass and stays open.
    prompter->esperarMensagemContendo(QStringLiteral("Produto 999"));
    EXPECT_EQ(PrePedidos::BuscPrePedi(), 1);
    EXPECT_EQ(vendasDoPrePedido("CC-1"), 1);
    // aberto marks the test as failed by itself when CC-2 is not in the open list; the comparison
    // confirms that the right one came back.
    EXPECT_EQ(aberto("CC-2").PPD_PREPEDIDO, QStringLiteral("CC-2"));
}

TEST_F(PrePedidoTeste, DocumentTypes)
{
    // The results are 2 for a CPF, 1 for a CNPJ and 0 for punctuation without digits. The 2 is the
    // value the import test finds in the sale's DOI_CODIGO.
    EXPECT_EQ(PrePedidos::TipoDocumento(QStringLiteral("529.982.247-25")), 2);
    EXPECT_EQ(PrePedidos::TipoDocumento(QStringLiteral("11.222.333/0001-81")), 1);
    EXPECT_EQ(PrePedidos::TipoDocumento(QStringLiteral("--")), 0);
}

TEST_F(PrePedidoTeste, TheImportScreenNeedsTheDefaultCustomerAndCourier)
{
    EXPECT_TRUE(PrePedidos::ValidarPadroes(1));
    definirConfig(QStringLiteral("CFG_CALLENTREGADORPADRAO"), QStringLiteral("99"));
    prompter->esperarMensagem(
        QStringLiteral("O entregador padrão para importação não existe. Verifique na Configuração Geral, aba Call-Center."));
    EXPECT_FALSE(PrePedidos::ValidarPadroes(1));
    // Orders that go through dispatch need no courier at import.
    definirConfig(QStringLiteral("CFG_CALLTRABEXPEDICAOPED"), QStringLiteral("S"));
    // Courier 99 is still configured and still does not exist; turning dispatch on is the single
    // change that makes the defaults acceptable.
    EXPECT_TRUE(PrePedidos::ValidarPadroes(1));
    // Dispatch stays on, so this shows that the default customer is required in either way of
    // working.
    definirConfig(QStringLiteral("CFG_CALLCLIENTEPADRAO"), QStringLiteral("9999"));
    prompter->esperarMensagem(
        QStringLiteral("O cliente padrão para importação não existe. Verifique na Configuração Geral, aba Call-Center."));
    EXPECT_FALSE(PrePedidos::ValidarPadroes(1));
}

// On the import screen's list a typed key or Enter imports the selected pre-order (after the
// operator confirms); the arrows only page the list.
TEST_F(PrePedidoTeste, AKeyOnTheImportListAsksToImportTheSelectedPreOrder)
{
    // The keys are sent to the list itself once it has the focus. Down must ask nothing, while the
    // letter and Return each bring up the question.
    aoAbrirModal(QStringLiteral("frmImportacaoCallCenter"), [](QWidget *w) {
        auto *lista = w->findChild<QTableView *>(QStringLiteral("grdPedidos"));
        ASSERT_NE(lista, nullptr);
        lista->setFocus();
        tecla(lista, Qt::Key_Down);
        digitar(lista, QStringLiteral("a"));
        tecla(lista, Qt::Key_Return);
        tecla(w, Qt::Key_F7);
    });
    // One refusal for each of the two keys that ask. Both questions name CC-1, so the arrow in
    // between has not moved the selection to another pre-order.
    prompter->responder(false, QStringLiteral("Confirma importação do pedido: CC-1?"));
    prompter->responder(false, QStringLiteral("Confirma importação do pedido: CC-1?"));
    TfrmImportacaoCallCenter::ExibirForm();
    // A third question, for instance one raised by the arrow key, would make this count differ.
    EXPECT_EQ(prompter->perguntas.size(), 2);
    EXPECT_EQ(vendasDoPrePedido("CC-1"), 0);
}

TEST_F(PrePedidoTeste, TheDailyUpdateWarningCancelsTheOpenPreOrdersOrStops)
{
    const QDate hoje = QDate::currentDate();
    // Reads the situation by day and number, since CC-1 exists on two days and only one of them
    // may change.
    auto situacao = [this](const QDate &d, const char *n) {
        return texto("SELECT PPD_SITUACAO FROM PREPEDIDO WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND PPD_PREPEDIDO = :P",
                     {{"D", d}, {"P", QString::fromLatin1(n)}});
    };
    // "Sim": the update stops, the pre-orders stay open. F12 opened the fiscal menu on the way.
    int menusFiscais = 0;
    // Counts F12 presses made while the warning is open. The lambda refers to a local variable, so
    // the handler is removed as soon as the window has closed.
    Untfuncoes::RegistrarMenuFiscal([&] { ++menusFiscais; });
    aoAbrirModal(QStringLiteral("frmMensagemPrePedidoNaoImportado"), [](QWidget *w) {
        tecla(w, Qt::Key_F12);
        w->findChild<QPushButton *>(QStringLiteral("btnSim"))->click();
    });
    // The result reads as "stop": true holds the daily update back, false lets it go on.
    EXPECT_TRUE(TfrmMensagemPrePedidoNaoImportado::ExibirForm(hoje));
    Untfuncoes::RegistrarMenuFiscal({});
    EXPECT_EQ(menusFiscais, 1);
    EXPECT_EQ(situacao(hoje, "CC-1"), QStringLiteral("A"));
    // "Não", then not confirmed: it stops as well.
    aoAbrirModal(QStringLiteral("frmMensagemPrePedidoNaoImportado"),
                 [](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("btnNao"))->click(); });
    // Refuses the second question. Choosing Não in the window is not enough by itself to cancel
    // anything.
    prompter->responder(false);
    EXPECT_TRUE(TfrmMensagemPrePedidoNaoImportado::ExibirForm(hoje));
    EXPECT_EQ(situacao(hoje, "CC-2"), QStringLiteral("A"));
    // "Não" and confirmed: the listed ones are cancelled and the update goes on; another day's
    // pre-order with the same number keeps its situation.
    aoAbrirModal(QStringLiteral("frmMensagemPrePedidoNaoImportado"),
                 [](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("btnNao"))->click(); });
    prompter->responder(true, QStringLiteral("Os pedidos de Delivery em aberto serão cancelados. Deseja realmente prosseguir com a Atualização "
                                             "Diária?"));
    EXPECT_FALSE(TfrmMensagemPrePedidoNaoImportado::ExibirForm(hoje));
    // Both of today's open pre-orders change to C, including CC-2, whose product the store does
    // not have.
    EXPECT_EQ(situacao(hoje, "CC-1"), QStringLiteral("C"));
    EXPECT_EQ(situacao(hoje, "CC-2"), QStringLiteral("C"));
    EXPECT_EQ(situacao(hoje.addDays(-1), "CC-1"), QStringLiteral("A"));
    // Nothing open any more: no window, the update goes on.
    EXPECT_FALSE(TfrmMensagemPrePedidoNaoImportado::ExibirForm(hoje));
}

} // namespace
