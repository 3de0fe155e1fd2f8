/*
 * Dialog that collects the store, month, year and purpose of a monthly tax file and passes them to
 * GerarArqMag, which does the work. One class serves two variants, chosen by m_tipo: the Sintegra
 * one also has a file name field, so edtArquivo stays null in the other and is tested before use.
 * The two ExibirForm wrappers go through exibir, which fills the store combo first and runs the
 * dialog only if that succeeds. Confirmar builds the request from the widgets and then moves the
 * focus to the field named by the answer.
 */
#include "fiscal/taxfiles/ui/TfrmGerarArqMag.h"
#include "kit/AtalhoMenuFiscal.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "kit/ComboLojas.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/Barras.h"
#include "kit/CamposMesAno.h"
#include "kit/Untfuncoes_tela.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using GerarArqMag::Arquivo;

// Builds the widgets for the variant in Tipo; Hoje only feeds the proposed month and year, so a
// caller can fix the date.
TfrmGerarArqMag::TfrmGerarArqMag(Arquivo Tipo, const QDate &Hoje, QWidget *parent) : QDialog(parent), m_tipo(Tipo)
{
    const bool sintegra = Tipo == Arquivo::Sintegra;
    setObjectName(sintegra ? QStringLiteral("frmGerarArqMagSintegra") : QStringLiteral("frmGerarArqMagHechaukaLivroVendas"));
    const QString titulo = sintegra ? QStringLiteral("Gerar Arquivo Magnético - Sintegra")
                                    : QStringLiteral("Gerar Arquivo Magnético - Vendas Paraguai");
    setWindowTitle(titulo);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QWidget(this);
    Untfuncoes::CriarBarraTituloSimples(barra, false, titulo, false);
    layout->addWidget(barra);

    pnlLoja = new QWidget(this);
    auto *fl = new QFormLayout(pnlLoja);
    cbxLoja = ComboLojas::Criar(pnlLoja);
    fl->addRow(QStringLiteral("Loja"), cbxLoja);
    // Starts disabled; PreencherLojas hands the panel to ComboLojas together with the combo.
    pnlLoja->setEnabled(false);
    layout->addWidget(pnlLoja);

    auto *f = new QFormLayout;
    f->setContentsMargins(20, 8, 20, 8);
    const QDate proposto = GerarArqMag::MesProposto(Hoje);
    cbxMes = Untfuncoes::CriarComboMeses(this, proposto.month());
    edtAno = Untfuncoes::CriarCampoAno(this, proposto.year());
    cbxFinalidade = new QComboBox(this);
    cbxFinalidade->setObjectName(QStringLiteral("cbxFinalidade"));
    cbxFinalidade->addItems({QStringLiteral("Normal"), QStringLiteral("Retificação total")});
    cbxFinalidade->setCurrentIndex(0);
    f->addRow(QStringLiteral("Mês"), cbxMes);
    f->addRow(QStringLiteral("Ano"), edtAno);
    f->addRow(QStringLiteral("Finalidade"), cbxFinalidade);
    // Only Sintegra has an editable file name, which follows the month and year. In the other
    // variant, choosing the purpose is the last input, so the focus goes on to the button.
    if (sintegra) {
        edtArquivo = new QLineEdit(this);
        edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
        edtArquivo->setMaxLength(50);
        edtArquivo->setMinimumWidth(300);
        f->addRow(QStringLiteral("Arquivo"), edtArquivo);
        // activated fires on a choice by the user, not on setCurrentIndex, so a month set by code
        // does not refresh the name.
        connect(cbxMes, qOverload<int>(&QComboBox::activated), this, [this] { atualizarArquivo(); });
        connect(edtAno, &QLineEdit::textChanged, this, [this] { atualizarArquivo(); });
        connect(edtArquivo, &QLineEdit::returnPressed, this, &TfrmGerarArqMag::Confirmar);
    } else {
        connect(cbxFinalidade, qOverload<int>(&QComboBox::activated), this, [this] { btConfirmar->setFocus(); });
    }
    layout->addLayout(f);

    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(20, 0, 20, 12);
    btConfirmar = new QPushButton(sintegra ? QStringLiteral("Confirmar [F5]") : QStringLiteral("Exportar [F6]"), this);
    btConfirmar->setObjectName(QStringLiteral("btConfirmar"));
    btFechar = new QPushButton(QStringLiteral("Fechar [F7]"), this);
    btFechar->setObjectName(QStringLiteral("btFechar"));
    botoes->addStretch();
    botoes->addWidget(btConfirmar);
    botoes->addWidget(btFechar);
    layout->addLayout(botoes);
    // F12 and a click on the status line open the fiscal menu (its text only where the terminal has it).
    auto *status = new QLabel(this);
    status->setObjectName(QStringLiteral("stbStatus"));
    status->setContentsMargins(20, 0, 20, 6);
    layout->addWidget(status);
    Untfuncoes::LigarMenuFiscal(this, status);
    connect(btConfirmar, &QPushButton::clicked, this, &TfrmGerarArqMag::Confirmar);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);

    // The proposed month and year were set before the signals were connected, so the first file
    // name has to be computed here.
    atualizarArquivo();
}

// Rebuilds the name from month and year, replacing whatever the user had typed in the field. Does
// nothing without the field or without a selected month.
void TfrmGerarArqMag::atualizarArquivo()
{
    // The combo index counts from 0 and NomeArquivo gets the month from 1: index 0 is passed as 1,
    // index 11 as 12.
    if (edtArquivo && cbxMes->currentIndex() >= 0)
        edtArquivo->setText(GerarArqMag::NomeArquivo(m_tipo, edtAno->text(), cbxMes->currentIndex() + 1));
}

// The object name set in the constructor differs per variant and identifies the form in this call,
// so it must be set before.
bool TfrmGerarArqMag::PreencherLojas()
{
    return ComboLojas::Preencher(pnlLoja, cbxLoja, objectName());
}

// Does not close the dialog: after the call the user can correct a field or run another month.
void TfrmGerarArqMag::Confirmar()
{
    GerarArqMag::Pedido p;
    // The store comes from MDIdentity, not from the combo of this form.
    p.loja = MDIdentity->iLOJ_CODIGO;
    // Passed as the raw combo index, from 0, or -1 when no month is selected.
    p.mes = cbxMes->currentIndex();
    p.ano = edtAno->text();
    p.finalidade = cbxFinalidade->currentIndex();
    p.arquivo = edtArquivo ? edtArquivo->text() : QString();
    switch (GerarArqMag::Confirmar(m_tipo, p)) {
    case GerarArqMag::Foco::Mes: cbxMes->setFocus(); break;
    case GerarArqMag::Foco::Ano: edtAno->setFocus(); break;
    case GerarArqMag::Foco::Finalidade: cbxFinalidade->setFocus(); break;
    case GerarArqMag::Foco::Nenhum: break;
    }
}

void TfrmGerarArqMag::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier) {
        // The start key matches the button caption: F5 for Sintegra, F6 for the other variant.
        const int inicio = m_tipo == Arquivo::Sintegra ? Qt::Key_F5 : Qt::Key_F6;
        if (e->key() == inicio) {
            Confirmar();
            return;
        }
        if (e->key() == Qt::Key_F7) {
            reject();
            return;
        }
        // Handled before QDialog sees it, since QDialog would click the default button on Enter.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Enter in the Paraguayan book's purpose starts the run; elsewhere it moves on.
            if (m_tipo != Arquivo::Sintegra && focusWidget() == cbxFinalidade)
                Confirmar();
            else
                focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

namespace {

// Shared path of both variants. The store check comes before the overlay, so a refusal returns
// with no overlay left open; the overlay calls are paired around exec and used only for Sintegra.
void exibir(Arquivo Tipo)
{
    TfrmGerarArqMag frm(Tipo);
    if (!frm.PreencherLojas())
        return;
    if (Tipo == Arquivo::Sintegra)
        Untfuncoes::CriarTelaAlphaBlend();
    frm.exec();
    if (Tipo == Arquivo::Sintegra)
        Untfuncoes::FecharTelaAlphaBlend();
}

} // namespace

void TfrmGerarArqMagSintegra::ExibirForm()
{
    exibir(Arquivo::Sintegra);
}

void TfrmGerarArqMagHechaukaLivroVendas::ExibirForm()
{
    exibir(Arquivo::Paraguai);
}
