/*
 * Edits ten sale-type codes in a modal dialog and hands them back only after they pass its checks.
 * ExibirForm() passes the codes to the constructor, which builds one row for each: a code field, a
 * search button and a read-only name. One index from 0 to 9 ties together the codes,
 * CamposTipoVenda, edtCodigo and edtNome. A filled code beside an empty name means "not validated
 * yet": Validar() fills the name, and both leaving a field and confirming rely on that mark.
 */
#include "backoffice/config/ui/TfrmPDVTipoVenda.h"

#include "backoffice/config/pdv/RegrasPDV.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct CampoTipoVenda
{
    const char *rotulo;
    const char *grupo;
    // The kind a sale type must have for this field: the search compares it with TPV_CODIGOFC and
    // Validar() passes it to the name lookup.
    int tipo;
};
// The order is a contract with the caller's array and with the fixed indexes below: 0 to 3 go to
// the untitled group box, 4 to 7 to the manual invoices, 8 and 9 to the online orders. The four
// manual fields share kind 5.
const CampoTipoVenda CamposTipoVenda[10] = {
    {"Venda Balcão", "", 1},           {"Venda Delivery", "", 2},         {"Venda Mesa", "", 3},
    {"Venda Cartão", "", 4},           {"Venda Balcão", " NF. Manual ", 5}, {"Venda Delivery", " NF. Manual ", 5},
    {"Venda Mesa", " NF. Manual ", 5}, {"Venda Cartão", " NF. Manual ", 5}, {"Venda Delivery", "Zunt Food App", 8},
    {"Venda Take Out", "Zunt Food App", 9},
};

// True only for "S", in either case and with blanks around it ignored; an empty setting counts as
// off.
bool cfgS(const QString &chave)
{
    return MDSettings->LerConfiguracao(chave).trimmed().toUpper() == QLatin1String("S");
}

} // namespace

bool TfrmPDVTipoVenda::ExibirForm(std::array<int, 10> &codigos)
{
    TfrmPDVTipoVenda frm(codigos);
    if (frm.execSobreFundo() != QDialog::Accepted)
        return false;
    codigos = frm.codigos();
    return true;
}

TfrmPDVTipoVenda::TfrmPDVTipoVenda(const std::array<int, 10> &codigos)
    : DialogoMendro(QStringLiteral("Tipo de Venda"))
{
    setObjectName(QStringLiteral("frmPDVTipoVenda"));
    QGroupBox *grupos[3] = {new QGroupBox, new QGroupBox(QStringLiteral(" NF. Manual ")), new QGroupBox(QStringLiteral("Zunt Food App"))};
    QGridLayout *grades[3];
    for (int g = 0; g < 3; ++g) {
        grades[g] = new QGridLayout(grupos[g]);
        layoutCorpo()->addWidget(grupos[g]);
    }
    for (int i = 0; i < 10; ++i) {
        const int g = i < 4 ? 0 : i < 8 ? 1 : 2;
        auto *cod = edtCodigo[i] = new QLineEdit;
        cod->setObjectName(QStringLiteral("edtCodigo%1").arg(i));
        cod->setValidator(new QIntValidator(0, 32767, cod));
        if (codigos[i] > 0)
            cod->setText(QString::number(codigos[i]));
        cod->installEventFilter(this);
        // textEdited comes from typing only. setText() does not emit it, so filling a code from
        // the program leaves its name alone.
        auto *nome = edtNome[i] = new QLineEdit;
        // A code typed anew is no longer the one its name tells: leaving it validates it again.
        connect(cod, &QLineEdit::textEdited, nome, &QLineEdit::clear);
        nome->setObjectName(QStringLiteral("edtNome%1").arg(i));
        nome->setReadOnly(true);
        // The group goes before the label when there is one: field 5 reads "NF. Manual - Venda
        // Delivery", field 1 just "Venda Delivery".
        const QString rotulo = QString::fromUtf8(CamposTipoVenda[i].grupo).trimmed().isEmpty()
                                   ? QString::fromUtf8(CamposTipoVenda[i].rotulo)
                                   : QString::fromUtf8(CamposTipoVenda[i].grupo).trimmed() + QStringLiteral(" - ") + QString::fromUtf8(CamposTipoVenda[i].rotulo);
        cod->setToolTip(QStringLiteral("Código do tipo de venda site para %1 [F2 - Pesquisar]").arg(rotulo));
        nome->setToolTip(QStringLiteral("Tipo de venda site para %1 [Enter - Confirmar]").arg(rotulo));
        auto *busca = new QPushButton(QStringLiteral("[F2]"));
        // Without a focus policy the button is passed over by focusNextChild(), so Enter in a code
        // moves on to its name.
        busca->setFocusPolicy(Qt::NoFocus);
        connect(busca, &QPushButton::clicked, this, [this, i] { Pesquisar(i); });
        // An empty grid already reports one row, so the first field lands on row 1, the next on
        // row 2, and each group counts its own rows.
        const int linha = grades[g]->rowCount();
        grades[g]->addWidget(new QLabel(QString::fromUtf8(CamposTipoVenda[i].rotulo)), linha, 0);
        grades[g]->addWidget(cod, linha, 1);
        grades[g]->addWidget(busca, linha, 2);
        grades[g]->addWidget(nome, linha, 3);
        // A stored code that no longer passes is cleared here without a message: the dialog opens
        // with that field blank and, for the first eight, confirming asks for it.
        if (codigos[i] > 0)
            Validar(i);
    }
    const BotoesConfirmar botoes = adicionarConfirmarCancelar(QSize(140, 36));
    btnConfirmar = botoes.confirmar;
    btnConfirmar->setText(QStringLiteral("Confirmar [F5]"));
    btnCancelar = botoes.cancelar;
    btnCancelar->setText(QStringLiteral("Cancelar [F6]"));
    // Cancelling asks first.
    disconnect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    // The status line: the hint of the field at work, and the fiscal menu (F12 or a click).
    lblAjuda = Untfuncoes::LinhaAjudaComMenuFiscal(this, corpo(), layoutCorpo());
    // The field at work takes the entry colour and shows its hint.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        // focusChanged covers the whole application and either end can be null, so each widget
        // must prove to be in this window before it is recoloured.
        if (antes && antes->window() == this)
            Untfuncoes::MudaCor(antes, QLatin1Char('S'));
        if (agora && agora->window() == this) {
            Untfuncoes::MudaCor(agora, QLatin1Char('E'));
            lblAjuda->setText(agora->toolTip());
        }
    });
}

// A blank field becomes 0, the value that the constructor shows as blank, so "no code" survives a
// round trip.
std::array<int, 10> TfrmPDVTipoVenda::codigos() const
{
    std::array<int, 10> c{};
    for (int i = 0; i < 10; ++i)
        c[i] = edtCodigo[i]->text().trimmed().toInt();
    return c;
}

// The lookup takes store, code and the field's kind, so a counter code is refused in a delivery
// field. Clearing the refused code has an effect on callers: a second call finds an empty field
// and returns true, and when a message box then takes the focus, eventFilter() sees no code and
// stays quiet.
bool TfrmPDVTipoVenda::Validar(int i)
{
    const QString t = edtCodigo[i]->text().trimmed();
    if (t.isEmpty()) {
        edtNome[i]->clear();
        return true;
    }
    const QString nome = RegrasPDV::NomeTipoVendaSite(ModuloAtual(), MDIdentity->iLOJ_CODIGO, t.toInt(), CamposTipoVenda[i].tipo);
    if (nome.isEmpty()) {
        edtCodigo[i]->clear();
        edtNome[i]->clear();
        return false;
    }
    edtNome[i]->setText(nome);
    return true;
}

void TfrmPDVTipoVenda::SairCampo(int i)
{
    if (Validar(i))
        return;
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Tipo de venda não cadastrado ou inativo."));
    if (i != 1)
        edtCodigo[i]->setFocus();
}

// The list is narrowed to the store and the field's kind but not to active types, which only show
// in the "Ativo" column. The chosen code therefore goes through Validar() like a typed one.
void TfrmPDVTipoVenda::Pesquisar(int i)
{
    const int loja = MDIdentity->iLOJ_CODIGO;
    QVector<TChave> chave{{QStringLiteral("TPV_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Tipo de Venda"),
                                  {{QStringLiteral("Descrição"), QStringLiteral("TPV_DESCRICAOPRODUCAO")}, {QStringLiteral("Código"), QStringLiteral("TPV_CODIGO")}},
                                  {{QStringLiteral("TPV_DESCRICAOPRODUCAO"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("TPV_CODIGO"), QStringLiteral("Código"), {}, false},
                                   {QStringLiteral("TPV_ATIVO"), QStringLiteral("Ativo"), {}, false}},
                                  chave, QStringLiteral("CADTIPOVENDA"), QStringLiteral("LOJ_CODIGO = :LOJ AND TPV_CODIGOFC = :TIPO"),
                                  {{"LOJ", loja}, {"TIPO", CamposTipoVenda[i].tipo}})) {
        edtCodigo[i]->setFocus();
        return;
    }
    // The chosen row acts as Enter in the code and then in its name: it confirms.
    edtCodigo[i]->setText(chave.front().Valor);
    if (!Validar(i)) {
        SairCampo(i);
        return;
    }
    edtNome[i]->setFocus();
    btnConfirmarClick();
}

// The checks stop at the first failure, with a message and the focus on a field to correct:
// unvalidated codes, then required fields, then the online codes, then one query for all codes.
// accept() is reached only when all of them pass.
void TfrmPDVTipoVenda::btnConfirmarClick()
{
    // A code typed and not yet left (F5 from the field) is validated as leaving it would: the final
    // check knows only that a code exists, so an inactive code or one of another kind would
    // otherwise reach the terminal.
    for (int i = 0; i < 10; ++i)
        if (!edtCodigo[i]->text().trimmed().isEmpty() && edtNome[i]->text().isEmpty() && !Validar(i)) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Tipo de venda não cadastrado ou inativo."));
            edtCodigo[i]->setFocus();
            return;
        }
    // The first eight codes are required whatever the settings. With position 5 blank the message
    // is "Preencha o campo NF. Manual - Venda Delivery."
    for (int i = 0; i < 8; ++i)
        if (edtCodigo[i]->text().trimmed().isEmpty()) {
            const QString grupo = i >= 4 ? QStringLiteral("NF. Manual - ") : QString();
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                                 QStringLiteral("Preencha o campo %1%2.").arg(grupo, QString::fromUtf8(CamposTipoVenda[i].rotulo)));
            edtCodigo[i]->setFocus();
            return;
        }
    if (cfgS(QStringLiteral("CFG_ZUNTFOODAPP"))) {
        const QString msg = QStringLiteral("A loja está configurada para trabalhar com o tipo de entrega \"%1\" na integração com o Zunt Food. "
                                           "É necessário informar o tipo de venda site para este tipo de entrega.");
        // An online code is required only when both the integration and its own delivery setting
        // are "S"; otherwise it may stay blank.
        if (cfgS(QStringLiteral("CFG_ZFDAPPDELIVERY")) && edtCodigo[8]->text().trimmed().isEmpty()) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), msg.arg(QStringLiteral("Delivery")));
            edtCodigo[8]->setFocus();
            return;
        }
        if (cfgS(QStringLiteral("CFG_ZFDAPPTAKEOUT")) && edtCodigo[9]->text().trimmed().isEmpty()) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), msg.arg(QStringLiteral("Take Out")));
            edtCodigo[9]->setFocus();
            return;
        }
    }
    // Blank online codes are left out, so the list holds eight to ten entries, repeated codes
    // included.
    QList<int> lista;
    for (int i = 0; i < 10; ++i)
        if (!edtCodigo[i]->text().trimmed().isEmpty())
            lista << edtCodigo[i]->text().toInt();
    const QList<int> faltam = RegrasPDV::CodigosNaoCadastrados(ModuloAtual(), MDIdentity->iLOJ_CODIGO, lista);
    if (!faltam.isEmpty()) {
        QStringList t;
        for (int c : faltam)
            t << QString::number(c);
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Código(s) não encontrado(s): %1 ").arg(t.join(QLatin1Char(','))));
        // The result names codes and not fields, so the focus simply goes to the first field.
        edtCodigo[0]->setFocus();
        return;
    }
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                         QStringLiteral("Para que os códigos dos tipos de venda sejam gravados é preciso, em seguida, clicar no botão SALVAR."));
    accept();
}

void TfrmPDVTipoVenda::btnCancelarClick()
{
    if (Untfuncoes::Confirmar(QStringLiteral("Deseja Cancelar?"), false, 2))
        reject();
}

// Only a code whose name is blank is validated on leaving, so a code already checked costs no new
// query. The event is still passed on, because the line edit needs its own FocusOut.
bool TfrmPDVTipoVenda::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut)
        for (int i = 0; i < 10; ++i)
            if (o == edtCodigo[i] && isVisible() && !edtCodigo[i]->text().trimmed().isEmpty() && edtNome[i]->text().isEmpty())
                SairCampo(i);
    return DialogoMendro::eventFilter(o, e);
}

void TfrmPDVTipoVenda::keyPressEvent(QKeyEvent *e)
{
    // Enter on the numeric keypad carries KeypadModifier, which is not in this mask, so it still
    // counts as Enter.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return DialogoMendro::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_F2:
        for (int i = 0; i < 10; ++i)
            if (focusWidget() == edtCodigo[i])
                Pesquisar(i);
        return;
    case Qt::Key_F5:
        btnConfirmarClick();
        return;
    case Qt::Key_F6:
        btnCancelarClick();
        return;
    // Replaces the usual QDialog Escape, which would reject the dialog: here it steps back one
    // field.
    case Qt::Key_Escape:
        focusPreviousChild();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in a name confirms the whole dialog, so this test must come before the general
        // step to the next field.
        for (int i = 0; i < 10; ++i)
            if (focusWidget() == edtNome[i]) {
                btnConfirmarClick();
                return;
            }
        // An invalid code is said and keeps the focus, but for the top "Venda Delivery", which is
        // said and moves on, as when that field is left.
        for (int i = 0; i < 10; ++i)
            if (focusWidget() == edtCodigo[i] && !Validar(i)) {
                Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Tipo de venda não cadastrado ou inativo."));
                if (i != 1)
                    return;
                break;
            }
        focusNextChild();
        return;
    default:
        DialogoMendro::keyPressEvent(e);
    }
}
