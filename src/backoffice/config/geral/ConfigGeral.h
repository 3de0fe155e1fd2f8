#pragma once
// The store's general settings ("Configuração Geral do Sistema"): the CONFIGGERAL rows of one
// store as the screen edits them, the pages that show them (each page registers itself once,
// with its fields, its rules and its save checks), loading, the checks of a save in their fixed
// order and the save itself (every changed key in one transaction, then its audit rows).
// Widget-free: the screen builds its controls from the registered pages and answers through the
// prompter.
#include "core/Currency.h"
#include "core/db/SqlValue.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace ConfigGeral {

class Edicao;

// How a field is shown and what it stores.
enum class Tipo {
    Marca,    // check box: `sim` / `nao`
    Lista,    // combo: the value at the chosen item's position (the item text when no values)
    Texto,    // edit
    Senha,    // edit shown masked; its value never goes to a log
    Dinheiro, // amount or percentage: typed with a comma, stored with a period (as the readers parse)
    Inteiro,  // whole number between `minimo` and `maximo`
    Codigo,   // code of a row of the store (`consulta`), with its name shown beside it
    Pasta,    // folder
    Leitura,  // shown only, never edited on this screen
    Botao,    // a button that runs `aoClicar` on the edition; stores nothing
    Cor,      // colour text: a standard colour's name ("clWhite") or "$00BBGGRR"
    Fonte,    // the name of an installed font
    Hora,     // a time of day, edited as "HH:mm:ss" and stored so (a stored date part is ignored)
};

// The row a code field names: its name column read by store and code.
struct Consulta
{
    QString tabela;
    QString colunaCodigo;
    QString colunaNome;
    QString aviso;  // "Código convênio não cadastrado."
    QString titulo; // of the search [F2]
    // What the rows it offers and names must also meet (without WHERE), its values bound from
    // `valores`: the page's own, never typed.
    QString condicao{};
    SqlParams valores{};
    // What the row it names must meet besides (an inactive row is offered, never kept).
    QString condicaoNome{};
    // What the rows it offers must meet besides (an inactive row is not offered, but kept when typed).
    QString condicaoLista{};
    bool lojaNaPesquisa = true; // the search offers the store's rows only (LOJ_CODIGO)
    bool lojaNoNome = true;     // the name is the store's row
    // The search's orders and columns (caption, column); empty: "Código" and "Nome".
    std::vector<std::pair<QString, QString>> ordens{};
    std::vector<std::pair<QString, QString>> colunas{};
    bool semNome = false;       // no name beside the code, and leaving it checks nothing
    // A stored code of a row the condition leaves out (another kind) is told when the store loads.
    bool avisarNaCarga = false;
    // A stored code that names no row is cleared when the store loads (code and name shown empty).
    bool limparNaCarga = false;
    // A stored code that names no row, or none stored, shows as "0" when the store loads (and the
    // name empty).
    bool zerarNaCarga = false;
};

struct Campo
{
    QString controle; // object name, e.g. "ckbBALANCA"
    QString chave;    // settings key, e.g. "CFG_BALANCA"
    QString legenda;
    Tipo tipo = Tipo::Marca;
    QStringList itens;   // Lista
    QStringList valores; // Lista: the stored value of each item; empty: the item text is stored
    QString sim = QStringLiteral("S");
    QString nao = QStringLiteral("N");
    int maximo = 0;      // characters of a text, or the highest whole number
    int minimo = 0;      // the lowest whole number
    int digitos = 0;     // Inteiro: the digits that may be typed (0: as many as the highest has)
    QString grupo;       // caption of the group box the field sits in
    QString sufixo;      // a unit shown after the control ("dias"), enabled with it
    QString ajuda;       // help line shown while the field has the focus
    Consulta consulta;   // Codigo
    // The store's own items (payment methods, stock departments); fills `itens` and `valores`.
    std::function<bool(int loja, QStringList &itens, QStringList &valores)> listaDaLoja;
    // Enabled while this holds (unset: always).
    std::function<bool(const Edicao &)> habilitado;
    // Botao: what a press does to the edition.
    std::function<void(Edicao &)> aoClicar;
    bool cifrado = false;     // stored enciphered with the program's text cipher
    bool segredo = false;     // a password or token: stored enciphered under the secrets key, never shown in a log or file
    bool doEscritorio = false; // locked while the store is synchronised with the head office
    // Shown while this holds (unset: always); a group whose fields are all hidden hides too.
    std::function<bool(const Edicao &)> visivel;
    // Runs when the operator leaves the field; false keeps the focus in it (the rule told why).
    std::function<bool(Edicao &)> aoSair;
    // An edit's key filter: the whole texts it may hold (a regular expression; empty: its kind's),
    // and whether letters are typed in upper case.
    QString filtro;
    bool maiusculas = false;
    // A mouse press into the edit clears it (and the name beside a code).
    bool limparAoClicar = false;
    // Codigo: a code that names no row is cleared with its warning (otherwise it stays, selected).
    bool limparRecusado = false;
    // Codigo: the rule of leaving the field runs once when the store loads, so a stored code that
    // names no row is told (its page shown) as a typed one is.
    bool sairNaCarga = false;
    // Leitura: enabled, read-only and passed by the Tab key, while its rule holds (otherwise it is
    // shown disabled).
    bool leituraAtiva = false;
};

// A refusal of a save check: its message and the field the focus goes to (empty: the check's own).
struct Recusa
{
    QString mensagem;
    QString controle;
};

// What the checks may look at besides the settings.
struct Contexto
{
    int nivelAcesso = 0;      // of the user on this screen in the store: 2 or more may save
    bool sincronismo = false; // the head office owns part of the settings
    std::function<bool(const QString &pasta)> pastaExiste; // unset: the file system's
    // Shows a page of the screen: a refusal of the combination checks or of the online-ordering
    // sale-type codes shows its page before its message (the others after it, by the screen).
    // Unset: nothing shown.
    std::function<void(const QString &pagina)> mostrarPagina;
};

// One save check, run in the order of `ordem` across every page.
struct Verificacao
{
    int ordem = 0;
    QString pagina;   // page object shown on a refusal
    QString controle; // field the focus goes to
    std::function<std::optional<Recusa>(const Edicao &, const Contexto &)> falha;
};

struct Pagina
{
    QString objeto;  // "pgGeral"
    QString titulo;  // shown above the page
    std::vector<Campo> campos;
    // Buttons of the page that open a dialog or pick a file (the screen gives them their parent).
    struct Acao
    {
        QString controle;
        QString legenda;
        std::function<void(Edicao &, QWidget *pai)> executar;
        std::function<bool(const Edicao &)> habilitado; // unset: always
        std::function<bool(const Edicao &)> visivel{};  // unset: always; a hidden button is disabled too
    };
    std::vector<Acao> acoes;
    // Runs after a field of the page changed (by the operator or by another rule); may set other keys.
    std::function<void(Edicao &, const QString &chave)> aoMudar;
    // The control the focus goes to after the operator changed a field of the page (empty: the
    // focus stays).
    std::function<QString(const Edicao &, const QString &chave)> focoAoMudar;
    // Runs when the screen has loaded a store into the edition (the page's own starting state).
    std::function<void(Edicao &)> aoCarregar;
    // The caption a group of the page shows now (a caption that follows a setting); empty keeps
    // the registered one.
    std::function<QString(const Edicao &, const QString &grupo)> legendaDoGrupo;
};

// Registers a page (replacing one of the same object) and its checks.
void registrarPagina(Pagina p, std::vector<Verificacao> verificacoes = {});
const std::vector<Pagina> &paginas();
const Pagina *pagina(const QString &objeto);
// The field of a control, with its page; null when no page holds it.
const Campo *campo(const QString &controle, const Pagina **dono = nullptr);
const Campo *campoDaChave(const QString &chave);
std::vector<Verificacao> verificacoes();
void limpar(); // for tests

// The page tree: every node with its level, in the fixed order; `objeto` is the page it shows.
struct No
{
    QString legenda;
    int nivel = 0;
    QString objeto;
};
const std::vector<No> &arvore();
// The nodes whose page (or a child's page) is registered, in tree order; the homologated version
// of the fiscal software keeps only the nodes of its pages.
std::vector<No> arvoreVisivel();

// The homologated version of the fiscal software (the fiscal settings' homologation switch): its
// screen offers fewer pages, and the fields of the pages it keeps that it does not offer are
// hidden and locked (registered pages apply it to their fields).
bool homologacao();
// The store's configuration is synchronised from the head office: the deciphered
// CFG_SINCCONFIGURACAO of the edition is "S". It locks the fields the head office sends with the
// configuration; it may differ from the program's synchronism switch.
bool configuracaoSincronizada(const Edicao &e);
// Captions the homologated version gives: the first general page "Geral", the fiscal footer
// "Rodapé de cupom fiscal"; any other the same.
QString tituloPagina(const Pagina &p);
QString legendaGrupo(const QString &pagina, const QString &grupo);

// A product combination rule of the store (CONFIGREGRACOMB), with what the list shows of its product.
struct RegraCombinacao
{
    int codigo = 0;           // rule number within the store
    QString todas = QStringLiteral("S"); // "S" every combination, "N" combinations of `numCombinacao` products
    int numCombinacao = 0;
    int produto = 0;
    int nivel = 0;
    Currency qtde;
    Currency preco;           // of the level
    QString descricao;        // of the product
    QString unidade;
    QString nivelDescricao;
};

// The store's exchange with the head office, kept in its store row and in the server table: the
// server by its code, the address and port of that server (set here only for server 999) and the
// store's login.
struct Comunicador
{
    int servidor = 0; // SER_CODIGO; 0 when none is chosen
    QString endereco;
    QString porta;
    QString usuario;
    QString senha;    // as typed; kept in the store row under the secrets' key
    bool operator==(const Comunicador &) const = default;
};

// The server whose address the store itself sets.
inline constexpr int kServidorProprio = 999;

struct Servidor
{
    int codigo = 0;
    QString descricao;
    QString endereco;
    QString porta;
};
// The head-office servers the screen offers, by code: server 999 only when store 1 itself uses it
// or `com999`. False after a reported database error.
[[nodiscard]] bool Servidores(std::vector<Servidor> &lista, bool com999);

// Keys "TEFCONFIG.<column>" hold the columns of the store's card-payment row (table TEFCONFIG),
// edited on the TEF page with the settings and written to that row, never to CONFIGGERAL.
inline const QString kPrefixoTef = QStringLiteral("TEFCONFIG.");
inline bool chaveTef(const QString &chave) { return chave.trimmed().toUpper().startsWith(kPrefixoTef); }
inline QString chaveDaColunaTef(const char *coluna) { return kPrefixoTef + QString::fromLatin1(coluna); }

// The next NFC-e number of the default series (NFE_NUMERO of the store's CONTROLENFE row of model
// 65), edited on the NFC-e page after "Editar" and written to that row, never to CONFIGGERAL.
inline const QString kChaveProximoNFCe = QStringLiteral("CONTROLENFE.NFE_NUMERO");
// Keys "CONFIGPROGRAMAFIDELIDADE.<option>" hold the coupon programme's options of the store
// (CPF_HABILITACAO, "S"/"N"), edited on the loyalty page and written to that table.
inline const QString kPrefixoFidelidade = QStringLiteral("CONFIGPROGRAMAFIDELIDADE.");
inline bool chaveFidelidade(const QString &chave) { return chave.trimmed().toUpper().startsWith(kPrefixoFidelidade); }
// A key kept in a table of its own, never in CONFIGGERAL nor in the settings file.
// Keys "TELA.<name>" hold a switch of the screen itself, stored nowhere (what it shows comes from
// other keys when the store is loaded).
inline const QString kPrefixoTela = QStringLiteral("TELA.");
inline bool chaveDaTela(const QString &chave) { return chave.trimmed().toUpper().startsWith(kPrefixoTela); }
inline bool chaveDeOutraTabela(const QString &chave)
{
    return chaveTef(chave) || chaveFidelidade(chave) || chaveDaTela(chave) || chave.trimmed().toUpper() == kChaveProximoNFCe;
}

// A reduced ICMS rate of the store for the SINTEGRA file (CONFIGREDUCAOSINTEGRA), in percent.
struct ReducaoSintegra
{
    Currency aliqEcf;        // as programmed on the fiscal printer
    Currency aliqSemReducao; // the full rate
    Currency reducao;        // the reduced rate as a share of the full rate
    bool operator==(const ReducaoSintegra &) const = default;
};

// The head-office sale-type codes of one cash opening (CONFIGTIPOVENDASITEABERTURA), in the order
// counter, delivery, table, tab card, the four manual-invoice ones, the app's delivery and
// take-out; 0 where there is none (only the app's may be missing).
struct TipoVendaAbertura
{
    int abertura = 0;
    std::array<int, 10> codigos{};
    bool operator==(const TipoVendaAbertura &) const = default;
};

// The settings of one store being edited.
class Edicao
{
public:
    // Reads every CONFIGGERAL row of the store; the enciphered keys are deciphered. False after a
    // reported database error.
    [[nodiscard]] bool carregar(int loja);
    int loja() const { return m_loja; }
    bool temLinhas() const { return m_temLinhas; }

    // The value of a key; null when the store has no value for it.
    QString valor(const QString &chave) const;
    // Every key the edition holds, in order.
    QStringList chaves() const;
    // Whether a check box field is checked.
    bool marcado(const QString &chave) const;
    // Sets a key and runs the rules of the page that shows it.
    void definir(const QString &chave, const QString &valor);

    struct Alteracao
    {
        QString chave;
        QString antes;
        QString depois;
    };
    // The keys whose value differs from the loaded one (null told from empty).
    std::vector<Alteracao> alterados() const;

    // The value of a key as it was loaded.
    QString valorCarregado(const QString &chave) const;

    // The communicator's server and login, written with the settings by the save.
    const Comunicador &comunicador() const { return m_comunicador; }
    const Comunicador &comunicadorCarregado() const { return m_comunicadorCarregado; }
    void definirComunicador(const Comunicador &c) { m_comunicador = c; }
    bool comunicadorAlterado() const { return !(m_comunicador == m_comunicadorCarregado); }
    // The store row's password is still in the old text cipher: the next save stores it again,
    // under the secrets' key, even when nothing was changed.
    bool senhaComunicadorAntiga() const { return m_senhaComunicadorAntiga; }
    // Whether any head-office server is registered (a store without one chooses none).
    bool haServidores() const { return m_haServidores; }

    // Fields locked until their "Habilitar Alteração" is pressed stay unlocked for this edition,
    // unless a rule locks them again.
    void liberar(const QString &chave);
    void trancar(const QString &chave);
    bool liberado(const QString &chave) const;

    // A value read from its own table: both the current and the loaded value (it is no change).
    void carregarValor(const QString &chave, const QString &valor);

    // The store's reduced SINTEGRA rates, written with the settings by the save.
    const std::vector<ReducaoSintegra> &reducoes() const { return m_reducoes; }
    void incluirReducao(const ReducaoSintegra &r);
    void excluirReducao(std::size_t indice);
    bool reducoesAlteradas() const { return m_reducoes != m_reducoesCarregadas; }

    // The site sale-type codes per cash opening, written with the settings by the save.
    const std::vector<TipoVendaAbertura> &aberturas() const { return m_aberturas; }
    std::vector<TipoVendaAbertura> &aberturas() { return m_aberturas; }
    bool aberturasAlteradas() const { return m_aberturas != m_aberturasCarregadas; }

    // Whether the store has an active loyalty programme (the coupon programme's options show).
    bool temProgramaFidelidade() const { return m_temProgramaFidelidade; }

    // The store's combination rules, written with the settings by the save.
    const std::vector<RegraCombinacao> &regras() const { return m_regras; }
    // Adds a rule numbered one above the highest (1 for the first); its number.
    int incluirRegra(RegraCombinacao r);
    void excluirRegra(int codigo);
    bool regrasAlteradas() const { return m_regrasAlteradas; }

private:
    [[nodiscard]] bool carregarTef();
    [[nodiscard]] bool carregarOutrasTabelas();
    // Runs the rules of the pages that show the key, as a change of it would.
    void aplicarRegras(const QString &chave);

    int m_loja = 0;
    bool m_temLinhas = false;
    QHash<QString, QString> m_atual;
    QHash<QString, QString> m_carregado;
    QHash<QString, QString> m_nomes; // each key as the store spells it (some keep mixed case)
    int m_profundidade = 0;
    std::vector<RegraCombinacao> m_regras;
    bool m_regrasAlteradas = false;
    QSet<QString> m_liberados;
    Comunicador m_comunicador;
    Comunicador m_comunicadorCarregado;
    bool m_senhaComunicadorAntiga = false;
    bool m_haServidores = false;
    std::vector<ReducaoSintegra> m_reducoes, m_reducoesCarregadas;
    std::vector<TipoVendaAbertura> m_aberturas, m_aberturasCarregadas;
    bool m_temProgramaFidelidade = false;
};

// The columns of CONFIGTIPOVENDASITEABERTURA in the order of `TipoVendaAbertura::codigos`.
QStringList colunasTipoVendaAbertura();

// Runs every page's starting rules on a store just loaded by the screen.
void aoCarregar(Edicao &e);

// The NFC-e default series as CONTROLENFE is read by it: the typed series when it reads as a
// whole number other than 0, else "0".
QString serieNFCe(const Edicao &e);
// The next NFC-e number of the store's default series, as text; empty when it has no row. None
// after a reported read error.
std::optional<QString> ProximoNumeroNFCe(int loja, const QString &serie);

// The DANFE logo of the DANFE and the NFC-e and SAT receipts.
inline const QString kArquivoLogoDanfe = QStringLiteral("LogoDANFE.bmp");
// Where the logo is kept: in the data folder, not beside the program as the screen first kept it
// (an installation keeps the program's folder read-only, so every load would fail there). Nothing
// outside the program reads the file: the configuration screen and the SAT's cancellation extract
// read it there.
QString ArquivoLogoDanfe();
// The picture `arquivo` (read as a bitmap when its name ends in "bmp", in any case, otherwise as a
// JPEG picture) brought to 85 by 85 pixels and written as the logo, whole or not at all. False
// when nothing was written (the reason was told); the logo held before stays.
[[nodiscard]] bool CarregarLogoDanfe(const QString &arquivo, const QString &pasta);
// "Excluir Logo": told when there is none, asked before; true when the logo was deleted.
bool ExcluirLogoDanfe(const QString &pasta);

// The stored value of a typed amount ("1.234,5" -> "1234.5"); the text itself when it is no number.
QString valorDinheiro(const QString &digitado);
// A whole number typed into an Inteiro field, taken within the field's range ("0" in 1 to 5 is
// "1", "9" is "5"); empty and what is no number stay as typed.
QString inteiroNoIntervalo(const Campo &c, const QString &digitado);
// The time of day a stored or typed value holds ("07:30:00", "30/12/1899 07:30:00", "07:30"); none
// when it holds none.
std::optional<QTime> horaDoDia(const QString &texto);
// The digits an Inteiro field takes.
int digitosInteiro(const Campo &c);
// Whether the combination's controls are enabled: a maximum above 1; while the maximum is erased,
// as its last value left them.
bool CombinacaoAtiva(const Edicao &e);
// An amount as the screen shows it ("1234.5" -> "1234,50"); empty stays empty.
QString exibirDinheiro(const QString &armazenado);
// The number a stored or typed amount holds; 0 when none.
double numero(const QString &texto);

// A stored secret in clear; one the key no longer opens reads as empty, and the log says which
// key or column (never the value).
QString lerSegredo(const QString &chave, const QString &armazenado);

// The name of the row a code field names in the store (under the look-up's conditions); none when
// the row is not there. `soCodigo` reads the row by its code alone (its kind not asked).
std::optional<QString> nomeDoCodigo(const Consulta &c, int loja, const QString &codigo, bool soCodigo = false);
// The search of a code field: the rows it offers (without WHERE) and their values.
QString condicaoPesquisa(const Consulta &c, int loja, SqlParams &valores);

// What Enter does in a control: most move on to the next control; a few show another page (its
// first field takes the focus), save at once, or go back to the previous control.
struct AcaoEnter
{
    enum class Tipo { Proximo, Pagina, Salvar, Anterior };
    Tipo tipo = Tipo::Proximo;
    QString pagina; // Pagina
};
AcaoEnter acaoEnter(const QString &controle);

// The kiosk's colours the store has not set take their defaults (the keyboard and quantity
// backgrounds blue, the total's font black, the others white).
void CoresPadraoAutoAtendimento(Edicao &e);

// The kiosk's background picture taken from `arquivo`: a picture of the image folder is taken by
// its bare name; one from elsewhere is copied into the folder, asking first when the folder
// already holds a picture of that name. The name to keep; none when nothing was taken (declined,
// or the copy failed and was told), and the name held before stays.
[[nodiscard]] std::optional<QString> ImagemDeFundo(const QString &arquivo, const QString &pastaImagens);

// "&Testar Conexão" of the turnstile page: the data typed (saved or not) against the turnstile
// database through its facade; every outcome is told. True when the control table answered.
bool TestarConexaoCatraca(const Edicao &e);

// The help line of a control: its field's text, with the current values where a text takes one;
// empty for a control without one.
QString ajuda(const QString &controle, const Edicao &e);
// The controls that have a help line.
const QSet<QString> &controlesComAjuda();

struct ResultadoGravacao
{
    enum class Estado { Gravado, SemPermissao, Recusado, NaoConfirmado, Falhou };
    Estado estado = Estado::Falhou;
    QString pagina;   // Recusado: the page to show
    QString controle; // Recusado: the field to focus
    QString mensagem;
    int ordem = 0;    // Recusado: the number of the check that refused
    bool gravado() const { return estado == Estado::Gravado; }
};

// The first refusal of the save checks, in their order; none when every check passes.
std::optional<ResultadoGravacao> verificar(const Edicao &e, const Contexto &ctx);

// The save: access, the checks (the first refusal is told and ends it), "Confirma a alteração?",
// then every changed key written in one transaction (nothing is written when any write fails),
// the audit rows of the changes (secrets shown as "***") and the store's data version raised.
[[nodiscard]] ResultadoGravacao Gravar(Edicao &e, const Contexto &ctx);

// Every terminal with a cash opening on an open day of the store gets its open per-terminal day
// row, inside the caller's transaction; a second run adds nothing. False after a reported error.
[[nodiscard]] bool PopularCaixaSituacaoPDV(int loja, quint8 componente);

// The running program takes the saved settings: the settings record, the terminal's working
// settings, the coupon programme's options and the fiscal switches are loaded again. False after
// a reported error (fiscal switches altered outside the program are told and stay off).
[[nodiscard]] bool RecarregarConfiguracoes();

// The settings file: every key of the store with its value, as JSON (written through the atomic
// writer); the import fills the edition only, the database changes when it is saved.
[[nodiscard]] bool Exportar(const Edicao &e, const QString &arquivo, QString &erro);
[[nodiscard]] bool Importar(Edicao &e, const QString &arquivo, QString &erro);

} // namespace ConfigGeral
