/*
 * Fills a test database with a small shop, its orders and its routes, and ties a TMD module to it,
 * so that production printing can run without a real printer. The printers' ports are folders
 * under the test's data folder, and tickets reads back the text files found there.
 * LojaProducaoTeste stores the shop first and then builds the module, whose preparation connects
 * to that database and loads the settings. Orders refer to the products and departments of
 * prepararLoja, and rotear changes items that gravarVenda has already stored.
 */
#include "ProducaoFixture.h"

#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>

namespace ProducaoTeste {

QString pastaDepto(const QString &pasta, int dpi)
{
    // A code other than Cozinha or Bar falls to the "expedicao" folder, so a wrong code gives no
    // error here.
    return QDir(pasta).filePath(dpi == Cozinha ? QStringLiteral("cozinha") : dpi == Bar ? QStringLiteral("bar") : QStringLiteral("expedicao"));
}

QStringList tickets(const QString &pasta, int dpi)
{
    QStringList textos;
    const QDir d(pastaDepto(pasta, dpi));
    // Sorted by name, so the texts come in a repeatable order; a folder that does not exist simply
    // gives an empty list.
    for (const QString &nome : d.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(nome));
        // A file that cannot be opened still takes its place in the list, so the number of tickets
        // stays right and the marker shows up in the comparison.
        textos << (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<ilegível>"));
    }
    return textos;
}

void prepararLoja(TestDatabase &db, const QString &pasta)
{
    // The casts turn the enumerators into plain int, so that all the pairs share the type deduced
    // from the first one and the code can be bound as a number.
    for (const auto &[dpi, nome] : {std::pair{int(Cozinha), "COZINHA"}, {int(Bar), "BAR"}, {int(Expedicao), "EXPEDIÇÃO"}})
        db.executar(QStringLiteral("INSERT INTO CADDEPTOIMPRESSAO (LOJ_CODIGO, DPI_CODIGO, DPI_DESCRICAO, DPI_QTDEBEEP, DPI_IMPPRODINDIVIDUAL) "
                                   "VALUES (1, :D, :N, 1, 'N')"),
                    {{"D", dpi}, {"N", QString::fromUtf8(nome)}});
    // Printer codes are 10 plus the department's code, which keeps the two apart while letting
    // each be worked out from the other; the links below repeat the same sum.
    for (int dpi : {int(Cozinha), int(Bar), int(Expedicao)}) {
        // "27,33,32" double width on, "27,33,0" off, "7" the beep, "29,86,1" the cutter.
        db.executar(QStringLiteral("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TERMICA, IMP_TIPOCOLUNA, "
                                   "IMP_AEXPANDIDO, IMP_DEXPANDIDO, IMP_AJUSTBOB, IMP_BEEP, IMP_CMDGUILHOTINA) "
                                   "VALUES (1, :I, 'TERMICA PRODUCAO', 'S', 1, '27,33,32', '27,33,0', 2, '7', '29,86,1')"),
                    {{"I", 10 + dpi}});
        // The port is the department's folder with a trailing slash, taken from the same
        // pastaDepto that tickets uses, so writer and reader cannot drift apart.
        db.executar(QStringLiteral("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 1, :I, :P)"),
                    {{"I", 10 + dpi}, {"P", pastaDepto(pasta, dpi) + QLatin1Char('/')}});
    }
    // Expedicao is left out on purpose of this list's shape: it has a department and a printer,
    // but no row joining the two for terminal 1.
    for (int dpi : {int(Cozinha), int(Bar)})
        db.executar(QStringLiteral("INSERT INTO RELIMPRDEPTO (LOJ_CODIGO, PDV_CODIGO, DPI_CODIGO, IMP_CODIGO) VALUES (1, 1, :D, :I)"),
                    {{"D", dpi}, {"I", 10 + dpi}});
    for (const auto &[pro, nome] : {std::pair{int(Hamburguer), "X-BÚRGUER"}, {int(Batata), "BATATA FRITA"},
                                    {int(Refrigerante), "REFRIGERANTE LATA"}, {int(Sobremesa), "PUDIM"}})
        db.executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO) VALUES (1, :P, :N)"),
                    {{"P", pro}, {"N", QString::fromUtf8(nome)}});
}

// Stores a finished counter sale: the header, its counter data and then the items, which share
// store, day and VEN_CONTROLE as their key. The items start with VIT_IMPR at 'N'.
void gravarVenda(TestDatabase &db, int VEN_CONTROLE, const QList<ItemVenda> &itens, int senha)
{
    db.executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_TIPOVENDA, VEN_SITUACAO) "
                               "VALUES (1, :D, :V, 1, 1, 'F')"),
                {{"D", Dia}, {"V", VEN_CONTROLE}});
    // The senha goes into OIM_CONTROLE, while VBA_CTRLALEAT is derived from the sale: sale 12 gets
    // 4712, so a test can predict it and tell sales apart.
    db.executar(QStringLiteral("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, OIM_CONTROLE, VBA_CTRLALEAT) "
                               "VALUES (1, :D, :V, :S, :C)"),
                {{"D", Dia}, {"V", VEN_CONTROLE}, {"S", senha}, {"C", 4700 + VEN_CONTROLE}});
    // Empty observacao and espera are stored as NULL, not as an empty string, so code that tests
    // for NULL meets the same case as with a field left blank.
    for (const ItemVenda &i : itens)
        db.executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, DPI_CODIGO, "
                                   "VIT_QTDE, VIT_OBSERVACAO, VIT_ESPERAPROD, VIT_CANCELADO, VIT_IMPR, VIT_HORA) "
                                   "VALUES (1, :D, :V, :N, :P, :DPI, :Q, :O, :E, :C, 'N', '10:15:00')"),
                    {{"D", Dia}, {"V", VEN_CONTROLE}, {"N", i.numLancto}, {"P", i.produto}, {"DPI", i.dpi}, {"Q", i.qtde},
                     {"O", i.observacao.isEmpty() ? SqlValue() : SqlValue(i.observacao)},
                     {"E", i.espera.isEmpty() ? SqlValue() : SqlValue(i.espera)}, {"C", i.cancelado}});
}

// The counterpart of gravarVenda for an order still open. Its control number is 3100 plus
// PRV_CONTROLE, so order 12 gets 3112, distinct from the 4712 of sale 12. The item's espera is not
// stored here.
void gravarPreVenda(TestDatabase &db, int PRV_CONTROLE, const QList<ItemVenda> &itens, int senha)
{
    db.executar(QStringLiteral("INSERT INTO PREVENDA (LOJ_CODIGO, PRV_CONTROLE, CAI_DATA, PRV_HORA, PRV_SITUACAO, PRV_TERMINAL, "
                               "OIM_CONTROLE, PRV_CTRLALEAT) VALUES (1, :P, :D, '10:15:00', 'A', 1, :S, :A)"),
                {{"P", PRV_CONTROLE}, {"D", Dia}, {"S", senha}, {"A", 3100 + PRV_CONTROLE}});
    for (const ItemVenda &i : itens)
        db.executar(QStringLiteral("INSERT INTO PREVENDAITEM (LOJ_CODIGO, PRV_CONTROLE, PVI_NUMLANCTO, PRO_CODIGO, DPI_CODIGO, PVI_QTDE, "
                                   "PVI_OBSERVACAO, PVI_CANCELADO, PVI_IMPR) VALUES (1, :P, :N, :PRO, :DPI, :Q, :O, :C, 'N')"),
                    {{"P", PRV_CONTROLE}, {"N", i.numLancto}, {"PRO", i.produto}, {"DPI", i.dpi}, {"Q", i.qtde},
                     {"O", i.observacao.isEmpty() ? SqlValue() : SqlValue(i.observacao)}, {"C", i.cancelado}});
}

void prepararTRP(TestDatabase &db)
{
    for (const auto &[trp, nome] : {std::pair{int(TrpCozinha), "COZINHA"}, {int(TrpExpedicao), "EXPEDIÇÃO"}, {int(TrpReserva), "RESERVA"}})
        db.executar(QStringLiteral("INSERT INTO CADTRP (LOJ_CODIGO, TRP_CODIGO, TRP_DESCRICAO) VALUES (1, :T, :N)"),
                    {{"T", trp}, {"N", QString::fromUtf8(nome)}});
    // Updates the row with the same key or inserts it if there is none, so this works whether or
    // not terminal 1 is already registered; a plain INSERT could break on a duplicate key.
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ENVIARTRP) "
                               "VALUES (1, 1, 'CAIXA 1', 'S') MATCHING (LOJ_CODIGO, PDV_CODIGO)"));
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S') "
                               "MATCHING (LOJ_CODIGO, CAI_DATA)"),
                {{"D", Dia}});
}

// Each pair holds an item's VIT_NUMLANCTO and the TRP it goes to. The sale has to be stored first:
// an UPDATE that matches no row changes nothing and raises no SQL error.
void rotear(TestDatabase &db, int VEN_CONTROLE, const QList<std::pair<int, int>> &lanctoTrp)
{
    for (const auto &[n, trp] : lanctoTrp)
        db.executar(QStringLiteral("UPDATE VENDAITEM SET VIT_TRP = :T WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                                   "AND VIT_NUMLANCTO = :N"),
                    {{"T", trp}, {"D", Dia}, {"V", VEN_CONTROLE}, {"N", n}});
}

// The order matters: the connection is opened and the store and terminal are set before the
// general settings are loaded, and the module becomes the current one last, when it is complete.
void prepararModulo(TMD &md, const QString &banco, const QString &pasta)
{
    FbConnectionParams p;
    p.database = banco;
    md.abrirConexao(p);
    md.iLOJ_CODIGO = 1;
    md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.dCAI_DATA = Dia;
    md.sFUN_NOME = QStringLiteral("MARIA OPERADORA");
    md.sPathDados = pasta;
    // This path ends in a slash, unlike sPathDados above.
    md.sPathLogPDV = pasta + QLatin1Char('/');
    md.CarregarConfigGeral();
    TMDCore::makeCurrent(&md);
}

// Owns the TMD and lets the given function prepare it, so different tests can set up different
// terminals through the same class.
Modulo::Modulo(const std::function<void(TMD &)> &preparar) : m_md(std::make_unique<TMD>())
{
    preparar(*m_md);
}

Modulo::~Modulo()
{
    // The destructor's body runs before the members are destroyed, so the module is forgotten
    // while the pointer is still valid and does not remain registered after its end.
    TMDCore::forget(m_md.get());
}

TMDCore &Modulo::core() const
{
    // The reference is good for as long as this Modulo lives.
    return *m_md;
}

void LojaProducaoTeste::SetUp()
{
    // The folder and the shop's rows must exist before the module is built, because building it
    // already connects and loads the settings.
    pasta = db.dir() + QStringLiteral("/dados");
    QDir().mkpath(pasta);
    prepararLoja(db, pasta);
    md = std::make_unique<Modulo>(terminal1(db.lojaPath(), pasta));
}

void LojaProducaoTeste::TearDown()
{
    // Ends the module here, ahead of the fixture's own destruction, so that it does not outlive
    // the database it is connected to.
    md.reset();
}

std::function<void(TMD &)> terminal1(const QString &banco, const QString &pasta)
{
    // Captures both strings by value, because the function is called after terminal1 has returned,
    // when references to its parameters could dangle.
    return [banco, pasta](TMD &md) { prepararModulo(md, banco, pasta); };
}

} // namespace ProducaoTeste
