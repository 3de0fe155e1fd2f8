/*
 * Runs the two dialogs behind buttons of the integration pages: the transfer settings and the
 * choice of a certificate. The first loads its stored values in the constructor, keeps them only
 * in its widgets, and has Salvar() gather, check and write them at once. The second works on the
 * settings object lent by its page and closes only when a certificate was taken. Widget object
 * names carry meaning: a refused check names the control to focus, and the help line is looked up
 * by the same names. RegistrarDialogosIntegracao() puts both dialogs in the hooks, so it has to
 * run before a button uses them.
 */
#include "backoffice/config/geral/ui/DialogosIntegracao.h"
#include "core/EscolhaArquivo.h"
#include "backoffice/config/geral/ui/BotoesDialogo.h"

#include "backoffice/config/geral/Certificado.h"
#include "backoffice/config/geral/PaginasIntegracao.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/AtalhoMenuFiscal.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Makes one text field owned by pai. The name is not decoration: Salvar() finds a refused field by
// it and the help line is chosen by it, so renaming a field breaks both links.
QLineEdit *campoDotz(const char *nome, int maximo, QWidget *pai, bool digitos = false, bool senha = false)
{
    auto *ed = new QLineEdit(pai);
    ed->setObjectName(QString::fromLatin1(nome));
    // The limit cuts texts set by code as well as typed ones: with a maximum of 6, a stored port
    // of seven digits would show its first six.
    ed->setMaxLength(maximo);
    // The pattern also matches an empty text, so it keeps letters out without forcing an entry. It
    // acts on typing only, since setText() does not go through the validator.
    if (digitos)
        ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*$")), ed));
    if (senha)
        ed->setEchoMode(QLineEdit::Password);
    return ed;
}


} // namespace

// Builds the fields, connects them and only then loads the stored values, so the proxy box already
// drives its group when its value arrives.
TfrmConfigDotz::TfrmConfigDotz(QWidget *parent) : DialogoMendro(QStringLiteral("Configuração do Banco de Dados"), parent, true)
{
    setObjectName(QStringLiteral("frmConfigDotz"));
    auto *form = new QFormLayout;
    edtEndFTP = campoDotz("edtEndFTP", 80, corpo());
    edtPortaFTP = campoDotz("edtPortaFTP", 6, corpo(), true);
    edtUsuarioFTP = campoDotz("edtUsuarioFTP", 20, corpo());
    edtSenhaFTP = campoDotz("edtSenhaFTP", 40, corpo(), false, true);
    cbPassivo = new QCheckBox(QStringLiteral("Passivo"), corpo());
    cbPassivo->setObjectName(QStringLiteral("cbPassivo"));
    cbProxy = new QCheckBox(QStringLiteral("Utilizar Proxy"), corpo());
    cbProxy->setObjectName(QStringLiteral("cbProxy"));
    form->addRow(QStringLiteral("Endereço FTP"), edtEndFTP);
    form->addRow(QStringLiteral("Porta"), edtPortaFTP);
    form->addRow(QStringLiteral("Usuário"), edtUsuarioFTP);
    form->addRow(QStringLiteral("Senha"), edtSenhaFTP);
    form->addRow(cbPassivo);
    form->addRow(cbProxy);
    layoutCorpo()->addLayout(form);
    grpProxy = new QGroupBox(QStringLiteral(" Configurações do Servidor Proxy "), corpo());
    auto *fp = new QFormLayout(grpProxy);
    edtEndProxy = campoDotz("edtEndProxy", 40, grpProxy);
    edtPortaProxy = campoDotz("edtPortaProxy", 6, grpProxy, true);
    edtUsuarioProxy = campoDotz("edtUsuarioProxy", 40, grpProxy);
    edtSenhaProxy = campoDotz("edtSenhaProxy", 40, grpProxy, false, true);
    fp->addRow(QStringLiteral("Servidor Proxy"), edtEndProxy);
    fp->addRow(QStringLiteral("Porta"), edtPortaProxy);
    fp->addRow(QStringLiteral("Usuário"), edtUsuarioProxy);
    fp->addRow(QStringLiteral("Senha"), edtSenhaProxy);
    layoutCorpo()->addWidget(grpProxy);
    ConfigGeral::botoesSalvarCancelar(this, layoutCorpo(), [this] { Salvar(); });
    // The proxy's texts are typed in lower case.
    for (QLineEdit *ed : {edtEndProxy, edtUsuarioProxy, edtSenhaProxy})
        connect(ed, &QLineEdit::textEdited, ed, [ed](const QString &t) {
            // setText() does not raise textEdited, so the correction does not call itself again.
            // It does send the cursor to the end, hence the saved position: typing "B" inside "ac"
            // after the "a" gives "abc" with the cursor still after the "b". Values loaded by code
            // are not lowered here.
            if (t != t.toLower()) {
                const int pos = ed->cursorPosition();
                ed->setText(t.toLower());
                ed->setCursorPosition(pos);
            }
        });
    connect(cbProxy, &QCheckBox::toggled, this, [this] { proxyMudou(); });
    // The status bar: the help of the field at work, and the fiscal menu (F12 or a click).
    lblAjuda = Untfuncoes::LinhaAjudaComMenuFiscal(this, corpo(), layoutCorpo());
    // The signal covers the whole application, so focus in other windows is ignored, and a null
    // widget (focus left the application) keeps the last help text. Having the dialog as context
    // ends the connection when the dialog is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        if (agora && agora->window() == this)
            lblAjuda->setText(ConfigGeral::AjudaConfigDotz(agora->objectName()));
    });

    ConfigGeral::ConfigDotz d;
    (void)ConfigGeral::CarregarConfigDotz(d); // a failed read was shown; the fields start empty
    edtEndFTP->setText(d.endereco);
    edtPortaFTP->setText(d.porta);
    edtUsuarioFTP->setText(d.usuario);
    edtSenhaFTP->setText(d.senha);
    cbProxy->setChecked(d.proxy);
    cbPassivo->setChecked(d.passivo);
    edtEndProxy->setText(d.proxyEndereco);
    edtPortaProxy->setText(d.proxyPorta);
    edtUsuarioProxy->setText(d.proxyUsuario);
    edtSenhaProxy->setText(d.proxySenha);
    // Needed although toggled is connected: an unchecked box set to false raises no signal, and
    // the proxy group would stay enabled.
    proxyMudou();
    edtEndFTP->setFocus();
}

void TfrmConfigDotz::proxyMudou() { grpProxy->setEnabled(cbProxy->isChecked()); }

// Reads the widgets as they stand, without checks. The proxy texts are included even when the
// proxy is off, because a disabled group keeps its contents; switching the proxy off therefore
// does not erase them from what is saved.
ConfigGeral::ConfigDotz TfrmConfigDotz::dados() const
{
    ConfigGeral::ConfigDotz d;
    d.endereco = edtEndFTP->text();
    d.porta = edtPortaFTP->text();
    d.usuario = edtUsuarioFTP->text();
    d.senha = edtSenhaFTP->text();
    d.proxy = cbProxy->isChecked();
    d.passivo = cbPassivo->isChecked();
    d.proxyEndereco = edtEndProxy->text();
    d.proxyPorta = edtPortaProxy->text();
    d.proxyUsuario = edtUsuarioProxy->text();
    d.proxySenha = edtSenhaProxy->text();
    return d;
}

// Returns true once the values were written, even if the user then chooses to stay. False leaves
// the dialog open with what was typed.
bool TfrmConfigDotz::Salvar()
{
    ConfigGeral::ConfigDotz d = dados();
    // The check yields a value only on refusal, carrying the message and the object name of the
    // field to correct. A name that matches no line edit still shows the message and just moves no
    // focus.
    if (const auto r = ConfigGeral::VerificarConfigDotz(d)) {
        Untfuncoes::Mensagem(kAtencao, r->mensagem);
        if (auto *w = findChild<QLineEdit *>(r->controle))
            w->setFocus();
        return false;
    }
    if (!ConfigGeral::GravarConfigDotz(d))
        return false; // shown and logged by the database layer
    // The ports are shown again from d, so after a save the fields agree with the structure that
    // went through the check and the write.
    edtPortaFTP->setText(d.porta);
    edtPortaProxy->setText(d.proxyPorta);
    if (Untfuncoes::Confirmar(QStringLiteral("Registro salvo. Deseja sair?")))
        accept();
    return true;
}

void TfrmConfigDotz::keyPressEvent(QKeyEvent *e)
{
    // The numeric keypad's Enter arrives with KeypadModifier, so that one is let through; other
    // combinations, such as Ctrl+F5, go to the base class.
    if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier) {
        DialogoMendro::keyPressEvent(e);
        return;
    }
    QWidget *foco = focusWidget();
    switch (e->key()) {
    case Qt::Key_F5: (void)Salvar(); return;
    case Qt::Key_F6: reject(); return;
    // Takes Escape away from the usual dialog handling, which would close the window: here it
    // steps back one field, and F6 cancels.
    case Qt::Key_Escape: focusPreviousChild(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On the two boxes Enter goes on to the proxy's fields when the proxy is used, and saves
        // otherwise; in the proxy's password it saves.
        if (foco == edtSenhaProxy || ((foco == cbProxy || foco == cbPassivo) && !cbProxy->isChecked()))
            (void)Salvar();
        else
            focusNextChild();
        return;
    default: break;
    }
    DialogoMendro::keyPressEvent(e);
}

// Returns nothing because the dialog writes its own values; the caller has no result to apply.
void TfrmConfigDotz::ExibirForm(QWidget *parent)
{
    TfrmConfigDotz frm(parent);
    frm.execSobreFundo();
}

// ---------------------------------------------------------------------------------------------

TfrmSelecionarCertificado::TfrmSelecionarCertificado(ConfigGeral::Edicao &e, QWidget *parent)
    : DialogoMendro(QStringLiteral("Selecionar Certificado"), parent, true), m_ed(e)
{
    // The settings object is kept by reference in m_ed, so it must outlive the dialog. The path
    // starts from the value already there, while the password starts empty.
    setObjectName(QStringLiteral("frmSelecionarCertificado"));
    auto *form = new QFormLayout;
    auto *linha = new QHBoxLayout;
    edtArquivo = campoDotz("edtArquivo", 500, corpo());
    edtArquivo->setText(e.valor(QStringLiteral("CFG_PAFFISCOCERTIFICADOARQUIVO")));
    auto *procurar = new QPushButton(QStringLiteral("..."), corpo());
    procurar->setObjectName(QStringLiteral("btnProcurar"));
    linha->addWidget(edtArquivo, 1);
    linha->addWidget(procurar);
    form->addRow(QStringLiteral("Arquivo do certificado (.pfx, .p12)"), linha);
    edtSenha = campoDotz("edtSenha", 100, corpo(), false, true);
    form->addRow(QStringLiteral("Senha do certificado"), edtSenha);
    layoutCorpo()->addLayout(form);
    ConfigGeral::botoesSalvarCancelar(this, layoutCorpo(), [this] { Confirmar(); }, QStringLiteral("Confirmar [F5]"));
    connect(procurar, &QPushButton::clicked, this, [this] {
        const QString f = Untfuncoes::AbrirArquivo(QStringLiteral("Certificado Digital"), edtArquivo->text(),
                                                   QStringLiteral("Certificado (*.pfx *.p12)"));
        // An empty result means no file was picked, and the path typed before stays.
        if (!f.isEmpty())
            edtArquivo->setText(f);
    });
}

// Hands path and password to EscolherCertificado() together with the settings being edited, and
// closes the dialog only on success.
bool TfrmSelecionarCertificado::Confirmar()
{
    ConfigGeral::DadosCertificado d;
    QString erro;
    // Blanks around the path are dropped, but the password goes exactly as typed, since a blank
    // may belong to it. On refusal the path stays and the password is emptied for another try. The
    // data returned in d is not used further here.
    if (!ConfigGeral::EscolherCertificado(m_ed, edtArquivo->text().trimmed(), edtSenha->text(), d, erro)) {
        Untfuncoes::Mensagem(kAtencao, erro);
        edtSenha->clear();
        return false;
    }
    accept();
    return true;
}

bool TfrmSelecionarCertificado::ExibirForm(ConfigGeral::Edicao &e, QWidget *parent)
{
    TfrmSelecionarCertificado frm(e, parent);
    return frm.execSobreFundo() == QDialog::Accepted;
}

void RegistrarDialogosIntegracao()
{
    // The certificate dialog changes the page's settings through the reference, so its result can
    // be dropped.
    ConfigGeral::gDialogoCertificado = [](ConfigGeral::Edicao &e, QWidget *pai) { (void)TfrmSelecionarCertificado::ExibirForm(e, pai); };
    // The settings object is ignored on purpose: this dialog loads and writes its own record,
    // independent of whether the page is saved later.
    ConfigGeral::gDialogoEnvioDotz = [](ConfigGeral::Edicao &, QWidget *pai) { TfrmConfigDotz::ExibirForm(pai); };
}
