/*
 * Drives one dialog that downloads fiscal totals from a micro terminal, in two variants chosen by
 * the Registro given to the constructor. Control runs from store to terminal to import:
 * EscolherLoja fills m_terminais, EscolherPDV shows the chosen entry, and Importar looks up its
 * numeric port there and hands the work to DescarregarTotais::Descarregar. The store is shared
 * through MDIdentity->iLOJ_CODIGO, which EscolherLoja writes and Importar reads. Preparar has to
 * succeed before exec, as both ExibirForm methods do.
 */
#include "fiscal/taxfiles/ui/TfrmTaImpR60.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/store/TMDLojas.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "kit/ComboLojas.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using DescarregarTotais::Registro;

namespace {

// The progress window of the reception, non-modal.
class JanelaProgressoR60 : public QDialog
{
public:
    // Only the status label, the bar and the percentage are kept as members, because the callbacks
    // in Importar write to them while data arrives. All the widgets are children of the window and
    // are deleted with it.
    explicit JanelaProgressoR60(QWidget *pai) : QDialog(pai)
    {
        setObjectName(QStringLiteral("frmComuSincAtuaProdAnda"));
        setWindowTitle(QStringLiteral("Sincronismo - Recebendo Dados"));
        auto *l = new QVBoxLayout(this);
        auto *processo = new QLabel(QStringLiteral("Importando Dados"), this);
        processo->setObjectName(QStringLiteral("lblProcesso"));
        status = new QLabel(QStringLiteral("Tentando receber dados do Terminal"), this);
        status->setObjectName(QStringLiteral("lblStatus"));
        barra = new QProgressBar(this);
        barra->setRange(0, 100);
        percentual = new QLabel(QStringLiteral("0"), this);
        percentual->setObjectName(QStringLiteral("lblPercentual"));
        l->addWidget(processo);
        l->addWidget(status);
        l->addWidget(barra);
        l->addWidget(percentual);
        resize(360, 140);
    }
    QLabel *status, *percentual;
    QProgressBar *barra;
};

} // namespace

TfrmTaImpR60::TfrmTaImpR60(Registro R, QWidget *parent) : QDialog(parent), m_registro(R)
{
    const bool ma = R == Registro::R60MA;
    setObjectName(ma ? QStringLiteral("frmTaImpR60MA") : QStringLiteral("frmTaImpR60D"));
    const QString titulo = ma ? QStringLiteral("Descarregar R60M/A - Totalizadores Fiscais")
                              : QStringLiteral("Descarregar R60D - Totalizadores Diario ");
    setWindowTitle(titulo);
    auto *layout = new QVBoxLayout(this);
    auto *lblTitulo = new QLabel(titulo, this);
    lblTitulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt;"));
    layout->addWidget(lblTitulo);
    pnlLoja = new QWidget(this);
    auto *gl = new QGridLayout(pnlLoja);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(new QLabel(QStringLiteral("Loja"), pnlLoja), 0, 0);
    cbxLoja = ComboLojas::Criar(pnlLoja);
    gl->addWidget(cbxLoja, 1, 0);
    layout->addWidget(pnlLoja);
    auto *g = new QGridLayout;
    cbxPDV = new QComboBox(this);
    cbxPDV->setObjectName(QStringLiteral("cbxPDV"));
    cbxPDV->setMinimumWidth(90);
    edtDescricao = new QLineEdit(this);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setReadOnly(true);
    edtPorta = new QLineEdit(this);
    edtPorta->setObjectName(QStringLiteral("edtPorta"));
    edtPorta->setReadOnly(true);
    g->addWidget(new QLabel(QStringLiteral("PDV"), this), 0, 0);
    g->addWidget(cbxPDV, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 1);
    g->addWidget(edtDescricao, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Porta"), this), 0, 2);
    g->addWidget(edtPorta, 1, 2);
    layout->addLayout(g);
    auto *botoes = new QHBoxLayout;
    btnImportar = new QPushButton(ma ? QStringLiteral("&Importar R60M/A [F5]") : QStringLiteral("&Importar R60D [F5]"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar [F7]"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnImportar, btnFechar}) {
        // An auto-default button would be clicked by Enter anywhere in a QDialog, for example in
        // edtDescricao. Enter is instead handled field by field in eventFilter.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    auto *status = new QLabel(QStringLiteral("F12 - Menu Fiscal"), this);
    status->setObjectName(QStringLiteral("stbStatus"));
    status->installEventFilter(this);
    layout->addWidget(status);
    cbxPDV->installEventFilter(this);
    edtPorta->installEventFilter(this);

    // activated fires only on a choice by the user, so the clear, addItem and setCurrentIndex
    // calls in EscolherLoja do not trigger EscolherPDV.
    connect(cbxLoja, qOverload<int>(&QComboBox::activated), this, [this] { EscolherLoja(); });
    connect(cbxPDV, qOverload<int>(&QComboBox::activated), this, [this] { EscolherPDV(); });
    connect(btnImportar, &QPushButton::clicked, this, [this] { (void)Importar(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 220);
}

bool TfrmTaImpR60::Preparar()
{
    // The combo must be filled first, since EscolherLoja takes the store from its text and not
    // from iLOJ_CODIGO.
    if (!ComboLojas::Preencher(pnlLoja, cbxLoja, QStringLiteral("frmCadPdv")))
        return false;
    if (MDIdentity->iLOJ_CODIGO > 0) {
        EscolherLoja();
        cbxPDV->setFocus();
    }
    return true;
}

void TfrmTaImpR60::EscolherLoja()
{
    const int loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText());
    // Returning here leaves the previous store, its terminals and the shared store code untouched.
    if (loja <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        return;
    }
    MDIdentity->iLOJ_CODIGO = loja;
    cbxPDV->clear();
    edtDescricao->clear();
    edtPorta->clear();
    if (!DescarregarTotais::Listar(loja, m_terminais))
        m_terminais.clear(); // the database told its error
    // The number is stored twice: as item data to find the entry in m_terminais, and as the text
    // that Importar passes on.
    for (const DescarregarTotais::Terminal &t : m_terminais)
        cbxPDV->addItem(QString::number(t.PDV), t.PDV);
    // Qt selects the first item added to an empty combo. Clearing the selection makes the operator
    // choose, and matches the blank description and port.
    cbxPDV->setCurrentIndex(-1);
    cbxPDV->setFocus();
}

void TfrmTaImpR60::EscolherPDV()
{
    edtDescricao->clear();
    edtPorta->clear();
    const int pdv = cbxPDV->currentData().toInt();
    // With nothing selected currentData converts to 0, so the index test keeps a terminal numbered
    // 0 from being shown as chosen.
    for (const DescarregarTotais::Terminal &t : m_terminais)
        if (t.PDV == pdv && cbxPDV->currentIndex() >= 0) {
            edtDescricao->setText(t.Descricao);
            edtPorta->setText(t.Porta);
        }
}

DescarregarTotais::Resultado TfrmTaImpR60::Importar()
{
    // Stays 0 when no listed terminal matches; the download is still called, with whatever text
    // the combo holds.
    int porta = 0;
    const int pdv = cbxPDV->currentData().toInt();
    for (const DescarregarTotais::Terminal &t : m_terminais)
        if (t.PDV == pdv)
            porta = t.NumeroPorta;
    JanelaProgressoR60 *janela = nullptr;
    // The callbacks capture local variables by reference, so they are valid only until this method
    // returns.
    DescarregarTotais::Progresso p;
    p.abrir = [&] {
        janela = new JanelaProgressoR60(this);
        janela->show();
        janela->repaint();
    };
    p.status = [&](const QString &t) {
        if (janela)
            janela->status->setText(t);
    };
    p.posicao = [&](int v) {
        if (!janela)
            return;
        janela->barra->setValue(v);
        // Read back from the bar because QProgressBar ignores values outside 0 to 100: after 80, a
        // call with 120 leaves both bar and label at 80.
        janela->percentual->setText(QString::number(janela->barra->value()));
        // repaint draws at once, without waiting for control to return to the event loop.
        janela->repaint();
    };
    p.fechar = [&] {
        if (janela) {
            janela->close();
            janela->deleteLater();
            // With the pointer cleared, a later status or position call is ignored and a second
            // close does nothing.
            janela = nullptr;
        }
    };
    return DescarregarTotais::Descarregar(m_registro, MDIdentity->iLOJ_CODIGO, cbxPDV->currentText(), porta, p);
}

bool TfrmTaImpR60::eventFilter(QObject *o, QEvent *e)
{
    // A QLabel has no clicked signal, so the press is caught here. The label is a local of the
    // constructor, hence the match by object name.
    if (e->type() == QEvent::MouseButtonPress && o->objectName() == QLatin1String("stbStatus")) {
        Untecf::MenuFiscal();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // Enter walks the form: from the terminal to the port, then from the port into the import.
        // Returning true stops the key from also reaching the widget.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == cbxPDV) {
                edtPorta->setFocus();
                return true;
            }
            if (o == edtPorta) {
                (void)Importar();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmTaImpR60::keyPressEvent(QKeyEvent *e)
{
    // Combinations such as Alt+F7 are left to QDialog, as are the other keys, including Esc, which
    // rejects the dialog.
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F5: (void)Importar(); return;
        case Qt::Key_F7: reject(); return;
        case Qt::Key_F12: Untecf::MenuFiscal(); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

// Blocks until the dialog closes, and shows nothing when Preparar fails. The dialog lives on the
// stack, so its terminal list is reloaded on each opening.
void TfrmTaImpR60MA::ExibirForm()
{
    TfrmTaImpR60 frm(Registro::R60MA);
    if (frm.Preparar())
        frm.exec();
}

void TfrmTaImpR60D::ExibirForm()
{
    TfrmTaImpR60 frm(Registro::R60D);
    if (frm.Preparar())
        frm.exec();
}
