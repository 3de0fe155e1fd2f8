#pragma once
// The frame every cash report writes through: the opening it covers, the widths, where its lines
// go (a text print job or the line list of a management report on the fiscal printer), the line
// shapes (rules, centred titles, value lines, the zero rule) and the list of sections a report
// runs in order. Each section is a unit of its own: it gathers its figures with its own query
// before anything is written, then writes its lines.
#include "core/Currency.h"
#include "core/Gancho.h"
#include "core/db/SqlValue.h"
#include "printing/tImpressora.h"

#include <QDate>
#include <QStringList>
#include <memory>
#include <vector>

class ArquivoImpressao;

namespace RelatorioCaixa {

// The day reports cover every closed opening of a cash day (of one terminal or all).
// The closing report on the fiscal printer covers one opening, as the closing report does.
enum class Tipo { Reducao, Fechamento, ReducaoFiscal, Diario, DiarioFiscal, FechamentoFiscal };

// Report codes of the printer profiles of the cash reports.
enum : int { PerfilReducao = 20, PerfilFechamento = 21, PerfilCaixaDiario = 23 };

// The wait of a text report for its printer, after a block it flushed. Born with the real wait;
// a test fills it with a recorder so that nothing waits.
struct EsperaRelatorio
{
    static constexpr const char *Registro = "EsperaRelatorio";
    Gancho<void(int Milissegundos)> esperar;
    EsperaRelatorio();
    static EsperaRelatorio &instancia();
};

// Where the lines of a report go.
class Destino
{
public:
    virtual ~Destino();
    // Writes the text Salto lines below the current one; the lines skipped stay empty.
    virtual void linha(const QString &Texto, int Salto) = 0;
    // Lets the device take what it was sent before the report goes on; a list has nothing to wait for.
    virtual void pausar(int Milissegundos) { (void)Milissegundos; }
};

// A text print job (printer port, print-manager job or file), written with Untfuncoes::Say: the
// current line is ended before the next one, so the job starts with an empty line and its last
// line has no line end.
class DestinoTexto : public Destino
{
public:
    explicit DestinoTexto(ArquivoImpressao &F) : m_arquivo(F) {}
    void linha(const QString &Texto, int Salto) override;
    // Every line is already handed to the job as it is written; this only waits.
    void pausar(int Milissegundos) override;
    // The line counter, for writers that take it themselves (the receipt header).
    int &contador() { return m_linha; }

private:
    ArquivoImpressao &m_arquivo;
    int m_linha = 0;
};

// The line list of a management report; a skipped line holds the blank line of the printer.
class DestinoLista : public Destino
{
public:
    explicit DestinoLista(QString LinhaEmBranco = QStringLiteral(" ")) : m_branco(std::move(LinhaEmBranco)) {}
    void linha(const QString &Texto, int Salto) override;
    const QStringList &linhas() const { return m_linhas; }
    const QString &linhaEmBranco() const { return m_branco; }

private:
    QStringList m_linhas;
    QString m_branco;
};

// The opening row: header columns and the gross sales by sale type with the opening's cash
// movements, summed in one query.
struct DadosAbertura
{
    bool encontrada = false;
    QString PDV_DESCRICAO;
    QString CAI_HRABERTURA; // "hh:mm:ss", empty when not set
    QString CAI_HRREDUCAO;
    QDate CAI_DTREDUCAO;
    Currency CAI_VLRINICIAL;
    QString CAI_EXPLICACAO;
    QString OPERADOR;
    int OPE_CODIGO = 0;
    QString GERENTE;
    int GER_CODIGO = 0;
    Currency FB_BALCAO, FB_DELIVERY, FB_MESA, FB_CARTAO, FB_CLIENTE, FB_MANUAL, FB_NFE;
    Currency TOTSANGRIA, TOTSUPRIMENTO, TOTDOACAO;

    Currency faturamentoBruto() const
    {
        return FB_BALCAO + FB_DELIVERY + FB_MESA + FB_CARTAO + FB_CLIENTE + FB_MANUAL + FB_NFE;
    }
};

// The money of the opening beside the gross sales, each figure summed in the database.
struct MovimentoAbertura
{
    qint64 TC = 0;               // receipts, account sales included
    qint64 TCSemMesa = 0;        // receipts other than table sales
    Currency DESCONTO, TROCOVENDA, GORJETA, DIFERENCA, CVALEVENDA;
    Currency PAGTOCLIENTE, TROCOPAGTO, CVALEPAGTO;
    Currency TROCOCREDITO;
    Currency TXSERVICO, COUVERT, ESTACIONAMENTO;
    qint64 QTDECLIENTE = 0;
    qint64 QTDENTREGA = 0;
    Currency TXENTREGA;
    Currency PORTARIA, TOTMESA, CONSUMACAO, CONSUMACAOREAL, VLRTXSERV, TOTCOUVERT, TOTESTACIONA;
    qint64 QTDECLICARTAO = 0;

    Currency troco() const { return TROCOVENDA + TROCOPAGTO + TROCOCREDITO; }
    Currency cvaleEmitido() const { return CVALEVENDA + CVALEPAGTO; }
};

// One payment method with its amount in the opening.
struct TotalFinalizador
{
    int FIN_CODIGO = 0;
    QString FIN_NOME;
    Currency TOTAL;
};

struct Contexto
{
    Tipo tipo = Tipo::Reducao;
    int LOJ_CODIGO = 0;
    int PDV_CODIGO = 0;
    QDate CAI_DATA;
    int CAI_ABERTURA = 0;
    bool ExibirValores = true;
    bool ExibirValoresZerados = false;
    bool ImprimirMovProduto = false;
    bool ImprimirFlashEstoque = false; // the stock flash may be computed (it still needs its setting)
    bool Parcial = false;
    QString TipoSaida = QStringLiteral("V");
    int LarguraRelatorio = 54;
    int LarguraComprimida = 54;
    tImpressora Impressora;
    Destino *saida = nullptr;

    DadosAbertura abertura;
    MovimentoAbertura movimento;
    std::vector<TotalFinalizador> debitos; // debit payment methods of the opening

    bool fiscal() const { return tipo == Tipo::ReducaoFiscal || tipo == Tipo::DiarioFiscal || tipo == Tipo::FechamentoFiscal; }
    bool fechamentoFiscal() const { return tipo == Tipo::FechamentoFiscal; }
    bool fechamento() const { return tipo == Tipo::Fechamento; }
    bool diario() const { return tipo == Tipo::Diario || tipo == Tipo::DiarioFiscal; }
    bool modoImpressora() const { return TipoSaida == QLatin1String("I"); }

    // The report's filter as bound values: LOJ, PDV, DATA, ABE for an opening; LOJ, DATA and,
    // when one terminal is asked, PDV for a day.
    SqlParams filtro() const;
    // The condition on the rows under Alias that belong to the report: the opening's, or the
    // day's (of the terminal asked, or all), and then only of closed openings unless Fechadas
    // is false. Takes the values of filtro().
    QString escopo(const QString &Alias, bool Fechadas = true) const;
    // A setting compared upper-cased with "S".
    bool ativo(const QString &chave) const;
    // The same, the key being the closing report's, the reductions' or the daily report's one.
    bool ativo(const char *chaveFechamento, const char *chaveReducao, const char *chaveDiario = nullptr) const;

    // The text at the next line (Salto lines below the current one).
    void linha(const QString &Texto, int Salto = 1);
    // The spacing line between blocks: empty in a text job, the printer's blank on the fiscal list.
    void linhaEmBranco();
    // The output is flushed and the report waits that long for the printer (on paper only: a
    // report written as a file waits for nothing).
    void pausar(int Milissegundos);
    // The same on the reduction on paper only: the other reports write on without waiting.
    void pausarReducao(int Milissegundos);
    void regra(QChar c = QLatin1Char('-'));
    void regra(int largura);
    // Centred in the line width, blanks on the left only (a longer title is cut).
    void titulo(const QString &Texto);
    // Centred with blanks on both sides to the full width.
    void tituloCheio(const QString &Texto);
    // A label followed by the amount "###,##0.00" right-aligned in 10 (cut to 10 when longer).
    void valor(const QString &Rotulo, Currency Valor);
    // The same under the zero rule.
    void valorZero(const QString &Rotulo, Currency Valor);
    // A label followed by a count right-aligned in Largura.
    void contagem(const QString &Rotulo, qint64 Valor, int Largura = 10);
    // 19 blanks and 10 "-", above a total of value lines.
    void sublinhado();
    bool mostrar(Currency Valor) const { return ExibirValoresZerados || !Valor.isZero(); }
};

// "###,##0.00" right-aligned in Largura (cut to Largura).
QString Valor(Currency v, int Largura = 10, const QString &Mascara = QStringLiteral("###,##0.00"));
// A count "#########0" right-aligned.
QString Numero(qint64 n, int Largura = 10);
// The first five characters of a time text (hh:mm).
QString HoraCurta(const QString &Hora);
// The text left-aligned (esquerda) or right-aligned (direita) in n columns, cut to n.
QString esquerda(const QString &t, int n);
QString direita(const QString &t, int n);
// The blank that pads the report's lines.
inline const QChar sp{QLatin1Char(' ')};
// The product's description as the cash reports show it: the level after "/" when it has one.
QString DescricaoProduto(const QString &PRO_DESCRICAO, const QString &PNI_DESCRICAO, bool AparaNivel = true);

class Secao
{
public:
    virtual ~Secao();
    // Runs the section's queries; called for every section before any line is written.
    virtual void coletar(Contexto &) {}
    virtual void escrever(Contexto &c) = 0;
};
using ListaSecoes = std::vector<std::unique_ptr<Secao>>;

// The opening row and the money figures shared by the sections; run before any section.
void LerAbertura(Contexto &c);
void LerMovimento(Contexto &c);
// Debit payment methods with their totals in the opening (the reports differ in which methods
// they take and in their order).
void LerDebitos(Contexto &c);
// Payment methods of the store under the condition on `F`, each with its amount in the opening:
// its payments in the finished sales without an account, plus its credits (of every sale or of
// those without an account) when asked, less its withdrawal lines, plus its account-payment lines.
std::vector<TotalFinalizador> LerFinalizadores(const Contexto &c, const QString &condicao, bool creditosComConta,
                                               bool comCreditos, const QString &ordem);

// Gathers every section, then writes them in order.
void Executar(Contexto &c, const ListaSecoes &secoes);

} // namespace RelatorioCaixa
