// The legal stock file and the daily copy of the stock position it reads: the records worked by
// hand on a small store, the marks of rows changed outside the program, the copy taken once a day
// with the printer's data, and the writer's messages, signature and audit row.
#include "PafTeste.h"

#include "core/db/FbClient.h"
#include "fiscal/ecf/Untecf_estoque.h"
#include "fiscal/paf/Untpafecf_estoque.h"
#include "fiscal/paf/Untpafecf_ganchos.h"
#include "fiscal/paf/MenuFiscalPAF.h"
#include "fiscal/paf/ui/SeletorItensEstoque.h"
#include "fiscal/paf/ui/TfrmGerarArqEstoque.h"
#include "fiscal/paf/ui/TfrmGerarRegistrosPAF.h"
#include "support/Modal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <optional>

namespace {

class EstoquePAF : public PafTeste
{
protected:
    void SetUp() override
    {
        PafTeste::SetUp();
        md->DefinirBancoLog(db.log());
        db.executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_CNPJ, LOJ_IE, LOJ_IM, LOJ_RAZAOSOCIAL) VALUES (1, '12.345.678/0001-90', "
                    "'110.042.490.114', '9.876-5', 'LANCHES DO CENTRO LTDA') MATCHING (LOJ_CODIGO)");
        db.executar("INSERT INTO CADECFMODELO (ECF_CODIGO, ECF_DESCRICAOMODELO) VALUES (2, 'MP-4000 TH FI')");
        db.executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO, ECF_ECF, ECF_MFADICIONAL) "
                    "VALUES (1, 'BE091210100011200123', 3, 2, 4, 'A')");
        Untpafecf::GanchosPAF::instancia().pedirNomeArquivo = [this](const QString &titulo, const QString &rotulo, QString &nome) {
            pedidos << titulo + QLatin1Char('|') + rotulo + QLatin1Char('|') + nome;
            if (!nomeDado)
                return false;
            nome = *nomeDado;
            return true;
        };
    }
    void TearDown() override
    {
        Untpafecf::GanchosPAF::instancia().pedirNomeArquivo = {};
        PafTeste::TearDown();
    }
    void item(int codigo, const char *descricao, const char *unidade, const char *barras, const char *ativo = "S")
    {
        db.executar("INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE, ITE_CODBARRA, ITE_ATIVO) "
                    "VALUES (1, :I, :D, :U, :B, :A)",
                    {{"I", codigo}, {"D", QString::fromUtf8(descricao)}, {"U", QString::fromLatin1(unidade)},
                     {"B", barras ? SqlValue(QString::fromLatin1(barras)) : SqlValue()}, {"A", QString::fromLatin1(ativo)}});
    }
    void posicao(int item, const char *qtde, int depto = 1)
    {
        db.executar("INSERT INTO ESTPOSICAO (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, POS_QTDE, POS_DATA) VALUES (1, :D, :I, :Q, :H)",
                    {{"D", depto}, {"I", item}, {"Q", QString::fromLatin1(qtde)}, {"H", QDate::currentDate()}});
    }
    void copia()
    {
        db.executar("INSERT INTO ESTPOSICAODADOSBAIXA (LOJ_CODIGO, POS_NUMECF, POS_NUMSERIE, POS_DATA, POS_HORA) "
                    "VALUES (1, 4, 'BE091210100011200123', '2026-03-09', '23:05:07')");
    }
    int auditorias(int modulo)
    {
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) FROM LOG WHERE MOD_CODIGO = :M AND LAC_CODIGO = 4"), {{"M", modulo}});
        const int n = int(ds->Field(0).asInteger());
        tr->commit();
        return n;
    }
    QStringList pedidos;
    std::optional<QString> nomeDado = QStringLiteral("ArqEstoque.txt");
};

// Worked by hand: a negative quantity in hundredths with its sign, an item without a copied row
// at zero, an inactive item left out, an item changed outside the program with its unit marked,
// ordered by description.
TEST_F(EstoquePAF, TheRecordsOfTheFileAreTheCopiedPositionOfTheActiveItems)
{
    item(10, "OLEO DE SOJA", "LT", "7891234567890");
    item(11, "ARROZ TIPO 1", "KG", nullptr);
    item(12, "FEIJAO PRETO", "KG", nullptr, "N");
    item(13, "CARNE MOIDA", "KG", nullptr);
    db.executar("INSERT INTO ESTPOSICAODIAANT (LOJ_CODIGO, ITE_CODIGO, POS_QTDE) VALUES (1, 10, -12.5)");
    db.executar("INSERT INTO ESTPOSICAODIAANT (LOJ_CODIGO, ITE_CODIGO, POS_QTDE) VALUES (1, 13, 3.456)");
    db.executar("INSERT INTO DBPAF (DBP_CODIGO, DBP_TABELA, DBP_OPERACAO, DBP_VRNOVO) VALUES (1, 'CADITEMESTOQUE', 'A', '1|13')");
    copia();
    QStringList l;
    ASSERT_EQ(Untpafecf::LinhasArqEstoque(2, false, {}, l), Untpafecf::ConteudoEstoque::Completo);
    const QStringList esperadas{
        "E1" "12345678000190" "110042490114  " "98765         " "LANCHES DO CENTRO LTDA                            "
        "BE091210100011200123" "A" "ECF-IF " "BEMATECH            " "MP-4000 TH FI       " "20260309" "230507",
        "E2" "12345678000190" "11            " "ARROZ TIPO 1                                      " "KG    " "+" "000000000",
        "E2" "12345678000190" "13            " "CARNE MOIDA                                       " "KG????" "+" "000000346",
        "E2" "12345678000190" "7891234567890 " "OLEO DE SOJA                                      " "LT    " "-" "000001250",
        "E9" "12345678000190" "110042490114  " "000003",
    };
    EXPECT_EQ(l.join('\n').toStdString(), esperadas.join('\n').toStdString());

    // only the listed items; the company name and the model marked by changes outside the program
    db.executar("INSERT INTO DBPAF (DBP_CODIGO, DBP_TABELA, DBP_OPERACAO, DBP_VRNOVO) VALUES (2, 'ESTPOSICAODIAANT', 'D', '1|99')");
    db.executar("INSERT INTO DBPAF (DBP_CODIGO, DBP_TABELA, DBP_OPERACAO, DBP_VRNOVO) VALUES (3, 'CADECF', 'A', 'BE091210100011200123')");
    ASSERT_EQ(Untpafecf::LinhasArqEstoque(7, true, QStringLiteral("10, 12"), l), Untpafecf::ConteudoEstoque::Completo);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].mid(44, 50).toStdString(), "LANCHES?DO?CENTRO?LTDA????????????????????????????");
    EXPECT_EQ(l[0].mid(122, 20).toStdString(), "SWEDA               ");
    EXPECT_EQ(l[0].mid(142, 20).toStdString(), "MP-4000?TH?FI???????");
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("E2123456780001907891234567890")));
    EXPECT_TRUE(l[2].endsWith(QStringLiteral("000001")));
    // a maker code without a name leaves the field blank
    ASSERT_EQ(Untpafecf::LinhasArqEstoque(4, true, QStringLiteral("10"), l), Untpafecf::ConteudoEstoque::Completo);
    EXPECT_EQ(l[0].mid(122, 20), QString(20, QLatin1Char(' ')));
}

TEST_F(EstoquePAF, WithoutACopyOrItemsTheFileEndsEarlyWithItsMessage)
{
    QStringList l;
    EXPECT_EQ(Untpafecf::LinhasArqEstoque(2, false, {}, l), Untpafecf::ConteudoEstoque::SemCopia);
    EXPECT_TRUE(l.isEmpty());
    prompter->esperarMensagem(QStringLiteral("Não houve movimentação de estoque até a data anterior."));
    EXPECT_TRUE(Untpafecf::ArqEstoque(2, false, {}));
    const QString arquivo = QDir(md->sPathArqsPAF).filePath(QStringLiteral("ArqEstoque.txt"));
    EXPECT_EQ(QFileInfo(arquivo).size(), 0);

    copia();
    prompter->esperarMensagem(QStringLiteral("Não há itens de estoque cadastrados."));
    EXPECT_TRUE(Untpafecf::ArqEstoque(2, false, {}));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.startsWith("E1") && conteudo.count('\n') == 1) << conteudo.constData();
    EXPECT_EQ(auditorias(106), 0);
}

TEST_F(EstoquePAF, TheFileIsNamedByTheOperatorSignedAndAudited)
{
    item(10, "OLEO DE SOJA", "LT", nullptr);
    copia();
    nomeDado.reset();
    EXPECT_FALSE(Untpafecf::ArqEstoque(2, false, {}));
    nomeDado = QStringLiteral("   ");
    prompter->esperarMensagem(QStringLiteral("Nome de arquivo inválido."));
    EXPECT_FALSE(Untpafecf::ArqEstoque(2, false, {}));
    EXPECT_EQ(pedidos.first(), QStringLiteral("Arquivo de Estoque|Nome do arquivo:|ArqEstoque.txt"));

    nomeDado = QStringLiteral("Estoque1.txt");
    const QString arquivo = QDir(md->sPathArqsPAF).filePath(QStringLiteral("Estoque1.txt"));
    prompter->esperarMensagem(QStringLiteral("Arquivo gerado com sucesso.\r") + arquivo);
    EXPECT_TRUE(Untpafecf::ArqEstoque(2, false, {}));
    EXPECT_TRUE(assinaturaConfere(arquivo));
    EXPECT_EQ(auditorias(106), 1);
}

// "Gerar Arquivo de Estoque", reached from the fiscal menu: declined writes nothing; a partial
// stock needs chosen items; the file then holds only those, under the wait box.
TEST_F(EstoquePAF, TheStockDialogWritesAllItemsOrOnlyTheChosenOnes)
{
    item(10, "OLEO DE SOJA", "LT", nullptr);
    item(11, "ARROZ TIPO 1", "KG", nullptr);
    copia();
    md->gr_VersSistPAF = 5.6;
    const QString arquivo = QDir(md->sPathArqsPAF).filePath(QStringLiteral("ArqEstoque.txt"));
    struct Caso
    {
        const char *nome;
        bool sim, parcial;
        QList<int> itens;
        const char *aviso;  // after the wait box
        int registrosE2;    // -1: no file
    };
    const Caso casos[] = {
        {"declined", false, false, {}, nullptr, -1},
        {"partial without items", true, true, {}, "Não há itens de estoque lançados.", -1},
        {"partial", true, true, {11}, "Arquivo gerado com sucesso.", 1},
        {"total", true, false, {}, "Arquivo gerado com sucesso.", 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(arquivo);
        prompter->responder(c.sim, QStringLiteral("Gerar o arquivo de estoque?"));
        if (c.sim)
            prompter->esperarMensagem(QStringLiteral("Aguarde, processando..."));
        if (c.aviso)
            prompter->esperarMensagemContendo(QString::fromUtf8(c.aviso));
        EXPECT_EQ(Untpafecf::ConfirmarArqEstoque(c.parcial, c.itens), c.sim);
        prompter->verificarPendentes();
        QFile f(arquivo);
        if (c.registrosE2 < 0) {
            EXPECT_FALSE(f.exists());
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().count("\r\nE2"), c.registrosE2);
    }
}

// The item area of both legal dialogs, by the keyboard: a partial stock chosen by the arrow key
// puts the focus in the code; the search button and F2 in the code open the store's stock-item
// search, whose choice fills the code and the description; Enter in the code goes to the
// description, and a code erased takes its description with it; F5 adds the code's item once.
// The stock file's dialog names
// its buttons "Salvar [F5]" and "Excluir [F4]", writes the description in upper case and does
// nothing on Enter in it; the registers file's dialog looks the description up and moves on.
TEST_F(EstoquePAF, TheItemAreaSearchesByButtonOrF2AndEachDialogKeepsItsCaptionsAndDescriptionRules)
{
    item(10, "OLEO DE SOJA", "LT", nullptr);
    item(11, "ARROZ TIPO 1", "KG", nullptr);
    struct Caso {
        const char *nome;
        std::function<std::unique_ptr<QDialog>()> criar;
        const char *salvar, *excluir;
        bool estoque;
    };
    const Caso casos[] = {
        {"stock file", [] { return std::make_unique<TfrmGerarArqEstoque>(); }, "Salvar [F5]", "Excluir [F4]", true},
        {"registers file", [] { return std::make_unique<TfrmGerarRegistrosPAF>(); }, "[F5]", "[F4]", false},
    };
    auto escolher = [](const char *texto) {
        aoAbrirModal(QStringLiteral("frmPesquisar"), [texto](QWidget *w) {
            digitar(w, QLatin1String(texto));
            tecla(w, Qt::Key_Return);
        });
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const std::unique_ptr<QDialog> dlg = c.criar();
        dlg->show();
        auto *s = dlg->findChild<SeletorItensEstoque *>();
        ASSERT_TRUE(s);
        // "Estoque Parcial" chosen with the arrow key puts the focus in the code.
        s->rbTotal->setFocus();
        ASSERT_TRUE(esperarFoco(s->rbTotal));
        tecla(dlg.get(), Qt::Key_Right);
        ASSERT_TRUE(s->rbParcial->isChecked());
        ASSERT_TRUE(esperarFoco(s->cedProduto));
        EXPECT_EQ(s->btnSalvar->text(), QLatin1String(c.salvar));
        EXPECT_EQ(s->btnExcluir->text(), QLatin1String(c.excluir));
        EXPECT_EQ(s->btnPesquisar->text(), QStringLiteral("[F2]"));
        EXPECT_EQ(s->btnPesquisar->toolTip(), QStringLiteral("Pressione F2 para visualizar os registros."));

        // The button, reached by Tab from the code and pressed with the space bar.
        s->cedProduto->setFocus();
        ASSERT_TRUE(esperarFoco(s->cedProduto));
        tecla(dlg.get(), Qt::Key_Tab);
        ASSERT_TRUE(esperarFoco(s->btnPesquisar));
        escolher("ARROZ");
        tecla(s->btnPesquisar, Qt::Key_Space);
        ASSERT_TRUE(esperarAte([&] { return s->cedProduto->text() == QLatin1String("11"); }));
        EXPECT_EQ(s->edtDescProduto->text(), QStringLiteral("ARROZ TIPO 1"));
        EXPECT_TRUE(esperarFoco(s->edtDescProduto)) << "the choice is the code confirmed with Enter";

        // F2 in the code.
        s->cedProduto->clear();
        s->edtDescProduto->clear();
        s->cedProduto->setFocus();
        ASSERT_TRUE(esperarFoco(s->cedProduto));
        escolher("OLEO");
        tecla(dlg.get(), Qt::Key_F2);
        EXPECT_EQ(s->cedProduto->text(), QStringLiteral("10"));
        EXPECT_EQ(s->edtDescProduto->text(), QStringLiteral("OLEO DE SOJA"));
        EXPECT_TRUE(esperarFoco(s->edtDescProduto));

        // A description that is no item's, left: the search among those that hold it; given up, the
        // focus goes back to the code.
        s->edtDescProduto->setText(QStringLiteral("SOJA"));
        aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *w) { tecla(w, Qt::Key_Escape); });
        tecla(dlg.get(), Qt::Key_Tab);
        EXPECT_TRUE(esperarFoco(s->cedProduto));

        // Enter in the code goes to the description.
        s->cedProduto->setFocus();
        ASSERT_TRUE(esperarFoco(s->cedProduto));
        tecla(dlg.get(), Qt::Key_Return);
        ASSERT_TRUE(esperarFoco(s->edtDescProduto));

        // A code erased takes its description with it when left.
        s->cedProduto->setFocus();
        ASSERT_TRUE(esperarFoco(s->cedProduto));
        tecla(dlg.get(), Qt::Key_Backspace);
        tecla(dlg.get(), Qt::Key_Backspace);
        ASSERT_TRUE(s->cedProduto->text().isEmpty());
        tecla(dlg.get(), Qt::Key_Return);
        ASSERT_TRUE(esperarFoco(s->edtDescProduto));
        EXPECT_TRUE(s->edtDescProduto->text().isEmpty());

        // The description typed, then Enter.
        s->cedProduto->clear();
        s->edtDescProduto->clear();
        digitar(dlg.get(), QStringLiteral("arroz tipo 1"));
        if (c.estoque) {
            EXPECT_EQ(s->edtDescProduto->text(), QStringLiteral("ARROZ TIPO 1"));
            tecla(dlg.get(), Qt::Key_Return);
            esvaziarEventos();
            EXPECT_TRUE(s->edtDescProduto->hasFocus());
            EXPECT_TRUE(s->cedProduto->text().isEmpty());
        } else {
            EXPECT_EQ(s->edtDescProduto->text(), QStringLiteral("arroz tipo 1"));
            s->edtDescProduto->setText(QStringLiteral("ARROZ TIPO 1"));
            tecla(dlg.get(), Qt::Key_Return);
            EXPECT_EQ(s->cedProduto->text(), QStringLiteral("11"));
            EXPECT_FALSE(s->edtDescProduto->hasFocus());
        }

        // F5 adds the code's item once; a description without a code adds nothing and clears.
        s->cedProduto->clear();
        s->edtDescProduto->setText(QStringLiteral("ARROZ TIPO 1"));
        tecla(dlg.get(), Qt::Key_F5);
        EXPECT_EQ(s->DBGrid1->rowCount(), 0);
        EXPECT_TRUE(s->edtDescProduto->text().isEmpty());
        ASSERT_TRUE(esperarFoco(s->cedProduto));
        for (int vez = 0; vez < 2; ++vez) {
            digitar(dlg.get(), QStringLiteral("11"));
            tecla(dlg.get(), Qt::Key_F5);
            ASSERT_TRUE(esperarFoco(s->cedProduto));
        }
        EXPECT_EQ(s->itens(), QList<int>{11});
        dlg->reject();
    }
}

// The copy: the printer of the terminal and its clock, one row per item (departments summed), at
// most once a day even when the position moves; a terminal without a printer takes none.
TEST_F(EstoquePAF, TheDailyCopyIsTakenOnceADayWithThePrintersData)
{
    item(10, "OLEO DE SOJA", "LT", nullptr);
    posicao(10, "5", 1);
    posicao(10, "2.5", 2);
    const auto relogio = [](QString &data, QString &hora) {
        data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        hora = QStringLiteral("101112");
        return true;
    };
    ASSERT_TRUE(Untecf::AtualizarEstPosicaoDiaAnt(*md, 1, relogio));
    EXPECT_EQ(contar("SELECT CAST(POS_QTDE * 100 AS INTEGER) FROM ESTPOSICAODIAANT WHERE LOJ_CODIGO = 1 AND ITE_CODIGO = 10"), 750);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTPOSICAODADOSBAIXA WHERE LOJ_CODIGO = 1 AND POS_NUMECF = 4 AND POS_DATA = CURRENT_DATE "
                     "AND POS_HORA = '10:11:12' AND POS_NUMSERIE = 'BE091210100011200123'"),
              1);

    db.executar("UPDATE ESTPOSICAO SET POS_QTDE = 1 WHERE ITE_CODIGO = 10");
    posicao(11, "9");
    ASSERT_TRUE(Untecf::AtualizarEstPosicaoDiaAnt(*md, 1));
    EXPECT_EQ(contar("SELECT CAST(POS_QTDE * 100 AS INTEGER) FROM ESTPOSICAODIAANT WHERE ITE_CODIGO = 10"), 750);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTPOSICAODIAANT"), 1);

    // a copy of an earlier day is replaced; a printer that does not answer leaves the computer's clock
    db.executar("UPDATE ESTPOSICAODADOSBAIXA SET POS_DATA = CURRENT_DATE - 1");
    ASSERT_TRUE(Untecf::AtualizarEstPosicaoDiaAnt(*md, 1, [](QString &, QString &) { return false; }));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTPOSICAODIAANT"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTPOSICAODADOSBAIXA WHERE POS_DATA = CURRENT_DATE AND POS_HORA <> '10:11:12'"), 1);

    // no printer on the terminal: nothing happens
    db.executar("DELETE FROM ESTPOSICAODADOSBAIXA");
    db.executar("DELETE FROM ESTPOSICAODIAANT");
    db.executar("UPDATE CADECF SET PDV_CODIGO = 9");
    ASSERT_TRUE(Untecf::AtualizarEstPosicaoDiaAnt(*md, 1));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTPOSICAODIAANT"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ESTPOSICAODADOSBAIXA"), 0);
}

} // namespace
