#pragma once
// The raw baseline: the rows an operation reads and writes, with statements prepared once on an
// attachment of its own through the database client's interface, each operation in one short
// transaction of its own as the program's is (started, used, committed), and nothing else. What
// the program does beyond this is its own cost.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Firebird { class ITransaction; }
class QImage;

class Bruto
{
public:
    explicit Bruto(const QString &arquivo);
    // A start's reads, raw: the schema's version rows and the store's settings. The rows read.
    static int partida(const QString &arquivo);
    ~Bruto();
    Bruto(const Bruto &) = delete;
    Bruto &operator=(const Bruto &) = delete;

    // A file another program reads, written as a careful hand writes it: a new temporary file,
    // the bytes, flushed to the disk, renamed into place, the folder flushed. Throws on failure.
    static void gravarArquivo(const QString &arquivo, const QByteArray &bytes);

    // An item by product code into an open sale: the product and its levels read, then
    // `antesDeGravar` (the journal and the printer, when the sale is fiscal), the item row,
    // committed.
    void lancarItem(int venda, int item, int produto, const std::function<void()> &antesDeGravar = {});
    // The same, the product found by its bar code first.
    void lancarItemBarras(int venda, int item, const QString &barras, const std::function<void()> &antesDeGravar = {});
    // A new sale: its number from the day's counter (committed on its own), then its row, its
    // counter-sale row and the first item, committed. The sale's number.
    int abrirVenda(int produto);
    // The rows the program stored for its sale `venda` of `dia` read once, in every table of the
    // store keyed by the sale (the sale, its items, its counter-sale row...), with every column the
    // program wrote; gravarVenda5 then writes the same rows with the same values. The tables and
    // their rows ("VENDA 1, VENDAITEM 5"); throws when the sale has no rows.
    QString copiarVendaDoPrograma(const QDate &dia, int venda);
    // A sale of five items: its number, then in one transaction the rows of the program's sale read
    // by copiarVendaDoPrograma, each with the raw day, the raw number and an item's product of its
    // own (products from `produtoBase` + 1), committed.
    void gravarVenda5(int produtoBase);
    // The same with `itens` items. The sale's number.
    int gravarVenda(int produtoBase, int itens);
    // The closing of an open sale: its totals and situation, two payment rows, committed.
    void fecharVenda2Pagamentos(int venda);
    // The closing of a fiscal sale as the program's fiscal path does it: what the closing reads
    // (the sale's header and its coupon's registry rows), `cupom` (the journal written and the
    // coupon closed on the printer), the coupon's two payment records in a commit of their own,
    // then the sale's totals and its two payment rows, committed.
    void fecharVendaFiscal(int venda, const std::function<void()> &cupom);

    // Every product's code and description, as the search over the products reads them; with
    // `niveis`, every active price level of the active products with the product's description and
    // bar code, as the counter's search reads them; both in the order the search opens in. With
    // `primeiras`, only that many of the first rows. The rows read.
    int abrirPesquisa(bool niveis = false, int primeiras = -1);

    // A search list kept in memory the plain way: the rows read from the same ordered query into
    // arrays, a sorted array of their descriptions in capitals beside them, and a keystroke a
    // binary search of it. While rows are still to come, a keystroke whose rows in memory fill no
    // screen asks the engine, through the store's own index of the descriptions, for the rows
    // beginning with the text, as the program's search does.
    class Lista
    {
    public:
        ~Lista();
        Lista(const Lista &) = delete;
        Lista &operator=(const Lista &) = delete;
        // Reads up to `linhas` more rows; false once every row is in.
        bool ler(int linhas);
        bool lendo() const;
        // The rows the text begins (in any case), in the list's order: how many.
        int filtrar(const QString &texto);
        int registros() const;

    private:
        friend class Bruto;
        struct Impl;
        explicit Lista(std::unique_ptr<Impl> d);
        std::unique_ptr<Impl> d;
    };
    // The list of abrirPesquisa(niveis) opened on a read-only transaction of its own, nothing read.
    std::unique_ptr<Lista> abrirLista(bool niveis);

    // The head office's product file applied raw: each group, product, its store row and its two
    // price levels written with UPDATE OR INSERT, prepared once, all in one transaction. The
    // products written.
    int atualizarProdutos(const QStringList &linhas);
    // The figures of the cash reports of one opening, each aggregated in the database: the opening
    // row with its gross sales, the sale, account-payment and mode totals, the payment methods, the
    // product movement, the sale-type summary, the billing by hour and the cash count; a line laid
    // out of each row read, written to `arquivo`. Each report has statements of its own, prepared
    // in its first run (as the program's first run of a report prepares its reads). The rows read.
    enum class Relatorio { Reducao, Fechamento, Diario };
    int relatorioCaixa(Relatorio qual, const QDate &dia, int pdv, int abertura, const QString &arquivo);
    // The table map's statement (its named parameters :LOJ, :DATA1, :DATA2 and :TEMPO), prepared on
    // its first call and run in a short transaction of its own, every row fetched. The rows read.
    int mapaMesas(const QString &sql, const QDate &inicio, const QDate &fim, int tempo);
    // The same, and each table's panel drawn the plain way into `tela` (the size of the map's
    // list): cells of `celula` pixels, row after row, those that fall on it drawn with their
    // frame, a square in the colour of the table's state, its number and, with `area`, its area.
    int mapaMesasDesenhado(const QString &sql, const QDate &inicio, const QDate &fim, int tempo, QImage &tela, int celula, bool area);
    // Any read-only statement with named parameters (integers, dates or texts), each text prepared
    // on its first call and kept; run in a short transaction of its own, every row fetched. The
    // rows read. With `linhas`, a line laid out of each row is added to it.
    int consulta(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros, QByteArray *linhas = nullptr);
    // The same, each row's message kept and the rows then put in the order of the result columns
    // `ordem` (nulls first, numbers and dates by value, texts by their bytes without trailing
    // blanks; rows alike kept as they came), as a listing sorted by the program. The rows read.
    int consultaOrdenada(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros, const QStringList &ordem);
    // The audit database the bulk changes write to.
    void abrirLog(const QString &arquivo);
    // A bulk change as a skilled hand writes it: the rows to change read (`linhas`: the product's
    // code and its old value), the one UPDATE `alteracao`, and an audit row a product in the audit
    // database (`auditoria` with %1 the code, %2 the old value), both committed. The rows audited.
    int alterarComAuditoria(const char *alteracao, const char *linhas, const QString &auditoria);

    // A product's sale settings as the bulk screen saves them (texts; an empty one is stored as
    // null): its store row, and on a first save its product row and its main display row.
    struct ConfigVenda
    {
        int produto = 0;
        QString dpi, trp, combinacao, cgp, cst, cfop, prioridade, ncm, descResumida, registrar;
    };
    // Every product's settings in one transaction, each UPDATE prepared once. The rows written.
    int configurarVenda(const std::vector<ConfigVenda> &linhas, bool primeira);

    // The delivery terminal's look-up of a customer by phone: the exact phone first, then the
    // customers of that phone, on a read transaction kept open between look-ups as the program's
    // auxiliary one is. The customer's code (0 when not found).
    int clientePorFone(const QString &fone);
    // Ends the read transaction kept open between operations (when a part is done with it, so
    // that it holds back no cleanup of old row versions).
    void encerrarLeitura();

    // The kitchen and bar tickets of a stored sale, as the production writes them: the sale's
    // items with their products and departments and its header read, the terminal's printers of
    // the departments, a ticket text laid out per department, each ticket stored and the items
    // marked sent in one transaction; then each ticket written to its printer's folder and marked
    // printed. The tickets printed.
    int ticketsProducao(int venda, int pdv);

    // The legal files' reads of the period, each of the program's statements prepared once, every
    // row fetched and a line laid out of its values (fields between bars for the SPED and the
    // fiscal book, fixed widths for the others), written to the file in ISO-8859-1. The rows read.
    enum class Arquivo { Sintegra, Sped, LivroFiscal, LivroTexto, Movimento, Exportacao, Finalizadores };
    int arquivoLegal(Arquivo tipo, const QDate &inicio, const QDate &fim, const QString &arquivo);
    // Prepares the file's statements for the period now, so that its timed runs find them ready.
    void prepararArquivo(Arquivo tipo, const QDate &inicio, const QDate &fim);
    // The daily files of the period, a file a day in `pasta`, as the program writes them: the
    // program's reads of each (the period's, then each day's and each opening's, in its order and
    // with its parameters, each statement prepared once), a line laid out of every row read; all
    // in one transaction. The rows read.
    enum class ArquivoDiario { Tabrano, Pelmont };
    int arquivosDiarios(ArquivoDiario tipo, const QDate &inicio, const QDate &fim, const QString &pasta);

private:
    std::vector<std::pair<QString, std::vector<std::pair<QString, QVariant>>>>
    leiturasDoArquivo(Arquivo tipo, const QDate &inicio, const QDate &fim, Firebird::ITransaction *t, QByteArray *texto, int &linhas);
    int numerar();
    void lerProduto(Firebird::ITransaction *t, int produto);
    void gravarItem(Firebird::ITransaction *t, int venda, int item, int produto);
    struct Impl;
    std::unique_ptr<Impl> d;
};
