#include "cash/ui/TfrmPDV.h"

#include "cash/SelecaoPDV.h"
#include "cash/ui/TelaCaixa.h"
#include "cash/ui/TfrmConsPDVaberto.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/PainelTeclado.h"
#include "kit/ShellHooks.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfrmPDV::TfrmPDV(bool ConsPDVaberto, int Tag, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPDV"));
    setWindowTitle(QStringLiteral("Selecione o PDV"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QWidget(this);
    Untfuncoes::CriarBarraTituloSimples(titulo, false, QStringLiteral("ENCERRAMENTO DE DIA"), Tag == 4);
    layout->addWidget(titulo);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("PDV:"), this));
    cedCodigo = new QLineEdit(this);
    cedCodigo->setObjectName(QStringLiteral("cedCodigo"));
    cedCodigo->setMaxLength(2);
    cedCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), cedCodigo));
    linha->addWidget(cedCodigo);
    btnConsultar = new QPushButton(QStringLiteral("Consultar [F2]"), this);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    linha->addWidget(btnConsultar);
    layout->addLayout(linha);
    auto *botoes = new QHBoxLayout;
    btnConsPDVAberto = new QPushButton(QStringLiteral("Consultar PDVs abertos [F8]"), this);
    btnConsPDVAberto->setObjectName(QStringLiteral("btnConsPDVAberto"));
    btnConsPDVAberto->setEnabled(ConsPDVaberto);
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar [F5]"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnSair = new QPushButton(QStringLiteral("&Sair [F7]"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton *b : {btnConsPDVAberto, btnConfirmar, btnSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    auto *rodape = new QWidget(this);
    Untfuncoes::CriarBarraRodape(rodape, true, false);
    layout->addWidget(rodape);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmPDV::Consultar);
    connect(btnConsPDVAberto, &QPushButton::clicked, this, &TfrmPDV::ConsultarAbertos);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmPDV::Confirmar);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    cedCodigo->setFocus();
}

void TfrmPDV::Confirmar()
{
    pdv = SelecaoPDV::Validar(ModuloAtual(), cedCodigo->text(), false);
    if (pdv > 0) {
        accept();
        return;
    }
    cedCodigo->setFocus();
    cedCodigo->selectAll();
}

void TfrmPDV::Consultar()
{
    TMDCore &m = ModuloAtual();
    QVector<TChave> chave{{QStringLiteral("PDV_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de PDV"),
                                  {{QStringLiteral("Descrição"), QStringLiteral("PDV_DESCRICAO")}, {QStringLiteral("Código"), QStringLiteral("PDV_CODIGO")}},
                                  {{QStringLiteral("PDV_CODIGO"), QStringLiteral("Código"), {}, false},
                                   {QStringLiteral("PDV_DESCRICAO"), QStringLiteral("Descrição"), {}, false}},
                                  chave, QStringLiteral("CADPDV"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", MDIdentity(m).iLOJ_CODIGO}}))
        return;
    cedCodigo->setText(chave.front().Valor);
    Confirmar(); // as if Enter had been pressed
}

void TfrmPDV::ConsultarAbertos()
{
    if (!btnConsPDVAberto->isEnabled())
        return;
    const int escolhido = TfrmConsPDVaberto::ExibirForm();
    if (escolhido > 0)
        cedCodigo->setText(QString::number(escolhido));
    cedCodigo->setFocus();
}

void TfrmPDV::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F2: Consultar(); return;
    case Qt::Key_F5: Confirmar(); return;
    case Qt::Key_F7: reject(); return;
    case Qt::Key_F8: ConsultarAbertos(); return;
    case Qt::Key_F12: Untfuncoes::MenuFiscal(); return;
    case Qt::Key_Escape: focusNextChild(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == cedCodigo) {
            Confirmar();
            return;
        }
        QDialog::keyPressEvent(e);
        return;
    default: QDialog::keyPressEvent(e);
    }
}

bool TfrmPDV::ExibirForm(int &PDV, bool ConsPDVaberto, int Tag)
{
    Untfuncoes::TelaAlphaBlend fundo;
    TfrmPDV frm(ConsPDVaberto, Tag);
    if (PDV > 0)
        frm.cedCodigo->setText(QString::number(PDV));
    frm.cedCodigo->selectAll();
    if (frm.exec() != QDialog::Accepted)
        return false;
    PDV = frm.pdv;
    return true;
}

namespace {

constexpr int kTamanhoPDV = 14;

} // namespace

TfrmTouchPDV::TfrmTouchPDV(const QString &Titulo, bool ConsPDVaberto, QWidget *parent) : QDialog(parent)
{
    auto *layout = TelaCaixa::IniciarTelaTouch(this, QStringLiteral("frmTouchPDV"), Titulo, Titulo);
    auto *centro = new QVBoxLayout;
    centro->setSpacing(12);
    edPDV = TelaCaixa::CriarCampoTouch(this, centro, QStringLiteral("Selecione o PDV"), QStringLiteral("edPDV"), kTamanhoPDV);

    centro->addWidget(PainelTeclado::criarTecladoComEnter(this, QStringLiteral("pnlTeclado"),
                                                          [this](const QString &t) { Tecla(t); }));

    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnConsPDVAberto = new QPushButton(QStringLiteral("Consultar PDVs abertos"), this);
    btnConsPDVAberto->setObjectName(QStringLiteral("btnConsPDVAberto"));
    btnConsPDVAberto->setVisible(ConsPDVaberto);
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton *b : {btnConfirmar, btnConsPDVAberto, btnSair}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(170, 60);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    DialogoMendro::estiloBotaoPrincipal(btnConfirmar);
    centro->addLayout(botoes);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmTouchPDV::Confirmar);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnConsPDVAberto, &QPushButton::clicked, this, [this] {
        const int escolhido = TfrmConsPDVaberto::ExibirForm();
        if (escolhido > 0)
            edPDV->setText(QString::number(escolhido));
        edPDV->setFocus();
    });

    auto *meio = new QHBoxLayout;
    meio->addStretch(1);
    meio->addLayout(centro);
    meio->addStretch(1);
    layout->addStretch(1);
    layout->addLayout(meio);
    layout->addStretch(1);
    auto *rodape = new QWidget(this);
    Untfuncoes::CriarBarraRodape(rodape, true, false);
    layout->addWidget(rodape);
}

void TfrmTouchPDV::Tecla(const QString &t)
{
    if (t == PainelTeclado::teclaEnter()) {
        Confirmar();
        return;
    }
    if (t == PainelTeclado::teclaLimpar()) {
        edPDV->clear();
    } else if (t == PainelTeclado::teclaApagar()) {
        QString s = edPDV->text();
        s.chop(1);
        edPDV->setText(s);
    } else if (t.size() == 1 && t.at(0).isDigit()) {
        const bool tudo = !edPDV->text().isEmpty() && edPDV->selectedText() == edPDV->text();
        if (tudo)
            edPDV->setText(t);
        else if (edPDV->text().size() < kTamanhoPDV)
            edPDV->setText(edPDV->text() + t);
    }
    edPDV->setFocus();
}

void TfrmTouchPDV::Confirmar()
{
    pdv = SelecaoPDV::Validar(ModuloAtual(), edPDV->text(), true);
    if (pdv > 0) {
        accept();
        return;
    }
    edPDV->setFocus();
    edPDV->selectAll();
}

bool TfrmTouchPDV::eventFilter(QObject *o, QEvent *e)
{
    if (o == edPDV && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: Confirmar(); return true;
        case Qt::Key_Backspace: Tecla(PainelTeclado::teclaApagar()); return true;
        case Qt::Key_F12: Untfuncoes::MenuFiscal(); return true;
        default: break;
        }
        const QString t = k->text();
        if (t.size() == 1 && t.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Tecla(t); // digits only, as on the keypad
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

bool TfrmTouchPDV::ExibirForm(int &PDV, const QString &Titulo, bool ConsPDVaberto, int Tag)
{
    Q_UNUSED(Tag); // the full-screen touch window has no minimise button of its own
    TfrmTouchPDV frm(Titulo, ConsPDVaberto);
    frm.setWindowState(Qt::WindowFullScreen);
    if (PDV > 0)
        frm.edPDV->setText(QString::number(PDV));
    if (frm.exec() != QDialog::Accepted)
        return false;
    PDV = frm.pdv;
    return true;
}
