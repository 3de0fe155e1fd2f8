/*
 * Shows an agreement statement as text lines and prints it, in two variants built on one base
 * screen. The base handles the code field, the search, the wait message and the keys; it gets the
 * text from the variant through linhas and leaves the print layout to imprimirLinhas. Screen and
 * paper both go through linhas, the screen with a fixed width and no printer, the paper with the
 * width the print asks for. Printing relies on m_convenio, which a query sets once it has found
 * rows.
 */
#include "customers/retaguarda/TfrmConsCTAClienteConvenioDetalhado.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "customers/Convenios.h"
#include "customers/ExtratoConvenioContas.h"
#include "customers/ImpressaoExtrato.h"
#include "customers/ui/TfrmConsConvenio.h"
#include "printing/tImpressora.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The permission is checked before the screen is built, and a result of 0 means refused, so that
// user sees just the message.
template <class Tela>
void exibirContasConvenio(const char *permissao)
{
    if (Untfuncoes::FiltrarUsuario(MDIdentity->iLOJ_CODIGO, MDIdentity->sUSU_NOME, QString::fromLatin1(permissao), true) == 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    Tela tela;
    // the whole screen: the title bar with its clock and the footer with the fiscal menu's button
    tela.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 0, .fechar = false, .corpoInteiro = true, .relogioSegundos = 30});
    tela.exec();
}

// A code without a name gives an empty text, so the report can still be laid out.
QString nomeConvenioContas(int codigo) { return Convenios::Nome(codigo).value_or(QString()); }

} // namespace

TelaContasConvenio::TelaContasConvenio(const QString &caption, const QString &titulo, const QString &nomeObjeto, const QString &fechar)
    : TelaExtrato(caption, titulo, nomeObjeto, fechar)
{
    // The shared frame labels the code as a client. The label is found by its exact text, so this
    // must change together with the frame's wording.
    for (QLabel *l : corpo()->findChildren<QLabel *>())
        if (l->text() == QLatin1String("Cliente"))
            l->setText(QStringLiteral("Convênio"));
    btConsCli->setText(QStringLiteral("Consultar [F2]"));
    montarLista();
    connect(btConsCli, &QPushButton::clicked, this, [this] {
        int codigo = 0;
        if (!TfrmConsConvenio::ExibirForm(codigo) || codigo < 1)
            return;
        // Setting the focus sends FocusIn at once, and eventFilter would answer it by clearing the
        // code just filled in. The flag has to be up during setFocus and down again afterwards, or
        // a later entry by the user would not start the screen over.
        m_entrando = true;
        edtCodigo->setText(QString::number(codigo));
        edtCodigo->setFocus();
        m_entrando = false;
        (void)Consultar(); // as Enter in the code
    });
    connect(btImprimir, &QPushButton::clicked, this, [this] { (void)Imprimir(); });
    for (QWidget *w : {static_cast<QWidget *>(edtCodigo), static_cast<QWidget *>(lstResultado)})
        w->installEventFilter(this);
    limpar();
}

// The code field and m_convenio are left alone; callers that want the code emptied do it
// themselves.
void TelaContasConvenio::limpar()
{
    lstResultado->clear();
    edtNome->setText(QStringLiteral("TODOS"));
    btImprimir->setEnabled(false);
}

bool TelaContasConvenio::Consultar()
{
    const auto espera = [](bool mostrar) { Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, mostrar); };
    espera(true);
    const int cnv = edtCodigo->text().toInt();
    if (!edtCodigo->text().isEmpty()) {
        const std::optional<QString> nome = Convenios::Nome(cnv);
        if (!nome) {
            espera(false);
            edtNome->clear();
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Convênio não cadastrado."));
            limpar();
            edtCodigo->clear();
            edtCodigo->setFocus();
            return false;
        }
        edtNome->setText(*nome);
    } else {
        edtNome->setText(QStringLiteral("TODOS"));
    }
    // The null printer asks for the screen version, 48 characters wide.
    const std::optional<QStringList> t = linhas(cnv, 48, nullptr);
    espera(false);
    if (!t)
        return false; // told by the database layer
    // An empty list is a successful read with nothing in it, unlike the nullopt above, so here the
    // user is told and the screen starts over.
    if (t->isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existem pendências por convênio."));
        limpar();
        edtCodigo->clear();
        edtCodigo->setFocus();
        return false;
    }
    // Stored now because imprimirLinhas reads the agreement from here and not from the field,
    // whose text may have changed by then.
    m_convenio = cnv;
    mostrar(*t);
    return true;
}

// A declined confirmation ends it before any data is read. Otherwise the variant queries again for
// m_convenio, so the paper can hold newer figures than the list.
bool TelaContasConvenio::Imprimir()
{
    return confirmarImpressao() && imprimirLinhas();
}

bool TelaContasConvenio::eventFilter(QObject *o, QEvent *e)
{
    // Entering the code field starts the screen over, Esc from the list included; the window
    // getting the keyboard back (a box or the lookup closed) is no entering, nor the lookup's
    // choice being put into the field.
    if (e->type() == QEvent::FocusIn && o == edtCodigo && !m_entrando) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            limpar();
            edtCodigo->clear();
        }
    }
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && o == edtCodigo) {
            (void)Consultar();
            return true;
        }
        // From the list, Esc takes two steps: back to the code first, then out of the dialog.
        if (k == Qt::Key_Escape) {
            if (o == lstResultado) {
                edtCodigo->setFocus(); // entering the code: the screen starts over
            } else {
                reject();
            }
            return true;
        }
    }
    return DialogoMendro::eventFilter(o, e);
}

// ---- Per open account --------------------------------------------------------------------------

TfrmConsCTAClienteConvenioDetalhado::TfrmConsCTAClienteConvenioDetalhado()
    : TelaContasConvenio(QStringLiteral("CONSULTA CONTA CLIENTE - CONVÊNIO DETALHADO"), QStringLiteral("Consulta Conta Cliente - Convênio Detalhado"),
                         QStringLiteral("frmConsCTAClienteConvenioDetalhado"), QStringLiteral("Fechar [ESC]"))
{
}

void TfrmConsCTAClienteConvenioDetalhado::Exibirform()
{
    exibirContasConvenio<TfrmConsCTAClienteConvenioDetalhado>("frmConsCTAClienteConvenioDetalhado");
}

std::optional<QStringList> TfrmConsCTAClienteConvenioDetalhado::linhas(int CNV_CODIGO, int largura, const tImpressora *imp)
{
    const auto contas = ExtratoConvenioDetalhado::Consultar(CNV_CODIGO);
    if (!contas)
        return std::nullopt;
    if (contas->empty())
        return QStringList();
    ExtratoConvenioDetalhado::Cabecalho c;
    // On the screen there is no printer and the head keeps its defaults; on paper it takes these
    // two values from the printer in use.
    if (imp) {
        c.DExpandido = imp->DExpandido;
        c.AjusteBobina = imp->AjusteBobina;
    }
    return ExtratoConvenioDetalhado::Relatorio(*contas, largura, QDateTime::currentDateTime(), nomeConvenioContas, c);
}

bool TfrmConsCTAClienteConvenioDetalhado::imprimirLinhas()
{
    // Its own head; neither the store's receipt head nor the cutter.
    return ImpressaoExtrato::Imprimir(
        51, [this](int largura, const tImpressora &imp) { return linhas(m_convenio, largura, &imp); },
        ImpressaoExtrato::Forma{.cabecalho = false, .corte = false});
}

// ---- Per agreement -----------------------------------------------------------------------------

TfrmConsCTAClienteConvenioPorCliente::TfrmConsCTAClienteConvenioPorCliente()
    : TelaContasConvenio(QStringLiteral("CONTA CLIENTE - CLIENTE POR CONVENIO"), QStringLiteral("Consulta Conta Cliente - Cliente por Convênio"),
                         QStringLiteral("frmConsCTAClienteConvenioPorCliente"), QStringLiteral("Fechar"))
{
}

void TfrmConsCTAClienteConvenioPorCliente::Exibirform()
{
    exibirContasConvenio<TfrmConsCTAClienteConvenioPorCliente>("frmConsCTAClienteConvenioPorCliente");
}

// The printer is ignored, so the layout depends on the width alone.
std::optional<QStringList> TfrmConsCTAClienteConvenioPorCliente::linhas(int CNV_CODIGO, int largura, const tImpressora *)
{
    const auto convenios = ExtratoConvenioPorCliente::Consultar(CNV_CODIGO);
    if (!convenios)
        return std::nullopt;
    if (convenios->empty())
        return QStringList();
    return ExtratoConvenioPorCliente::Relatorio(*convenios, largura, QDateTime::currentDateTime());
}

bool TfrmConsCTAClienteConvenioPorCliente::imprimirLinhas()
{
    // The store's header before the report on a non-thermal printer, after it on a thermal one.
    return ImpressaoExtrato::Imprimir(56, [this](int largura, const tImpressora &imp) { return linhas(m_convenio, largura, &imp); },
                                      ImpressaoExtrato::Forma{.cabecalhoAntesNaoTermica = true});
}
