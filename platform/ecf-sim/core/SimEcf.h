// Core of the fiscal printer simulator, shared by every maker's library. Each maker's entry
// points translate their arguments, call one operation here and turn the answer into the maker's
// return codes and status bytes.
//
// The printer's state lives in "<maker>-estado.json" in the simulator folder (environment
// variable MENDRO_ECF_SIM_DIR, else "ecf-sim" in the program's data folder: MENDRO_DADOS, else
// the program's folder) and is read again before every command, so it survives a reload as a
// fiscal memory does; a state file that cannot be read keeps the printer off-line and is never
// written over. What the printer prints is appended to
// "<maker>-bobina.txt" (the paper roll, UTF-8) and kept, document by document, in
// "<maker>-mfd.txt" (the detail memory, ISO-8859-1). The conditions a test switches on (paper
// out, printer off-line, the clock) are kept in "<maker>-controle.ini" and set through
// SimECF_Controle.
#pragma once

#include "SimEstado.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace ecfsim {

enum class Falha {
    Nenhuma = 0,
    Desligada,             // the printer does not answer
    Parametro,             // malformed argument
    SemPapel,              // paper out: nothing was printed
    AliquotaDesconhecida,  // the item's tax rate is not programmed
    NaoExecutado,          // the command does not fit the printer's state
    CancelamentoNegado,    // nothing that may be cancelled
    CapacidadeLotada,      // no free place for one more rate, payment means or name
};

enum class Papel { Normal, Pouco, Fim };

// The widest values of an item sale's fields, in thousandths (quantity, unit price) and cents.
inline constexpr qint64 LimiteQuantidade = 9'999'999;  // 9999,999
inline constexpr qint64 LimitePreco = 999'999'990;     // 999999,99
inline constexpr qint64 LimiteValorItem = 99'999'999;  // 999999,99

struct Controle {
    Papel papel = Papel::Normal;
    bool ligada = true;
    QDateTime relogio;      // the printer's clock set at `relogioEm` (system time); null: system
    QDateTime relogioEm;
    bool relogioParado = false;
    // "leiturax": the program dies right after the X reading of the day opening, before the
    // supply is sent (once; the condition clears itself).
    QString queda;
    // The next status read does not answer, as when the line drops right after a command (once).
    bool estadoMudo = false;
    // The next read of the register of that name fails as a bad parameter would (once): how a
    // test makes one of the maker's reads answer false.
    QString falhaLeitura;
    // The reduction counter the Daruma's own counter register answers (-1: the real one), as
    // when that register and the last reduction's data disagree.
    int crzRegistro = -1;
    // The counter whose reading fails, while set ("gnf"); the other readings still answer.
    QString falha;
};

class Impressora
{
public:
    explicit Impressora(QString fabricante);

    // Runs one command: reads the controls and the state, refuses when the printer is off-line
    // (or out of paper for a command that prints), runs `corpo`, keeps its answer for the status
    // query and saves the state. `corpo` checks everything before changing anything. A status
    // query (Tipo::Status) changes nothing.
    enum class Tipo { Consulta, Impressao, Status };
    Falha executar(Tipo tipo, const std::function<Falha()> &corpo);

    Estado &estado() { return e_; }
    const Controle &controle() const { return c_; }
    Falha ultimaFalha() const { return Falha(e_.statusFalha); }
    bool documentoAberto() const { return e_.aberto != Documento::Nenhum; }

    QString pasta() const;
    QString arquivo(const QString &sufixo) const; // "<maker>-<sufixo>" in the folder
    QDateTime agora() const;
    bool reducaoPendente() const;

    // Controls (SimECF_Controle): answers false for an unknown key or value.
    bool ajustarControle(const QString &chave, const QString &valor);
    // True (and the condition cleared) when this status read is the one that does not answer.
    bool consumirEstadoMudo();
    // Whether the read of register `nome` is the one set to fail; the condition clears itself.
    bool consumirFalhaLeitura(const QString &nome);
    // True while the reading of that counter is set to fail ("gnf").
    bool leituraFalha(const QString &contador);

    // Fiscal coupon.
    Falha abrirCupom(const QString &cpf, const QString &nome, const QString &endereco);
    Falha venderItem(const QString &codigo, const QString &descricao, const QString &aliquota,
                     const QString &preco, const QString &quantidade, const QString &acrescimo,
                     const QString &desconto, const QString &unidade);
    Falha cancelarItem(const QString &numero);
    // A surcharge ("A") or discount ("D") on an item sold without one (`numero`, empty: the last
    // item), as an amount ("$") or a percentage of the item ("%"); a zero value changes nothing.
    Falha ajustarItem(const QString &numero, const QString &acrescimoDesconto, const QString &tipo, const QString &valor);
    Falha totalizar(const QString &acrescimoDesconto, const QString &tipo, const QString &valor);
    Falha pagar(const QString &forma, qint64 valor);
    Falha fecharCupom(const QString &mensagem);
    Falha cancelarCupom();
    // The consumer of the open coupon (or, with `aposFechar`, of the coupon just closed); the
    // document is required.
    Falha identificarConsumidor(const QString &documento, const QString &nome, const QString &endereco, bool aposFechar);

    // The restaurant printer's tables (nothing printed): an item registered on a table's memory,
    // cancelled there (the last one of that code, quantity and unit price), all of a table moved
    // onto another, and a coupon opened with the items of a table, which leave its memory.
    Falha registrarNaMesa(int mesa, const QString &codigo, const QString &descricao, const QString &aliquota,
                          const QString &preco, const QString &quantidade, const QString &acrescimo,
                          const QString &desconto);
    Falha cancelarNaMesa(int mesa, const QString &codigo, const QString &quantidade, const QString &preco);
    Falha transferirMesa(int origem, int destino);
    Falha abrirCupomMesa(int mesa, const QString &cpf);
    QList<Item> itensMesa(int mesa) const { return e_.mesas.value(mesa); }

    // Day and cash.
    Falha aberturaDoDia(const QString &valor, const QString &forma);
    Falha leituraX();
    Falha reducaoZ();
    Falha sangria(const QString &valor);
    Falha suprimento(const QString &valor, const QString &forma);

    // Bound receipts and management reports (which share the line and closing commands).
    Falha abrirVinculado(const QString &forma, const QString &valor, const QString &coo);
    Falha imprimirLinha(const QString &texto);
    Falha fecharVinculadoOuRelatorio();
    Falha estornarVinculado(const QString &cpf, const QString &nome, const QString &endereco);
    Falha relatorioGerencial(const QString &texto);
    Falha abrirRelatorio(int indice);
    Falha fecharRelatorio();

    // Non-fiscal receipts.
    Falha abrirRecebimento(const QString &cpf, const QString &nome, const QString &endereco);
    Falha registrarRecebimento(int totalizador, qint64 valor);
    Falha totalizarRecebimento(const QString &acrescimoDesconto, const QString &tipo,
                               qint64 acrescimo, qint64 desconto);
    Falha pagarRecebimento(const QString &forma, qint64 valor);
    Falha fecharRecebimento(const QString &mensagem);
    Falha cancelarRecebimento();

    // Programming (only while no fiscal day is open, as after a Z reduction).
    Falha programarAliquota(const QString &valor, bool iss);
    Falha programarForma(const QString &nome, bool tef);
    Falha nomearRelatorio(int indice, const QString &nome);
    Falha nomearTotalizador(int indice, const QString &nome);
    Falha alternarHorarioVerao();
    Falha programarArredondamento(bool arredonda);

    // Readings of the fiscal memory: printed, or, with `linhas` given, returned instead.
    Falha leituraMemoriaFiscal(bool porData, const QString &inicio, const QString &fim,
                               bool completa, QStringList *linhas);

    // Helpers shared with the makers' readers.
    const Reducao *ultimaReducao() const;
    bool lerDataFlexivel(const QString &texto, QDate &data) const;

private:
    // A payment of the totalled coupon or receipt `doc`, held in `d`.
    Falha pagarDocumento(Cupom &d, Documento doc, const QString &forma, qint64 valor);
    int formaIndice(const QString &nome) const;
    // The tax group of an item's rate code; refused when the rate is not programmed.
    Falha grupoAliquota(const QString &aliquota, int &grupo) const;
    // An item sale's values read and checked as the command's fields take them (its rate, gross
    // value, surcharge and discount in `i`); nothing is changed.
    Falha lerItem(const QString &descricao, const QString &aliquota, const QString &preco, const QString &quantidade,
                  const QString &acrescimo, const QString &desconto, Item &i) const;
    QStringList relatorioReducao(const Reducao &r) const;
    QString fabricante_;
    Estado e_;
    Controle c_;
    QByteArray gravado_; // the state file as last read or written
    bool memoriaIlegivel_ = false; // the state file exists and cannot be read: the printer does not start
    // Identity, size and time (ns) of the state file when last read or written: unchanged, it is
    // not parsed again.
    struct Marca
    {
        qint64 inode = -1, tamanho = -1, segundos = 0, nanos = 0;
        bool operator==(const Marca &) const = default;
    };
    Marca gravadoMarca_;
    Marca ilegivelMarca_; // the unreadable state file last reported
    Marca marcaArquivo() const;

    void carregar();
    void salvar();
    void lerControle();
    void salvarControle() const;

    Falha podeEmitir();           // opens the fiscal day when needed; refuses after Z, Z pending
    Falha iniciarDocumento();     // no document open and podeEmitir(); ends the last coupon's links
    // A non-fiscal document: new COO and GNF, heading, GNF line and `linhas`; answers the COO.
    int comprovanteNaoFiscal(const QStringList &linhas,
                             const QString &titulo = QStringLiteral("COMPROVANTE NAO-FISCAL"));
    Falha nomear(QStringList Estado::*nomes, int indice, int primeiro, int largura, const QString &nome);
    bool diaProgramavel() const { return !e_.movimento.isValid() && e_.aberto == Documento::Nenhum; }
    void encerrarCupomVinculos();
    Falha fazerLeituraX();
    Falha fazerSuprimento(qint64 valor, int forma);
    Falha fazerCancelamentoCupom();
    Falha fazerCancelamentoRecebimento();
    Falha fazerAberturaRelatorio(int indice);
    Falha fazerFechamento();      // closes the open bound receipt or management report
    void estornarPagamentos(const Cupom &c);
    void estornarItem(const Item &i);
    void ratear(qint64 valor, bool desconto);

    // Paper roll and detail memory.
    void imprimir(const QStringList &linhas, int coo);
    void imprimirMensagem(const QString &mensagem, int coo); // the closing message, 48 columns a line
    void registrarNaMfd(const QString &registro, int coo); // a data record, not printed
    void cabecalho(int coo, const QString &titulo);
    void rodape(int coo);
    QStringList textoLeituraX() const;
    QString nomeGrupo(int grupo) const;
};

// The maker tag of this library, which names its printer's files; defined by each maker's library.
extern const char *const MarcaDaBiblioteca;
// The one printer of this library.
Impressora &impressora();
// The program's data folder as a start that names none finds it: MENDRO_DADOS, else "Mendro" in
// the home folder.
QString pastaDados();
// The system folder where the makers' installations keep their settings files: MENDRO_SYSTEM_DIR,
// else "Sistema" in the program's data folder (pastaDados), as the program finds it.
QString pastaSistema();
// Its state, for the reads of the maker's entries.
inline const Estado &est() { return impressora().estado(); }

} // namespace ecfsim
