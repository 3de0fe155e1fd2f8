#include "sale/finalize/ui/TfrmTouchManualDadosNota.h"

#include "sale/finalize/NotaManual.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "kit/DialogoVenda.h"
#include "kit/PainelTeclado.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "sale/model/TiposVenda.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <memory>

namespace {

// Runs `acao` when the operator leaves the field (Tab, Back-tab, the mouse), not when a dialog
// opens over it.
class AoSair : public QObject
{
public:
    AoSair(QWidget *campo, std::function<void()> acao) : QObject(campo), m_acao(std::move(acao)) { campo->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason)
                m_acao();
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_acao;
};

} // namespace

bool TfrmTouchManualDadosNota::ColetarDados(const QDate &dVEN_DATAEMISSAO, int &iVEN_ORDEM, QString &sVEN_SERIE,
                                            QString &sVEN_SUBSERIE, int iTipoVenda)
{
    // The kind must be touched again: the buttons start released.
    Dados dados{.emissao = dVEN_DATAEMISSAO, .ordem = iVEN_ORDEM, .serie = NotaManual::SeriePadrao(sVEN_SERIE),
                .subserie = NotaManual::SubseriePadrao(sVEN_SUBSERIE), .tipo = iTipoVenda};
    if (!executar(true, false, dados, {}))
        return false;
    iVEN_ORDEM = dados.ordem;
    sVEN_SERIE = dados.serie;
    sVEN_SUBSERIE = dados.subserie;
    return true;
}

bool TfrmTouchManualDadosNota::ExibirForm(bool Alterar, QDate &dVEN_DATAEMISSAO, int &iVEN_ORDEM, QString &sVEN_SERIE,
                                          QString &sVEN_SUBSERIE, int &iTipoVenda, const ConsultaNota &ConsultarNF)
{
    Dados dados{.emissao = dVEN_DATAEMISSAO, .ordem = iVEN_ORDEM, .serie = sVEN_SERIE, .subserie = sVEN_SUBSERIE, .tipo = iTipoVenda};
    if (!executar(false, Alterar, dados, ConsultarNF))
        return false;
    dVEN_DATAEMISSAO = dados.emissao;
    iVEN_ORDEM = dados.ordem;
    sVEN_SERIE = dados.serie;
    sVEN_SUBSERIE = dados.subserie;
    iTipoVenda = dados.tipo;
    return true;
}

bool TfrmTouchManualDadosNota::executar(bool coletar, bool alterar, Dados &dados, const ConsultaNota &consultar)
{
    DialogoVenda d(QStringLiteral("Dados da Nota Fiscal"));
    d.setObjectName(QStringLiteral("frmTouchManualDadosNota"));
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Dados da nota fiscal"), d.corpo()));
    auto *form = new QFormLayout;
    d.layoutCorpo()->addLayout(form);
    auto campo = [&](const char *nome, int tamanho, const QString &padrao) {
        auto *e = new QLineEdit(d.corpo());
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), e));
        return e;
    };
    QLineEdit *edtNroOrdem = campo("edtNroOrdem", 6, QStringLiteral("[0-9]*"));
    // The keypad's "Ç" goes in as "C" and its "Espaço" as a blank; letters are upper-case.
    QLineEdit *edtSerie = campo("edtSerie", 3, QStringLiteral("[0-9A-Za-zÇç ]*"));
    QLineEdit *edtSubserie = campo("edtSubserie", 2, QStringLiteral("[0-9A-Za-zÇç ]*"));
    for (QLineEdit *e : {edtSerie, edtSubserie})
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            const QString limpo = Untfuncoes::TiraAcento(t).toUpper();
            if (t != limpo) {
                const int c = e->cursorPosition();
                e->setText(limpo);
                e->setCursorPosition(c);
            }
        });
    auto *mkeEmissao = new QLineEdit(dados.emissao.toString(QStringLiteral("dd/MM/yyyy")), d.corpo());
    mkeEmissao->setObjectName(QStringLiteral("mkeEmissao"));
    mkeEmissao->setReadOnly(true);
    mkeEmissao->setEnabled(false);
    if (dados.ordem > 0)
        edtNroOrdem->setText(QString::number(dados.ordem));
    edtSerie->setText(dados.serie);
    edtSubserie->setText(dados.subserie);
    if (alterar)
        for (QLineEdit *e : {edtNroOrdem, edtSerie, edtSubserie})
            e->setEnabled(false);
    form->addRow(QStringLiteral("Número de Ordem"), edtNroOrdem);
    form->addRow(QStringLiteral("Série"), edtSerie);
    form->addRow(QStringLiteral("Subsérie"), edtSubserie);
    form->addRow(QStringLiteral("Data de Emissão"), mkeEmissao);

    // The sale kind: one pressed at a time, none at the start.
    auto *tipos = new QHBoxLayout;
    auto *grupo = new QButtonGroup(&d);
    grupo->setExclusive(true);
    const struct {
        const char *nome, *texto;
        int tipo;
    } botoes[] = {{"btnBalcao", "Balcão", 1}, {"btnDelivery", "Delivery", 2}, {"btnMesa", "Mesa", 3}, {"btnCartao", "Cartão", 4}};
    for (const auto &b : botoes) {
        auto *btn = new QPushButton(QString::fromUtf8(b.texto), d.corpo());
        btn->setObjectName(QString::fromLatin1(b.nome));
        btn->setCheckable(true);
        btn->setMinimumHeight(48);
        grupo->addButton(btn, b.tipo);
        tipos->addWidget(btn);
    }
    d.layoutCorpo()->addLayout(tipos);

    // A number accepted as the sub-series was left stays accepted until number, series or
    // sub-series change.
    bool conferida = false;
    for (QLineEdit *e : {edtNroOrdem, edtSerie, edtSubserie})
        QObject::connect(e, &QLineEdit::textChanged, &d, [&conferida] { conferida = false; });
    auto voltarAo = [&](NotaManual::Campo foco) {
        QLineEdit *e = foco == NotaManual::Campo::Serie ? edtSerie : foco == NotaManual::Campo::Numero ? edtNroOrdem : nullptr;
        if (e) {
            e->setFocus();
            e->selectAll();
        }
    };
    auto confirmar = [&] {
        NotaManual::Campo foco = NotaManual::Campo::Nenhum;
        const int tipo = grupo->checkedId() < 0 ? 0 : grupo->checkedId();
        const bool aceita = coletar ? NotaManual::Confirmar(edtNroOrdem->text(), edtSerie->text(), edtSubserie->text(), tipo, foco)
                                    : NotaManual::ConfirmarNota(edtNroOrdem->text(), edtSerie->text(), edtSubserie->text(), tipo,
                                                                alterar, conferida, dados.emissao, consultar, foco);
        if (aceita) {
            d.accept();
            return;
        }
        voltarAo(foco);
    };
    QPushButton *btnConfirmar = d.botao(QStringLiteral("Confirmar"), confirmar);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    QPushButton *btnCancNum = d.botao(QStringLiteral("Cancelar"), [&] { d.reject(); });
    btnCancNum->setObjectName(QStringLiteral("btnCancNum"));
    // A new note's number is checked as soon as the sub-series is left ("Confirmar" checks it
    // itself; "Cancelar" needs no check).
    const auto conferir = [&] {
        NotaManual::Campo foco = NotaManual::Campo::Nenhum;
        conferida = NotaManual::ConsultarNF(edtNroOrdem->text(), edtSerie->text(), edtSubserie->text(), dados.emissao, consultar, foco);
        if (conferida)
            btnConfirmar->setFocus();
        else
            voltarAo(foco);
    };
    std::unique_ptr<AoSair> saida;
    if (!coletar && !alterar)
        saida = std::make_unique<AoSair>(edtSubserie, [&] {
            if (!conferida && QApplication::focusWidget() != btnCancNum && QApplication::focusWidget() != btnConfirmar)
                conferir();
        });
    // Enter walks the fields: number, series (neither may be empty), sub-series (the number is
    // checked there); elsewhere it confirms.
    d.aoConfirmar = [&] {
        QWidget *f = QApplication::focusWidget();
        if (f == edtNroOrdem && edtNroOrdem->isEnabled()) {
            if (edtNroOrdem->text().trimmed().isEmpty())
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o número de ordem da Nota Fiscal."));
            else
                edtSerie->setFocus();
        } else if (f == edtSerie && edtSerie->isEnabled()) {
            if (edtSerie->text().trimmed().isEmpty())
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite a série da Nota Fiscal."));
            else
                edtSubserie->setFocus();
        } else if (f == edtSubserie && edtSubserie->isEnabled()) {
            if (!coletar && !conferida)
                conferir();
            else
                btnConfirmar->setFocus();
        } else {
            confirmar();
        }
    };

    // Two keypads, one shown at a time: the numeric one while the number (or the date) has the
    // focus, the alphanumeric one otherwise; each has its own "Enter".
    const auto proximoCampo = [&](QWidget *f) {
        if (f == edtNroOrdem)
            edtSerie->setFocus();
        else if (f == edtSerie)
            edtSubserie->setFocus();
        else
            btnConfirmar->setFocus();
    };
    const auto focado = [] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); };
    auto *pnlTeclado = PainelTeclado::criarTecladoComEnter(d.corpo(), QStringLiteral("pnlTeclado"), [&](const QString &k) {
        QLineEdit *e = focado();
        const bool numero = e == edtNroOrdem && edtNroOrdem->isEnabled();
        if (k == PainelTeclado::teclaEnter()) {
            QWidget *f = QApplication::focusWidget();
            if (numero) {
                if (edtNroOrdem->text().trimmed().isEmpty())
                    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o número de ordem da Nota Fiscal."));
                else
                    proximoCampo(edtNroOrdem);
            } else if (f == edtSubserie) {
                btnConfirmar->setEnabled(true);
                if (!coletar && !alterar && !conferida)
                    conferir();
            } else {
                proximoCampo(f);
            }
            return;
        }
        // The date is the cash date and cannot be edited here: the keys reach only the number.
        if (!numero)
            return;
        if (k == PainelTeclado::teclaLimpar())
            edtNroOrdem->clear();
        else if (k == PainelTeclado::teclaApagar())
            edtNroOrdem->setText(edtNroOrdem->text().chopped(qMin<qsizetype>(1, edtNroOrdem->text().size())));
        else if (edtNroOrdem->text().size() < edtNroOrdem->maxLength())
            edtNroOrdem->setText(edtNroOrdem->text() + k);
    });
    auto *pnlAlfa = new QWidget(d.corpo());
    pnlAlfa->setObjectName(QStringLiteral("pnlTecladoAlfaEnter"));
    auto *alfa = new QHBoxLayout(pnlAlfa);
    alfa->setContentsMargins(0, 0, 0, 0);
    auto *teclado = new PainelTeclado(PainelTeclado::Tipo::Alfanumerico, pnlAlfa);
    teclado->setAlvoPadrao(edtSerie);
    alfa->addWidget(teclado, 1);
    auto *btEnterAlfa = new QPushButton(PainelTeclado::teclaEnter(), pnlAlfa);
    btEnterAlfa->setObjectName(QStringLiteral("btEnterAlfa"));
    btEnterAlfa->setFocusPolicy(Qt::NoFocus);
    btEnterAlfa->setAutoDefault(false);
    btEnterAlfa->setStyleSheet(PainelTeclado::estiloTeclas());
    btEnterAlfa->setMinimumSize(90, 64);
    btEnterAlfa->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    alfa->addWidget(btEnterAlfa);
    QObject::connect(btEnterAlfa, &QPushButton::clicked, &d, [&] {
        QWidget *f = QApplication::focusWidget();
        if (f == edtSerie) {
            if (edtSerie->text().trimmed().isEmpty())
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite a série da Nota Fiscal."));
            else
                proximoCampo(edtSerie);
        } else if (f == edtSubserie) {
            edtNroOrdem->setFocus();
            edtNroOrdem->selectAll();
        } else {
            proximoCampo(f);
        }
    });
    d.layoutCorpo()->addWidget(pnlTeclado);
    d.layoutCorpo()->addWidget(pnlAlfa);
    const auto mostrarTeclado = [&](QWidget *f) {
        const bool numerico = f == edtNroOrdem || f == mkeEmissao;
        pnlTeclado->setVisible(!alterar && numerico);
        pnlAlfa->setVisible(!alterar && !numerico);
    };
    mostrarTeclado(alterar ? nullptr : edtNroOrdem);
    // Entering the number releases the kind buttons: the kind is touched again after it.
    const auto liberarTipos = [grupo] {
        grupo->setExclusive(false);
        for (QAbstractButton *b : grupo->buttons())
            b->setChecked(false);
        grupo->setExclusive(true);
    };
    const QMetaObject::Connection trocaFoco = QObject::connect(qApp, &QApplication::focusChanged, &d, [&, liberarTipos](QWidget *, QWidget *agora) {
        if (!agora || agora->window() != &d)
            return;
        mostrarTeclado(agora);
        if (agora == edtNroOrdem)
            liberarTipos();
    });

    // The terminal's title bar, with the clock and, when the store shows them, the day's figures.
    d.telaCheiaVenda({.tipoVenda = tvManual});
    (void)new FigurasDiaTitulo(d.findChild<QWidget *>(QStringLiteral("pnlTituloVenda")), &d);

    if (alterar)
        grupo->button(dados.tipo >= 1 && dados.tipo <= 4 ? dados.tipo : 1)->setFocus();
    else
        edtNroOrdem->setFocus();
    const bool aceito = d.exec() == QDialog::Accepted;
    QObject::disconnect(trocaFoco); // the keypads' locals go before the dialog does
    saida.reset();
    if (!aceito)
        return false;
    dados.ordem = edtNroOrdem->text().trimmed().toInt();
    dados.serie = edtSerie->text().trimmed();
    dados.subserie = edtSubserie->text().trimmed();
    dados.tipo = grupo->checkedId() < 0 ? 0 : grupo->checkedId();
    return true;
}
