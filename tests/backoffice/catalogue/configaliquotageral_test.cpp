// The bulk tax-rate screen: rates as shown and as stored, the filters, and the save of a whole
// group in one transaction (applied, refused by a bad rate, interrupted).
#include "ConfigAliquotaValorTeste.h"

#include "backoffice/catalogue/ConfigAliquotaGeral.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/TfrmConfigAliquotaGeral.h"
#include "sale/model/TMD.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

using namespace ConfigAliquotaGeral;

namespace {


// One typed rate and what Derivar makes of it: the letter, the text meant for SQL with a point as
// decimal separator, and whether that text can be stored as a number.
struct CasoDerivar { const char *texto; const char *letra; const char *sql; bool valido; };

// Derivar trims the text and swaps commas for points, so " 07,00 " gives T and "07.00" with its
// leading zero kept. A doubled letter gives that letter and rate 0, in either case. "X1" loses its
// letter but stays valid with 0, whereas "1,2,3" becomes "1.2.3", which is no number and is marked
// invalid.
TEST(ConfigAliquotaGeralRegras, TextoDaAliquotaDaLetraEValor)
{
    const CasoDerivar casos[] = {
        {"", "", "0", true},      {"FF", "F", "0", true},        {"ii", "I", "0", true},  {"NN", "N", "0", true},
        {"18,5", "T", "18.5", true}, {" 07,00 ", "T", "07.00", true}, {"X1", "", "0", true}, {"1,2,3", "T", "1.2.3", false},
    };
    for (const auto &c : casos) {
        const Situacao s = Derivar(QString::fromUtf8(c.texto));
        EXPECT_EQ(s.letra, QString::fromUtf8(c.letra)) << c.texto;
        EXPECT_EQ(s.texto, QString::fromUtf8(c.sql)) << c.texto;
        EXPECT_EQ(s.valido, c.valido) << c.texto;
    }
    EXPECT_EQ(Derivar(QStringLiteral("18,5")).aliquota, Currency::fromString(QStringLiteral("18.5")));
}

// The way back from stored to shown: a taxed rate gets two integer digits and a comma, so 7 reads
// "07,00", and a taxed rate of zero reads as empty. For F the letter is doubled and the number 18
// ignored. ErroCST answers S for a mismatch, N for a match and an empty text when there is no
// letter to compare.
TEST(ConfigAliquotaGeralRegras, AliquotaExibidaEErroCST)
{
    EXPECT_EQ(AliquotaExibida(QStringLiteral("T"), Currency(18)), QStringLiteral("18,00"));
    EXPECT_EQ(AliquotaExibida(QStringLiteral("T"), Currency(0)), QString());
    EXPECT_EQ(AliquotaExibida(QString(), Currency(7)), QStringLiteral("07,00"));
    EXPECT_EQ(AliquotaExibida(QStringLiteral("F"), Currency(18)), QStringLiteral("FF"));
    EXPECT_EQ(AliquotaExibida(QStringLiteral("X"), Currency(18)), QString());
    EXPECT_EQ(ErroCST(QStringLiteral("T"), QStringLiteral("00")), QStringLiteral("N"));
    EXPECT_EQ(ErroCST(QStringLiteral("T"), QStringLiteral("20")), QStringLiteral("S"));
    EXPECT_EQ(ErroCST(QStringLiteral("I"), QStringLiteral("40")), QStringLiteral("N"));
    EXPECT_EQ(ErroCST(QStringLiteral("N"), QStringLiteral("40")), QStringLiteral("S"));
    EXPECT_EQ(ErroCST(QStringLiteral("F"), QStringLiteral("60")), QStringLiteral("N"));
    EXPECT_EQ(ErroCST(QString(), QStringLiteral("60")), QString());
}

class ConfigAliquota : public ConfigAliquotaValorTeste
{
protected:
    // Opens the screen and loads the group that holds the test lot. EXPECT is used instead of
    // ASSERT because the method returns a value, and ASSERT macros work only in functions
    // returning void.
    std::unique_ptr<TfrmConfigAliquotaGeral> abrirGrupo9()
    {
        auto f = std::make_unique<TfrmConfigAliquotaGeral>();
        EXPECT_TRUE(f->Preparar(false, QString()));
        f->show();
        // Queued before the group changes, so that the answer is in place if the screen asks about
        // saving.
        prompter->responder(false, PerguntaSalvar);
        f->edtGrupo->setText(QStringLiteral("9"));
        EXPECT_TRUE(f->Consultar());
        return f;
    }
    // Counts the audit entries with the prefix 1/10/2/, so that entries from other operations do
    // not disturb the number. A complete entry is compared in the first test below.
    int auditoriaModulo10()
    {
        int n = 0;
        for (const QString &a : auditoria())
            n += a.startsWith(QLatin1String("1/10/2/")) ? 1 : 0;
        return n;
    }
};

TEST_F(ConfigAliquota, AvancadoEmTodoOGrupoGravaTudoNumaTransacao)
{
    // The lot's products have codes from 10001, so codes under 10000 stand for the rest of the
    // catalogue. The count is taken before the change and compared after the save.
    const QString outros = QStringLiteral("SELECT COUNT(*) FROM RCADPRODUTO WHERE PRO_ST = 'F' AND PRO_CODIGO < 10000");
    const int outrosAntes = contar(outros);
    auto f = abrirGrupo9();
    ASSERT_EQ(int(f->visiveis().size()), Quantidade);
    f->btnAvancadoClick();
    f->ckbAliquota->setChecked(true);
    f->edtAliquota->setText(QStringLiteral("FF"));
    // Applies FF to the rows held by the form; the database is untouched until SalvarDados.
    f->btnExecutarClick();
    EXPECT_EQ(contarLote(QStringLiteral("R.PRO_ST = 'F'")), 0) << "nothing is written before Salvar";
    EXPECT_EQ(f->SalvarDados(true), ResultadoGravacao::Gravado);
    EXPECT_EQ(contarLote(QStringLiteral("R.PRO_ST = 'F' AND R.PRO_ALIQUOTA = 0")), Quantidade);
    EXPECT_EQ(contar(outros), outrosAntes)
        << "products of other groups stay as they were";
    EXPECT_EQ(auditoriaModulo10(), Quantidade);
    // The entry holds the old and the new rate: product 10001 had 18.00 and FF stores 0.
    EXPECT_TRUE(auditoria().contains(QStringLiteral("1/10/2/LOJ: 1 - PROD: 10001 - ALIQ ANT: 18.00 - ALIQ: 0")));
    EXPECT_FALSE(f->listaAberta());
}

TEST_F(ConfigAliquota, UmaAliquotaInvalidaRecusaOLoteInteiro)
{
    auto f = abrirGrupo9();
    f->btnAvancadoClick();
    f->ckbAliquota->setChecked(true);
    f->edtAliquota->setText(QStringLiteral("12"));
    f->btnExecutarClick();
    // The last row carries a text the database cannot take.
    ASSERT_TRUE(f->modelo()->setData(f->modelo()->index(Quantidade - 1, TfrmConfigAliquotaGeral::cAliquota), QStringLiteral("1,2,3")));
    prompter->esperarMensagem(QStringLiteral("Erro ao gravar configuração."));
    EXPECT_EQ(f->SalvarDados(true), ResultadoGravacao::Erro);
    EXPECT_EQ(contarLote(QStringLiteral("R.PRO_ALIQUOTA = 12")), 0);
    // The audit has to follow the fate of the rows: a refused save may not leave entries about
    // changes that did not happen.
    EXPECT_EQ(auditoriaModulo10(), 0);
    EXPECT_TRUE(f->listaAberta()) << "the list stays for the user to correct";
    // The refused changes are still in the list, so closing asks about saving; the answer no must
    // be queued first.
    prompter->responder(false, PerguntaSalvar);
    f->close();
}

TEST_F(ConfigAliquota, GravacaoInterrompidaNaoDeixaNada)
{
    auto linhas = PopulaAliquota(1, 9, false);
    ASSERT_EQ(int(linhas.size()), Quantidade);
    // AlterarTodas and SalvarDados take positions in linhas, not product codes. Here the positions
    // run from 0 to the last row, so the whole group is chosen.
    std::vector<int> todas(linhas.size());
    for (size_t i = 0; i < todas.size(); ++i)
        todas[i] = int(i);
    ValoresTodos isentos;
    isentos.aliquota = QStringLiteral("II");
    AlterarTodas(linhas, todas, isentos);
    int chamadas = 0;
    // The callback gets the number of rows done and stops the save by returning false, here once
    // 2000 is reached. The counter shows that progress was reported more than twice before that,
    // so the stop came after rows had been worked on.
    EXPECT_EQ(SalvarDados(1, linhas, todas, [&](int feito, int) { ++chamadas; return feito < 2000; }),
              ResultadoGravacao::Interrompido);
    EXPECT_GT(chamadas, 2);
    // Rows handled before the stop must be gone as well, along with their audit entries.
    EXPECT_EQ(contarLote(QStringLiteral("R.PRO_ST = 'I'")), 0);
    EXPECT_EQ(auditoriaModulo10(), 0);
}

TEST_F(ConfigAliquota, FiltrosSelecionamExatamenteAsLinhas)
{
    auto f = abrirGrupo9();
    // The call is a switch: the first one turns the filter on, the next one turns it off and lists
    // the whole group again.
    f->FiltrarSemAliquota();
    const int semAliquota = contarLote(QStringLiteral("COALESCE(R.PRO_ST, '') = '' AND R.PRO_ALIQUOTA = 0"));
    ASSERT_EQ(int(f->visiveis().size()), semAliquota);
    ASSERT_EQ(semAliquota, Quantidade / 10);
    // Filling a row in keeps it listed.
    ASSERT_TRUE(f->modelo()->setData(f->modelo()->index(0, TfrmConfigAliquotaGeral::cAliquota), QStringLiteral("12")));
    EXPECT_EQ(int(f->visiveis().size()), semAliquota);
    f->FiltrarSemAliquota();
    EXPECT_EQ(int(f->visiveis().size()), Quantidade);

    f->ckbErroCST->setChecked(true);
    // The group's mismatches are taxed rows whose CST is not 00, so a plain SQL count can confirm
    // the filter. In SQL a null CST would not satisfy the <> comparison.
    EXPECT_EQ(int(f->visiveis().size()), contarLote(QStringLiteral("R.PRO_ST = 'T' AND R.PRO_CST <> '00'")));
    // visiveis holds positions in linhas, so a visible row is reached through its index there.
    for (int i : f->visiveis())
        EXPECT_EQ(f->linhas()[size_t(i)].ERROCST, QStringLiteral("S"));
    f->ckbErroCST->setChecked(false);

    f->edtFiltroDescr->setText(QStringLiteral("LOTE 299"));
    EXPECT_EQ(int(f->visiveis().size()), 11); // LOTE 299 and LOTE 2990 to 2999
    f->edtFiltroDescr->clear();

    // Saving under the filter of products without rate saves every loaded row.
    f->FiltrarSemAliquota();
    EXPECT_EQ(f->SalvarDados(true), ResultadoGravacao::Gravado);
    // The 12 typed into the first filtered row above gave it a rate, so it no longer fits the
    // filter switched on again. Its stored T shows that hidden rows are saved too.
    EXPECT_EQ(ler(QStringLiteral("SELECT PRO_ST FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10010")).asString(), QStringLiteral("T"));
}

TEST_F(ConfigAliquota, PrincipalDeSubprodutoAtivoNaoEListado)
{
    // Makes 10001 the principal of 10002. The principal drops out of the list while 10002 remains,
    // hence one row fewer.
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOPRINCIPAL = 10001 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10002"));
    const auto linhas = PopulaAliquota(1, 9, false);
    EXPECT_EQ(int(linhas.size()), Quantidade - 1);
    for (const Linha &l : linhas)
        EXPECT_NE(l.PRO_CODIGO, 10001);
}

TEST_F(ConfigAliquota, RowsAreDrawnByReferenceAndCSTAndTheMarkerChecksTheCST)
{
    // F with CST 00 is a mismatch, which gives 10003 the alert. The setting below switches the CST
    // check on; while it is off, the check accepts every pair.
    executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_ST = 'F', PRO_CST = '00' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10003"));
    executar(QStringLiteral("UPDATE CADPRODUTO SET PRO_CODIGOREFERENCIA = 10001 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 10002"));
    definirConfig(QStringLiteral("CFG_VALICSTALIQICMS"), QStringLiteral("S"));
    auto f = abrirGrupo9();
    auto *m = f->modelo();
    using T = TfrmConfigAliquotaGeral;
    // Rows are found by product code, so the test does not depend on the order of the list.
    const auto linha = [&](int produto) { return m->localizar(T::cCodigo, QString::number(produto)); };
    // An empty QVariant stands for a role the model leaves unset, so the view keeps its normal
    // colour.
    struct Caso { int produto; QVariant fundo; QVariant texto; bool alerta; };
    const Caso casos[] = {
        {10001, QVariant(), QVariant(), false},
        {10002, QColor(0xFF, 0xFF, 0xB0), QColor(Qt::red), false},
        {10003, QColor(0xFF, 0xB0, 0xB0), QColor(Qt::black), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.produto);
        const int l = linha(c.produto);
        ASSERT_GE(l, 0);
        EXPECT_EQ(m->data(m->index(l, T::cDescricao), Qt::BackgroundRole), c.fundo);
        EXPECT_EQ(m->data(m->index(l, T::cAliquota), Qt::ForegroundRole), c.texto);
        EXPECT_EQ(m->data(m->index(l, T::cMarcador), Qt::DecorationRole).isValid(), c.alerta);
        // The warning icon belongs to the marker column; the description cell must stay without
        // one even in the row with the alert.
        EXPECT_FALSE(m->data(m->index(l, T::cDescricao), Qt::DecorationRole).isValid());
    }
    // A row whose CST fits returns true and shows nothing, so no message is queued for it.
    EXPECT_TRUE(f->MarcadorClick(linha(10001)));
    prompter->esperarMensagem(QStringLiteral("O CST \"00\", é incompatível com a alíquota \"FF\". "));
    EXPECT_FALSE(f->MarcadorClick(linha(10003)));
    // Checked before the next answer is queued, because that answer would itself count as pending.
    EXPECT_TRUE(prompter->semRespostasPendentes());
    prompter->responder(false, PerguntaSalvar);
    f->close();
}

TEST_F(ConfigAliquota, FilterEntriesOfferTheirRemovalAndSwitchingOneOffListsTheGroupAgain)
{
    auto f = abrirGrupo9();
    // The menu entries are looked up by object name, which must stay the same when their captions
    // change.
    auto *aliquota = f->findChild<QAction *>(QStringLiteral("mnuSemAliquota"));
    auto *tributos = f->findChild<QAction *>(QStringLiteral("mnuSemTributos"));
    ASSERT_TRUE(aliquota && tributos);
    f->FiltrarSemTributos();
    EXPECT_EQ(int(f->visiveis().size()), Quantidade / 4);
    f->FiltrarSemAliquota();
    // One product in ten has no rate and one in four has no taxes. The two patterns meet at every
    // twentieth product, the least common multiple of 10 and 4, so the filters are joined by
    // "and".
    EXPECT_EQ(int(f->visiveis().size()), Quantidade / 20) << "both filters together";
    EXPECT_EQ(aliquota->text(), QStringLiteral("Remover Filtro"));
    EXPECT_EQ(tributos->text(), QStringLiteral("Remover Filtro"));
    // Switching off one filter drops the other as well: the count returns to the whole group and
    // both captions return to their first wording.
    f->FiltrarSemAliquota();
    EXPECT_EQ(int(f->visiveis().size()), Quantidade);
    EXPECT_EQ(aliquota->text(), QStringLiteral("Filtrar Produtos sem Alíquota"));
    EXPECT_EQ(tributos->text(), QStringLiteral("Filtrar produtos sem Tributos"));
    prompter->responder(false, PerguntaSalvar);
    f->close();
}

} // namespace
