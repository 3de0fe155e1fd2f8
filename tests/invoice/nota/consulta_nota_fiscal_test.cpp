// The lookup of the supplier invoices received into stock: the filter's checks in their order, the
// receipts each filter finds and their order, one receipt's lines and totals, and the lookup screen
// reached from the stock NF-e menu.
#include "fiscal/invoice/nota/ConsultaNotaFiscal.h"
#include "fiscal/invoice/ui/TfrmConsNotaFiscal.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"
#include "support/TerminalBalcaoTeste.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace ConsultaNotaFiscal;

namespace {

// The seeded rows are chosen so that a filter that forgets part of its key shows up. Stores 1 and
// 2 both have a supplier 7 and a department 1, under different names, so a query that leaves the
// store out gives a wrong name or an extra receipt. The expected lists depend on these exact rows,
// and a receipt added here changes them.
class ConsultaNotaFiscalTeste : public TerminalBalcaoTeste
{
protected:
    // The order matters: the receipt headers go in before the totals are set on one of them, since
    // an UPDATE that matches no row changes nothing and raises no error.
    void dadosExtras() override
    {
        // UPDATE OR INSERT with MATCHING rewrites a row that already has the key, so these
        // statements do not collide with registrations the demo store may already hold.
        for (const char *sql : {
                 "UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'LOJA DEMO') MATCHING (LOJ_CODIGO)",
                 "UPDATE OR INSERT INTO CADDEPTOESTOQUE (LOJ_CODIGO, DPE_CODIGO, DPE_DESCRICAO) VALUES (1, 1, 'ESTOQUE DA LOJA') MATCHING (LOJ_CODIGO, DPE_CODIGO)",
                 "UPDATE OR INSERT INTO CADDEPTOESTOQUE (LOJ_CODIGO, DPE_CODIGO, DPE_DESCRICAO) VALUES (1, 2, 'BEBIDAS') MATCHING (LOJ_CODIGO, DPE_CODIGO)",
                 "UPDATE OR INSERT INTO CADDEPTOESTOQUE (LOJ_CODIGO, DPE_CODIGO, DPE_DESCRICAO) VALUES (2, 1, 'OUTRA LOJA') MATCHING (LOJ_CODIGO, DPE_CODIGO)",
                 "UPDATE OR INSERT INTO CADFORNECEDOR (LOJ_CODIGO, FOR_CODIGO, FOR_FANTASIA) VALUES (1, 7, 'LATICINIOS BOA VISTA') MATCHING (LOJ_CODIGO, FOR_CODIGO)",
                 "UPDATE OR INSERT INTO CADFORNECEDOR (LOJ_CODIGO, FOR_CODIGO, FOR_FANTASIA) VALUES (1, 8, 'ATACADO CENTRAL') MATCHING (LOJ_CODIGO, FOR_CODIGO)",
                 "UPDATE OR INSERT INTO CADFORNECEDOR (LOJ_CODIGO, FOR_CODIGO, FOR_FANTASIA) VALUES (2, 7, 'FORNECEDOR DA LOJA 2') MATCHING (LOJ_CODIGO, FOR_CODIGO)",
                 "UPDATE OR INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO) VALUES (1, 41, 'MASSA DE PAO') MATCHING (LOJ_CODIGO, ITE_CODIGO)",
                 "UPDATE OR INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO) VALUES (1, 42, 'COPO DESCARTAVEL') MATCHING (LOJ_CODIGO, ITE_CODIGO)",
             })
            executar(QString::fromLatin1(sql));
        // department, date, supplier, number, series
        recebimento(1, 1, "2026-11-03", 7, "900", "1");
        // Number 120 goes in before number 100, with the same date and supplier, so the expected
        // 100, 120 proves a sort by number and not the order of insertion.
        recebimento(1, 2, "2026-11-03", 8, "120", "2");
        recebimento(1, 1, "2026-11-03", 8, "100", "1");
        recebimento(1, 1, "2026-11-10", 7, "901", "1");
        // Department 9 has no row in CADDEPTOESTOQUE, and the whole-month case does not expect
        // 950: a receipt whose department is gone is left out of the list.
        recebimento(1, 9, "2026-11-12", 7, "950", "1"); // a department no longer registered
        // Same date, department code and supplier code as receipt 900, so the store alone keeps
        // the two apart.
        recebimento(2, 1, "2026-11-03", 7, "777", "1"); // another store
        // The header's total of 230.50 differs on purpose from the 228.33 of its lines, so a
        // display that summed the lines instead of reading the header would fail.
        executar("UPDATE ESTRECEBIMENTO SET REC_TOTICMSST = 4.5, REC_VLRTOTALNF = 230.5, REC_TOTICMS = 41.4 "
                 "WHERE LOJ_CODIGO = 1 AND REC_NOTAFISCAL = '900'");
        // The third decimal tells when the rounding happens: 10 x 18.333 gives 183.33, while
        // rounding the unit value to cents first would give 183.30.
        item(9101, 41, 1, 10, "18.333", 0, "0.75");
        item(9102, 42, 2, 500, "0.1", 10, "0");
    }
    // Inserts a receipt header with its key columns and leaves the totals unset; receipt 900 gets
    // its own afterwards.
    void recebimento(int loja, int dpe, const char *data, int fornecedor, const char *numero, const char *serie)
    {
        executar("INSERT INTO ESTRECEBIMENTO (LOJ_CODIGO, DPE_CODIGO, REC_DATA, FOR_CODIGO, REC_NOTAFISCAL, REC_SERIE) "
                 "VALUES (:L, :D, :R, :F, :N, :S)",
                 {{"L", loja}, {"D", dpe}, {"R", QDate::fromString(QString::fromLatin1(data), Qt::ISODate)}, {"F", fornecedor},
                  {"N", QString::fromLatin1(numero)}, {"S", QString::fromLatin1(serie)}});
    }
    // A line of receipt 900: quantity, unit value, discount % and IPI value.
    void item(int controle, int ite, int seq, int qtde, const char *unitario, int desconto, const char *ipi)
    {
        // Store, department, date, supplier and number are fixed to those of receipt 900. They
        // must stay equal to its header, or the lines would belong to no receipt.
        executar("INSERT INTO ESTRECEBIMENTOITEM (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, REC_CONTROLE, REC_DATA, FOR_CODIGO, REC_NOTAFISCAL, "
                 "RCI_SEQITEMNF, RCI_QTDENF, RCI_UNNF, RCI_VLRNF, RCI_DESCTO, RCI_IPI) "
                 "VALUES (1, 1, :I, :C, '2026-11-03', 7, '900', :S, :Q, 'UN', :V, :D, :P)",
                 {{"I", ite}, {"C", controle}, {"S", seq}, {"Q", qtde}, {"V", Currency::fromString(QString::fromLatin1(unitario))},
                  {"D", desconto}, {"P", Currency::fromString(QString::fromLatin1(ipi))}});
    }
    // Reduces the list to its numbers in the order found, so one comparison checks both which
    // receipts came and how they were sorted.
    static QStringList numeros(const std::vector<Linha> &l)
    {
        QStringList r;
        for (const Linha &x : l)
            r << x.REC_NOTAFISCAL;
        return r;
    }
};

// Department and supplier come last here so they can be left out; zero in either means no
// restriction.
Filtro filtro(int loja, const char *inicio, const char *fim, int dpe = 0, int fornecedor = 0)
{
    // Filled by position: the structure wants store, department, supplier, first and last date,
    // which is not the order of this function's parameters.
    return {loja, dpe, fornecedor, QString::fromLatin1(inicio), QString::fromLatin1(fim)};
}

} // namespace

TEST_F(ConsultaNotaFiscalTeste, TheChecksComeInTheirOrderAndEachFilterFindsItsReceipts)
{
    struct Recusado { const char *nome; Filtro f; QString aviso; CampoFiltro campo; };
    // Some rows are wrong in two places to pin the order of the checks. "no last date" also has an
    // impossible first date, yet the missing date is reported, so both dates are checked for
    // presence before either is checked for validity. With both dates impossible, the first is the
    // one reported.
    const Recusado recusados[] = {
        {"no store", filtro(0, "01/11/2026", "30/11/2026"), "Selecione uma Loja.", CampoFiltro::Loja},
        {"no first date", filtro(1, "  /  /    ", "30/11/2026"), "Necessário informar a data inicial.", CampoFiltro::DataInicial},
        {"no dates at all", filtro(1, "", ""), "Necessário informar a data inicial.", CampoFiltro::DataInicial},
        {"no last date", filtro(1, "31/02/2026", "  /  /    "), "Necessário informar a data final.", CampoFiltro::DataFinal},
        {"invalid first date", filtro(1, "31/02/2026", "31/02/2026"), "Digite uma data inicial válida.", CampoFiltro::DataInicial},
        {"invalid last date", filtro(1, "01/11/2026", "32/11/2026"), "Digite uma data final válida.", CampoFiltro::DataFinal},
        {"first after last", filtro(1, "02/11/2026", "01/11/2026"), "Data final deve ser maior que a data inicial", CampoFiltro::DataFinal},
    };
    for (const Recusado &c : recusados) {
        const Recusa r = ValidarFiltro(c.f);
        EXPECT_EQ(r.Aviso, c.aviso) << c.nome;
        EXPECT_EQ(r.Campo, c.campo) << c.nome;
    }
    EXPECT_TRUE(ValidarFiltro(filtro(1, "01/11/2026", "01/11/2026")).Aviso.isEmpty()); // one day

    struct Achado { const char *nome; Filtro f; QStringList esperado; };
    const Achado achados[] = {
        // by date, then supplier name, then number: the wholesaler's two before the dairy's
        {"the whole month", filtro(1, "01/11/2026", "30/11/2026"), {"100", "120", "900", "901"}},
        {"one department", filtro(1, "01/11/2026", "30/11/2026", 2), {"120"}},
        {"one supplier", filtro(1, "01/11/2026", "30/11/2026", 0, 7), {"900", "901"}},
        {"department and supplier", filtro(1, "01/11/2026", "30/11/2026", 1, 8), {"100"}},
        {"the last day only", filtro(1, "10/11/2026", "10/11/2026"), {"901"}},
        {"another store", filtro(2, "01/11/2026", "30/11/2026"), {"777"}},
        {"nothing in the period", filtro(1, "01/10/2026", "31/10/2026"), {}},
    };
    for (const Achado &c : achados) {
        std::vector<Linha> l;
        // Finding nothing is still a success: the empty period returns true with an empty list,
        // and false is left for a search that failed.
        ASSERT_TRUE(Listar(c.f, l)) << c.nome;
        EXPECT_EQ(numeros(l), c.esperado) << c.nome;
    }
    std::vector<Linha> l;
    // One day and supplier 7 leave receipt 900 alone; its supplier name must be store 1's, not the
    // one store 2 gives the same code.
    ASSERT_TRUE(Listar(filtro(1, "03/11/2026", "03/11/2026", 0, 7), l));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].DPE_CODIGO, 1);
    EXPECT_EQ(l[0].FOR_FANTASIA, "LATICINIOS BOA VISTA");
    EXPECT_EQ(l[0].REC_SERIE, "1");
    EXPECT_EQ(l[0].REC_DATA, QDate(2026, 11, 3));

    QStringList descricoes;
    QList<int> codigos;
    ASSERT_TRUE(Departamentos(1, descricoes, codigos));
    EXPECT_EQ(descricoes, QStringList({"TODOS", "BEBIDAS", "ESTOQUE DA LOJA"}));
    EXPECT_EQ(codigos, QList<int>({0, 2, 1}));
    QString nome;
    EXPECT_TRUE(NomeFornecedor(1, 8, nome));
    EXPECT_EQ(nome, "ATACADO CENTRAL");
    // A code that is not registered also empties the name, so the supplier found just before does
    // not stay in the variable.
    EXPECT_FALSE(NomeFornecedor(1, 9, nome));
    EXPECT_EQ(nome, "");

    // The invoice display: the lines in their order, each net of its discount, rounded once.
    Nota n;
    ASSERT_TRUE(LerNota(1, QDate(2026, 11, 3), 7, "900", n));
    ASSERT_EQ(n.Itens.size(), 2u);
    EXPECT_EQ(n.Itens[0].Descricao, "MASSA DE PAO");
    EXPECT_EQ(n.Itens[0].ValorTotal, Currency::fromString("183.33")); // 10 x 18.333
    EXPECT_EQ(n.Itens[1].ValorTotal, Currency::fromString("45.00"));  // 500 x 0.10 less 10 %
    // 183.33 + 45.00: the IPI and the substitution tax are kept out of the items' total and have
    // fields of their own.
    EXPECT_EQ(n.TotalItens, Currency::fromString("228.33"));
    EXPECT_EQ(n.TotalIpi, Currency::fromString("0.75"));
    EXPECT_EQ(n.IcmsSubstituicao, Currency::fromString("4.5"));
    EXPECT_EQ(n.TotalNota, Currency::fromString("230.5"));
    EXPECT_EQ(n.IcmsProprio, Currency::fromString("41.4"));
    // The date is part of the receipt's key: the same supplier and number one day later find
    // nothing.
    EXPECT_FALSE(LerNota(1, QDate(2026, 11, 4), 7, "900", n));
}

// The screen: the stores of the receipts' access key, an unknown supplier told and its name
// cleared, a query without receipts leaves the selection off, a filter entered after a query turns
// it off again, and Enter on the list gives the chosen receipt's keys back.
TEST_F(ConsultaNotaFiscalTeste, TheScreenSelectsOnlyAfterAQueryThatFoundReceipts)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('%1', 0) MATCHING (USU_NOME)").arg(md->sUSU_NOME));
    {
        // Built and destroyed before the permission is granted, so it sees a user without the key;
        // the form opened later loads its stores anew.
        TfrmConsNotaFiscal semChave;
        EXPECT_TRUE(semChave.preencherLojas()); // no store holds the key: an empty list
        EXPECT_EQ(semChave.cbxLoja->count(), 0);
    }
    // Grants the receipts' key in store 1 alone, which is why the store list later holds a single
    // entry.
    executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, '%1', "
                            "'frmEstRecebimento', '1') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)")
                 .arg(md->sUSU_NOME));

    // The starting values are ones no receipt has, so a form that accepted without filling its
    // results would be noticed.
    int dpe = -1, fornecedor = -1;
    QDate data;
    QString numero;
    bool escolheu = false;
    // Registered before exibirForm is called, because that call does not return until the dialog
    // closes; the checks have to run while it is open.
    aoAbrirModal(QStringLiteral("frmConsNotaFiscal"), [&](QWidget *w) {
        auto *frm = static_cast<TfrmConsNotaFiscal *>(w);
        // A failed check below leaves the action early: the form is closed so the test goes on.
        struct Fechar
        {
            QDialog *d;
            ~Fechar()
            {
                // A form already accepted is hidden by now and must keep its result, so the
                // rejection is for one still open.
                if (d->isVisible())
                    d->reject();
            }
        } fechar{frm};
        ASSERT_EQ(frm->cbxLoja->count(), 1);
        EXPECT_TRUE(frm->cbxLoja->currentText().startsWith("001 - "));
        EXPECT_EQ(frm->cbxDepartamento->itemText(0), "TODOS");
        EXPECT_EQ(frm->cbxDepartamento->currentIndex(), 0);

        prompter->esperarMensagem(QStringLiteral("Código de Fornecedor Inexistente"));
        frm->edtFornecedor->setText("9");
        // An old name is put in by hand, so that the empty field afterwards shows it was cleared
        // and not merely left blank.
        frm->edtNomeFornecedor->setText("ANTIGO");
        EXPECT_FALSE(frm->validarFornecedor());
        EXPECT_EQ(frm->edtNomeFornecedor->text(), "");
        // Code 8 stays in the field for the searches that follow, which is why they find two
        // receipts and not the dairy's as well.
        frm->edtFornecedor->setText("8");
        EXPECT_TRUE(frm->validarFornecedor());
        EXPECT_EQ(frm->edtNomeFornecedor->text(), "ATACADO CENTRAL");

        frm->edtDataInicial->setText("01/10/2026");
        frm->edtDataFinal->setText("31/10/2026");
        prompter->esperarMensagem(QStringLiteral("Pesquisa não encontrada."));
        frm->Consultar();
        EXPECT_FALSE(frm->btnSelecionar->isEnabled());
        EXPECT_EQ(frm->grdNotaFiscal->rowCount(), 0);

        // Widening the end date alone is enough: the period now runs over both months, and the
        // receipts of supplier 8 fall inside it.
        frm->edtDataFinal->setText("30/11/2026");
        frm->Consultar();
        ASSERT_TRUE(frm->btnSelecionar->isEnabled());
        EXPECT_EQ(frm->grdNotaFiscal->rowCount(), 2); // the wholesaler's two receipts
        EXPECT_EQ(frm->grdNotaFiscal->item(0, 3)->text(), "100");

        frm->edtDataInicial->setFocus();
        esperarFoco(frm->edtDataInicial);
        EXPECT_FALSE(frm->btnSelecionar->isEnabled()); // a filter entered closes the result
        EXPECT_EQ(frm->grdNotaFiscal->rowCount(), 0);
        tecla(frm, Qt::Key_F5); // nothing to select: the form stays
        EXPECT_TRUE(frm->isVisible());

        frm->edtDataFinal->setFocus();
        esperarFoco(frm->edtDataFinal);
        tecla(frm->edtDataFinal, Qt::Key_Return); // Enter on the last date runs the query
        ASSERT_TRUE(frm->btnSelecionar->isEnabled());
        // The wait lets the focus reach the grid before the row is changed and Enter is sent; a
        // key sent earlier could meet the form in another state.
        esperarFoco(frm->grdNotaFiscal);
        // Row 1 is receipt 120, the one in department 2, so the keys checked after the dialog
        // differ from those of the row selected by default.
        frm->grdNotaFiscal->setCurrentCell(1, 0);
        tecla(frm->grdNotaFiscal, Qt::Key_Return);
    });
    escolheu = TfrmConsNotaFiscal::exibirForm(dpe, data, fornecedor, numero);
    EXPECT_TRUE(escolheu);
    EXPECT_EQ(dpe, 2);
    EXPECT_EQ(data, QDate(2026, 11, 3));
    EXPECT_EQ(fornecedor, 8);
    EXPECT_EQ(numero, "120");
}
