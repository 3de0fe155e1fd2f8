/*
 * Lets the operator pick the model and port of the Urano scale of one terminal, then save or test
 * the choice. The dialog holds only the two combo indices; reading, validating, writing and
 * testing are done by ConfigBalanca, which gets the module and the terminal number with each call
 * except the validation. Buttons and function keys lead to the same methods.
 */
#include "backoffice/config/ui/TfrmConfigBalancaUrano.h"

#include "backoffice/config/balanca/ConfigBalanca.h"
#include "core/ParteAtual.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

// The dialog lives on the stack and is destroyed on return, so nothing may keep a pointer to it or
// its widgets afterwards.
void TfrmConfigBalancaUrano::ExibirForm(int iPDV)
{
    TfrmConfigBalancaUrano frm(iPDV);
    frm.execSobreFundo();
}

TfrmConfigBalancaUrano::TfrmConfigBalancaUrano(int iPDV)
    : DialogoMendro(QStringLiteral("Configuração Balança Urano")), m_pdv(iPDV)
{
    setObjectName(QStringLiteral("frmConfigBalancaUrano"));
    auto *f = new QFormLayout;
    cbxModelo = new QComboBox;
    cbxModelo->setObjectName(QStringLiteral("cbxModelo"));
    cbxModelo->addItems(ConfigBalanca::ModelosUrano());
    cbxPorta = new QComboBox;
    cbxPorta->setObjectName(QStringLiteral("cbxPorta"));
    cbxPorta->addItems(ConfigBalanca::PortasUrano());
    f->addRow(QStringLiteral("Modelo da Balança:"), cbxModelo);
    f->addRow(QStringLiteral("Porta da Balança:"), cbxPorta);
    layoutCorpo()->addLayout(f);
    auto *linha = new QHBoxLayout;
    btnTestar = new QPushButton(QStringLiteral("Testar balança (F9)"));
    btnTestar->setObjectName(QStringLiteral("btnTestar"));
    btnSalvar = new QPushButton(QStringLiteral("&Salvar (F5)"));
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar (F6)"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    linha->addWidget(btnTestar);
    linha->addStretch();
    linha->addWidget(btnSalvar);
    linha->addWidget(btnCancelar);
    layoutCorpo()->addLayout(linha);
    auto *status = new QLabel(QStringLiteral(" F12 - Menu Fiscal"));
    status->setObjectName(QStringLiteral("stbMenuFiscal"));
    layoutCorpo()->addWidget(status);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnTestar, &QPushButton::clicked, this, [this] { btnTestarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // The stored numbers are used as positions in the two lists, so reordering ModelosUrano or
    // PortasUrano would change what a saved row shows. When nothing can be read, the combos stay
    // on their first entries, which Qt selects as the lists are filled.
    ConfigBalanca::Urano u;
    if (ConfigBalanca::Ler(ModuloAtual(), m_pdv, u)) {
        cbxModelo->setCurrentIndex(u.modelo);
        cbxPorta->setCurrentIndex(u.porta);
    }
}

void TfrmConfigBalancaUrano::btnSalvarClick()
{
    // An index of -1 means nothing is selected. Focus goes to the model if that is the one
    // missing, otherwise to the port, and the dialog stays open with nothing written.
    if (!ConfigBalanca::Validar(cbxModelo->currentIndex(), cbxPorta->currentIndex())) {
        (cbxModelo->currentIndex() < 0 ? cbxModelo : cbxPorta)->setFocus();
        return;
    }
    // A write the database refused was told by it; the dialog closes all the same. Only "No"
    // keeps it open.
    if (ConfigBalanca::Gravar(ModuloAtual(), m_pdv, cbxModelo->currentIndex(), cbxPorta->currentIndex()) != ConfigBalanca::Gravacao::Recusada)
        accept();
}

// Passes the indices on the screen, so a choice can be tried before it is saved. The result is
// dropped and the dialog stays open either way.
void TfrmConfigBalancaUrano::btnTestarClick()
{
    (void)ConfigBalanca::Testar(ModuloAtual(), m_pdv, cbxModelo->currentIndex(), cbxPorta->currentIndex());
}

void TfrmConfigBalancaUrano::keyPressEvent(QKeyEvent *e)
{
    // A key with Shift, Ctrl or Alt stops here without reaching the base class, so Shift+F5 does
    // not save. The Alt mnemonics of the buttons do not depend on this, as Qt handles them as
    // shortcuts.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return;
    switch (e->key()) {
    case Qt::Key_F5:
        btnSalvarClick();
        return;
    case Qt::Key_F6:
        reject();
        return;
    case Qt::Key_F9:
        btnTestarClick();
        return;
    case Qt::Key_F12:
        Untecf::MenuFiscal();
        return;
    // Unlisted keys go to the base class, which keeps the usual dialog handling of keys such as
    // Escape.
    default:
        DialogoMendro::keyPressEvent(e);
    }
}
