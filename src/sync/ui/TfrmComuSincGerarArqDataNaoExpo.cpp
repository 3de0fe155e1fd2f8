/*
 * Lets the operator list a store's closed cash days for a period, tick some and have their
 * movement generated again. ExibirForm builds the screen, Preparar fills the stores, and
 * EscolherLoja writes the chosen one to the shared MDIdentity, from where Consultar and Exportar
 * read it. Consultar must fill the list before Exportar can find anything, since the dates to
 * export are held in the list items. A successful export sets exportou and closes the dialog, and
 * that flag is what ExibirForm returns.
 */
#include "sync/ui/TfrmComuSincGerarArqDataNaoExpo.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/store/TMDLojas.h"
#include "sync/Comunicador.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The button takes no focus, so a click on it leaves the cursor in the date field or list where
// the operator was working.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The mask takes digits only and shows the slashes itself. Each digit is optional, so a field can
// be left empty or half filled, and the readers below have to cope with both.
QLineEdit *campoData(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("00/00/0000;_"));
    e->setMaximumWidth(110);
    return e;
}

// A half-filled or impossible date gives an invalid QDate, which Consultar refuses.
QDate lerData(const QLineEdit *e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }
// An untouched masked field still returns its two slashes, so they are removed before the test for
// emptiness.
bool dataVazia(const QLineEdit *e) { return e->text().remove(QLatin1Char('/')).trimmed().isEmpty(); }

} // namespace

TfrmComuSincGerarArqDataNaoExpo::TfrmComuSincGerarArqDataNaoExpo()
    : DialogoMendro(QStringLiteral("SINCRONISMO DE ARQUIVO DE MOVIMENTO"), nullptr, true)
{
    setObjectName(QStringLiteral("frmComuSincGerarArqDataNaoExpo"));
    setWindowTitle(QStringLiteral("Gerar Arquivo de Movimento"));
    auto *cabecalho = new QLabel(QStringLiteral("Sincronismo de Arquivo de movimento"), corpo());
    cabecalho->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    layoutCorpo()->addWidget(cabecalho);
    auto *grade = new QGridLayout;
    layoutCorpo()->addLayout(grade);
    auto *pnlLoja = new QLabel(QStringLiteral("Loja"), corpo());
    pnlLoja->setObjectName(QStringLiteral("pnlLoja"));
    grade->addWidget(pnlLoja, 0, 0);
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setMinimumWidth(260);
    grade->addWidget(cbxLoja, 0, 1, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Período"), corpo()), 1, 0);
    dedInicial = campoData(corpo(), "dedInicial");
    dedFinal = campoData(corpo(), "dedFinal");
    grade->addWidget(dedInicial, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("até"), corpo()), 1, 2);
    grade->addWidget(dedFinal, 1, 3);
    btnConsultar = botao(corpo(), "btnConsultar", QStringLiteral("Consultar [F2]"));
    grade->addWidget(btnConsultar, 1, 4);
    auto *cab = new QLabel(QStringLiteral("Data                    Exportada?"), corpo());
    layoutCorpo()->addWidget(cab);
    lbxDatas = new QListWidget(corpo());
    lbxDatas->setObjectName(QStringLiteral("lbxDatas"));
    lbxDatas->setMinimumSize(320, 280);
    // A fixed-width font keeps the text columns of the rows in line with each other.
    lbxDatas->setFont(QFont(QStringLiteral("Monospace")));
    layoutCorpo()->addWidget(lbxDatas);
    auto *botoes = new QHBoxLayout;
    layoutCorpo()->addLayout(botoes);
    btnExportar = botao(corpo(), "btnExportar", QStringLiteral("&Exportar [F5]"));
    btnSelecionarTudo = botao(corpo(), "btnSelecionarTudo", QStringLiteral("&Selecionar Tudo [F6]"));
    btnFechar = botao(corpo(), "btnFechar", QStringLiteral("&Fechar [F7]"));
    botoes->addWidget(btnExportar);
    botoes->addWidget(btnSelecionarTudo);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    connect(btnConsultar, &QPushButton::clicked, this, [this] { (void)Consultar(); });
    connect(btnSelecionarTudo, &QPushButton::clicked, this, &TfrmComuSincGerarArqDataNaoExpo::SelecionarTudo);
    // The dialog closes only after a successful export. When Exportar refuses or fails, the screen
    // stays open with the ticks as they were.
    connect(btnExportar, &QPushButton::clicked, this, [this] {
        if (Exportar()) {
            exportou = true;
            accept();
        }
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The activated signal comes only from the operator's choice, so setting the index in Preparar
    // does not trigger EscolherLoja by itself.
    connect(cbxLoja, &QComboBox::activated, this, [this] { EscolherLoja(); });
}

bool TfrmComuSincGerarArqDataNaoExpo::Preparar()
{
    QStringList lojas;
    if (!MDLojas->PopulaLoja(lojas))
        return false;
    cbxLoja->addItems(lojas);
    cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity->iLOJ_CODIGO, lojas));
    cbxLoja->setEnabled(MDIdentity->bMultiLoja);
    // With a store already set, its selection is confirmed at once and the cursor goes to the
    // first date. Without one the operator has to choose first.
    if (MDIdentity->iLOJ_CODIGO > 0)
        EscolherLoja();
    return true;
}

// The choice goes into the shared identity and so remains in force after this screen closes. The
// list is emptied because its days belong to the store chosen before.
void TfrmComuSincGerarArqDataNaoExpo::EscolherLoja()
{
    const int loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    if (loja <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        return;
    }
    MDIdentity->iLOJ_CODIGO = loja;
    lbxDatas->clear();
    dedInicial->setFocus();
}

// False covers both a store list that could not be loaded and a screen closed without an export.
bool TfrmComuSincGerarArqDataNaoExpo::ExibirForm()
{
    TfrmComuSincGerarArqDataNaoExpo tela;
    if (!tela.Preparar())
        return false;
    tela.execSobreFundo();
    return tela.exportou;
}

bool TfrmComuSincGerarArqDataNaoExpo::Consultar()
{
    // Shows the message, puts the cursor in the field to correct and returns false, so each check
    // can refuse in a single statement.
    auto recusar = [](QLineEdit *e, const QString &texto) {
        Untfuncoes::Mensagem(kAtencao, texto);
        e->setFocus();
        return false;
    };
    const QDate de = lerData(dedInicial), ate = lerData(dedFinal);
    if (!de.isValid())
        return recusar(dedInicial, QStringLiteral("Data inicial inválida."));
    if (!ate.isValid())
        return recusar(dedFinal, QStringLiteral("Data final inválida."));
    // Equal dates pass, which gives a period of one day.
    if (ate < de)
        return recusar(dedFinal, QStringLiteral("A data final deve ser maior ou igual à data inicial."));
    // Cleared only after the dates pass but before the query, so a failed search cannot leave days
    // of an earlier period to be exported.
    lbxDatas->clear();
    QList<Sincronismo::DiaCaixa> dias;
    if (!Sincronismo::ListarDiasFechados(ModuloAtual(), MDIdentity->iLOJ_CODIGO, de, ate, dias))
        return false;
    if (dias.isEmpty())
        return recusar(dedInicial, QStringLiteral("Período sem movimentação."));
    for (const Sincronismo::DiaCaixa &d : dias) {
        // Passing the list to the constructor appends the item and makes the list its owner, so it
        // is not deleted here.
        auto *item = new QListWidgetItem(Sincronismo::TextoDiaCaixa(d), lbxDatas);
        // The date itself travels with the row, so Exportar does not have to read it out of the
        // displayed text.
        item->setData(Qt::UserRole, d.data);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The check box is drawn only once a check state is set; the flag alone would not show it.
        item->setCheckState(Qt::Unchecked);
    }
    lbxDatas->setFocus();
    return true;
}

// Ticks every row, even beyond the limit of 31; the limit is enforced in Exportar.
void TfrmComuSincGerarArqDataNaoExpo::SelecionarTudo()
{
    for (int i = 0; i < lbxDatas->count(); ++i)
        lbxDatas->item(i)->setCheckState(Qt::Checked);
}

bool TfrmComuSincGerarArqDataNaoExpo::Exportar()
{
    if (lbxDatas->count() == 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Lista de data vazia. Selecione um período que possua movimentação."));
        dedInicial->setFocus();
        return false;
    }
    QList<QDate> dias;
    for (int i = 0; i < lbxDatas->count(); ++i) {
        if (lbxDatas->item(i)->checkState() != Qt::Checked)
            continue;
        // Tested before the date is added: the 31st ticked day still goes in, and a 32nd ends the
        // export with nothing sent.
        if (dias.size() == 31) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("É possível exportar no máximo 31 datas por vez."));
            return false;
        }
        dias << lbxDatas->item(i)->data(Qt::UserRole).toDate();
    }
    if (dias.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione pelo menos uma data."));
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a Exportação de Movimento?")))
        return false;
    const Sincronismo::Envio e = Sincronismo::GerarArqMovDataExportada(ModuloAtual(), MDIdentity->iLOJ_CODIGO, dias);
    // Success is judged by the file name alone: an empty one means that no file was made.
    return !e.arquivo.isEmpty();
}

void TfrmComuSincGerarArqDataNaoExpo::keyPressEvent(QKeyEvent *e)
{
    // The Enter of the numeric keypad carries KeypadModifier and must pass. Combinations with Alt,
    // Ctrl or Shift go to the base class.
    if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier)
        return DialogoMendro::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_F2: btnConsultar->click(); return;
    case Qt::Key_F5: btnExportar->click(); return;
    case Qt::Key_F6: SelecionarTudo(); return;
    case Qt::Key_F7: reject(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter in an empty date field fills in today's date. In the final date it then runs the
        // query; anywhere else it moves to the next field, so pressing it twice from an empty
        // first date lists today. A partly typed date is left alone for Consultar to refuse.
        QLineEdit *data = dedInicial->hasFocus() ? dedInicial : dedFinal->hasFocus() ? dedFinal : nullptr;
        if (data && dataVazia(data))
            data->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        if (dedFinal->hasFocus())
            (void)Consultar();
        else
            focusNextChild();
        return;
    }
    default: DialogoMendro::keyPressEvent(e);
    }
}
