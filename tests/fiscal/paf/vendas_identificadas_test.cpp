// The file of the month's fiscal sales identified by CPF or CNPJ.
#include "PafTeste.h"

#include "fiscal/paf/Untpafecf_ganchos.h"
#include "fiscal/paf/VendasIdentificadas.h"
#include "fiscal/paf/ui/TfrmExpoVendIden.h"
#include "support/CampoCnpj.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

// The fixture answers the file-name prompt itself and seeds a fixed set of sales around March
// 2017. Its tests check the lines, then the confirmation with its messages and the written file,
// and last the window's keyboard handling.
class VendasIdentificadasTeste : public PafTeste
{
protected:
    void SetUp() override
    {
        PafTeste::SetUp();
        // Stands in for the file-name prompt. It notes each title, so tests can count the prompts,
        // and an empty nomeDado acts as the operator giving up. It captures `this`, which is why
        // TearDown has to remove it.
        Untpafecf::GanchosPAF::instancia().pedirNomeArquivo = [this](const QString &titulo, const QString &, QString &nome) {
            titulos << titulo;
            if (nomeDado.isEmpty())
                return false;
            nome = nomeDado;
            return true;
        };
        // Two sets of data that must not be mixed up: these belong to the program's maker and go
        // to Z2, Z3 and Z9, while the store's row below goes to Z1. Their CNPJs differ so that a
        // swap would show.
        tDadosPAF_ECF &d = md->dDadosPAF_ECF;
        d.PAF_CNPJ = QStringLiteral("99.888.777/0001-66");
        d.PAF_IE = QStringLiteral("12.345.678");
        d.PAF_IM = QStringLiteral("");
        d.PAF_RAZAOSOCIAL = QStringLiteral("Software Ação Ltda");
        d.PAF_LAUDO = QStringLiteral("ABC1234567");
        d.PAF_NOMEPAF = QStringLiteral("Mendro");
        d.PAF_VERSAOPAF = QStringLiteral("1.0.0");
        db.executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_CNPJ, LOJ_IE, LOJ_IM, LOJ_RAZAOSOCIAL) "
                    "VALUES (1, '11.222.333/0001-81', '123.456-7', '9/8', 'Padaria São João') MATCHING (LOJ_CODIGO)");
        documento(1, "123.456.789-09");
        documento(2, "11.222.333/0001-81");
        documento(3, "529.982.247-25");
        // CPF 1: 1234,50 over two days; the CNPJ: 5,00; CPF 3 only on a cancelled and a
        // non-fiscal sale; a sale of CPF 1 whose printer date falls in April does not count
        venda(1, "2017-03-02", nullptr, 1, "1000", "F", "S");
        // The fiscal mark is null here and the sale still counts: its 234,50 is part of the first
        // CPF's total.
        venda(2, "2017-03-30", nullptr, 1, "234.5", "F", nullptr);
        venda(3, "2017-03-10", nullptr, 2, "5", "F", "S");
        venda(4, "2017-03-10", nullptr, 3, "7", "C", "S");
        venda(5, "2017-03-10", nullptr, 3, "8", "F", "N");
        venda(6, "2017-03-31", "2017-04-01", 1, "99", "F", "S");
        venda(7, "2017-02-28", "2017-03-01", 2, "1", "F", "S"); // ECF date in March: counts, first day 01/03
    }
    void TearDown() override
    {
        Untpafecf::GanchosPAF::instancia().pedirNomeArquivo = {};
        PafTeste::TearDown();
    }
    void documento(int codigo, const char *doc)
    {
        db.executar("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) VALUES (1, :C, 1, :D)",
                    {{"C", codigo}, {"D", QString(doc)}});
    }
    // `caixa` is the cash day and `ecf` the printer's date. A null `ecf` or `cf` is stored as SQL
    // NULL; without a printer date the sale is placed by its cash day.
    void venda(int c, const char *caixa, const char *ecf, int doc, const char *total, const char *sit, const char *cf)
    {
        db.executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_DATAECF, DOC_CODIGO, VEN_VLRTOTAL, VEN_SITUACAO, VEN_CF) "
                    "VALUES (1, :D, :C, :E, :DOC, :T, :S, :CF)",
                    {{"D", QDate::fromString(caixa, Qt::ISODate)}, {"C", c},
                     {"E", ecf ? SqlValue(QDate::fromString(ecf, Qt::ISODate)) : SqlValue()}, {"DOC", doc},
                     {"T", Currency::fromString(total)}, {"S", QString(sit)}, {"CF", cf ? SqlValue(QString(cf)) : SqlValue()}});
    }
    QStringList titulos;
    QString nomeDado = QStringLiteral("VendasCPFCNPJ");
};

TEST_F(VendasIdentificadasTeste, OneTotalPerDocumentOfTheMonth)
{
    // A fixed moment, so the date and time columns of each Z4 line can be written out as 15032017
    // and 101530.
    const QDateTime momento(QDate(2017, 3, 15), QTime(10, 15, 30));
    QStringList l;
    int n = 0;
    ASSERT_TRUE(VendasIdentificadas::Linhas(QDate(2017, 3, 1), QDate(2017, 3, 31), QString(), momento, l, n));
    // Masks and accents are dropped: '123.456-7' becomes 1234567, '9/8' becomes 98 and "São João"
    // becomes "Sao Joao". A Z4 line holds the document, the total in cents over 14 digits, the
    // first and last sale dates and the moment of generation. For the CNPJ, 5,00 + 1,00 gives 600.
    const QStringList esperado{
        QStringLiteral("Z1" "11222333000181" "1234567       " "98            ") + "Padaria Sao Joao" + QString(34, ' '),
        QStringLiteral("Z2" "99888777000166" "12345678      " "              ") + "Software Acao Ltda" + QString(32, ' '),
        QStringLiteral("Z3" "ABC1234567") + "Mendro" + QString(44, ' ') + "1.0.0     ",
        // ascending by the document as typed: the CNPJ first; 5,00 and 1,00 whose printer date is 01/03
        "Z4" "11222333000181" "00000000000600" "01032017" "10032017" "15032017" "101530",
        // a CPF padded to 14; 1000,00 + 234,50; the sale dated April by the printer left out
        "Z4" "00012345678909" "00000000123450" "02032017" "30032017" "15032017" "101530",
        "Z9" "99888777000166" "12345678      " "000002",
    };
    // The count is of the Z4 lines, the same number that closes Z9 as 000002.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(l.join('\n').toStdString(), esperado.join('\n').toStdString());

    // The same list and counter are passed again: Z9 at position 4 shows that the earlier lines
    // were replaced and not added to.
    ASSERT_TRUE(VendasIdentificadas::Linhas(QDate(2017, 3, 1), QDate(2017, 3, 31), "123.456.789-09", momento, l, n));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(l[3].startsWith("Z4" "00012345678909"));
    EXPECT_EQ(l[4], "Z9" "99888777000166" "12345678      " "000001");

    // The month has no leading zero: 3 and 2017, then the date 15032017, an underscore and the
    // time 101530.
    EXPECT_EQ(VendasIdentificadas::NomeArquivo("/p/", QDate(2017, 3, 1), momento), "/p/VendasCPFCNPJ_3201715032017_101530.txt");
}

TEST_F(VendasIdentificadasTeste, TheDialogChecksAndWritesASignedFile)
{
    // `mes` is a position in the month list counted from zero, so 2 is March and -1 is no choice;
    // `tipo` is 0 for a CPF and 1 for a CNPJ.
    struct Caso { const char *doc; int mes; const char *ano; int tipo; VendasIdentificadas::Foco foco; const char *aviso; };
    // Each case is wrong in one field only, and the answer names the control to focus. The last
    // one has an untouched CPF mask as its document: it counts as empty, so the check goes on to
    // the year.
    const Caso casos[] = {
        {"123.456.789-00", 2, "2017", 0, VendasIdentificadas::Foco::Documento, "CPF inválido. "},
        {"11.222.333/0001-00", 2, "2017", 1, VendasIdentificadas::Foco::Documento, "CNPJ inválido. "},
        {"", -1, "2017", 0, VendasIdentificadas::Foco::Mes, "Selecione o mês."},
        {"___.___.___-__", 2, "1900", 0, VendasIdentificadas::Foco::Ano, "Ano inválido. Informe o ano com 4 dígitos."},
    };
    for (const Caso &c : casos) {
        prompter->esperarMensagem(QString::fromUtf8(c.aviso));
        EXPECT_EQ(VendasIdentificadas::Confirmar(c.doc, c.mes, c.ano, c.tipo), c.foco) << c.aviso;
    }

    // a refused name: the dialog's error, no file
    nomeDado.clear();
    prompter->responder(true, "Confirma a geração do arquivo?");
    prompter->esperarMensagem("Ocorreu um erro na geração do arquivo. Verifique o caminho informado.");
    // Foco::Nenhum only says that no field is at fault; a success returns it as well, so the
    // messages are what tells the outcomes apart.
    EXPECT_EQ(VendasIdentificadas::Confirmar("", 2, "2017", 0), VendasIdentificadas::Foco::Nenhum);
    EXPECT_EQ(titulos, QStringList{"Vendas do Periodo"});

    // a month without identified sales: the message, no error after it
    nomeDado = QStringLiteral("VendasCPFCNPJ");
    prompter->responder(true, "Confirma a geração do arquivo?");
    prompter->esperarMensagem("Aguarde, processando...").esperarMensagem("Não existem dados de vendas para o período informado.");
    // Position 4 is May. April would not do, because the sale of 31 March whose printer date is 1
    // April belongs to it.
    EXPECT_EQ(VendasIdentificadas::Confirmar("", 4, "2017", 0), VendasIdentificadas::Foco::Nenhum);
    // The folder may not exist yet, so both a missing folder and an empty one pass.
    EXPECT_FALSE(QDir(md->sPathArqsPAF).exists() && !QDir(md->sPathArqsPAF).entryList(QDir::Files).isEmpty());

    prompter->responder(true, "Confirma a geração do arquivo?");
    prompter->esperarMensagem("Aguarde, processando...").esperarMensagemContendo("Arquivo gerado com sucesso em \r");
    EXPECT_EQ(VendasIdentificadas::Confirmar("", 2, "2017", 0), VendasIdentificadas::Foco::Nenhum);
    // The rest of the name comes from the current date and time, so only the month and year are
    // matched.
    const QStringList arquivos = QDir(md->sPathArqsPAF).entryList({"VendasCPFCNPJ_32017*.txt"}, QDir::Files);
    ASSERT_EQ(arquivos.size(), 1);
    const QString arquivo = QDir(md->sPathArqsPAF).filePath(arquivos[0]);
    EXPECT_TRUE(Untpafecf::VerificaAssinaturaDigital(arquivo));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    // Z1, Z2, Z3, two Z4, Z9 and the signature make seven, which puts Z9 at position 5.
    ASSERT_GE(linhas.size(), 7);
    EXPECT_TRUE(linhas[5].startsWith("Z9" "99888777000166"));
}

// The 2026 CNPJ, letters in its first twelve places: typed in the dialog as in every CNPJ field,
// accepted by the check and written in the file as it is, without its mask.
TEST_F(VendasIdentificadasTeste, AnAlphanumericCnpjIsTypedCheckedAndWritten)
{
    TfrmExpoVendIden frm(QDate(2017, 3, 15));
    frm.show();
    // The CNPJ type is chosen before the document field is tried, since the field is shared with
    // the CPF.
    frm.rbCNPJ->click();
    ConferirCampoCnpj(frm.edtDocumento);

    documento(8, "12.ABC.345/01DE-35");
    venda(8, "2017-03-20", nullptr, 8, "42.5", "F", "S");
    QStringList l;
    int n = 0;
    ASSERT_TRUE(VendasIdentificadas::Linhas(QDate(2017, 3, 1), QDate(2017, 3, 31), "12.ABC.345/01DE-35", QDateTime(QDate(2017, 3, 31), QTime(9, 0)),
                                            l, n));
    ASSERT_EQ(n, 1);
    // A single sale gives the same first and last date, 20/03; 42.5 becomes 4250 cents, and the
    // letters stay in place once the mask is gone.
    EXPECT_EQ(l[3], "Z4" "12ABC34501DE35" "00000000004250" "20032017" "20032017" "31032017" "090000");
    // the check takes it; a letter in a check digit's place is refused
    nomeDado.clear();
    prompter->responder(true, "Confirma a geração do arquivo?");
    prompter->esperarMensagem("Ocorreu um erro na geração do arquivo. Verifique o caminho informado.");
    EXPECT_EQ(VendasIdentificadas::Confirmar("12.ABC.345/01DE-35", 2, "2017", 1), VendasIdentificadas::Foco::Nenhum);
    prompter->esperarMensagem("CNPJ inválido. ");
    EXPECT_EQ(VendasIdentificadas::Confirmar("12.ABC.345/01DE-3X", 2, "2017", 1), VendasIdentificadas::Foco::Documento);
}

// Esc goes back one control and leaves the dialog open; Enter in the month moves on.
TEST_F(VendasIdentificadasTeste, EscGoesBackAndEnterInTheMonthMovesOn)
{
    TfrmExpoVendIden frm(QDate(2017, 3, 15));
    frm.show();
    // Qt gives keyboard focus only inside the active window, so the dialog is activated before
    // setFocus is called.
    QApplication::setActiveWindow(&frm);
    const auto tecla = [](QWidget *w, int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the focus can be checked right after.
        QApplication::sendEvent(w, &e);
    };
    frm.edtAno->setFocus();
    tecla(frm.edtAno, Qt::Key_Escape);
    EXPECT_NE(frm.focusWidget(), frm.edtAno);
    // A plain QDialog closes on Escape, so staying visible has to be checked as well as the change
    // of focus.
    EXPECT_TRUE(frm.isVisible());
    frm.cbxMes->setFocus();
    tecla(frm.cbxMes, Qt::Key_Return);
    EXPECT_NE(frm.focusWidget(), frm.cbxMes);
    EXPECT_TRUE(frm.isVisible());
}

// Enter in the year confirms once: one question, one file-name prompt, one file.
TEST_F(VendasIdentificadasTeste, EnterInTheYearConfirmsOnce)
{
    // Nothing is typed in this test: the month and year confirmed are those the dialog takes from
    // this date, hence a file name with 32017.
    TfrmExpoVendIden frm(QDate(2017, 3, 15));
    frm.show();
    QApplication::setActiveWindow(&frm);
    frm.edtAno->setFocus();
    prompter->responder(true, "Confirma a geração do arquivo?");
    prompter->esperarMensagem("Aguarde, processando...").esperarMensagemContendo("Arquivo gerado com sucesso em \r");
    // In a QDialog, Return in a line edit can also set off the default button, so one key press
    // could confirm twice. The counts below would then show two questions or two prompts.
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(frm.edtAno, &e);
    EXPECT_EQ(prompter->perguntas.size(), 1);
    EXPECT_EQ(titulos, QStringList{"Vendas do Periodo"});
    EXPECT_EQ(QDir(md->sPathArqsPAF).entryList({"VendasCPFCNPJ_32017*.txt"}, QDir::Files).size(), 1);
    EXPECT_TRUE(frm.isVisible());
}
