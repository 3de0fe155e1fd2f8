#include "fiscal/ecf/ui/TfrmProgramarECF.h"
#include "kit/CampoValor.h"

#include "core/Titulos.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untecf.h"
#include "kit/Barras.h"
#include "kit/ShellHooks.h"
#include "kit/Untfuncoes_tela.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

QLineEdit *campo(QWidget *pai, const QString &nome, int maximo, bool maiusculas)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(maximo);
    if (maiusculas)
        Untfuncoes::Maiusculas(e);
    return e;
}

void soDigitos(QLineEdit *e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
}

QLabel *rotulo(QWidget *pai, const QString &texto)
{
    return new QLabel(texto, pai);
}

} // namespace

// ---- the common frame ----

DialogoProgramacaoECF::DialogoProgramacaoECF(const QString &Titulo, QWidget *parent) : QDialog(parent), m_modelo(MDIdentity->iECF)
{
    setWindowTitle(Titulo);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *titulo = new QWidget(this);
    Untfuncoes::CriarBarraTituloSimples(titulo, false, Titulo, false);
    layout->addWidget(titulo);
    auto *corpo = new QWidget(this);
    m_campos = new QFormLayout(corpo);
    m_campos->setContentsMargins(20, 16, 20, 8);
    layout->addWidget(corpo);
    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(20, 0, 20, 12);
    linha->addStretch(1);
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar [F5]"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar [ESC]"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnConfirmar, btnCancelar}) {
        b->setAutoDefault(false);
        b->setMinimumSize(140, 40);
        linha->addWidget(b);
    }
    layout->addLayout(linha);
    auto *rodape = new QWidget(this);
    Untfuncoes::CriarBarraRodape(rodape, true, false);
    layout->addWidget(rodape);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void DialogoProgramacaoECF::adicionarCampo(QLabel *Rotulo, QWidget *Campo)
{
    m_campos->addRow(Rotulo, Campo);
    Campo->installEventFilter(this);
}

void DialogoProgramacaoECF::recusar(const QString &Texto, QWidget *Campo)
{
    Untfuncoes::Mensagem(kAtencao, Texto);
    Campo->setFocus();
}

bool DialogoProgramacaoECF::programar(const std::function<bool()> &Chamada, const QString &Sucesso)
{
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Aguarde, processando..."), false, false);
    const bool ok = Chamada();
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QString(), false, false, false);
    if (!ok)
        return false; // the facade told why; the values stay for another try
    Untfuncoes::Mensagem(kAtencao, Sucesso);
    done(QDialog::Accepted);
    return true;
}

bool DialogoProgramacaoECF::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)) {
            if (m_enterAvanca.contains(qobject_cast<QWidget *>(o)))
                focusNextChild();
            else
                focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void DialogoProgramacaoECF::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_F5: btnConfirmar->click(); return;
    case Qt::Key_Escape: btnCancelar->click(); return;
    case Qt::Key_F12: Untfuncoes::MenuFiscal(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: focusPreviousChild(); return;
    default: QDialog::keyPressEvent(e);
    }
}

// ---- tax rate ----

TfrmProgramarAliquota::TfrmProgramarAliquota(QWidget *parent)
    : DialogoProgramacaoECF(QStringLiteral("Programar Alíquota"), parent)
{
    setObjectName(QStringLiteral("frmProgramarAliquota"));
    ccyValorAliquota = campo(this, QStringLiteral("ccyValorAliquota"), 7, false);
    // a decimal with two places at most, never negative
    Untfuncoes::CampoValor(ccyValorAliquota, Untfuncoes::FormatoValor{2, 4, false, false});
    connect(ccyValorAliquota, &QLineEdit::editingFinished, this, [this] {
        const QString t = ccyValorAliquota->text().trimmed();
        if (t.isEmpty())
            return;
        const QStringList p = t.split(QLatin1Char(','));
        const QString inteiro = p.value(0).isEmpty() ? QStringLiteral("0") : QString::number(p.value(0).toInt());
        ccyValorAliquota->setText(inteiro + QLatin1Char(',') + p.value(1).leftJustified(2, QLatin1Char('0')));
    });
    adicionarCampo(rotulo(this, QStringLiteral("Alíquota")), ccyValorAliquota);
}

void TfrmProgramarAliquota::Confirmar()
{
    emit ccyValorAliquota->editingFinished();
    const QString texto = ccyValorAliquota->text().trimmed();
    if (texto.isEmpty())
        return recusar(QStringLiteral("Favor informar a alíquota!"), ccyValorAliquota);
    if (texto == QLatin1String("0,00"))
        return recusar(QStringLiteral("O valor da alíquota precisa ser maior que 0!"), ccyValorAliquota);
    QString valor = texto;
    valor.remove(QLatin1Char(','));
    (void)programar([&] { return Untecf::ProgramarAliquota(m_modelo, valor); }, QStringLiteral("Alíquota adicionada com sucesso!"));
}

void TfrmProgramarAliquota::ExibirForm()
{
    TfrmProgramarAliquota frm;
    frm.exec();
}

// ---- payment means ----

TfrmProgramarFormaPagamento::TfrmProgramarFormaPagamento(QWidget *parent)
    : DialogoProgramacaoECF(QStringLiteral("Programar Forma de Pagamento"), parent)
{
    setObjectName(QStringLiteral("frmProgramarFormaPagamento"));
    edFormaPagamento = campo(this, QStringLiteral("edFormaPagamento"), m_modelo == 1 ? 19 : 16, true);
    edNumero = campo(this, QStringLiteral("edNumero"), 2, false);
    soDigitos(edNumero);
    cbFormaPag = new QCheckBox(this);
    cbFormaPag->setObjectName(QStringLiteral("cbFormaPag"));
    auto *lblNumero = rotulo(this, QStringLiteral("Número"));
    auto *lblTEF = rotulo(this, QStringLiteral("Permite Operação TEF"));
    adicionarCampo(rotulo(this, QStringLiteral("Forma de Pagamento")), edFormaPagamento);
    m_enterAvanca << edNumero;
    if (m_modelo == 9)
        adicionarCampo(lblNumero, edNumero);
    else {
        edNumero->hide();
        lblNumero->hide();
    }
    if (m_modelo != 1)
        adicionarCampo(lblTEF, cbFormaPag);
    else {
        cbFormaPag->hide();
        lblTEF->hide();
    }
}

void TfrmProgramarFormaPagamento::Confirmar()
{
    if (edFormaPagamento->text().trimmed().isEmpty())
        return recusar(QStringLiteral("Favor informar a Forma de Pagamento!"), edFormaPagamento);
    if (m_modelo == 9 && edNumero->text().trimmed().isEmpty())
        return recusar(QStringLiteral("Favor informar o Número da Forma de Pagamento!"), edNumero);
    const QString tef = cbFormaPag->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    (void)programar([&] { return Untecf::ProgramarFormaPagamento(m_modelo, edFormaPagamento->text(), tef, edNumero->text()); },
                    QStringLiteral("Forma de Pagamento adicionado com sucesso."));
}

void TfrmProgramarFormaPagamento::ExibirForm()
{
    TfrmProgramarFormaPagamento frm;
    frm.exec();
}

// ---- management report ----

TfrmProgramarRelatorioGerencial::TfrmProgramarRelatorioGerencial(QWidget *parent)
    : DialogoProgramacaoECF(QStringLiteral("Programar Relatório Gerencial"), parent)
{
    setObjectName(QStringLiteral("frmProgramarRelatorioGerencial"));
    const bool semIndice = m_modelo == 1 || m_modelo == 9;
    const int maximo = semIndice ? 15 : m_modelo == 7 ? 13 : m_modelo == 8 ? 19 : 20;
    edIndice = campo(this, QStringLiteral("edIndice"), 20, false);
    soDigitos(edIndice);
    edRelGerencial = campo(this, QStringLiteral("edRelGerencial"), maximo, true);
    auto *lblIndice = rotulo(this, QStringLiteral("Índice"));
    m_enterAvanca << edIndice;
    if (!semIndice)
        adicionarCampo(lblIndice, edIndice);
    else {
        edIndice->hide();
        lblIndice->hide();
    }
    adicionarCampo(rotulo(this, QStringLiteral("Relatório Gerencial")), edRelGerencial);
}

void TfrmProgramarRelatorioGerencial::Confirmar()
{
    if (m_modelo != 1 && m_modelo != 9 && edIndice->text().trimmed().isEmpty())
        return recusar(QStringLiteral("Favor informar o Índice do Relatório Gerencial!"), edIndice);
    if (edRelGerencial->text().trimmed().isEmpty())
        return recusar(QStringLiteral("Favor informar a Descrição do Relatório Gerencial!"), edRelGerencial);
    (void)programar([&] { return Untecf::ProgramarRelatorioGerencial(m_modelo, edIndice->text(), edRelGerencial->text()); },
                    QStringLiteral("Relatório Gerencial adicionado com sucesso!"));
}

void TfrmProgramarRelatorioGerencial::ExibirForm()
{
    TfrmProgramarRelatorioGerencial frm;
    frm.exec();
}

// ---- non-fiscal totaliser ----

TfrmCadTotNaoFiscal::TfrmCadTotNaoFiscal(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCadTotNaoFiscal"));
    const QString titulo = QStringLiteral("Programar Totalizador Não Fiscal");
    setWindowTitle(titulo);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QWidget(this);
    Untfuncoes::CriarBarraTituloSimples(barra, true, titulo, false);
    layout->addWidget(barra);
    auto *corpo = new QWidget(this);
    auto *f = new QFormLayout(corpo);
    f->setContentsMargins(20, 16, 20, 8);
    edtDescricao = campo(this, QStringLiteral("edtDescricao"), 19, true);
    f->addRow(rotulo(this, QStringLiteral("Descrição")), edtDescricao);
    layout->addWidget(corpo);
    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(20, 0, 20, 12);
    linha->addStretch(1);
    btnRegistrar = new QPushButton(QStringLiteral("Registrar [F5]"), this);
    btnRegistrar->setObjectName(QStringLiteral("btnRegistrar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar [F7]"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnRegistrar, btnFechar}) {
        b->setAutoDefault(false);
        b->setMinimumSize(140, 40);
        linha->addWidget(b);
    }
    layout->addLayout(linha);
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("stbStatus"));
    auto *menu = new QPushButton(QStringLiteral("F12 - Menu Fiscal"), status);
    menu->setFlat(true);
    menu->setFocusPolicy(Qt::NoFocus);
    status->addWidget(menu, 1);
    layout->addWidget(status);
    connect(menu, &QPushButton::clicked, this, [] { Untfuncoes::MenuFiscal(); });
    connect(btnRegistrar, &QPushButton::clicked, this, &TfrmCadTotNaoFiscal::Registrar);
    connect(btnFechar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TfrmCadTotNaoFiscal::Registrar()
{
    const QString descricao = edtDescricao->text().trimmed();
    if (descricao.isEmpty()) {
        Untfuncoes::MensagemSistema(kAtencao, QStringLiteral("Informe uma Descrição."));
    } else if (Untecf::RegistrarTotalizadorNaoFiscal(MDIdentity->iECF, descricao)) {
        Untfuncoes::MensagemSistema(QStringLiteral("Informação"), QStringLiteral("Totalizador adicionado com Sucesso!"));
    }
    // ready for the next entry
    edtDescricao->setFocus();
    edtDescricao->selectAll();
}

void TfrmCadTotNaoFiscal::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: focusNextChild(); return;
    case Qt::Key_F5:
        if (btnRegistrar->isVisible() && btnRegistrar->isEnabled())
            btnRegistrar->click();
        return;
    case Qt::Key_F7:
        if (btnFechar->isVisible() && btnFechar->isEnabled())
            btnFechar->click();
        return;
    case Qt::Key_F12: Untfuncoes::MenuFiscal(); return;
    case Qt::Key_Escape: return; // closes through "Fechar [F7]" or the title bar only
    default: QDialog::keyPressEvent(e);
    }
}

bool TfrmCadTotNaoFiscal::ExibirForm()
{
    try {
        TfrmCadTotNaoFiscal frm;
        frm.exec();
        return true;
    } catch (const std::exception &e) {
        MDLogs->GravarLogTXT(QStringLiteral("TfrmCadTotNaoFiscal: ") + QString::fromStdString(e.what()));
        Untfuncoes::Mensagem(kAtencao, QString::fromStdString(e.what()));
        return false;
    }
}
