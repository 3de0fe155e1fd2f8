/*
 * Runs two agreement statements on one dialog class, chosen by a flag that is fixed when the
 * dialog is built. A code and, where needed, a period are checked and handed to ExtratoConvenio;
 * the rows that come back are laid out at 48 columns for the list and also kept in members.
 * Printing and exporting work from those kept rows and the kept period, so they need a successful
 * consultar() first, and the enabled state of their buttons records that. Much of the remaining
 * code steers the focus, because entering the code field resets the screen and leaving it can
 * trigger a check.
 */
#include "customers/ui/TfrmConsCTAClienteConvenio.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "customers/Convenios.h"
#include "customers/ExtratoConvenio.h"
#include "customers/ImpressaoExtrato.h"
#include "customers/ui/TfrmConsConvenio.h"
#include "printing/tImpressora.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/DialogoMendro.h"
#include "kit/EntradaTexto.h"
#include "kit/ShellHooks.h"

#include <QDateTime>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

// The two agreement statements share the frame: the agreement code (empty for every agreement),
// the period, the statement list and printing; the summary adds "Geral", the other the export.
class TelaExtratoConvenio : public DialogoMendro
{
public:
    // Widgets that belong to one variant stay null in the other: the radio buttons exist in the
    // summary, the export button in the per-customer screen. Code shared by both has to test
    // m_resumido or the pointer before using them.
    explicit TelaExtratoConvenio(bool resumido)
        : DialogoMendro(resumido ? QStringLiteral("Consulta Convênio - Por Período Resumido") : QStringLiteral("Consulta Convênio - Por Período e Cliente")),
          m_resumido(resumido)
    {
        setObjectName(resumido ? QStringLiteral("frmConsCTAClienteConvenioResumido") : QStringLiteral("frmConsCTAClientePorConvenio"));
        auto *grade = new QGridLayout;
        layoutCorpo()->addLayout(grade);
        if (resumido) {
            rbGeral = new QRadioButton(QStringLiteral("Geral"), corpo());
            rbGeral->setObjectName(QStringLiteral("rbGeral"));
            rbPeriodo = new QRadioButton(QStringLiteral("Por Período"), corpo());
            rbPeriodo->setObjectName(QStringLiteral("rbPeriodo"));
            grade->addWidget(rbGeral, 0, 0);
            grade->addWidget(rbPeriodo, 0, 1);
            // Going from one option to the other flips rbGeral either way, so one connection
            // serves both directions.
            connect(rbGeral, &QRadioButton::toggled, this, [this] { modo(); });
        }
        grade->addWidget(new QLabel(QStringLiteral("Cliente"), corpo()), 1, 0);
        grade->addWidget(new QLabel(QStringLiteral("Nome"), corpo()), 1, 1);
        lbPeriodo = new QLabel(QStringLiteral("Período"), corpo());
        lbAte = new QLabel(QStringLiteral("Até"), corpo());
        grade->addWidget(lbPeriodo, 1, 3);
        grade->addWidget(lbAte, 1, 4);
        edtCodigo = new QLineEdit(corpo());
        edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
        // Eight digits at most keep the later toInt() in range: 99999999 still fits an int. The
        // pattern accepts an empty field too, which means every agreement.
        edtCodigo->setMaxLength(8);
        edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtCodigo));
        grade->addWidget(edtCodigo, 2, 0);
        edtNome = new QLineEdit(corpo());
        edtNome->setObjectName(QStringLiteral("edtNome"));
        edtNome->setReadOnly(true);
        edtNome->setFocusPolicy(Qt::NoFocus);
        grade->addWidget(edtNome, 2, 1);
        btConsultar = new QPushButton(QStringLiteral("Consultar Convênio [F2]"), corpo());
        btConsultar->setObjectName(QStringLiteral("btConsultar"));
        btConsultar->setFocusPolicy(Qt::NoFocus);
        grade->addWidget(btConsultar, 2, 2);
        // With this mask text() drops the blanks but keeps the separators, so an untouched date
        // reads "//" and never an empty string. It then fails as a date in datas().
        auto data = [&](const char *nome, int coluna) {
            auto *e = new QLineEdit(corpo());
            e->setObjectName(QString::fromLatin1(nome));
            e->setInputMask(QStringLiteral("00/00/0000;_"));
            grade->addWidget(e, 2, coluna);
            return e;
        };
        mkeDataInicial = data("mkeDataInicial", 3);
        mkeDataFinal = data("mkeDataFinal", 4);
        lstResultado = new QListWidget(corpo());
        lstResultado->setObjectName(QStringLiteral("lstResultado"));
        lstResultado->setStyleSheet(QStringLiteral("QListWidget { background: #FFFFE1; }"));
        // The lines are laid out by column count, so they line up only in a fixed-pitch font; the
        // style hint asks for a typewriter face where "Monospace" is missing.
        QFont fonte(QStringLiteral("Monospace"));
        fonte.setStyleHint(QFont::TypeWriter);
        fonte.setPixelSize(15);
        lstResultado->setFont(fonte);
        lstResultado->setMinimumSize(520, 420);
        layoutCorpo()->addWidget(lstResultado);
        auto *botoes = new QHBoxLayout;
        layoutCorpo()->addLayout(botoes);
        botoes->addStretch();
        if (!resumido) {
            btExportar = new QPushButton(QStringLiteral("Exportar [F3]"), corpo());
            btExportar->setObjectName(QStringLiteral("btExportar"));
            botoes->addWidget(btExportar);
            connect(btExportar, &QPushButton::clicked, this, [this] { exportar(); });
        }
        btImprimir = new QPushButton(QStringLiteral("Imprimir [F5]"), corpo());
        btImprimir->setObjectName(QStringLiteral("btImprimir"));
        btFechar = new QPushButton(resumido ? QStringLiteral("Fechar [F7]") : QStringLiteral("Fechar [ESC]"), corpo());
        btFechar->setObjectName(QStringLiteral("btFechar"));
        botoes->addWidget(btImprimir);
        botoes->addWidget(btFechar);
        connect(btConsultar, &QPushButton::clicked, this, [this] { lookup(); });
        connect(btImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
        connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
        // These four handle Enter and Esc before the dialog sees them. The function keys pass
        // through the filter and end in keyPressEvent().
        for (QWidget *w : {static_cast<QWidget *>(edtCodigo), static_cast<QWidget *>(mkeDataInicial), static_cast<QWidget *>(mkeDataFinal),
                           static_cast<QWidget *>(lstResultado)})
            w->installEventFilter(this);
        // limpar() touches the list, the name and the buttons, so it has to wait until they are
        // built. modo() follows, since it may move the focus to the code field.
        limpar();
        if (resumido)
            modo();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Entering the code field starts the screen over, whoever moved the focus there (Esc in the
        // list included); only the window getting the keyboard back (a box closed) is no entering.
        if (e->type() == QEvent::FocusIn && o == edtCodigo) {
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
                edtCodigo->clear();
                limpar();
            }
        }
        // Leaving the per-customer screen's code for another field (Tab, a click) checks it as
        // Enter does; a window opening over the screen (the lookup, a message) is no leaving.
        if (e->type() == QEvent::FocusOut && o == edtCodigo && !m_resumido && !m_entrando) {
            // m_entrando is set while focar() moves the focus. Without that test a code accepted
            // by Enter would be looked up a second time when codigo() goes on to the initial date.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            // The check is queued so that it runs after the focus change is complete, as it may
            // itself show a message and move the focus. By then the focus may be back in the code
            // or the screen closed, hence the two tests inside.
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                QMetaObject::invokeMethod(this, [this] {
                    if (!edtCodigo->hasFocus() && isVisible())
                        (void)conferirCodigo();
                }, Qt::QueuedConnection);
        }
        if (e->type() != QEvent::KeyPress)
            return DialogoMendro::eventFilter(o, e);
        const int k = static_cast<QKeyEvent *>(e)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (enter) {
            if (o == edtCodigo)
                codigo();
            else if (o == mkeDataInicial)
                focar(mkeDataFinal);
            else if (o == mkeDataFinal)
                consultar();
            // Enter is consumed for the fields, or it would go on to the dialog, where Qt lets it
            // press a default button. The list still receives its own Enter.
            return o != lstResultado;
        }
        // In the summary by period, Esc goes from the list to the final date, then the initial
        // date, then the code, and a fourth press closes. Under "Geral" the dates are disabled, so
        // the list goes straight to the code. The statement stays on view until the code field is
        // entered, which clears it.
        if (k == Qt::Key_Escape) {
            // the summary steps back through its fields; the per-customer screen closes from any
            // field but the list
            if (o == lstResultado)
                focar(m_resumido && rbGeral->isChecked() ? edtCodigo : (m_resumido ? mkeDataFinal : edtCodigo));
            else if (m_resumido && o == mkeDataFinal)
                focar(mkeDataInicial);
            else if (m_resumido && o == mkeDataInicial)
                focar(edtCodigo);
            else
                reject();
            return true;
        }
        return DialogoMendro::eventFilter(o, e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // A function key pressed with Shift, Ctrl or Alt is not a shortcut here: Shift+F5 goes to
        // the base class and does not print.
        if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return DialogoMendro::keyPressEvent(e);
        switch (e->key()) {
        case Qt::Key_F2:
            // the summary's lookup belongs to its code field
            if (!m_resumido || edtCodigo->hasFocus())
                lookup();
            return;
        // The summary has no export button, so there F3 is swallowed without effect.
        case Qt::Key_F3:
            if (btExportar)
                exportar();
            return;
        case Qt::Key_F5: imprimir(); return;
        case Qt::Key_F7:
        case Qt::Key_Escape: reject(); return;
        case Qt::Key_F12: Untfuncoes::MenuFiscal(); return;
        default: return DialogoMendro::keyPressEvent(e);
        }
    }

private:
    // m_resumido is tested first because rbGeral is null in the per-customer screen.
    bool porPeriodo() const { return !m_resumido || !rbGeral->isChecked(); }
    // The flag needs to be up only during setFocus(), which delivers the focus events before it
    // returns. The cursor goes to the start so that a masked date is typed from its first digit.
    void focar(QLineEdit *e)
    {
        m_entrando = true;
        e->setFocus();
        e->setCursorPosition(0);
        m_entrando = false;
    }
    void focar(QWidget *w)
    {
        m_entrando = true;
        w->setFocus();
        m_entrando = false;
    }
    void limpar()
    {
        lstResultado->clear();
        edtNome->setText(QStringLiteral("TODOS"));
        btImprimir->setEnabled(false);
        if (btExportar)
            btExportar->setEnabled(false);
        m_linhasCliente.clear();
        m_linhasResumo.clear();
    }
    // "Geral" disables and empties the dates, so no old period lingers in them. The code field
    // gets the focus only when it is empty, because entering it would erase a code already typed.
    void modo()
    {
        const bool periodo = !rbGeral->isChecked();
        for (QWidget *w : {static_cast<QWidget *>(lbPeriodo), static_cast<QWidget *>(lbAte), static_cast<QWidget *>(mkeDataInicial),
                           static_cast<QWidget *>(mkeDataFinal)})
            w->setEnabled(periodo);
        if (!periodo) {
            mkeDataInicial->clear();
            mkeDataFinal->clear();
        }
        // A code already typed is checked for the period: found, the period is typed next.
        if (periodo && !edtCodigo->text().trimmed().isEmpty()) {
            // When the check fails, conferirCodigo() has already put the focus on the code, so
            // nothing more is moved.
            if (conferirCodigo())
                focar(mkeDataInicial);
            return;
        }
        // "Geral" with a code typed leaves it, and the focus, where they are.
        if (edtCodigo->text().trimmed().isEmpty())
            focar(edtCodigo);
    }
    // The agreement typed: empty means every agreement; otherwise it must be registered.
    bool conferirCodigo()
    {
        const QString t = edtCodigo->text().trimmed();
        if (t.isEmpty()) {
            edtNome->setText(QStringLiteral("TODOS"));
            return true;
        }
        const std::optional<QString> nome = Convenios::Nome(t.toInt());
        if (!nome) {
            edtCodigo->clear();
            limpar();
            edtNome->clear();
            Avisos::aviso(QStringLiteral("Convênio não cadastrado."));
            focar(edtCodigo);
            return false;
        }
        edtNome->setText(*nome);
        return true;
    }
    // Decides what follows a good code: under "Geral" nothing else is needed and the query runs at
    // once, otherwise the period comes next. consultar() checks the code again, as it can also be
    // reached from the final date.
    void codigo()
    {
        if (!conferirCodigo())
            return;
        if (m_resumido && rbGeral->isChecked())
            consultar();
        else
            focar(mkeDataInicial);
    }
    void lookup()
    {
        int cnv = 0;
        // A cancelled lookup, or a code below 1, starts the screen over with an empty code. A
        // chosen agreement takes the same path as a typed one.
        if (!TfrmConsConvenio::ExibirForm(cnv) || cnv < 1) {
            edtCodigo->clear();
            limpar();
            focar(edtCodigo);
            return;
        }
        edtCodigo->setText(QString::number(cnv));
        codigo();
    }
    // On false the user has been told and the focus is on the field to correct; p may then be half
    // filled and must not be used. One day is a valid period: 05/03/2024 to 05/03/2024 passes,
    // while 06/03/2024 to 05/03/2024 is refused at the final date.
    bool datas(ExtratoConvenio::Periodo &p)
    {
        p.inicio = QDate::fromString(mkeDataInicial->text(), QStringLiteral("dd/MM/yyyy"));
        if (!p.inicio.isValid()) {
            Avisos::aviso(QStringLiteral("Data inicial inválida."));
            focar(mkeDataInicial);
            return false;
        }
        p.fim = QDate::fromString(mkeDataFinal->text(), QStringLiteral("dd/MM/yyyy"));
        if (!p.fim.isValid()) {
            Avisos::aviso(QStringLiteral("Data final inválida."));
            focar(mkeDataFinal);
            return false;
        }
        if (p.inicio > p.fim) {
            Avisos::aviso(QStringLiteral("Data Final deve ser maior ou igual a Data Inicial."));
            focar(mkeDataFinal);
            return false;
        }
        return true;
    }
    void consultar()
    {
        // The summary checks the agreement before the period; the per-customer statement checks
        // the period first.
        ExtratoConvenio::Periodo p;
        if (!m_resumido && !datas(p))
            return;
        if (!conferirCodigo())
            return;
        if (m_resumido && porPeriodo() && !datas(p))
            return;
        // An empty code becomes 0 here, which stands for every agreement.
        const int cnv = edtCodigo->text().trimmed().toInt();
        Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
        bool tem = false;
        QStringList texto;
        std::vector<ExtratoConvenio::LinhaResumo> resumo;
        std::vector<ExtratoConvenio::LinhaCliente> clientes;
        // The per-customer statement always gets a period here. imprimir() and exportar() count on
        // that when they dereference m_periodo.
        const std::optional<ExtratoConvenio::Periodo> periodo =
            !m_resumido || rbPeriodo->isChecked() ? std::optional<ExtratoConvenio::Periodo>(p) : std::nullopt;
        // The rows go into locals first and reach the members only once there is something to
        // show. The summary asks TemPendencia() instead of testing for rows, while the other
        // statement needs just one row.
        if (m_resumido) {
            const auto linhas = ExtratoConvenio::Resumo(cnv, periodo);
            tem = linhas && ExtratoConvenio::TemPendencia(*linhas);
            if (tem) {
                resumo = *linhas;
                texto = ExtratoConvenio::LinhasResumo(resumo, periodo, 48, QDateTime::currentDateTime());
            }
        } else {
            const auto linhas = ExtratoConvenio::PorCliente(cnv, p);
            tem = linhas && !linhas->empty();
            if (tem) {
                clientes = *linhas;
                texto = ExtratoConvenio::LinhasPorCliente(clientes, p, 48, QDateTime::currentDateTime()).value_or(QStringList());
            }
        }
        // The waiting message is ended before the result is judged, so that both outcomes below
        // pass through here.
        Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
        if (!tem) {
            edtCodigo->clear();
            limpar();
            Avisos::aviso(QStringLiteral("Não existem pendências por convênio."));
            focar(edtCodigo);
            return;
        }
        // limpar() removes the previous statement but also resets the name and empties the kept
        // rows. So the name is saved around it, and the new rows are moved in after it.
        const QString nome = edtNome->text();
        limpar();
        edtNome->setText(nome);
        m_periodo = periodo;
        m_linhasResumo = std::move(resumo);
        m_linhasCliente = std::move(clientes);
        lstResultado->addItems(texto);
        // Enabled last, when the rows and the period they depend on are in place.
        btImprimir->setEnabled(true);
        if (btExportar)
            btExportar->setEnabled(true);
        lstResultado->setFocus();
    }
    // The kept rows are laid out again at the width the printer asks for, without a new query, so
    // the paper carries the same data as the list. The time is taken once, before the layout. F5
    // comes here whatever the button's state, hence the test on it.
    void imprimir()
    {
        if (!btImprimir->isEnabled() || !Untfuncoes::Confirmar(QStringLiteral("Confirma a impressão?")))
            return;
        const QDateTime agora = QDateTime::currentDateTime();
        if (m_resumido) {
            (void)ImpressaoExtrato::Imprimir(55, [&](int w, const tImpressora &) {
                return std::optional<QStringList>(ExtratoConvenio::LinhasResumo(m_linhasResumo, m_periodo, w, agora));
            });
        } else {
            // At 40 columns the expanded print left over from a previous job ends first, before the
            // store's header.
            (void)ImpressaoExtrato::Imprimir(
                56,
                [&](int w, const tImpressora &) -> std::optional<QStringList> {
                    // m_periodo has a value here: the button is enabled only after consultar() has
                    // stored one, and this variant always stores one.
                    return ExtratoConvenio::LinhasPorCliente(m_linhasCliente, *m_periodo, w, agora);
                },
                ImpressaoExtrato::Forma{.expandidoPrimeiro = true});
        }
    }
    // Reached only where btExportar exists: its own click, or F3, which tests the pointer first.
    void exportar()
    {
        if (!btExportar->isEnabled() || !Untfuncoes::Confirmar(QStringLiteral("Confirma Exportação?")))
            return;
        const auto escolhido = Untfuncoes::PedirTexto({.nome = QStringLiteral("dlgArquivoContaCliente"),
                                                       .titulo = QStringLiteral("Exportação de arquivo de conta cliente."),
                                                       .rotulo = QStringLiteral("Arquivo"),
                                                       .inicial = MDIdentity->sPathTMPRelatorio + QStringLiteral("/ContaCliente.TXT")});
        // Cancelling the box ends quietly; confirming it with a blank name gets a warning below.
        if (!escolhido)
            return;
        const QString arquivo = *escolhido;
        if (arquivo.trimmed().isEmpty()) {
            Avisos::aviso(QStringLiteral("Nome de arquivo inválido."));
            return;
        }
        Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
        const auto registros = ExtratoConvenio::RegistrosExportacao(m_linhasCliente, edtCodigo->text(), *m_periodo, QDateTime::currentDateTime());
        QString erro;
        // The file is written only when the records could be built; otherwise GravarArquivo() is
        // not called and erro stays empty.
        const bool gravado = registros && ExtratoConvenio::GravarArquivo(arquivo.trimmed(), *registros, erro);
        Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
        if (!gravado) {
            // An empty erro means there is no text to show from the writing step, so the method
            // ends without a message of its own.
            if (!erro.isEmpty())
                Avisos::aviso(erro);
            return;
        }
        Avisos::aviso(QStringLiteral("Arquivo gerado com sucesso."));
    }

    const bool m_resumido;
    // True only while focar() is moving the focus; it keeps the code field's FocusOut from
    // checking the code again.
    bool m_entrando = false;
    // The period of the statement on view, not of the date fields, which may have been retyped
    // since. It is empty for a summary under "Geral", and limpar() does not reset it.
    std::optional<ExtratoConvenio::Periodo> m_periodo;
    std::vector<ExtratoConvenio::LinhaResumo> m_linhasResumo;
    std::vector<ExtratoConvenio::LinhaCliente> m_linhasCliente;
    QRadioButton *rbGeral = nullptr, *rbPeriodo = nullptr;
    QLabel *lbPeriodo, *lbAte;
    QLineEdit *edtCodigo, *edtNome, *mkeDataInicial, *mkeDataFinal;
    QListWidget *lstResultado;
    QPushButton *btConsultar, *btExportar = nullptr, *btImprimir, *btFechar;
};

// The key names the screen whose access level is checked; a level of 0 or less stops here, before
// any widget is built.
void exibir(const QString &chave, bool resumido)
{
    if (Untfuncoes::FiltrarUsuario(*MDDatabase, MDIdentity->iLOJ_CODIGO, MDIdentity->sUSU_NOME, chave) <= 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    TelaExtratoConvenio t(resumido);
    // the whole screen: the title bar with its clock and the footer with the fiscal menu's button
    t.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 0, .fechar = false, .corpoInteiro = true, .relogioSegundos = 30});
    t.exec();
}

} // namespace

void TfrmConsCTAClienteConvenioResumido::Exibirform() { exibir(QStringLiteral("frmConsCTAClienteConvenioResumido"), true); }

void TfrmConsCTAClientePorConvenio::Exibirform() { exibir(QStringLiteral("frmConsCTAClientePorConvenio"), false); }
