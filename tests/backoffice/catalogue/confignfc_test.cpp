// The bulk NFC-e data screen: the check of one row, the "Alterar Todos" panel over a whole group
// saved in one transaction, a save refused by one row, an interrupted save, and the filters.
#include "ConfigAliquotaValorTeste.h"

#include "backoffice/catalogue/ConfigNFC.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/TfrmConfigNFC.h"
#include "sale/model/TMD.h"

#include <QTableView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace ConfigNFC;

namespace {


// Some tests go through the form, from the panel to Salvar, and others call CarregarDados,
// AlterarTodos and SalvarDados directly. Both ways end in counts over the lot in the database,
// which show whether a save was taken as a whole or not at all.
class ConfigNFCTela : public ConfigAliquotaValorTeste
{
protected:
    // The order matters: the group is typed only after the form is prepared and cancelled, and
    // CarregarDados then loads it. The caller owns the form, and with changes left in the list it
    // must queue an answer before closing it.
    std::unique_ptr<TfrmConfigNFC> abrirGrupo9()
    {
        prompter->permitirMensagem(QStringLiteral("Aguarde, Processando..."));
        auto f = std::make_unique<TfrmConfigNFC>();
        EXPECT_TRUE(f->Preparar(false));
        f->show();
        f->btnCancelarClick();
        f->cedCodigo->setText(QStringLiteral("9"));
        EXPECT_TRUE(f->CarregarDados());
        return f;
    }
    // ckb and edt are indexed by the field. This serves fields with an edit; those chosen from a
    // list are set through cbx.
    void marcar(TfrmConfigNFC &f, Campo c, const QString &valor)
    {
        f.ckb[c]->setChecked(true);
        f.edt[c]->setText(valor);
    }
};

TEST_F(ConfigNFCTela, ChecagemDeUmaLinha)
{
    // CSOSN 201 has to exist before CarregarCodigos reads the table. Otherwise it would be refused
    // as unknown, like 999, and not as one the NFC-e does not permit.
    executar(QStringLiteral("UPDATE OR INSERT INTO CADCSOSN (CSO_CODIGO, CSO_DESCRICAO, CSO_ATIVO) VALUES (201, '201', 'S') MATCHING (CSO_CODIGO)"));
    const Codigos c = CarregarCodigos();
    struct Caso { Campo campo; const char *valor; const char *mensagem; };
    const Caso casos[] = {
        {CSO_CODIGO, "201", "Indicador de CSOSN do Produto não permitido para NFC-e."},
        {CSO_CODIGO, "999", "Indicador de CSOSN inválido."},
        {PRO_CST, "50", "C.S.T do Produto não permitido para NFC-e."},
        {PRO_CST, "77", "C.S.T do Produto não cadastrado."},
        {PRO_CST, "20", "C.S.T do Produto necessita que seja informado o valor da Redução de Base."},
        {PRO_NCM, "2106909", "NCM do Produto inválido. Deve conter 8 dígitos."},
        {OCS_CODIGO, "99", "Indicador de Origem inválido."},
        {PRO_NCM, "", ""},
        {CSO_CODIGO, "", ""},
        {PRO_CST, "00", ""},
    };
    for (const Caso &k : casos) {
        // A new row for each case leaves the other fields empty, so the message can come only from
        // the field under test. The accepted cases also show that empty fields pass.
        Linha l;
        l.valor[k.campo] = QString::fromUtf8(k.valor);
        const Falha f = ValidarDados(l, c);
        EXPECT_EQ(f.mensagem, QString::fromUtf8(k.mensagem)) << k.valor;
        if (!f.mensagem.isEmpty()) {
            // CST 20 is the exception: what is missing is the base reduction, so the fault points
            // to PRO_REDBC and the cursor can go where the user has to type.
            EXPECT_EQ(f.campo, k.campo == PRO_CST && QByteArray(k.valor) == "20" ? PRO_REDBC : k.campo);
        }
        // only the CSOSN that the NFC-e refuses is told on its description column
        EXPECT_EQ(f.naDescricao, k.campo == CSO_CODIGO && QByteArray(k.valor) == "201") << k.valor;
    }
    // The same CST 20 passes once a reduction is given.
    Linha l;
    l.valor[PRO_CST] = QStringLiteral("20");
    l.valor[PRO_REDBC] = QStringLiteral("10.00");
    EXPECT_TRUE(ValidarDados(l, c).mensagem.isEmpty());
}

TEST_F(ConfigNFCTela, AlterarTodosNoGrupoGravaTudoNumaTransacao)
{
    auto f = abrirGrupo9();
    ASSERT_EQ(int(f->visiveis().size()), Quantidade);
    f->btnAvancadoClick();
    marcar(*f, PRO_CST, QStringLiteral("00"));
    marcar(*f, PRO_CFOP, QStringLiteral("5102"));
    marcar(*f, PRO_NCM, QStringLiteral("21069090"));
    marcar(*f, PRO_CEST, QStringLiteral("0100100"));
    f->ckb[OCS_CODIGO]->setChecked(true);
    // ASSERT stops here if the list is empty, because index 0 would then choose nothing and the
    // later count would fail without a clear reason.
    ASSERT_GT(f->cbx[OCS_CODIGO]->count(), 0);
    f->cbx[OCS_CODIGO]->setCurrentIndex(0);
    // Applies the marked values to the rows in memory and closes the panel; the table still has
    // none of them.
    f->btExecutarClick();
    EXPECT_FALSE(f->pnlAvancado->isVisible());
    EXPECT_EQ(contarLote(QStringLiteral("R.PRO_CFOP = '5102'")), 0) << "nothing is written before Salvar";
    prompter->responder(true, PerguntaSalvar);
    EXPECT_TRUE(f->Salvar());
    // The fields are spread over two tables, R and P, so the count proves that both were written
    // for the same product. The CEST typed as 0100100 is compared as the number 100100.
    EXPECT_EQ(contarLote(QStringLiteral("R.PRO_CFOP = '5102' AND R.PRO_NCM = '21069090' AND R.PRO_CST = '00' AND P.PRO_CEST = 100100 "
                                        "AND P.OCS_CODIGO IS NOT NULL")),
              Quantidade);
    EXPECT_FALSE(f->listaAberta());
}

TEST_F(ConfigNFCTela, ThePanelIsDrivenByTheNamesOfItsControls)
{
    auto f = abrirGrupo9();
    f->btnAvancadoClick();
    // The caption of the check box, the object name of its control and the text to type. A null
    // value marks a list, which has no text to type.
    const struct { const char *caixa; const char *controle; const char *valor; } campos[] = {
        {"CFOP", "edCFOP", "5405"}, {"NCM", "edNCM", "21069090"}, {"CST", "edCST", "00"}, {"Redução BC (%)", "edRedBC", "12,5"},
        {"CEST", "edtCest", "1234567"}, {"Origem", "cbxOrigem", nullptr}, {"CSOSN", "cbxCSOSN", nullptr},
        {"CST PIS", "cbxPIS", nullptr}, {"CST COFINS", "cbxCOFINS", nullptr}, {"Modalidade BC ICMS", "cbxModBC", nullptr},
        {"Modalidade BC ICMS ST", "cbxModBcST", nullptr}, {"Motivo da Desoneração do ICMS", "cbxMotivDeson", nullptr},
        {"Redução BC ST (%)", "edRedBCST", "1"}};
    for (const auto &c : campos) {
        SCOPED_TRACE(c.controle);
        QCheckBox *caixa = nullptr;
        // The boxes are found by their captions, the controls by object name. Changing either in
        // the form breaks this test.
        for (QCheckBox *k : f->pnlAvancado->findChildren<QCheckBox *>())
            if (k->text() == QString::fromUtf8(c.caixa))
                caixa = k;
        ASSERT_NE(caixa, nullptr);
        caixa->setChecked(true);
        QWidget *w = f->pnlAvancado->findChild<QWidget *>(QString::fromLatin1(c.controle));
        ASSERT_NE(w, nullptr);
        // Ticking the box is what enables its control.
        EXPECT_TRUE(w->isEnabled());
        // The cast is tried for an edit first and then for a list. Lists take their last entry,
        // which is why the reason code is compared with motdeson.last() below.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(QString::fromUtf8(c.valor));
        else if (auto *b = qobject_cast<QComboBox *>(w))
            b->setCurrentIndex(b->count() - 1);
        else
            ADD_FAILURE() << "neither a list nor an edit";
    }
    prompter->esperarMensagem(QStringLiteral("Aguarde, Processando..."));
    f->btExecutarClick();
    EXPECT_FALSE(f->pnlAvancado->isVisible());
    const Linha &l = f->linhas().at(size_t(f->visiveis().front()));
    EXPECT_EQ(l.valor[PRO_CFOP], "5405");
    // The typed 12,5 is held with two decimals. The separator is made a point first, so the
    // comparison accepts either form.
    EXPECT_EQ(QString(l.valor[PRO_REDBC]).replace(QLatin1Char(','), QLatin1Char('.')), "12.50");
    EXPECT_EQ(l.valor[PRO_CEST], "1234567");
    EXPECT_EQ(l.valor[MDI_CODIGO], CarregarCodigos().motdeson.last().codigo);
    prompter->responder(false, QStringLiteral("Deseja salvar alterações?"));
    f->close();
}

TEST_F(ConfigNFCTela, UmaLinhaRecusadaNaoGravaNenhuma)
{
    auto f = abrirGrupo9();
    f->btnAvancadoClick();
    // The CFOP is good for the whole group; the fault lies in data the rows already had, so a save
    // also checks fields the panel did not touch.
    marcar(*f, PRO_CFOP, QStringLiteral("5102"));
    f->btExecutarClick();
    // Every fifth product keeps CST 20 without a base reduction.
    prompter->responder(true, PerguntaSalvar);
    // Queued after the yes to saving, since the rows are checked once the user has confirmed.
    prompter->esperarMensagem(QStringLiteral("C.S.T do Produto necessita que seja informado o valor da Redução de Base."));
    EXPECT_FALSE(f->Salvar());
    // Four products in five had nothing wrong, yet none of them may be written.
    EXPECT_EQ(contarLote(QStringLiteral("R.PRO_CFOP = '5102'")), 0);
    EXPECT_TRUE(f->listaAberta());
    // The column at fault is the reduction, not the CST that calls for it.
    EXPECT_EQ(f->dbgProdutos->currentIndex().column(), int(TfrmConfigNFC::cRedBC)) << "the cell of the field at fault";
    prompter->responder(false, QStringLiteral("Deseja salvar alterações?"));
    f->close();
}

// Three refusals in turn: no option ticked, a ticked list without a choice, and an NCM of 7 digits
// where 8 are needed. The panel stays open after them.
TEST_F(ConfigNFCTela, PainelRecusaValoresIncompletos)
{
    auto f = abrirGrupo9();
    f->btnAvancadoClick();
    prompter->esperarMensagem(QStringLiteral("Selecione pelo menos uma das opções antes de prosseguir."));
    f->btExecutarClick();
    f->ckb[PIS_CST]->setChecked(true);
    prompter->esperarMensagem(QStringLiteral("Informe o CST PIS."));
    f->btExecutarClick();
    // Unticked again, so that the missing PIS choice cannot stop the panel before it comes to the
    // NCM.
    f->ckb[PIS_CST]->setChecked(false);
    marcar(*f, PRO_NCM, QStringLiteral("2106909"));
    prompter->esperarMensagem(QStringLiteral("NCM do Produto inválido. Deve conter 8 dígitos."));
    f->btExecutarClick();
    EXPECT_TRUE(f->pnlAvancado->isVisible());
    f->FecharAvancado();
    // No answer is queued for a save question, because the refused panel changed no row.
    f->btnCancelarClick();
}

TEST_F(ConfigNFCTela, GravacaoInterrompidaNaoDeixaNada)
{
    auto linhas = CarregarDados(1, 9, QString(), false);
    ASSERT_EQ(int(linhas.size()), Quantidade);
    std::vector<int> todas(linhas.size());
    for (size_t i = 0; i < todas.size(); ++i)
        todas[i] = int(i);
    AlterarTodos(linhas, todas, {{PRO_CST, QStringLiteral("00")}, {PRO_CFOP, QStringLiteral("5405")}});
    // The callback stops the save once 1500 rows are done. Rows written up to then must be undone,
    // which the count of 0 shows.
    EXPECT_EQ(SalvarDados(1, linhas, todas, [](int feito, int) { return feito < 1500; }), ResultadoGravacao::Interrompido);
    EXPECT_EQ(contarLote(QStringLiteral("R.PRO_CFOP = '5405'")), 0);
    // The same linhas are saved again without a callback. An interruption therefore may not alter
    // the rows in memory or mark them as saved, and it must leave the connection ready for a new
    // transaction.
    EXPECT_EQ(SalvarDados(1, linhas, todas), ResultadoGravacao::Gravado);
    EXPECT_EQ(contarLote(QStringLiteral("R.PRO_CFOP = '5405'")), Quantidade);
}

TEST_F(ConfigNFCTela, ADatabaseFailureMidwayLeavesBothTablesAsTheyWere)
{
    executar(QStringLiteral("CREATE EXCEPTION E_TESTE_NFC 'recusado'"));
    // The trigger fails on product 11500 in RCADPRODUTO, well after the first code, 10001, so the
    // save has had rows to write by then.
    executar(QStringLiteral("CREATE TRIGGER RCADPRODUTO_TESTE FOR RCADPRODUTO BEFORE UPDATE AS BEGIN "
                            "IF (NEW.PRO_CODIGO = 11500) THEN EXCEPTION E_TESTE_NFC; END"));
    auto linhas = CarregarDados(1, 9, QString(), false);
    std::vector<int> todas(linhas.size());
    for (size_t i = 0; i < todas.size(); ++i)
        todas[i] = int(i);
    // The origin is kept in CADPRODUTO, the CST and the CFOP in RCADPRODUTO. Changing both lets
    // the test see whether the two tables are undone together.
    AlterarTodos(linhas, todas, {{OCS_CODIGO, QStringLiteral("1")}, {PRO_CST, QStringLiteral("00")}, {PRO_CFOP, QStringLiteral("5405")}});
    // Two messages in this order: the database's own text, then the general one of the screen.
    prompter->esperarMensagemContendo(QStringLiteral("recusado")).esperarMensagem(QStringLiteral("Erro ao gravar configuração."));
    EXPECT_EQ(SalvarDados(1, linhas, todas), ResultadoGravacao::Erro);
    EXPECT_EQ(contarLote(QStringLiteral("R.PRO_CFOP = '5405'")), 0);
    EXPECT_EQ(contarLote(QStringLiteral("P.OCS_CODIGO = 1")), 0) << "the product rows written before are rolled back too";
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(ConfigNFCTela, FiltrosEProdutoDeReferencia)
{
    executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_CFOP = '5102', PRO_NCM = '21069090' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10001"));
    // Together with the CFOP and NCM above, this fills the fields the filter asks for, so 10001
    // becomes the one product it leaves out.
    executar(QStringLiteral("UPDATE CADPRODUTO SET OCS_CODIGO = 0, CSO_CODIGO = 102, PIS_CST = '01', COF_CST = '01', CMI_CODIGO = 3, "
                            "CMS_CODIGO = 4 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10001"));
    // Gives 10002 a reference product, which makes the notice panel appear and takes the row out
    // of bulk changes.
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOREFERENCIA = 10001 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10002"));
    auto f = abrirGrupo9();
    EXPECT_TRUE(f->pnlAvisoProdutoReferencia->isVisibleTo(f.get()));
    f->btnFiltrarClick();
    EXPECT_EQ(int(f->visiveis().size()), Quantidade - 1) << "every product but the complete one";
    // A second click switches the filter off again.
    f->btnFiltrarClick();
    EXPECT_EQ(int(f->visiveis().size()), Quantidade);
    f->ckbErroCST->setChecked(true);
    EXPECT_EQ(int(f->visiveis().size()), contarLote(QStringLiteral("R.PRO_ST = 'T' AND R.PRO_CST <> '00'")));
    f->ckbErroCST->setChecked(false);

    f->btnAvancadoClick();
    marcar(*f, PRO_CFOP, QStringLiteral("5405"));
    f->btExecutarClick();
    for (int i : f->visiveis()) {
        const Linha &l = f->linhas()[size_t(i)];
        // 10002 keeps its empty CFOP because it follows a reference, while 10001, which had 5102,
        // gets 5405 like the others.
        EXPECT_EQ(l.valor[PRO_CFOP], l.PRO_CODIGO == 10002 ? QString() : QStringLiteral("5405")) << l.PRO_CODIGO;
    }
    prompter->responder(false, QStringLiteral("Deseja salvar alterações?"));
    f->close();
}

TEST_F(ConfigNFCTela, DescriptionColumnsShowAndPickTheirCodes)
{
    const Codigos c = CarregarCodigos();
    auto f = abrirGrupo9();
    auto *m = f->modelo();
    using T = TfrmConfigNFC;
    // Each code column is paired with its field; the matching description is expected in the
    // column right after it, coluna + 1.
    const std::pair<int, Campo> colunas[] = {{T::cOrigem, OCS_CODIGO}, {T::cModBC, CMI_CODIGO},   {T::cModBCST, CMS_CODIGO},
                                             {T::cMotDeson, MDI_CODIGO}, {T::cCSOSN, CSO_CODIGO}, {T::cPIS, PIS_CST},
                                             {T::cCOFINS, COF_CST}};
    for (const auto &[coluna, campo] : colunas) {
        SCOPED_TRACE(NomeCampo(campo).toStdString());
        const QVector<Codigo> &lista = c.de(campo);
        // Two entries are needed: the first is typed as a code and the second picked by
        // description, so the change from one to the other can be seen.
        ASSERT_GE(lista.size(), 2);
        EXPECT_EQ(T::campoDescrito(coluna + 1), campo);
        // A code typed shows its description; a description picked puts its code in place.
        ASSERT_TRUE(m->setData(m->index(0, coluna), lista[0].codigo));
        EXPECT_EQ(m->valor(0, coluna + 1), lista[0].descricao);
        ASSERT_TRUE(m->setData(m->index(0, coluna + 1), lista[1].descricao));
        EXPECT_EQ(m->valor(0, coluna), lista[1].codigo);
        // The edit must reach linhas, which is what gets saved, and not just the grid. The grid's
        // row 0 is translated through visiveis.
        EXPECT_EQ(f->linhas()[size_t(f->visiveis()[0])].valor[campo], lista[1].codigo);
        // An unknown description is refused and the code stays, as there is no code to put in its
        // place. An unknown code, below, is accepted and left for the check at saving.
        EXPECT_FALSE(m->setData(m->index(0, coluna + 1), QStringLiteral("SEM ESTA DESCRIÇÃO")));
        EXPECT_EQ(m->valor(0, coluna), lista[1].codigo);
        // An unknown code shows no description.
        ASSERT_TRUE(m->setData(m->index(1, coluna), QStringLiteral("987")));
        EXPECT_EQ(m->valor(1, coluna + 1), QString());
    }
    prompter->responder(false, QStringLiteral("Deseja salvar alterações?"));
    f->close();
}

TEST_F(ConfigNFCTela, RowsAreDrawnByReferenceAndCSTAndTheMarkerChecksTheCST)
{
    // F against CST 00 gives 10003 its alert, and the reference below gives 10002 its own colours.
    executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_ST = 'F', PRO_CST = '00' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10003"));
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOREFERENCIA = 10001 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10002"));
    definirConfig(QStringLiteral("CFG_VALICSTALIQICMS"), QStringLiteral("S"));
    auto f = abrirGrupo9();
    auto *m = f->modelo();
    using T = TfrmConfigNFC;
    const auto linha = [&](int produto) { return m->localizar(T::cCodigo, QString::number(produto)); };
    struct Caso { int produto; QVariant fundo; QVariant texto; bool alerta; };
    // A plain row has blue text in the CFOP column; the reference and the mismatch replace it with
    // red and black. The background is read from the description cell, where a plain row has none.
    const Caso casos[] = {
        {10001, QVariant(), QColor(Qt::blue), false},
        {10002, QColor(0xFF, 0xFF, 0xB0), QColor(Qt::red), false},
        {10003, QColor(0xFF, 0xB0, 0xB0), QColor(Qt::black), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.produto);
        const int l = linha(c.produto);
        ASSERT_GE(l, 0);
        EXPECT_EQ(m->data(m->index(l, T::cDescricao), Qt::BackgroundRole), c.fundo);
        EXPECT_EQ(m->data(m->index(l, T::cCFOP), Qt::ForegroundRole), c.texto);
        EXPECT_EQ(m->data(m->index(l, T::cMarcador), Qt::DecorationRole).isValid(), c.alerta);
    }
    // Read on a plain row, 10001, whose cells carry no row colour that could take the place of the
    // column's.
    EXPECT_EQ(m->data(m->index(linha(10001), T::cCFOP), Qt::BackgroundRole), QVariant(QColor(0xC4, 0xE4, 0xFF)))
        << "editable columns are light blue";
    // The stored F appears in the message in its shown form, FF.
    prompter->esperarMensagem(QStringLiteral("O CST \"00\", é incompatível com a alíquota \"FF\". "));
    EXPECT_FALSE(f->MarcadorClick(linha(10003)));
    // Must come before the answer for closing is queued, or that answer would count as pending.
    EXPECT_TRUE(prompter->semRespostasPendentes());
    prompter->responder(false, QStringLiteral("Deseja salvar alterações?"));
    f->close();
}

} // namespace
