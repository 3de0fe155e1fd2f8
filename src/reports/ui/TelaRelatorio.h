#pragma once
// The frame every report screen is built on: the title bar (dragging it moves the window), the
// store combo (the stores the user may open the screen on), the period ("Período" ... "à"), the
// screen's own filters, "Consultar [F2]", a read-only grid, the totals, "Imprimir [F6]" and
// "Fechar [F7]". The filters come right after the period in tab order (a screen whose report
// orders them otherwise says so with ordemTab) and the grid after them; the buttons are pressed
// with their keys or the mouse, never reached by Tab or Enter. Entering a filter drops the result
// shown and disables printing, so nothing is printed that was not consulted with the filters on
// screen (a screen whose filters keep the result says so in aoEntrarFiltro). Imprimir comes on
// after a consult with rows on a screen with a report number; a consult without rows empties the
// grid.
// Keys: F2 consults (or opens the lookup of the code field that has the focus), F6 prints, F7
// closes, F12 opens the fiscal menu, Esc steps back (it never closes the screen, unless the screen
// asks for escParaLoja). Enter moves on to the next field; in a field marked with consultaNoEnter
// it runs the screen's action (the consult; on a screen without one, its print or confirm button),
// and Tab too in one marked with consultaNoTab.
// A field checked by conferirAoSair runs its check once on Enter: when the check refuses the code
// or moves the focus itself, the focus stays where the check left it.
#include "reports/Tabela.h"
#include "reports/TextoRelatorio.h"

#include <QDialog>
#include <functional>
#include <map>

class ArquivoImpressao;
struct tImpressora;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace Relatorios {

struct ColunaGrade
{
    QString campo, titulo;
    // 'm' money, '4' a value of four decimals ("###,##0.0000"), 'q' quantity, 'd' date, 'h' time,
    // 'i' integer, 'p' percent, 't' text
    char formato = 't';
    bool visivel = true;
};

// The keys every report window takes, without Shift, Ctrl or Alt: Esc steps back to the previous
// field (it never closes the window), F7 closes, F12 opens the fiscal menu. True when the key was
// one of them.
bool TeclaJanela(QDialog &janela, QKeyEvent *e);
// A date typed as dd/mm/yyyy; invalid when it is not a date.
QDate LerData(const QString &texto);
// The warning dialogs of the report screens.
void Aviso(const QString &texto);
// The frame's title bar: the title (`lblTitulo`) and the close button (`btnExit`), which rejects
// the window; the window takes the frame's colours and no border. Dragging the bar or its title
// moves the window (unless `arrastar` is false).
QWidget *BarraTitulo(QDialog &janela, const QString &titulo, QLabel *&lblTitulo, QPushButton *&btnExit, bool arrastar = true);
// A date field typed as dd/mm/yyyy.
QLineEdit *CampoData(QWidget *pai, const QString &nome);
// The text of a grid cell.
QString TextoGrade(const SqlValue &v, char formato);
// The period typed on a screen whose one action is its print button: both dates valid and in
// order, each warning through `avisar` with the focus on the field at fault. `entreDatas`, when
// given, runs once both dates are valid and before their order is checked (false: it told).
[[nodiscard]] bool ConferirPeriodo(QLineEdit *dedInicial, QLineEdit *dedFinal, const std::function<void(const QString &)> &avisar,
                                   QDate &ini, QDate &fim, const std::function<bool()> &entreDatas = {});

// The parts of the report and export windows: the window's look with its title bar (as above),
// whose layout it returns; the dark footer of the action buttons (its layout, a stretch first);
// the status bar "F12 - Menu Fiscal".
QVBoxLayout *MontarJanela(QDialog &janela, const QString &nomeForm, const QString &titulo, QLabel *&lblTitulo, bool arrastar = true);
QHBoxLayout *Rodape(QDialog &janela, QVBoxLayout *v, int larguraBotao);
QLabel *BarraStatus(QDialog &janela, QVBoxLayout *v);

// The wait box "Aguarde, processando..." for as long as the scope lasts, whichever way it is left:
// around the writing of a report's text, closed before the text is shown or a question asked.
class Espera
{
public:
    Espera();
    ~Espera();
    Espera(const Espera &) = delete;
    Espera &operator=(const Espera &) = delete;
};

// Marks a code field (a waiter, courier, product, group or terminal of the chosen store) for the
// report frame it is shown on: see TelaRelatorio::registrarCampoCodigo.
void MarcarCampoCodigo(QWidget *campo);
// A code chosen in a lookup acts as Enter in its field: the Enter goes to the field and on to its
// screen as a typed one does (the field's check, then the next field or what Enter runs there).
void EnterNoCampo(QWidget *campo);

class TelaRelatorio : public QDialog
{
    Q_OBJECT
public:
    TelaRelatorio(const QString &nomeForm, const QString &titulo, QWidget *parent = nullptr);

    // Fills the store combo under the user's rights on the form; false (the refusal was shown)
    // when the user has none. The current store is preselected.
    bool PopularLojas();
    // Creates the screen, fills its stores and shows it modally over the dimmed backdrop.
    template <class T, class... A> static void Exibir(A &&...a)
    {
        T t(std::forward<A>(a)...);
        if (t.PopularLojas())
            t.executarModal();
    }
    void executarModal();

    QComboBox *cbxLoja;
    QLineEdit *dedInicial, *dedFinal;
    QPushButton *btConsultar, *btnImprimir, *btnSair;
    QTableWidget *gridFatData;
    QLabel *lblTitulo;

    const Tabela &resultado() const { return m_tabela; }
    bool temResultado() const { return m_temResultado; }
    int lojaEscolhida() const;
    // The consult as F2 runs it: checks, query, totals, audit row.
    void btConsultarClick();
    // The control that has the focus when the screen shows (the store combo unless a screen says
    // otherwise).
    virtual QWidget *focoInicial() const;
    virtual void btnImprimirClick();
    // The store chosen in the combo: it becomes the store the program works on and the focus goes
    // on to the first field after the combo (or the one `focoAposLoja` names); no store: the
    // warning "Selecione uma loja.". Every report screen runs it when a store is chosen.
    virtual void cbxLojaClick();
    // The code check of a field, run on leaving it (when its text changed since the last check
    // that passed) and once on Enter in it. `conferir` answers false when it refused the code (it
    // told the operator and put the focus back); on Enter, a refusal or a check that moved the
    // focus itself ends the Enter there, and a check that passed goes on as Enter goes in any field.
    void conferirAoSair(QLineEdit *campo, std::function<bool()> conferir);
    // The same check run on Enter only (leaving the field checks nothing).
    void conferirNoEnter(QLineEdit *campo, std::function<bool()> conferir);

protected:
    // The screen's filters go here, after the period, in tab order.
    QHBoxLayout *filtros() const { return m_filtros; }
    // Starts another row of filters below; filtros() gives it from then on.
    QHBoxLayout *novaLinhaFiltros();
    // A screen whose consult takes no period hides the two dates (or checks them itself).
    void semPeriodo();
    // The field the focus goes to once a store is chosen (by default the next one after the combo).
    void focoAposLoja(QWidget *proximo) { m_focoAposLoja = proximo; }
    QWidget *campoAposLoja() const;
    // Shown with a store already chosen (the user's one store, or the store worked on), the screen
    // opens where choosing it would lead, not on the combo.
    void abrirAposLoja() { m_abreAposLoja = true; }
    // A code field whose report checks the store on entering it (a waiter, courier, product,
    // group or terminal of the chosen store): entering it with no store chosen warns "Selecione
    // uma loja." and puts the focus back on the store combo; otherwise its text is selected. Other
    // code fields (a lookup registered for one included) make no such check.
    void registrarCampoCodigo(QWidget *campo);
    // Enter in `campo` runs the screen's action (see executarAcao) instead of moving on.
    static void consultaNoEnter(QWidget *campo) { campo->setProperty("enterConsulta", true); }
    // Tab in `campo` runs the screen's action too (a field where Tab consults as Enter does).
    static void consultaNoTab(QWidget *campo) { campo->setProperty("tabConsulta", true); }
    // Enter in `campo` moves on again (a field the frame or a family marked with consultaNoEnter).
    static void seguirNoEnter(QWidget *campo) { campo->setProperty("enterConsulta", false); }
    // Enter in `campo` does nothing: no check, no move, no consult.
    static void nadaNoEnter(QWidget *campo) { campo->setProperty("enterNada", true); }
    // The tab order of the fields, in the order given (a screen whose report orders its fields
    // otherwise than the period first and its filters after).
    void ordemTab(const std::vector<QWidget *> &campos);
    // The period's captions as "Data Inicial" and "Data Final" (a report that words them so).
    void legendasDataInicialFinal();
    // The title bar does not drag the window (a report whose window stays where it opens).
    void semArrastar() { m_arrastar = false; }
    // A click on the status bar does nothing (a report whose status bar is only a caption).
    void semCliqueStatus();
    // Hides or shows a grid column, now and after every consult.
    void ocultarColuna(int coluna, bool oculta);
    // Whether the two dates are checked (a screen that takes them only for some searches).
    void periodoExigido(bool sim) { m_comPeriodo = sim; }
    // A button of the bottom bar, before "Imprimir [F6]".
    QPushButton *adicionarBotaoRodape(const QString &nome, const QString &legenda);
    // The warnings of the frame's own checks, as each screen words them.
    struct Textos
    {
        QString loja = QStringLiteral("Selecione uma Loja.");
        QString inicial = QStringLiteral("Data Inicial invalida.");
        QString final = QStringLiteral("Data Final invalida.");
        QString ordem = QStringLiteral("Data final deve ser maior ou igual a data inicial.");
    } m_textos;
    // F2 does nothing on a screen whose one action is its print button.
    bool m_semConsulta = false;
    // The filters do not change colour with the focus.
    bool m_semCorNoFoco = false;
    // This one does not (the others do).
    static void semCorNoFoco(QWidget *w) { w->setProperty("semCorNoFoco", true); }
    // validarFiltros runs after the date checks, not before them.
    bool m_filtrosDepoisDoPeriodo = false;
    // The consult refuses to run without a store chosen.
    bool m_exigeLoja = true;
    // The consult runs without the wait box.
    bool m_consultaSemEspera = false;
    // A date refused by the consult takes the focus with its text as typed, not selected.
    bool m_dataRecusadaSemSelecao = false;
    // The wait box the consult shows, closed (or shown again) by a consult that asks a question or
    // shows a report of its own before it ends.
    void mostrarEspera(bool mostrar);
    // A filter that drops the shown result when it gets the focus.
    void registrarFiltro(QWidget *w);
    // F2 while `campo` has the focus opens its lookup (`abrir`) instead of running the consult.
    void registrarPesquisa(QWidget *campo, std::function<void()> abrir);
    // Esc as the control and staff report screens take it: from `primeiroFiltro` (when given) to
    // the store combo while the combo can be chosen, and (with `fecharNaLoja`) from the store
    // combo it closes the screen; elsewhere it steps back. Without this Esc only steps back.
    void escParaLoja(QWidget *primeiroFiltro, bool fecharNaLoja = true);
    // Esc only steps back again (a screen of that frame that never closes on Esc).
    void escSoVolta() { m_escLoja = false; }
    // Esc in `de` moves the focus to `para`.
    void escPara(QWidget *de, QWidget *para) { m_escPara.emplace_back(de, para); }
    // The store combo is offered only to a user of several stores (the one store is chosen), save
    // on a screen that calls this: there any of the user's stores can be chosen.
    void lojaSempreLivre() { m_lojaSempreLivre = true; }
    // Choosing a store in the combo changes nothing: the program's store stays and the focus too
    // (the screen reads the combo itself).
    void semCliqueLoja() { disconnect(m_cliqueLoja); }
    // Enter in the store combo runs the store's choice (as a click on it does) instead of moving on.
    void escolhaLojaNoEnter() { m_escolhaNoEnter = true; }
    // Entering the code field makes no store check (it only takes the colour).
    static void semConferirLoja(QWidget *campo) { campo->setProperty("campoCodigo", false); }
    QLabel *adicionarTotal(const QString &nome, const QString &legenda);
    // The totals panel's caption ("TOTALIZAÇÃO:"), shown before its totals.
    void legendaTotais(const QString &texto);
    void definirColunas(const std::vector<ColunaGrade> &c) { m_colunas = c; }

    // The screen's action that Enter runs in a field marked with consultaNoEnter: the consult, or
    // on a screen without one its print button.
    virtual void executarAcao();
    // Checks of the screen's own filters, after the store (with m_filtrosDepoisDoPeriodo, after the dates).
    virtual bool validarFiltros() { return true; }
    virtual bool validarPeriodo() const { return true; } // false: the reversed period is not refused
    virtual std::optional<Tabela> consultar() = 0;
    // Shows the totals of the result in the labels.
    virtual void mostrarTotais() = 0;
    // The warning of a consult that found nothing; empty: none.
    virtual QString semResultado() const { return QStringLiteral("Pesquisa Não Encontrada."); }
    // After a consult that found nothing: the focus back on the initial date, or the first field.
    virtual void aposSemResultado();
    virtual void aposResultado() {}
    // The audit row: module code (0: none), text.
    virtual int moduloAuditoria() const { return 0; }
    virtual QString textoAuditoria() const { return {}; }
    // Printing: report number (0: the screen does not print), text layouts and template values.
    virtual int numeroRelatorio() const { return 0; }
    virtual Consulta consultaModelo() const { return m_consulta; }
    // The report template prints the rows on screen instead of running the consult's SQL (a
    // consult whose rows the screen works out itself).
    virtual bool modeloLeGrade() const { return false; }
    virtual SqlParams parametrosModelo() const { return {}; }
    virtual const DefinicaoTexto *layoutTexto() const { return nullptr; }
    virtual QString filtroTexto() const { return {}; }
    // The filter line on 40 and 48 columns, when it differs from the wide one.
    virtual QString filtroTextoEstreito() const { return {}; }
    virtual std::map<QString, QString> totaisTexto() const;
    // Drops a shown result (grid, totals) and disables printing.
    virtual void limparResultado();
    // Empties the total labels, with or without a result shown.
    void limparTotais();
    // A registered filter got the focus (`motivo`: why). By default the result shown goes, as
    // limparResultado; a screen whose filters keep the result (or clear only some) says so here.
    virtual void aoEntrarFiltro(QWidget *filtro, Qt::FocusReason motivo);

    void mostrarTabela(const Tabela &t);
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    // Shown the first time: the code fields marked on the screen join registrarCampoCodigo, and
    // the tab order and the title bar are made as the frame says (see prepararTela).
    void showEvent(QShowEvent *e) override;
    // Done once, before the screen first shows: the buttons leave the tab chain, the grid goes
    // after the screen's fields, the title bar takes the drag.
    void prepararTela();

    Consulta m_consulta;
    Tabela m_tabela;
    bool m_temResultado = false;
    QString m_nomeForm;

private:
    QHBoxLayout *m_filtros;
    QHBoxLayout *m_rodape;
    QVBoxLayout *m_linhasFiltros;
    QLabel *m_lblInicial, *m_lblFinal;
    bool m_comPeriodo = true;
    bool m_arrastar = true, m_preparada = false;
    // The code checks of the fields: the check, whether leaving the field runs it, the text of
    // the last check that passed (leaving the field again with that text checks nothing), and
    // whether it is running (a warning that takes the focus away checks nothing again).
    struct Conferencia
    {
        QLineEdit *campo;
        std::function<bool()> conferir;
        bool aoSair;
        QString aprovado;
        bool aprovou = false, conferindo = false;
    };
    std::vector<Conferencia> m_conferencias;
    bool conferir(Conferencia &c);
    bool m_escLoja = false, m_escFecha = false;
    bool m_lojaSempreLivre = false;
    bool m_escolhaNoEnter = false;
    QMetaObject::Connection m_cliqueLoja;
    QWidget *m_focoAposLoja = nullptr;
    bool m_abreAposLoja = false;
    std::vector<QWidget *> m_camposCodigo;
    bool m_avisandoLoja = false;
    QWidget *m_primeiroFiltro = nullptr;
    std::vector<std::pair<QWidget *, QWidget *>> m_escPara;
    std::vector<std::pair<QWidget *, std::function<void()>>> m_pesquisas;
    QGridLayout *m_totais;
    std::vector<ColunaGrade> m_colunas;
    std::vector<QLabel *> m_labelsTotais;
    QLabel *m_legendaTotais = nullptr;
};

// The print of a report screen: "Confirma a impressão?", then the profile of the report number:
// the report template (its SQL and parameters) or the text report on the profile's port. Without
// a printer for the report on this terminal, or with one without a port, the operator is told
// why nothing was printed. Public for the screens' tests.
void Imprimir(int Relatorio, const Consulta &Sql, const SqlParams &Parametros, const DefinicaoTexto *Texto, const Tabela &T,
              const std::map<QString, QString> &Totais, const CabecalhoTexto &Cab, bool ModeloLeGrade = false);

// The same print with the screen's own text writer. `confirmar`: ask "Confirma a impressão?"
// first; `exigirSelecionada`: the text goes only to a printer selected for the report on this
// terminal (otherwise a port is enough). A template that is missing, a report without a printer
// or a printer without a port is told; false when nothing was printed (declined or told why).
using EscritorTexto = std::function<void(ArquivoImpressao &, const tImpressora &)>;
// `Linhas`: the rows a template prints in place of running `Sql` (its parameters still given).
// `Gerenciador`: the text job is opened as the store's print jobs are (the port itself, or a job
// file for the print manager when the store runs one), asking to retry while the printer cannot
// be opened; a declined retry prints nothing. Otherwise the text is written straight to the port.
bool ImprimirPerfil(int Relatorio, const Consulta &Sql, const SqlParams &Parametros, const EscritorTexto &Texto, bool confirmar = true,
                    bool exigirSelecionada = true, const Tabela *Linhas = nullptr, bool Gerenciador = false);
// A template of several data items: each item number (0 the first dataset) with the query the
// screen gives it, its values bound with it; an item not given keeps the template's own query.
using ItensModelo = std::map<int, Consulta>;
bool ImprimirPerfilItens(int Relatorio, const ItensModelo &Itens, const SqlParams &Parametros, const EscritorTexto &Texto, bool confirmar = true,
                    bool exigirSelecionada = true, const Tabela *Linhas = nullptr, bool Gerenciador = false);

} // namespace Relatorios
