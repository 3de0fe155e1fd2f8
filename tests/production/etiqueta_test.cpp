// Item labels: the template's markers, the layout of the items on labels and the filled copies,
// then a department routed to a label printer on a real database.
#include "ProducaoFixture.h"

#include "core/TMDIdentity.h"
#include "production/Etiqueta.h"
#include "production/ImprimirDepto.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Producao;
using namespace ProducaoTeste;

namespace {

// Title, four product lines and the counter between two lines of the printer's own text.
const char *const kModeloEtiqueta = "^XA\r\nL1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\n^XZ\r\n";

// Fields not set here keep the defaults of ItemProducao, so a case states just what makes its item
// different; com() adds the rest. The text is copied into a QString, which lets callers pass the
// bytes of a temporary.
ItemProducao itemEtiqueta(int lancto, const char *descricao, Currency qtde = Currency(1))
{
    ItemProducao i;
    i.numLancto = lancto;
    i.descricao = QString::fromUtf8(descricao);
    i.qtde = qtde;
    return i;
}

// Takes the item by value and returns the edited copy, so an item can be altered inside a braced
// list, where statements cannot stand.
ItemProducao com(ItemProducao i, const std::function<void(ItemProducao &)> &f)
{
    f(i);
    return i;
}

// The copies of a run, each with its lines joined by "|".
QStringList copias(const QList<ItemProducao> &itens, bool inteira = false)
{
    // The template has to be read before the items are laid out, because LinesProd, the room for
    // products on one label, comes from it. With this template that is four: the six marked lines
    // less title and counter.
    tConfigEtiqueta c;
    EXPECT_TRUE(LerModeloEtiqueta(QString::fromLatin1(kModeloEtiqueta), c));
    QStringList saida;
    // Two stages: InserirEtiquetas decides which text goes on which label, then MontarEtiquetas
    // fills the template and yields one string per copy. The loop variable is a copy because
    // chop() changes it.
    for (QString t : MontarEtiquetas(InserirEtiquetas(itens, QStringLiteral("BALCAO: 4707"), c.LinesProd, inteira), c)) {
        EXPECT_TRUE(t.endsWith(QStringLiteral("\r\n")));
        // The final line break goes first, otherwise the split would leave an empty last piece and
        // each expected text would end in "|".
        t.chop(2);
        // Splitting on the full "\r\n" keeps the run's end mark visible: "4/4\n\r\r\n^XZ" becomes
        // "4/4\n\r" and "^XZ", since the first "\r\n" pair begins at the second "\r".
        saida << t.split(QStringLiteral("\r\n")).join(QLatin1Char('|'));
    }
    return saida;
}

// One row of the table: items go in, and the finished copies are compared in print order.
struct CasoEtiqueta
{
    const char *nome;
    QList<ItemProducao> itens;
    // Handed on to InserirEtiquetas. When true, combined items still share a label but are printed
    // under their plain names, without the "1/2 " share in front.
    bool inteira;
    QStringList esperado;
};

} // namespace

// The counter runs over the whole run and not per item: three SUCO and one PASTEL give 1/4 to 4/4.
// A fractioned item takes a single label with its quantity before the name, as in "0,5 QUEIJO
// FATIADO". Unused product lines stay empty, so the counter keeps its place on the label.
TEST(Etiqueta, ItensNasEtiquetas)
{
    const QString fim = QStringLiteral("\n\r"); // every copy of the run's last label ends its counter so
    const QString desc30 = QStringLiteral("HAMBURGUER DUPLO COM BACON EXT"); // 30 characters
    // A description gets two lines of 22 characters, so 44 of these 50 are printed and "IJKLMN" is
    // lost.
    const QString desc50 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMN");
    const CasoEtiqueta casos[] = {
        {"unidades inteiras: uma cópia por unidade, a observação livre abaixo",
         {com(itemEtiqueta(1, "X-BURGUER", Currency(2)), [](ItemProducao &i) { i.observacao = QStringLiteral("sem cebola"); })},
         false,
         {QStringLiteral("^XA|BALCAO: 4707|X-BURGUER|*sem cebola|||1/2") + fim + QStringLiteral("|^XZ"),
          QStringLiteral("^XA|BALCAO: 4707|X-BURGUER|*sem cebola|||2/2") + fim + QStringLiteral("|^XZ")}},
        {"três unidades contadas 1/3 a 3/3; a etiqueta seguinte não termina a rodada",
         {itemEtiqueta(1, "SUCO", Currency(3)), itemEtiqueta(2, "PASTEL")},
         false,
         {QStringLiteral("^XA|BALCAO: 4707|SUCO||||1/4|^XZ"), QStringLiteral("^XA|BALCAO: 4707|SUCO||||2/4|^XZ"),
          QStringLiteral("^XA|BALCAO: 4707|SUCO||||3/4|^XZ"), QStringLiteral("^XA|BALCAO: 4707|PASTEL||||4/4") + fim + QStringLiteral("|^XZ")}},
        {"produto fracionado: uma etiqueta com a quantidade",
         {com(itemEtiqueta(1, "QUEIJO FATIADO", Currency::fromString(QStringLiteral("0.5"))), [](ItemProducao &i) { i.fracionada = true; })},
         false,
         {QStringLiteral("^XA|BALCAO: 4707|0,5 QUEIJO FATIADO||||1/1") + fim + QStringLiteral("|^XZ")}},
        {"descrição de 30 em duas linhas, de 50 perde as últimas 6; cada item a sua etiqueta",
         {itemEtiqueta(1, desc30.toUtf8().constData()), itemEtiqueta(2, desc50.toUtf8().constData())},
         false,
         {QStringLiteral("^XA|BALCAO: 4707|HAMBURGUER DUPLO COM B|ACON EXT|||1/2|^XZ"),
          QStringLiteral("^XA|BALCAO: 4707|ABCDEFGHIJKLMNOPQRSTUV|WXYZ0123456789ABCDEFGH|||2/2") + fim + QStringLiteral("|^XZ")}},
        {"observação de 21 caracteres: com a estrela, 21 e 1; as escolhidas uma linha cada",
         {com(itemEtiqueta(1, "PASTEL"), [](ItemProducao &i) {
             // Observations break at 21 characters with the star counted, one less than
             // descriptions. Here the star makes 22, leaving "l" on a line of its own. Name, two
             // pieces and VIAGEM fill the four product lines exactly, so no note of missing lines
             // appears.
             i.observacao = QStringLiteral("bem passado e sem sal");
             i.observacoes = {QStringLiteral("VIAGEM")};
         })},
         false,
         {QStringLiteral("^XA|BALCAO: 4707|PASTEL|*bem passado e sem sa|l|*VIAGEM|1/1") + fim + QStringLiteral("|^XZ")}},
        {"composição de 6 itens em 4 linhas: o principal, 3 partes e a nota das 2 que faltam",
         [] {
             QList<ItemProducao> l;
             for (int n = 1; n <= 6; ++n)
                 l << com(itemEtiqueta(n, n == 1 ? "X-TUDO" : "ING"), [n](ItemProducao &i) {
                     // The shared composto value gathers all six items on one label with a single
                     // counter, 1/1.
                     i.composto = 1;
                     // Even items are of type "C" and print as "C/ ING2"; odd ones are "S", the
                     // first of them being the principal.
                     i.compostoTipo = n % 2 ? QStringLiteral("S") : QStringLiteral("C");
                     i.descricao += QString::number(n);
                     // An item with an operation prints that operation's name as its prefix,
                     // "TROCA/ ING3", although its type is "S". Items 5 and 6 find no line left,
                     // which gives the note "(+ 2 linhas)" beside the counter.
                     if (n == 3) {
                         i.COP_CODIGO = 4;
                         i.operacao = QStringLiteral("TROCA");
                     }
                 });
             return l;
         }(),
         false,
         {QStringLiteral("^XA|BALCAO: 4707|X-TUDO1|C/ ING2|TROCA/ ING3|C/ ING4|1/1              (+ 2 linhas)") + fim + QStringLiteral("|^XZ")}},
        {"item cancelado não tem etiqueta",
         {com(itemEtiqueta(1, "BATATA"), [](ItemProducao &i) { i.cancelado = true; }), itemEtiqueta(2, "SUCO")},
         false,
         {QStringLiteral("^XA|BALCAO: 4707|SUCO||||1/1") + fim + QStringLiteral("|^XZ")}},
        {"venda orientada: os filhos obrigatórios na etiqueta do principal, por unidade",
         {itemEtiqueta(1, "COMBO KIDS", Currency(2)),
          com(itemEtiqueta(2, "SUCO", Currency(2)), [](ItemProducao &i) { i.numLanctoPrincipal = 1; i.voObrigatoria = true; }),
          com(itemEtiqueta(3, "NUGGETS", Currency(4)), [](ItemProducao &i) {
              // The child's quantity is divided by the principal's: 2 SUCO for 2 combos is one
              // each and shows no number, 4 NUGGETS for 2 combos shows "2-NUGGETS". The children
              // add no copies of their own, so the counter stops at 2.
              i.numLanctoPrincipal = 1;
              i.voObrigatoria = true;
              i.observacao = QStringLiteral("molho");
          })},
         false,
         {QStringLiteral("^XA|BALCAO: 4707|COMBO KIDS| SUCO| 2-NUGGETS|*molho|1/2") + fim + QStringLiteral("|^XZ"),
          QStringLiteral("^XA|BALCAO: 4707|COMBO KIDS| SUCO| 2-NUGGETS|*molho|2/2") + fim + QStringLiteral("|^XZ")}},
        {"combinação em partes e a nota da linha que falta",
         [] {
             QList<ItemProducao> l;
             for (int n = 1; n <= 2; ++n)
                 l << com(itemEtiqueta(n, n == 1 ? "PIZZA CALABRESA" : "PIZZA MUSSARELA"), [](ItemProducao &i) {
                     // The same combinado value puts both items on one label, and qtdCombinacao is
                     // the divisor in "1/2 PIZZA CALABRESA".
                     i.combinado = 7;
                     i.qtdCombinacao = 2;
                     // Both halves carry the same two observations, yet the label lists each once:
                     // two names and two observations fill the four lines.
                     i.observacoes = {QStringLiteral("SEM AZEITONA"), QStringLiteral("BORDA")};
                 });
             return l;
         }(),
         false,
         {QStringLiteral("^XA|BALCAO: 4707|1/2 PIZZA CALABRESA|1/2 PIZZA MUSSARELA|*SEM AZEITONA|*BORDA|1/1") + fim + QStringLiteral("|^XZ")}},
        {"combinação por itens inteiros",
         {com(itemEtiqueta(1, "PIZZA CALABRESA"), [](ItemProducao &i) { i.combinado = 2; i.qtdCombinacao = 2; }),
          com(itemEtiqueta(2, "PIZZA MUSSARELA"), [](ItemProducao &i) { i.combinado = 2; i.qtdCombinacao = 2; }),
          itemEtiqueta(3, "SUCO")},
         true,
         {QStringLiteral("^XA|BALCAO: 4707|PIZZA CALABRESA|PIZZA MUSSARELA|||1/2|^XZ"),
          QStringLiteral("^XA|BALCAO: 4707|SUCO||||2/2") + fim + QStringLiteral("|^XZ")}},
    };
    for (const CasoEtiqueta &c : casos)
        EXPECT_EQ(copias(c.itens, c.inteira), c.esperado) << c.nome;
}

// A template is valid when L1 is followed, line after line, by at least L2 and L3: title, one
// product line and counter. Lines may end in "\n" alone here, while the label template above uses
// "\r\n".
TEST(Etiqueta, MarcasDoModelo)
{
    struct Caso
    {
        const char *texto;
        bool valido;
        // The zero-based line of L1, or -1 when there is none, and the length of the unbroken
        // sequence that starts there. In "a, L1, L2, x, L3" the x stops the count at 2.
        int primeira, linhas;
    } casos[] = {
        {"L1\nL2\nL3\n", true, 0, 3},                                   // L1 on the first line
        {"topo\nL1\nL2\nL3\nL4\nfim\n", true, 1, 4},
        {"a\nL1\nL2\nL3\nL4\nL5\nL6\nL7\nL8\nL9\nL10\nL11\n", true, 1, 11}, // L10 is not L1
        {"a\nL1\nL2\n", false, 1, 2},                                   // no product line
        {"a\nL1\nL2\nx\nL3\n", false, 1, 2},                            // not one block
        {"sem marcas\n", false, -1, 0},
        {"a\nL11\nL1\nL2\nL3\n", true, 2, 3},
    };
    for (const Caso &c : casos) {
        tConfigEtiqueta cfg;
        EXPECT_EQ(LerModeloEtiqueta(QString::fromLatin1(c.texto), cfg), c.valido) << c.texto;
        // Position and count are checked for refused templates too, so LerModeloEtiqueta must fill
        // them in before it returns false.
        EXPECT_EQ(cfg.LineFirst, c.primeira) << c.texto;
        EXPECT_EQ(cfg.Lines, c.linhas) << c.texto;
    }
}

TEST(Etiqueta, TituloENomeDoModelo)
{
    // The prefix and the space after it are removed, then the name is cut to 18 characters.
    EXPECT_EQ(TituloEtiqueta(1, QStringLiteral("NOME: MARIA DAS DORES SILVA"), QStringLiteral("NOME:"), QStringLiteral("BALCAO: 4711")),
              QStringLiteral("MARIA DAS DORES SI"));
    // With no text to show, the title falls back to the order's number.
    EXPECT_EQ(TituloEtiqueta(1, QString(), QStringLiteral("NOME:"), QStringLiteral("BALCAO: 4711")), QStringLiteral("BALCAO: 4711"));
    // For this first argument the number wins even though a text is present.
    EXPECT_EQ(TituloEtiqueta(3, QStringLiteral("ANIVERSARIO"), QString(), QStringLiteral("MESA: 4")), QStringLiteral("MESA: 4"));
    // A template name must be a bare file name: both kinds of slash are refused, and so is the
    // parent folder.
    for (const char *nome : {"../segredo.txt", "/etc/passwd", "a\\b.txt", "..", ""})
        EXPECT_FALSE(NomeModeloEtiquetaValido(QString::fromLatin1(nome))) << nome;
    EXPECT_TRUE(NomeModeloEtiquetaValido(QStringLiteral("etiqueta-produto.txt")));
}

// The kitchen routed to a label printer whose port is the kitchen's folder: each copy a file.
class EtiquetaDepto : public LojaProducaoTeste
{
protected:
    void SetUp() override
    {
        // The base class comes first, since db, md and the shop's data used below are set up by
        // it.
        LojaProducaoTeste::SetUp();
        // The closing slash matters, because the paths below are formed by plain concatenation.
        programa = db.dir() + QStringLiteral("/programa/");
        // QFile does not create folders, so without this the open below would fail.
        QDir().mkpath(programa + QStringLiteral("Etiqueta"));
        QFile f(programa + QStringLiteral("Etiqueta/cozinha.txt"));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its template.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kModeloEtiqueta);
        f.close();
        // Templates are looked up in the Etiqueta folder under this path, so it must point to the
        // test's own folder before anything is printed.
        MDIdentity(md->core()).sPathExecApli = programa;
        // Only this printer is switched to labels, which leaves the bar on ordinary tickets.
        db.executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_ETIQUETA = 'S', IMP_ETIARQMODELO = 'cozinha.txt' WHERE IMP_CODIGO = 11"));
    }
    QString programa;
};

TEST_F(EtiquetaDepto, CadaUnidadeSaiNumaEtiquetaUmaVez)
{
    gravarVenda(db, 21, {{1, Hamburguer, Cozinha, Currency(2), QStringLiteral("sem cebola")}, {2, Refrigerante, Bar}, {3, Batata, Cozinha}});
    // The coded observation is tied to item 3, the fries, and must come out under that item alone.
    db.executar(QStringLiteral("INSERT INTO VENDAITEMOBS (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, OBS_CODIGO, VIT_NUMLANCTO, OBS_DESCRICAO) "
                               "VALUES (1, :D, 21, 1, 3, 'SEM SAL')"),
                {{"D", Dia}});
    const ResultadoProducao r = ImprimirDeptoVenda(*md, Dia, 21);
    ASSERT_TRUE(r) << r.erro.toStdString();

    const QStringList etiquetas = tickets(pasta, Cozinha);
    ASSERT_EQ(etiquetas.size(), 3);
    // The burger's label is not the last of the run, so its counter has a plain line end; the
    // fries' 3/3 below carries the extra "\n\r".
    EXPECT_EQ(etiquetas[0], QStringLiteral("^XA\r\nBALCAO: 4721\r\nX-BÚRGUER\r\n*sem cebola\r\n\r\n\r\n1/3\r\n^XZ\r\n"));
    EXPECT_TRUE(etiquetas[1].contains(QStringLiteral("\r\n2/3\r\n")));
    EXPECT_EQ(etiquetas[2], QStringLiteral("^XA\r\nBALCAO: 4721\r\nBATATA FRITA\r\n*SEM SAL\r\n\r\n\r\n3/3\n\r\r\n^XZ\r\n"));
    ASSERT_EQ(tickets(pasta, Bar).size(), 1);
    EXPECT_TRUE(tickets(pasta, Bar)[0].contains(QStringLiteral("REFRIGERANTE"))) << "the bar keeps its ticket";
    // Each copy has its own row: three labels and the bar's ticket make four, all marked as sent.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TICKETDEPTO WHERE TKD_SITUACAO = 'E'")).asInteger(), 4);

    // The closing called again sends nothing twice.
    ASSERT_TRUE(ImprimirDeptoVenda(*md, Dia, 21));
    // Files stay in the folder between calls, so a second sending would raise this count above
    // three.
    EXPECT_EQ(tickets(pasta, Cozinha).size(), 3);
}

TEST_F(EtiquetaDepto, ModeloAusenteOuForaDaPastaNaoImprimeEAvisa)
{
    // The second name leads back to the template that does exist, so it is refused for its form
    // and not for a missing file. Both give the same message.
    for (const char *modelo : {"nao-existe.txt", "../Etiqueta/cozinha.txt"}) {
        db.executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_ETIARQMODELO = :M WHERE IMP_CODIGO = 11"), {{"M", QString::fromLatin1(modelo)}});
        // Each template gets a fresh sale, since one already processed might print nothing for
        // that reason alone.
        const int ven = modelo[0] == 'n' ? 22 : 23;
        gravarVenda(db, ven, {{1, Hamburguer, Cozinha}});
        // The message has to be announced before the call that raises it.
        prompter.esperarMensagem(QStringLiteral("Arquivo modelo de etiqueta (") + QString::fromLatin1(modelo) + QStringLiteral(") não encontrado."));
        // A template that cannot be used is a warning to the operator; the call still succeeds,
        // and no plain ticket is printed in its place.
        ASSERT_TRUE(ImprimirDeptoVenda(*md, Dia, ven)) << modelo;
        EXPECT_TRUE(tickets(pasta, Cozinha).isEmpty()) << modelo;
    }
}

TEST_F(EtiquetaDepto, ImpressoraQueNaoRespondeAvisaEGuardaAsCopias)
{
    // The port names a file in a folder that does not exist yet, so writing to it fails like a
    // printer that is off.
    db.executar(QStringLiteral("UPDATE RELIMPRPDV SET IMP_PORTA = :P WHERE IMP_CODIGO = 11"),
                {{"P", QStringLiteral("file:") + pasta + QStringLiteral("/ausente/etiquetas.txt")}});
    gravarVenda(db, 24, {{1, Hamburguer, Cozinha, Currency(2)}});
    prompter.esperarMensagemContendo(QStringLiteral("Erro ao imprimir etiquetas. Verifique a impressora."));
    EXPECT_FALSE(ImprimirDeptoVenda(*md, Dia, 24));
    // The failed copies are kept as pending, one row for each of the two units.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TICKETDEPTO WHERE TKD_SITUACAO = 'P'")).asInteger(), 2);

    // Creating the folder brings the printer back; the pending copies are then sent without the
    // sale being closed again.
    ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("/ausente")));
    const ResultadoProducao r = EnviarPendentes(*md);
    ASSERT_TRUE(r) << r.erro.toStdString();
    QFile rolo(pasta + QStringLiteral("/ausente/etiquetas.txt"));
    ASSERT_TRUE(rolo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(rolo.readAll());
    // This port is a single file and not a folder, so both copies must be found in it, one after
    // the other.
    EXPECT_EQ(texto.count(QStringLiteral("^XA")), 2);
    // One label of two copies, the run's last: both counters end its run.
    EXPECT_TRUE(texto.contains(QStringLiteral("1/2\n\r\r\n")) && texto.contains(QStringLiteral("2/2\n\r\r\n"))) << texto.toStdString();
}

// A pre-sale's label department prints the plain ticket instead of labels: its items under their
// own names, its coded observations, its number heading it; cancelled items are left off.
TEST_F(EtiquetaDepto, PreVendaSaiNoTicketComSeuNumeroEObservacoes)
{
    gravarPreVenda(db, 31,
                   {{1, Hamburguer, Cozinha, Currency(2), QStringLiteral("sem cebola")},
                    {2, Batata, Cozinha, Currency(1), {}, {}, QStringLiteral("S")},
                    {3, Refrigerante, Bar}});
    // This observation belongs to item 1, which also has a free one, so the order of the two can
    // be checked.
    db.executar(QStringLiteral("INSERT INTO PREVENDAITEMOBS (LOJ_CODIGO, PRV_CONTROLE, PVI_NUMLANCTO, OBS_CODIGO, OBS_DESCRICAO) "
                               "VALUES (1, 31, 1, 1, 'BEM PASSADO')"));
    const ResultadoProducao r = ImprimirDeptoPreVenda(*md, 31);
    ASSERT_TRUE(r) << r.erro.toStdString();

    const QStringList cozinha = tickets(pasta, Cozinha);
    // The quantity of 2 does not multiply the paper here: it is printed before the name on the one
    // ticket.
    ASSERT_EQ(cozinha.size(), 1) << "one ticket, no labels";
    EXPECT_FALSE(cozinha[0].contains(QStringLiteral("^XA"))) << cozinha[0].toStdString();
    EXPECT_TRUE(cozinha[0].contains(QStringLiteral("PRE-VENDA: 3131"))) << cozinha[0].toStdString();
    // The free observation comes first and the coded one after it, each on its own indented line.
    EXPECT_TRUE(cozinha[0].contains(QStringLiteral("2   X-BURGUER\n    * sem cebola\n    * BEM PASSADO\n"))) << cozinha[0].toStdString();
    EXPECT_FALSE(cozinha[0].contains(QStringLiteral("BATATA"))) << "the cancelled item is left off";
    ASSERT_EQ(tickets(pasta, Bar).size(), 1);
    // One row for the kitchen and one for the bar, both marked as belonging to a pre-sale.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TICKETDEPTO WHERE TKD_PREVENDA = 'S' AND TKD_SITUACAO = 'E'")).asInteger(), 2);
}
